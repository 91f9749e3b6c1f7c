#include "KeyUsersFixture.h"

#include "common/GuardedWrite.h"
#include "keyusers/Assignments.h"
#include "keyusers/HistoryModel.h"
#include "keyusers/KeyUnits.h"
#include "keyusers/KeyUserStore.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormRegistry.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"

#include <functional>

namespace {

const QStringList kKeyUserTables{"KeyUsers", "KeyUnit", "UsertoUnit", "ReturnKey", "LostKeys", "Department"};
const QStringList kRestored{"KeySystem", "KeyUsers", "KeyUnit", "ReturnKey", "LostKeys"};

// Key users 1234 (holding unit 8 of A1) and 55; unit 7 of A1 unassigned; a returned and a lost record.
class StaleKeyUserWrites : public KeyUsersTest
{
protected:
    void SetUp() override
    {
        KeyUsersTest::SetUp();
        addKeyUser(5, QStringLiteral("1234"), QStringLiteral("SMITH"), QStringLiteral("JOHN"));
        addKeyUser(6, QStringLiteral("55"), QStringLiteral("LEE"), QStringLiteral("ANN"));
        addUnit(100001, QStringLiteral("A1"), QStringLiteral("7"));
        addUnit(100002, QStringLiteral("A1"), QStringLiteral("8"));
        addAssignment(QStringLiteral("A1"), QStringLiteral("8"), QStringLiteral("1234"), 1);
        for (const char* table : {"ReturnKey", "LostKeys"})
            exec(QStringLiteral("INSERT INTO %1 (KeyID, UnitID, SystemNumber, Report) VALUES ('A1', '3', ?, 'x')")
                     .arg(QLatin1String(table)),
                 {m_system});
        fixture::addKeySystem(*ps().keyDb, SystemNumber(m_system + 1), QStringLiteral("South"));
        other.emplace(ps().keyDbPath);
    }

    std::optional<OtherInstallation> other;
    // The history grids' rows as a window read them before the other installation's change.
    std::optional<HistoryModel> returned;
    std::optional<HistoryModel> lost;
};

TEST_F(StaleKeyUserWrites, EveryKeyUserWriteRefusesAGoneSystemOrRowAndWritesNothing)
{
    const auto userGone = QStringLiteral("This key user was deleted after it was shown here. Nothing has been stored.");
    const auto unitGone = QStringLiteral("This unit was deleted after it was shown here. Nothing has been stored.");
    const QString deleteUser = QStringLiteral("DELETE FROM KeyUsers WHERE UserIDNumber = '%1'");
    const QString deleteUnit = QStringLiteral("DELETE FROM KeyUnit WHERE UnitIDNumber = 100001");
    // Key user 1234 as the window read it.
    const std::optional<std::vector<KeyUser>> listed = loadKeyUsers(*activeSystem(), nullptr);
    ASSERT_TRUE(listed && !listed->empty());
    const KeyUser& shown = listed->front();
    const struct
    {
        const char* write;
        std::function<bool(QString*)> run;
        QString rowDeletion; // empty: the write acts on no row another installation deletes
        QString rowGone;
    } writes[] = {
        {"key user save",
         [&](QString* e) {
             KeyUser user;
             user.userId = 5;
             user.userIdNumber = QStringLiteral("1234");
             user.lastName = QStringLiteral("SMYTHE");
             user.department = QStringLiteral("NEW DEPT");
             return saveKeyUser(*activeSystem(), user, &shown, e).has_value();
         },
         deleteUser.arg("1234"), userGone},
        {"key user delete", [&](QString* e) { return deleteKeyUser(*activeSystem(), "55", e).has_value(); },
         deleteUser.arg("55"), userGone},
        {"unit issue",
         [&](QString* e) {
             IssueResult result;
             return issueUnits(*activeSystem(), QStringLiteral("A1").leftJustified(12), "20", "", &result, e);
         },
         QString(), QString()},
        {"assignment to a gone unit",
         [&](QString* e) {
             AssignRefusal refusal;
             return assignUnit(*activeSystem(), 100001, "1234", 5, &refusal, e);
         },
         deleteUnit, unitGone},
        {"assignment to a gone key user",
         [&](QString* e) {
             AssignRefusal refusal;
             return assignUnit(*activeSystem(), 100001, "1234", 5, &refusal, e);
         },
         deleteUser.arg("1234"), userGone},
        {"return",
         [&](QString* e) {
             EndRefusal refusal;
             return endAssignment(*activeSystem(), {QStringLiteral("A1").leftJustified(12), "8", "1234", true, "", ""},
                                  &refusal, e);
         },
         QString(), QString()},
        {"loss",
         [&](QString* e) {
             EndRefusal refusal;
             return endAssignment(*activeSystem(), {QStringLiteral("A1").leftJustified(12), "8", "1234", false, "", ""},
                                  &refusal, e);
         },
         QString(), QString()},
        {"unit delete",
         [&](QString* e) {
             UnitDeleteRefusal refusal;
             return ::deleteUnit(*activeSystem(), 100001, &refusal, e);
         },
         deleteUnit, unitGone},
        {"returned record edit",
         [&](QString* e) {
             return returned->setData(returned->index(0, 6), "edited") && returned->saveChanges(*activeSystem(), e);
         },
         QStringLiteral("DELETE FROM ReturnKey"),
         QStringLiteral("This returned-key record was deleted after it was shown here. Nothing has been stored.")},
        {"lost record delete", [&](QString* e) { return lost->deleteRow(*activeSystem(), 0, e); },
         QStringLiteral("DELETE FROM LostKeys"),
         QStringLiteral("This lost-key record was deleted after it was shown here. Nothing has been stored.")},
    };
    for (const QString& table : kRestored)
        other->exec(QStringLiteral("CREATE TEMP TABLE Saved%1 AS SELECT * FROM %1").arg(table));
    for (const bool systemGone : {true, false}) {
        for (const auto& w : writes) {
            if (!systemGone && w.rowDeletion.isEmpty())
                continue;
            SCOPED_TRACE(std::string(w.write) + (systemGone ? " into a gone system" : " of a gone row"));
            returned.emplace(HistoryKind::Returned, m_system);
            lost.emplace(HistoryKind::Lost, m_system);
            ASSERT_TRUE(returned->reload(*activeSystem(), nullptr) && lost->reload(*activeSystem(), nullptr));
            if (systemGone)
                other->exec(QStringLiteral("DELETE FROM KeySystem WHERE SystemID = ?"), {m_system});
            else
                other->exec(w.rowDeletion);
            const QString before = other->contents(kKeyUserTables);
            QString error;
            EXPECT_FALSE(w.run(&error));
            EXPECT_EQ(error, systemGone ? goneSystemText() : w.rowGone);
            EXPECT_EQ(other->contents(kKeyUserTables), before);
            EXPECT_FALSE(ps().keyDb->inTransaction());
            for (const QString& table : kRestored) {
                other->exec(QStringLiteral("DELETE FROM %1").arg(table));
                other->exec(QStringLiteral("INSERT INTO %1 SELECT * FROM temp.Saved%1").arg(table));
            }
        }
    }
}

TEST_F(StaleKeyUserWrites, AUnitIsNotAssignedToAKeyUserDeletedElsewhereAndTheListsShowWhoIsLeft)
{
    FrmKeyUsers& w = open();
    chooseKey(w, QStringLiteral("A1"));
    chooseHolder(w, QStringLiteral("55"));
    other->exec(QStringLiteral("DELETE FROM KeyUsers WHERE UserIDNumber = '55'"));

    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("This key user was deleted after it was shown here. Nothing "
                                                       "has been stored."));
    doubleClickListItem(line(w.lstUnitID, QStringLiteral("7")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM UsertoUnit WHERE UserID = '55'")).toInt(), 0);
    EXPECT_EQ(lines(w.lstUnitID), QStringList{"7"});
    EXPECT_EQ(lines(w.lstKeyHolders).filter(QRegularExpression(QStringLiteral("^55 "))), QStringList());
    EXPECT_TRUE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmKeyUsers")));
}

// A and B show key user 55; A stores a change, then B saves: B's save stores nothing and says so, and B's boxes
// show 55 as A left it with B's typing kept over it, so that B's next save stores the typing over A's change.
TEST_F(StaleKeyUserWrites, ASaveOverAnotherInstallationsChangeStoresNothingAndKeepsTheTypingOverTheKeyUserAsItIsNow)
{
    FrmKeyUsers& w = open();
    chooseHolder(w, QStringLiteral("55"));
    ASSERT_EQ(w.txtLastName->text(), QStringLiteral("LEE"));
    type(w.txtTitle, QStringLiteral("Title B"));
    other->exec(QStringLiteral("UPDATE KeyUsers SET Title = 'Title A', Lastname = 'LEIGH' WHERE UserIDNumber = '55'"));
    const QString before = other->contents(kKeyUserTables);

    dialogs.answerMsgBox(dialogs::vbOK,
                         QStringLiteral("This key user was changed after it was shown here. Nothing has been stored. "
                                        "The boxes you did not type in now show the key user as it is stored; what "
                                        "you typed is still there, to be saved over the change or left."));
    click(w.cmdAddUser);
    EXPECT_EQ(other->contents(kKeyUserTables), before);
    EXPECT_EQ(w.txtUserNumber->text(), QStringLiteral("55"));
    EXPECT_EQ(w.txtLastName->text(), QStringLiteral("LEIGH"));
    EXPECT_EQ(w.txtTitle->text(), QStringLiteral("Title B"));
    EXPECT_TRUE(w.hasUnstoredTyping());

    click(w.cmdAddUser);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT Lastname || '/' || Title FROM KeyUsers WHERE UserIDNumber = '55'")).toString(),
        QStringLiteral("LEIGH/Title B"));
}

// Another installation changed a key user's status a moment ago, with the window in use: the key user picked in the
// list, another one or the one shown picked again, shows it as stored now, and a title typed then is stored over it.
TEST_F(StaleKeyUserWrites, AKeyUserPickedInTheListIsShownAsStoredNowAndItsSaveStores)
{
    const struct
    {
        const char* picked;
        QString shownFirst;
    } cases[] = {{"another key user", QStringLiteral("1234")}, {"the key user shown, again", QStringLiteral("55")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked);
        FrmKeyUsers& w = open();
        w.showForm();
        chooseHolder(w, c.shownFirst);
        other->exec(QStringLiteral("UPDATE KeyUsers SET Status = 'Retired' WHERE UserIDNumber = '55'"));

        chooseHolder(w, QStringLiteral("55"));
        EXPECT_EQ(w.txtStatus->text(), QStringLiteral("Retired"));
        type(w.txtTitle, QStringLiteral("Boss"));
        click(w.cmdAddUser);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(other->database()
                      .scalar(QStringLiteral("SELECT Status || '/' || Title FROM KeyUsers WHERE UserIDNumber = '55'"))
                      .value_or(QVariant())
                      .toString(),
                  QStringLiteral("Retired/Boss"));
        other->exec(QStringLiteral("UPDATE KeyUsers SET Status = NULL, Title = NULL"));
        click(w.cmdDone);
    }
}

// Other software stored a last name far wider than its box: a save of the title, and a later one of the status, store
// what was typed and keep the last name whole, without a word.
TEST_F(StaleKeyUserWrites, AValueWiderThanItsBoxIsKeptWholeBySavesOfOtherFields)
{
    const QString wide(10000, u'W');
    other->exec(QStringLiteral("UPDATE KeyUsers SET Lastname = ? WHERE UserIDNumber = '55'"), {wide});
    FrmKeyUsers& w = open();
    const struct
    {
        QLineEdit* box;
        const char* column;
    } saves[] = {{w.txtTitle, "Title"}, {w.txtStatus, "Status"}};
    for (const auto& save : saves) {
        SCOPED_TRACE(save.column);
        chooseHolder(w, QStringLiteral("55"));
        type(save.box, QStringLiteral("Boss"));
        click(w.cmdAddUser);
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM KeyUsers WHERE UserIDNumber = '55'").arg(save.column)),
                  QStringLiteral("Boss"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT Lastname FROM KeyUsers WHERE UserIDNumber = '55'")).toString(), wide);
    }
}

// Another installation, or other software, adds key users while the window is open and a key user is being typed:
// a search finds them, and so does the window when the operator comes back to it from another program; the typing
// stays.
TEST_F(StaleKeyUserWrites, KeyUsersAddedElsewhereAreFoundByASearchAndOnComingBackFromAnotherProgram)
{
    QWidget anotherProgram;
    anotherProgram.resize(200, 100);
    const struct
    {
        const char* added;
        int count;
    } additions[] = {{"one key user", 1}, {"1,100 key users", 1100}};
    const struct
    {
        const char* seenBy;
        bool isComingBack;
    } ways[] = {{"a search", false}, {"coming back from another program", true}};
    for (const auto& a : additions) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(a.added) + ", " + way.seenBy);
            FrmKeyUsers& w = open();
            w.showForm();
            chooseHolder(w, QStringLiteral("55"));
            type(w.txtTitle, QStringLiteral("Boss"));
            if (way.isComingBack) {
                anotherProgram.show();
                anotherProgram.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&anotherProgram));
            }
            other->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                       "INSERT INTO KeyUsers (UserID, UserIDNumber, Lastname, Firstname, SystemNumber) "
                                       "SELECT 100 + i, 'N' || i, 'NEW', 'ONE', ? FROM n"),
                        {a.count, m_system});
            const QString lastAdded = QStringLiteral("N%1 NEW ONE - ").arg(a.count);
            if (way.isComingBack) {
                w.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
                QCoreApplication::sendPostedEvents();
                EXPECT_EQ(w.lstKeyHolders->count(), 2 + a.count);
                EXPECT_TRUE(lines(w.lstKeyHolders).contains(lastAdded));
            } else {
                type(w.txtUserSearch, QStringLiteral("N%1").arg(a.count));
                EXPECT_EQ(lines(w.lstKeyHolders), QStringList{lastAdded});
            }
            EXPECT_EQ(w.txtTitle->text(), QStringLiteral("Boss"));
            EXPECT_TRUE(w.hasUnstoredTyping());

            anotherProgram.hide();
            dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("Save the changes typed in Key Users?"));
            click(w.cmdDone);
            other->exec(QStringLiteral("DELETE FROM KeyUsers WHERE UserIDNumber LIKE 'N%'"));
        }
    }
}

// The boxes hold no stored key user, or another one whose ID was typed over, and the operator types an ID that a
// key user has (listed when the window read them, or added by the other installation a moment ago) and a title:
// Save stores nothing, says whose the ID is and shows that key user, whose names are never blanked.
TEST_F(StaleKeyUserWrites, AnIdTypedForANewKeyUserNeverOverwritesTheKeyUserStoredUnderIt)
{
    const struct
    {
        const char* boxes;
        QString chosenFirst; // empty: none, the form as loaded
        bool isAddedElsewhere;
        QString id;
        QString storedName;
    } cases[] = {
        {"an empty form", QString(), false, "1234", "SMITH JOHN"},
        {"another key user's ID typed over", "55", false, "1234", "SMITH JOHN"},
        {"an empty form, the ID added elsewhere", QString(), true, "77", "GRAY AMY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxes);
        FrmKeyUsers& w = open();
        if (!c.chosenFirst.isEmpty())
            chooseHolder(w, c.chosenFirst);
        if (c.isAddedElsewhere)
            other->exec(QStringLiteral("INSERT INTO KeyUsers (UserID, UserIDNumber, Lastname, Firstname, Department, "
                                       "SystemNumber) VALUES (9, '77', 'GRAY', 'AMY', 'SALES', ?)"),
                        {m_system});
        const QString before = other->contents(kKeyUserTables);
        type(w.txtUserNumber, c.id);
        type(w.txtTitle, QStringLiteral("Boss"));

        dialogs.answerMsgBox(dialogs::vbOK,
                             QStringLiteral("The User ID %1 belongs to a key user stored already: %2. Nothing has been "
                                            "stored; that key user is now shown as stored. Make your change to it "
                                            "again, or click New User and type another User ID.")
                                 .arg(c.id, c.storedName));
        click(w.cmdAddUser);
        EXPECT_EQ(other->contents(kKeyUserTables), before);
        EXPECT_EQ(w.txtLastName->text() + u' ' + w.txtFirstName->text(), c.storedName);

        // Made again over the key user now shown, the edit is stored and the names stay.
        type(w.txtTitle, QStringLiteral("Boss"));
        click(w.cmdAddUser);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Lastname || ' ' || Firstname || '/' || Title FROM KeyUsers WHERE "
                                        "UserIDNumber = ?"),
                         {c.id})
                      .toString(),
                  c.storedName + QStringLiteral("/Boss"));
        other->exec(QStringLiteral("UPDATE KeyUsers SET Title = NULL"));
        other->exec(QStringLiteral("DELETE FROM KeyUsers WHERE UserIDNumber = '77'"));
        click(w.cmdDone);
    }
}

// Both installations issue units 20 to 22 of A1; the second finds 20 and 21 issued meanwhile and says so,
// rather than writing nothing without a word.
TEST_F(StaleKeyUserWrites, ARangeIssuedElsewhereAMomentBeforeSaysWhichUnitsWereIssuedAlready)
{
    FrmKeyUsers& w = open();
    chooseKey(w, QStringLiteral("A1"));
    type(w.txtUnitID, QStringLiteral("20"));
    type(w.txtLastUnitID, QStringLiteral("22"));
    other->exec(QStringLiteral("INSERT INTO KeyUnit (UnitIDNumber, UnitID, KeyID, SystemNumber) VALUES "
                               "(100010, '20', ?, ?), (100011, '21', ?, ?)"),
                {QStringLiteral("A1").leftJustified(12), m_system, QStringLiteral("A1").leftJustified(12), m_system});

    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("Nothing was issued: 2 units of the range were issued already "
                                                       "for this key (20, 21)."));
    click(w.cmdIssueKey);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KeyUnit WHERE UnitID IN ('20', '21', '22')")).toInt(), 2);
    EXPECT_EQ(lines(w.lstUnitID), (QStringList{"7", "20", "21"}));
}

QString noKeyText(const QString& keyId)
{
    return QStringLiteral("There is no key with the Key ID %1 in this Key System: it may have been renamed or removed "
                          "since it was listed here. Nothing has been stored.")
        .arg(keyId);
}

// A10 renamed to C5 elsewhere while the window lists it as the current key: Issue makes no unit of A10, says
// why, and the window lists the Key IDs there are now, with no current key.
TEST_F(StaleKeyUserWrites, IssueForAKeyIdRenamedElsewhereIsRefusedAndTheKeyIdsAreListedAgain)
{
    FrmKeyUsers& w = open();
    chooseKey(w, QStringLiteral("A10"));
    type(w.txtUnitID, QStringLiteral("1"));
    other->exec(QStringLiteral("UPDATE Patterns SET Label = 'C5          ' WHERE SystemNumber = ? AND Label = 'A10 "
                               "        '"),
                {m_system});
    const QString before = other->contents(kKeyUserTables);

    dialogs.answerMsgBox(dialogs::vbOK, noKeyText(QStringLiteral("A10")));
    click(w.cmdIssueKey);
    EXPECT_EQ(other->contents(kKeyUserTables), before);
    EXPECT_EQ(w.lblKeyUnit->text(), QString());
    type(w.txtKeySearch, QString());
    EXPECT_EQ(lines(w.lstKeyIDs).replaceInStrings(QRegularExpression(QStringLiteral(" .*")), QString()),
              (QStringList{"A1", "A12", "B2", "C5"}));

    // With no key current, the next issue asks for one rather than making a unit of the gone key.
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("You Must Select a Key ID First!"));
    click(w.cmdIssueKey);
    EXPECT_EQ(other->contents(kKeyUserTables), before);
}

// A1 renamed elsewhere past the guard that keeps a key with units from being renamed (its units left behind):
// its unit is not assigned under a Key ID no key has.
TEST_F(StaleKeyUserWrites, AUnitOfAKeyIdRenamedElsewhereIsNotAssigned)
{
    FrmKeyUsers& w = open();
    chooseKey(w, QStringLiteral("A1"));
    chooseHolder(w, QStringLiteral("55"));
    other->exec(QStringLiteral("UPDATE Patterns SET Label = 'D7          ' WHERE SystemNumber = ? AND Label = 'A1  "
                               "        '"),
                {m_system});
    const QString before = other->contents(kKeyUserTables);

    dialogs.answerMsgBox(dialogs::vbOK, noKeyText(QStringLiteral("A1")));
    doubleClickListItem(line(w.lstUnitID, QStringLiteral("7")));
    EXPECT_EQ(other->contents(kKeyUserTables), before);
    EXPECT_EQ(w.lstUnitID->count(), 0);
}

TEST_F(StaleKeyUserWrites, AWriteIntoASystemDeletedElsewhereClosesTheWindowForTheChooser)
{
    FrmKeyUsers& w = open();
    chooseKey(w, QStringLiteral("A1"));
    chooseHolder(w, QStringLiteral("55"));
    other->deleteSystem(m_system);

    dialogs.answerMsgBox(dialogs::vbOK, goneSystemText());
    doubleClickListItem(line(w.lstUnitID, QStringLiteral("7")));
    EXPECT_EQ(count(QStringLiteral("UsertoUnit")), 0);
    const forms::FormRegistry& forms = forms::FormRegistry::instance();
    EXPECT_FALSE(forms.isLoaded(QStringLiteral("frmKeyUsers")));
    EXPECT_FALSE(forms.isLoaded(QStringLiteral("frmMain")));
    EXPECT_TRUE(forms.isLoaded(QStringLiteral("frmOpenFile")));
}

} // namespace
