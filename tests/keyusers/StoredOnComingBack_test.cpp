#include "KeyUsersFixture.h"

#include "doors/FrmDoors.h"
#include "keyusers/FrmFindKey.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/ListPanes.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MemoBox.h"
#include "platform/vb/VbText.h"
#include "shell/FrmPermissions.h"
#include "support/ComingBack.h"
#include "support/OtherInstallation.h"

#include <QScrollBar>

#include <algorithm>
#include <functional>

namespace {

class StoredOnComingBack : public KeyUsersTest
{
protected:
    void SetUp() override
    {
        KeyUsersTest::SetUp();
        addKeyUser(5, QStringLiteral("55"), QStringLiteral("LEE"), QStringLiteral("ANN"));
        for (const auto& [id, label] : {std::pair{1, "D1"}, std::pair{2, "D2"}})
            exec(QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, DoorDescription, CutsLabel, SystemNumber) "
                                "VALUES (?, ?, '', ?, ?)"),
                 {id, QString::fromLatin1(label), QStringLiteral("A1").leftJustified(12), m_system});
        other.emplace(ps().keyDbPath);
    }

    // The operator goes to another window of ours or another program; the other installation writes meanwhile; the
    // operator comes back to the window.
    void writeElsewhereAndComeBack(forms::Form& w, Way way, const QStringList& writes)
    {
        comeBackAfter(w, way, [&] { writeElsewhere(writes); });
    }

    // Each statement binds the open system's number once.
    void writeElsewhere(const QStringList& writes)
    {
        for (const QString& sql : writes)
            other->exec(sql, {m_system});
    }

    QStringList stored(const QString& sql)
    {
        QStringList values;
        EXPECT_TRUE(ps().keyDb->forEachRow(sql, {m_system}, [&values](const QVariantList& row) {
            values << vb::rtrim(row.value(0).toString());
            return true;
        }));
        return sorted(values);
    }
    static QStringList sorted(QStringList texts)
    {
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    static QStringList trimmedLines(const QListWidget* list)
    {
        QStringList texts;
        for (const QString& line : lines(list))
            texts << line.trimmed();
        return sorted(texts);
    }
    static QStringList items(const QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i).trimmed();
        return sorted(texts);
    }
    QString lineOfKey(const QListWidget* list, const QString& keyId)
    {
        for (const QString& text : lines(list))
            if (text.startsWith(keyId + u' '))
                return text;
        return QString();
    }

    std::optional<OtherInstallation> other;
};

// One window with lists: how it is opened and typed into, what the other installation writes, and how the window
// shows the file afterwards, the typing kept.
struct ListingWindow
{
    const char* name;
    std::function<forms::Form&(StoredOnComingBack&)> openAndType;
    QStringList writes;
    std::function<void(StoredOnComingBack&, forms::Form&)> check;
};

void PrintTo(const ListingWindow& window, std::ostream* os)
{
    *os << window.name;
}

class StoredOnComingBackTable : public StoredOnComingBack,
                                public ::testing::WithParamInterface<std::tuple<ListingWindow, Way>>
{
public:
    // The test body's access to the fixture's helpers.
    using KeyUsersTest::chooseHolder;
    using StoredOnComingBack::items;
    using StoredOnComingBack::lineOfKey;
    using StoredOnComingBack::stored;
    using StoredOnComingBack::trimmedLines;
    SystemNumber system() const { return m_system; }
};

const ListingWindow kWindows[] = {
    {"DoorRegister",
     [](StoredOnComingBack&) -> forms::Form& {
         FrmDoors& w = frmDoors();
         w.showForm();
         typeInto(w.cmbDoorLabel, QStringLiteral("D1"));
         typeInto(w.txtDoorLocation, QStringLiteral("Stairs"));
         return w;
     },
     {"INSERT INTO Doors (DoorID, DoorLabel, DoorDescription, CutsLabel, SystemNumber) VALUES (3, 'D3', '', '', ?)",
      "DELETE FROM Doors WHERE DoorLabel = 'D2' AND SystemNumber = ?"},
     [](StoredOnComingBack& t, forms::Form& form) {
         auto& w = static_cast<FrmDoors&>(form);
         const QStringList doors = static_cast<StoredOnComingBackTable&>(t).stored(
             QStringLiteral("SELECT DoorLabel FROM Doors WHERE SystemNumber = ?"));
         EXPECT_EQ(doors, (QStringList{"D1", "D3"}));
         EXPECT_EQ(StoredOnComingBackTable::trimmedLines(w.lstAllDoors), doors);
         EXPECT_EQ(StoredOnComingBackTable::items(w.cmbDoorLabel), doors);
         EXPECT_EQ(w.txtDoorLocation->text(), QStringLiteral("Stairs"));
         EXPECT_EQ(w.shownDoorId(), 1);
         EXPECT_TRUE(w.hasUnstoredTyping());
     }},
    {"UserPermissions",
     [](StoredOnComingBack&) -> forms::Form& {
         FrmPermissions& w = frmPermissions();
         w.showForm();
         typeInto(w.cmbUser->lineEdit(), QStringLiteral("Clerk"));
         return w;
     },
     {"INSERT INTO ProgramUsers (ProgramUserID, UserName, Password) SELECT 9, 'Auditor', 'x' WHERE ? IS NOT NULL"},
     [](StoredOnComingBack& t, forms::Form& form) {
         auto& w = static_cast<FrmPermissions&>(form);
         const QStringList names = static_cast<StoredOnComingBackTable&>(t).stored(
             QStringLiteral("SELECT UserName FROM ProgramUsers WHERE ? IS NOT NULL"));
         EXPECT_TRUE(names.contains(QStringLiteral("Auditor")));
         EXPECT_EQ(StoredOnComingBackTable::items(w.cmbUser), names);
         EXPECT_EQ(w.cmbUser->currentText(), QStringLiteral("Clerk"));
         EXPECT_TRUE(w.hasUnstoredTyping());
     }},
    {"KeyUsersKeyIds",
     [](StoredOnComingBack& t) -> forms::Form& {
         FrmKeyUsers& w = frmKeyUsers();
         w.showForm();
         static_cast<StoredOnComingBackTable&>(t).chooseHolder(w, QStringLiteral("55"));
         KeyUsersTest::type(w.txtTitle, QStringLiteral("Boss"));
         return w;
     },
     {"UPDATE Patterns SET Description = 'Vault' WHERE SystemNumber = ? AND Label LIKE 'A10 %'"},
     [](StoredOnComingBack& t, forms::Form& form) {
         auto& w = static_cast<FrmKeyUsers&>(form);
         auto& table = static_cast<StoredOnComingBackTable&>(t);
         EXPECT_TRUE(table.lineOfKey(w.lstKeyIDs, QStringLiteral("A10")).contains(QStringLiteral("Vault")));
         EXPECT_TRUE(table.lineOfKey(w.lstKeyIDs, QStringLiteral("A12")).contains(QStringLiteral("Store")));
         EXPECT_EQ(w.lstKeyIDs->count(), 4);
         EXPECT_EQ(w.txtTitle->text(), QStringLiteral("Boss"));
         EXPECT_TRUE(w.hasUnstoredTyping());
     }},
    {"Find",
     [](StoredOnComingBack&) -> forms::Form& {
         frmMain().hideForm();
         nav().open(navigation::Window::FindKey);
         FrmFindKey& w = frmFindKey();
         KeyUsersTest::type(w.txtLabel, QStringLiteral("A1"));
         return w;
     },
     {"UPDATE Patterns SET Description = 'Cellar' WHERE SystemNumber = ? AND Label LIKE 'A10 %'",
      "INSERT INTO KeyUsers (UserID, UserIDNumber, Lastname, Firstname, SystemNumber) VALUES (6, '66', 'GRAY', 'AMY', "
      "?)"},
     [](StoredOnComingBack& t, forms::Form& form) {
         auto& w = static_cast<FrmFindKey&>(form);
         auto& table = static_cast<StoredOnComingBackTable&>(t);
         const QStringList descriptions = table.stored(
             QStringLiteral("SELECT Description FROM Patterns WHERE SystemNumber = ? AND TRIM(Description) > ''"));
         EXPECT_EQ(w.lstDescriptions->count(), descriptions.size());
         EXPECT_EQ(w.lstDescriptions->findItems(QStringLiteral("Cellar"), Qt::MatchExactly).size(), 1);
         EXPECT_TRUE(w.lstDescriptions->findItems(QStringLiteral("Office"), Qt::MatchExactly).isEmpty());
         EXPECT_EQ(w.lstUserList->count(), 2);
         EXPECT_EQ(w.txtLabel->text(), QStringLiteral("A1"));
     }},
    {"MainWindowKeyList",
     [](StoredOnComingBack&) -> forms::Form& {
         FrmMain& w = frmMain();
         w.showForm();
         QTest::mouseClick(w.listPanes().cmdKeyList, Qt::LeftButton);
         w.pageView().SelectCell(1);
         w.txtDescription->setFocus();
         w.txtDescription->selectAll();
         QTest::keyClicks(w.txtDescription, QStringLiteral("Spare"));
         return w;
     },
     {"UPDATE Patterns SET Description = 'Shed' WHERE SystemNumber = ? AND Label LIKE 'B2 %'"},
     [](StoredOnComingBack& t, forms::Form& form) {
         auto& w = static_cast<FrmMain&>(form);
         auto& table = static_cast<StoredOnComingBackTable&>(t);
         EXPECT_TRUE(table.lineOfKey(w.listPanes().lstAllIDs, QStringLiteral("B2")).contains(QStringLiteral("Shed")));
         EXPECT_EQ(w.listPanes().lstAllIDs->count(), 4);
         EXPECT_EQ(w.txtDescription->text(), QStringLiteral("Spare"));
         EXPECT_TRUE(w.hasUnstoredTyping());
     }},
};

// A window kept open while another installation adds, deletes or changes the rows it lists: brought back, from
// another window of ours or from another program, it lists what the file holds, and what was typed in it stays.
TEST_P(StoredOnComingBackTable, TheWindowListsWhatTheFileHoldsAndKeepsTheTyping)
{
    const auto& [window, way] = GetParam();
    forms::Form& w = window.openAndType(*this);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    writeElsewhereAndComeBack(w, way, window.writes);
    window.check(*this, w);
    EXPECT_EQ(dialogs.pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, StoredOnComingBackTable,
                         ::testing::Combine(::testing::ValuesIn(kWindows),
                                            ::testing::Values(Way::FromAnotherWindowOfOurs, Way::FromAnotherProgram)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + nameOf(std::get<1>(info.param));
                         });

// Another installation gives the key being typed a Key ID. Brought back, the main window shows it under the typing;
// not brought back, its way out still judges from the key as stored: it asks to save the changes, not whether to
// leave a key without a Key ID, and Cancel keeps the typing.
TEST_F(StoredOnComingBack, TheMainWindowShowsAKeyIdGivenElsewhereAndItsQuestionsJudgeFromTheStoredKey)
{
    const auto giveKeyId = QStringLiteral(
        "UPDATE Patterns SET Label = 'Z5          ' WHERE SystemNumber = ? AND PageNumber = 1 AND Position = 5");
    const auto untyped = QStringLiteral(
        "UPDATE Patterns SET Label = '            ' WHERE SystemNumber = ? AND PageNumber = 1 AND Position = 5");
    const struct
    {
        const char* how;
        std::optional<Way> way; // none: the other installation writes while the operator stays in the window
    } cases[] = {{"from another window of ours", Way::FromAnotherWindowOfOurs},
                 {"from another program", Way::FromAnotherProgram},
                 {"not brought back", std::nullopt}}; // last
    FrmMain& w = frmMain();
    w.showForm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        w.pageView().showKey(1, 5);
        ASSERT_TRUE(w.txtKeyID->text().trimmed().isEmpty());
        w.txtDescription->setFocus();
        w.txtDescription->selectAll();
        QTest::keyClicks(w.txtDescription, QStringLiteral("Spare"));
        if (c.way) {
            writeElsewhereAndComeBack(w, *c.way, {giveKeyId});
            EXPECT_EQ(w.txtKeyID->text().trimmed(), QStringLiteral("Z5"));
        } else {
            other->exec(giveKeyId, {m_system});
        }
        EXPECT_EQ(w.txtDescription->text(), QStringLiteral("Spare"));
        EXPECT_TRUE(w.hasUnstoredTyping());

        dialogs.answerMsgBox(dialogs::vbCancel,
                             QStringLiteral("Are you sure you want to save changes to this record?"));
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtDescription->text(), QStringLiteral("Spare"));

        if (!c.way)
            break; // the last case
        dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("Are you sure you want to save changes to this record?"));
        w.pageView().SelectCell(6);
        other->exec(untyped, {m_system});
    }
}

// Another installation changes a door and a Key ID whose lines the operator has chosen in the door register, rows the
// register lists in its three lists: brought back, it shows them as stored, each chosen line still chosen.
TEST_F(StoredOnComingBack, TheDoorRegisterShowsRowsChangedElsewhereOnTheLinesChosen)
{
    FrmDoors& w = frmDoors();
    w.showForm();
    const auto current = [](const QListWidget* list) {
        return list->currentItem() ? list->currentItem()->text() : QString();
    };
    clickListItem(w.lstKeyIDs->findItems(QStringLiteral("A1 "), Qt::MatchStartsWith).value(0));
    ASSERT_EQ(w.lstKeyedDoors->count(), 2);
    clickListItem(w.lstKeyedDoors->findItems(QStringLiteral("D2"), Qt::MatchStartsWith).value(0));
    clickListItem(w.lstAllDoors->findItems(QStringLiteral("D1"), Qt::MatchStartsWith).value(0));
    int write = 0;
    for (const Way way : {Way::FromAnotherWindowOfOurs, Way::FromAnotherProgram}) {
        SCOPED_TRACE(way == Way::FromAnotherProgram ? "from another program" : "from another window of ours");
        const QString n = QString::number(++write);
        writeElsewhereAndComeBack(
            w, way,
            {QStringLiteral("UPDATE Doors SET DoorDescription = 'Stairs %1' WHERE SystemNumber = ?").arg(n),
             QStringLiteral("UPDATE Patterns SET Description = 'Vault %1' WHERE SystemNumber = ? AND Label LIKE 'A1 %'")
                 .arg(n)});
        EXPECT_TRUE(current(w.lstKeyIDs).startsWith(QStringLiteral("A1 ")));
        EXPECT_TRUE(current(w.lstKeyIDs).endsWith(QStringLiteral("Vault ") + n));
        EXPECT_TRUE(current(w.lstAllDoors).startsWith(QStringLiteral("D1 ")));
        EXPECT_TRUE(current(w.lstKeyedDoors).startsWith(QStringLiteral("D2 ")));
        for (const QListWidget* list : {w.lstAllDoors, w.lstKeyedDoors}) {
            ASSERT_EQ(list->count(), 2);
            for (const QString& line : lines(list))
                EXPECT_TRUE(line.endsWith(QStringLiteral("Stairs ") + n)) << qPrintable(line);
        }
    }
}

// Find hands the main window a key on another page while the key shown there holds typing and another installation
// has written the page shown: the main window, brought back, reads its own page again, not the one asked for, and
// asks before it leaves the key; Cancel keeps the key shown with the typing over it.
TEST_F(StoredOnComingBack, AHandOffToAnotherPageReadsThePageShownAgainNotTheOneAskedFor)
{
    exec(QStringLiteral("UPDATE Patterns SET Label = 'P2K         ' WHERE SystemNumber = ? AND PageNumber = 2 AND "
                        "Position = 5"),
         {m_system});
    FrmMain& w = frmMain();
    w.showForm();
    w.pageView().SelectCell(5);
    w.txtDescription->setFocus();
    QTest::keyClicks(w.txtDescription, QStringLiteral("Spare"));
    nav().open(navigation::Window::FindKey);
    FrmFindKey& find = frmFindKey();
    other->exec(QStringLiteral("UPDATE Patterns SET Description = 'Shed' WHERE SystemNumber = ? AND Label LIKE 'B2 %'"),
                {m_system});
    dialogs.answerMsgBox(dialogs::vbCancel);
    type(find.txtLabel, QStringLiteral("P2K"));
    click(find.cmdFindLable);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ps().currentPage, 1);
    EXPECT_EQ(w.pageView().selectedCell(), 5);
    EXPECT_TRUE(w.txtKeyID->text().trimmed().isEmpty());
    EXPECT_EQ(w.txtDescription->text(), QStringLiteral("Spare"));
    EXPECT_TRUE(w.hasUnstoredTyping());
}

// Find, kept loaded after it handed a key to the main window, finds a Key ID given since, in this installation or
// another, and lists the descriptions as stored.
TEST_F(StoredOnComingBack, FindFindsAKeyIdGivenSinceItWasOpened)
{
    frmMain().hideForm();
    nav().open(navigation::Window::FindKey);
    FrmFindKey& find = frmFindKey();
    const struct
    {
        const char* where;
        int position;
        QString keyId;
    } cases[] = {{"this installation", 6, "Q6"}, {"another installation", 7, "Q7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        type(find.txtLabel, QStringLiteral("A12"));
        click(find.cmdFindLable);
        ASSERT_FALSE(find.isVisible());
        const QString giveKeyId = QStringLiteral("UPDATE Patterns SET Label = ?, Description = ? WHERE SystemNumber = "
                                                 "? AND PageNumber = 1 AND Position = ?");
        const QVariantList values{c.keyId.leftJustified(12), c.keyId + QStringLiteral(" room"), m_system, c.position};
        if (c.position == 6)
            exec(giveKeyId, values);
        else
            other->exec(giveKeyId, values);

        nav().open(navigation::Window::FindKey);
        ASSERT_TRUE(find.isVisible());
        EXPECT_EQ(find.lstDescriptions->findItems(c.keyId + QStringLiteral(" room"), Qt::MatchExactly).size(), 1);
        type(find.txtLabel, c.keyId.toLower());
        click(find.cmdFindLable);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_FALSE(find.isVisible());
        EXPECT_EQ(ps().currentPage, 1);
        EXPECT_EQ(ps().currentPosition, c.position);
        nav().open(navigation::Window::FindKey);
    }
}

// Another installation adds a key user whose line comes above those shown: Find's list of key users keeps the line
// chosen, and the line at its top stays there.
TEST_F(StoredOnComingBack, FindsKeyUserListKeepsTheLineChosenAndTheScrollOverAKeyUserAdded)
{
    for (int n = 60; n < 100; ++n)
        addKeyUser(n, QString::number(n), QStringLiteral("HILL"), QStringLiteral("AMY"));
    frmMain().hideForm();
    nav().open(navigation::Window::FindKey);
    FrmFindKey& find = frmFindKey();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&find));
    QListWidget* list = find.lstUserList;
    list->scrollToItem(line(list, QStringLiteral("70 ")), QAbstractItemView::PositionAtTop);
    QCoreApplication::processEvents();
    clickListItem(line(list, QStringLiteral("72 ")));
    ASSERT_GT(list->verticalScrollBar()->value(), 0);
    const QString top = list->itemAt(0, 0)->text();
    const int lines = list->count();

    writeElsewhereAndComeBack(find, Way::FromAnotherProgram,
                              {QStringLiteral("INSERT INTO KeyUsers (UserID, UserIDNumber, Lastname, Firstname, "
                                              "SystemNumber) VALUES (2, '10', 'GRAY', 'AMY', ?)")});
    QCoreApplication::processEvents();
    ASSERT_EQ(list->count(), lines + 1);
    EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("10 ")));
    ASSERT_TRUE(list->currentItem());
    EXPECT_TRUE(list->currentItem()->text().startsWith(QStringLiteral("72 ")));
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems().first(), list->currentItem());
    EXPECT_EQ(list->itemAt(0, 0)->text(), top);
}

// Find reads again only the parts of what it holds whose tables were written. A key user and an assignment stored
// while the operator was away are listed on coming back, the keys of the key user chosen included; a Key ID given
// afterwards, with the window in front, is found all the same. Here and in another installation.
TEST_F(StoredOnComingBack, FindShowsEachPartWrittenAndSearchesThePartsWrittenAfter)
{
    frmMain().hideForm();
    nav().open(navigation::Window::FindKey);
    FrmFindKey& find = frmFindKey();
    clickListItem(line(find.lstUserList, QStringLiteral("55 ")));
    ASSERT_EQ(find.lstKeys->count(), 0);
    const struct
    {
        const char* where;
        bool here;
        int number; // of the key user, the unit and the key's place on the first page
    } cases[] = {{"this installation", true, 6}, {"another installation", false, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const auto write = [&](const QString& sql, const QVariantList& values) {
            if (c.here)
                exec(sql, values);
            else
                other->exec(sql, values);
        };
        type(find.txtLabel, QStringLiteral("A12"));
        click(find.cmdFindLable);
        ASSERT_FALSE(find.isVisible());
        const QString unit = QString::number(c.number);
        write(QStringLiteral("INSERT INTO KeyUsers (UserID, UserIDNumber, Lastname, Firstname, SystemNumber) VALUES "
                             "(?, ?, 'GRAY', 'AMY', ?)"),
              {c.number, unit + unit, m_system});
        write(QStringLiteral("INSERT INTO UsertoUnit (KeyID, UnitID, UserID, UTUID, SystemNumber, KeyUsersID) VALUES "
                             "('A10         ', ?, '55', ?, ?, 20250101)"),
              {unit, c.number, m_system});

        nav().open(navigation::Window::FindKey);
        ASSERT_TRUE(find.isVisible());
        EXPECT_EQ(find.lstUserList->findItems(unit + unit + QStringLiteral(" GRAY AMY"), Qt::MatchStartsWith).size(),
                  1);
        EXPECT_EQ(find.lstKeys->findItems(QStringLiteral("A10           ") + unit, Qt::MatchExactly).size(), 1);

        const QString keyId = QStringLiteral("Q") + unit;
        write(
            QStringLiteral("UPDATE Patterns SET Label = ? WHERE SystemNumber = ? AND PageNumber = 1 AND Position = ?"),
            {keyId.leftJustified(12), m_system, c.number});
        type(find.txtLabel, keyId.toLower());
        click(find.cmdFindLable);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_FALSE(find.isVisible());
        EXPECT_EQ(ps().currentPage, 1);
        EXPECT_EQ(ps().currentPosition, c.number);
        nav().open(navigation::Window::FindKey);
    }
}

} // namespace
