#include "ListsFixture.h"

#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "common/picker/TwoListPicker.h"
#include "lists/FrmDoorsList.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/ListPanes.h"
#include "mainwindow/PageView.h"
#include "support/Clicks.h"

#include <QListWidget>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Labels = QSet<QString>;

// K1 and K2 sit under block master BM1 (position 4), K5 and K6 under BM2 (position 9); GM is the grand master.
// X-1's cylinder is pinned for K1 and K5; X-2 was cross-keyed to K5 once, but is no longer.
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
        crossKey(2, {"K1", "K5"});
        addDoor(3, "X-2", "K2", false);
        crossKey(3, {"K2", "K5"});
    }

    void addDoor(int number, const QString& label, const QString& keyId, bool crossKeyed)
    {
        exec(QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, DoorDescription, DoorLocation, SystemNumber, "
                            "CutsLabel, Sing2, Crosskeyed) VALUES (?, ?, ?, 'Hall', ?, ?, 1, ?)"),
             {system * 10000 + number, label, "Room " + label, system, stored(keyId), crossKeyed});
    }
    void crossKey(int number, const QStringList& keyIds)
    {
        exec(QStringLiteral("INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1, KeyID2) VALUES (?, ?, ?, ?)"),
             {system, system * 10000 + number, stored(keyIds.value(0)), stored(keyIds.value(1))});
    }

    // What each key opens, stated from the layout of the system rather than worked out from cuts: a change key
    // itself, a block master its block, the grand master every key.
    static QStringList keysOpenedBy(const QString& keyId)
    {
        static const QMap<QString, QStringList> opens{
            {"K1", {"K1"}},
            {"K2", {"K2"}},
            {"K5", {"K5"}},
            {"K6", {"K6"}},
            {"BM1", {"K1", "K2", "BM1"}},
            {"BM2", {"K5", "K6", "BM2"}},
            {"GM", {"K1", "K2", "K5", "K6", "BM1", "BM2", "GM"}},
        };
        return opens.value(keyId);
    }
    // The doors a key opens: those whose cylinder is pinned for a key it opens.
    static Labels doorsOpenedBy(const QString& keyId)
    {
        static const QMap<QString, QStringList> pinnedFor{
            {"D-1", {"K1"}},
            {"X-1", {"K1", "K5"}},
            {"X-2", {"K2"}},
        };
        Labels doors;
        for (const QString& opened : keysOpenedBy(keyId)) {
            for (auto door = pinnedFor.begin(); door != pinnedFor.end(); ++door) {
                if (door->contains(opened))
                    doors.insert(door.key());
            }
        }
        return doors;
    }

    static const QStringList& everyKey()
    {
        static const QStringList keys{"K1", "K2", "K5", "K6", "BM1", "BM2", "GM"};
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

TEST_F(CrossKeyedDoorsTest, DoorsByKeyListsACrossKeyedDoorUnderEveryKeyPinnedAndTheirMasters)
{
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

TEST_F(CrossKeyedDoorsTest, TheMainWindowListsACrossKeyedDoorUnderEveryKeyPinnedAndTheirMasters)
{
    FrmMain& main = showMainWindow();
    ListPanes& panes = main.listPanes();
    for (const QString& keyId : everyKey()) {
        SCOPED_TRACE(keyId.toStdString());
        main.pageView().setPage(pageOf(keyId));
        main.pageView().SelectCell(positionOf(keyId));
        ASSERT_EQ(main.txtKeyID->text(), keyId);
        panes.ListDoorsOfKey();
        Labels listed;
        for (int row = 0; row < panes.lstActiveDoors->count(); ++row) {
            const QString line = panes.lstActiveDoors->item(row)->text();
            listed.insert(line.left(line.indexOf("     ")));
        }
        const Labels expected = doorsOpenedBy(keyId);
        EXPECT_EQ(listed, expected.isEmpty() ? Labels{"None"} : expected);
        // Each door once, also under a master that opens it through two of its keys.
        EXPECT_EQ(panes.lstActiveDoors->count(), std::max<qsizetype>(expected.size(), 1));
    }
}

} // namespace
