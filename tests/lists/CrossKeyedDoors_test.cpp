#include "ListsFixture.h"

#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "common/picker/TwoListPicker.h"
#include "doors/CrossKeyPinning.h"
#include "doors/CrossKeyStore.h"
#include "doors/KeysWithAccess.h"
#include "lists/FrmDoorsDepList.h"
#include "lists/FrmDoorsList.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/ListPanes.h"
#include "mainwindow/PageView.h"
#include "platform/dialogs/Dialogs.h"
#include "support/Clicks.h"

#include <QListWidget>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Labels = QSet<QString>;

const QString kSaveQuestion = QStringLiteral("Are you sure you want to save changes to this record?");

// K1 (cuts 7012) and K2 (7014) sit under block master BM1 (position 4), K5 (7052) and K6 (7054) under BM2 (position
// 9); GM (9630) is the grand master. X-1's cylinder is pinned for K1 and K6, so it opens for every key whose cut in
// each chamber is the grand master's, K1's or K6's: besides them and their block masters also the change keys K2 and
// K5 and the master XM (7612), which no slot names. X-2 was cross-keyed to K5 once, but is no longer.
class CrossKeyedDoorsTest : public ListsTest
{
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        for (const auto& [position, keyId] : std::initializer_list<std::pair<int, const char*>>{
                 {0, "K1"}, {1, "K2"}, {4, "BM1"}, {5, "K5"}, {6, "K6"}, {9, "BM2"}, {105, "GM"}})
            labelKey(position, QString::fromLatin1(keyId), "Key " + QString::fromLatin1(keyId), "ADMIN");
        addDoor(1, "D-1", "K1", false);
        addDoor(2, "X-1", "K1", true);
        crossKey(2, {"K1", "K6"});
        addDoor(3, "X-2", "K2", false);
        crossKey(3, {"K2", "K5"});

        // The first master that Access names for X-1 and no one has labelled yet.
        const Access access = accessFor({"K1", "K6"});
        const auto unlabelled = [this](const std::vector<qint64>& rows) {
            for (qint64 row : rows) {
                if (labelOf(row).trimmed().isEmpty())
                    return row;
            }
            return qint64(0);
        };
        const qint64 xm = unlabelled(access.masterKeys);
        ASSERT_NE(xm, 0);
        labelRow(xm, "XM");
        for (const std::vector<qint64>* rows : {&access.changeKeys, &access.masterKeys}) {
            for (qint64 row : *rows) {
                if (!labelOf(row).trimmed().isEmpty())
                    m_x1OpensFor.insert(labelOf(row).trimmed());
            }
        }
    }

    void addDoor(int number, const QString& label, const QString& keyId, bool crossKeyed)
    {
        exec(QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, DoorDescription, DoorLocation, SystemNumber, "
                            "CutsLabel, Sing2, Crosskeyed) VALUES (?, ?, ?, 'Hall', ?, ?, 1, ?)"),
             {system * 10000 + number, label, "Room " + label, system, stored(keyId), crossKeyed});
    }
    // The slots as given: another program may have stored them in any case and padding.
    void crossKey(int number, const QStringList& keyIds)
    {
        exec(QStringLiteral("INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1, KeyID2) VALUES (?, ?, ?, ?)"),
             {system, system * 10000 + number, keyIds.value(0), keyIds.value(1)});
    }

    // What the cross-key page's Access names for a cylinder pinned for these keys: the patterns, by rowid.
    struct Access
    {
        std::vector<qint64> changeKeys;
        std::vector<qint64> masterKeys;
    };
    Access accessFor(const QStringList& keyIds) const
    {
        std::optional<ActiveSystem> active = activeSystem();
        // As the main window leaves it when it opens the system.
        active->pinCount = 4;
        std::vector<QString> cuts;
        for (const QString& keyId : keyIds)
            cuts.push_back(cutsOfKeyId(*active, keyId));
        const CrossKeyPinning pinning = CalcCrossKeyPinning(active->pinCount, QStringLiteral("9630"), cuts);
        const std::optional<PatternIndex> index = PatternIndex::ofSystem(*active);
        const KeysWithAccess keys = CalcKeysWithAccess(pinning.depths, *index);
        // The index ranks the patterns in Serial order.
        std::vector<qint64> bySerial;
        ps().keyDb->forEachRow(
            QStringLiteral("SELECT rowid FROM Patterns WHERE SystemNumber = ? ORDER BY Serial, rowid"), {system},
            [&bySerial](const QVariantList& row) {
                bySerial.push_back(row.at(0).toLongLong());
                return true;
            });
        Access access;
        for (int rank : keys.changeKeys)
            access.changeKeys.push_back(bySerial.at(std::size_t(rank)));
        for (int rank : keys.masterKeys)
            access.masterKeys.push_back(bySerial.at(std::size_t(rank)));
        return access;
    }
    QString labelOf(qint64 row) const
    {
        return ps().keyDb->scalar(QStringLiteral("SELECT Label FROM Patterns WHERE rowid = ?"), {row})->toString();
    }
    void labelRow(qint64 row, const QString& keyId)
    {
        exec(QStringLiteral("UPDATE Patterns SET Label = ?, Description = ?, Department = 'ADMIN' WHERE rowid = ?"),
             {stored(keyId), "Key " + keyId, row});
        exec(
            QStringLiteral("INSERT INTO AllKeys (SystemNumber, PageNumber, Position, KeyID, Cuts) SELECT SystemNumber, "
                           "PageNumber, Position, Label, Cuts FROM Patterns WHERE rowid = ?"),
            {row});
    }

    // What each key opens through the masters' key masks, stated from the layout of the system: a change key
    // itself, a block master its block, XM (mask 7x12) K1, the grand master every key.
    static QStringList keysOpenedBy(const QString& keyId)
    {
        static const QMap<QString, QStringList> opens{
            {"K1", {"K1"}},
            {"K2", {"K2"}},
            {"K5", {"K5"}},
            {"K6", {"K6"}},
            {"XM", {"K1", "XM"}},
            {"BM1", {"K1", "K2", "BM1"}},
            {"BM2", {"K5", "K6", "BM2"}},
            {"GM", {"K1", "K2", "K5", "K6", "XM", "BM1", "BM2", "GM"}},
        };
        return opens.value(keyId);
    }
    // The doors a key opens: a door pinned for its own key through the key masks, X-1 for exactly the keys Access
    // names.
    Labels doorsOpenedBy(const QString& keyId) const
    {
        static const QMap<QString, QString> keyedTo{{"D-1", "K1"}, {"X-2", "K2"}};
        Labels doors;
        for (auto door = keyedTo.begin(); door != keyedTo.end(); ++door) {
            if (keysOpenedBy(keyId).contains(door.value()))
                doors.insert(door.key());
        }
        if (m_x1OpensFor.contains(keyId))
            doors.insert("X-1");
        return doors;
    }

    static const QStringList& everyKey()
    {
        static const QStringList keys{"K1", "K2", "K5", "K6", "XM", "BM1", "BM2", "GM"};
        return keys;
    }

    int positionOf(const QString& keyId) const
    {
        return ps()
            .keyDb
            ->scalar("SELECT Position FROM Patterns WHERE SystemNumber = ? AND Label = ?", {system, stored(keyId)})
            ->toInt();
    }
    int pageOf(const QString& keyId) const
    {
        return ps()
            .keyDb
            ->scalar("SELECT PageNumber FROM Patterns WHERE SystemNumber = ? AND Label = ?", {system, stored(keyId)})
            ->toInt();
    }

    // The door labels of the main window's doors pane for a key, selected in the Page View.
    Labels listedInTheMainWindow(FrmMain& main, const QString& keyId)
    {
        ListPanes& panes = main.listPanes();
        main.pageView().setPage(pageOf(keyId));
        main.pageView().SelectCell(positionOf(keyId));
        EXPECT_EQ(main.txtKeyID->text(), keyId);
        panes.ListDoorsOfKey();
        Labels listed;
        for (int row = 0; row < panes.lstActiveDoors->count(); ++row) {
            const QString line = panes.lstActiveDoors->item(row)->text();
            listed.insert(line.left(line.indexOf("     ")));
        }
        return listed;
    }

    // The Doors by Key list of one key, printed alone.
    QStringList printedFor(FrmDoorsList& window, const QString& keyId)
    {
        addCandidate(window, keyId + " ");
        clickPrint(window);
        const QList<printer::RecordedJob> jobs = printer.endedJobs();
        clickListItem(window.picker->lstPrintKeys->item(0));
        QTest::mouseClick(window.picker->cmdRemove, Qt::LeftButton);
        return jobs.isEmpty() ? QStringList() : jobs.last().pages.value(0).textLines().mid(6);
    }

    Labels m_x1OpensFor;
};

// The door labels of a printed key's door lines, a master's and a change key's alike.
Labels printedDoors(const QStringList& lines)
{
    static const QRegularExpression doorLine(QStringLiteral("^ +([DX]-\\d+)[*. ]"));
    Labels doors;
    for (const QString& line : lines) {
        const QRegularExpressionMatch door = doorLine.match(line);
        if (door.hasMatch())
            doors.insert(door.captured(1));
    }
    return doors;
}

TEST_F(CrossKeyedDoorsTest, DoorsByKeyListsACrossKeyedDoorUnderEveryKeyItsCylinderTakes)
{
    // Access names, besides the keys in the slots, change keys and a master that no slot names.
    EXPECT_EQ(m_x1OpensFor, Labels({"K1", "K2", "K5", "K6", "BM1", "BM2", "XM", "GM"}));
    FrmDoorsList& window = frmDoorsList();
    // A door reached through a cross key is printed as any door: marked, and assigned to the key it is keyed to.
    EXPECT_EQ(printedFor(window, "K5"), QStringList({
                                            " ",
                                            "    Doors for Key - K5      Key K5" + QString(36, u' ') + "ADMIN",
                                            "    X-1*Room X-1 Hall",
                                        }));
    EXPECT_EQ(printedFor(window, "BM2"),
              QStringList({
                  "",
                  "    BM2       Key BM2" + QString(49, u' ') + "ADMIN",
                  "       is a Master Level Key and opens the following doors",
                  "      X-1* ......... Room X-1 " + QString(31, u'.') + " assigned to key K1          ",
              }));
    for (const QString& keyId : everyKey()) {
        SCOPED_TRACE(keyId.toStdString());
        EXPECT_EQ(printedDoors(printedFor(window, keyId)), doorsOpenedBy(keyId));
    }
}

// The department list prints, for each key of the department that opens a door, the doors as Doors by Key does.
TEST_F(CrossKeyedDoorsTest, DoorsByDepartmentListsACrossKeyedDoorUnderEveryKeyItsCylinderTakes)
{
    addDepartment("ADMIN");
    FrmDoorsDepList& window = frmDoorsDepList();
    addCandidate(window, "ADMIN");
    clickPrint(window);
    QMap<QString, Labels> printed;
    QString key;
    const QStringList lines = pageLines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.startsWith("    Doors for Key - "))
            key = line.mid(20).section(u' ', 0, 0);
        else if (lines.value(i + 1).contains(" is a Master Level Key") || lines.value(i + 1).contains(" is the Grand"))
            key = line.trimmed().section(u' ', 0, 0);
        else
            printed[key].unite(printedDoors({line}));
    }
    QMap<QString, Labels> expected;
    for (const QString& keyId : everyKey()) {
        if (!doorsOpenedBy(keyId).isEmpty())
            expected.insert(keyId, doorsOpenedBy(keyId));
    }
    printed.remove(QString());
    EXPECT_EQ(printed, expected);
}

TEST_F(CrossKeyedDoorsTest, TheMainWindowListsACrossKeyedDoorUnderEveryKeyItsCylinderTakes)
{
    FrmMain& main = showMainWindow();
    for (const QString& keyId : everyKey()) {
        SCOPED_TRACE(keyId.toStdString());
        const Labels expected = doorsOpenedBy(keyId);
        EXPECT_EQ(listedInTheMainWindow(main, keyId), expected.isEmpty() ? Labels{"None"} : expected);
        // Each door once, also under a master that opens it through two of its keys.
        EXPECT_EQ(main.listPanes().lstActiveDoors->count(), std::max<qsizetype>(expected.size(), 1));
    }
}

// However another program spelled K6 in a slot of X-3, the slot names K6: the door is listed under K6 in the main
// window and in Doors by Key, and K6's Key ID cannot be removed while the slot names it.
class SlotSpelling : public CrossKeyedDoorsTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(SlotSpelling, NamesTheKeyInEveryList)
{
    addDoor(4, "X-3", "K2", true);
    crossKey(4, {"K2", QString::fromLatin1(GetParam())});
    FrmMain& main = showMainWindow();
    EXPECT_TRUE(listedInTheMainWindow(main, "K6").contains("X-3"));
    FrmDoorsList& window = frmDoorsList();
    EXPECT_TRUE(printedDoors(printedFor(window, "K6")).contains("X-3"));
    window.close();

    main.pageView().setPage(pageOf("K6"));
    main.pageView().SelectCell(positionOf("K6"));
    main.txtKeyID->selectAll();
    QTest::keyClick(main.txtKeyID, Qt::Key_Delete);
    dialogs.answerMsgBox(dialogs::vbYes, kSaveQuestion)
        .answerMsgBox(dialogs::vbOK, "There are Doors Assigned to K6 - Delete all Assignments before renaming!");
    main.pageView().SelectCell(positionOf("K1"));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(main.txtKeyID->text(), "K6");
    EXPECT_EQ(main.pageView().selectedCell(), 6);
    EXPECT_EQ(
        ps().keyDb->scalar("SELECT count(*) FROM Patterns WHERE SystemNumber = ? AND Label = ?", {system, stored("K6")})
            ->toInt(),
        1);
}

INSTANTIATE_TEST_SUITE_P(Spellings, SlotSpelling, ::testing::Values("K6", "k6", "K6          ", "k6                "),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const QString spelling = QString::fromLatin1(info.param);
                             return std::string(spelling.front().isUpper() ? "Upper" : "Lower") +
                                    (spelling.size() > 2 ? "Padded" : "");
                         });

} // namespace
