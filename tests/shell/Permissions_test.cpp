/*
 * Drives the user permissions window with simulated clicks and keystrokes over a fresh program
 * folder, then checks the ProgramUsers rows and what findProgramUser gives at logon. The
 * PermissionsTest fixture seeds rows straight into the key database with hashed passwords, reads
 * them back in insert order, and wraps mouse and key input so each test reads as a user's steps.
 * The parameterised suites reuse that fixture for ticked permissions, refused new users, one
 * account per name, and the question asked before typing is left behind. Each message box is
 * answered in advance with dialogs.answerMsgBox, with the text it is expected to carry, before the
 * click that raises it. dialogs.shown records the boxes that appeared and dialogs.pending counts
 * the answers not yet used.
 */
#include "shell/FrmPermissions.h"

#include "common/PasswordHash.h"
#include "common/ProgramState.h"
#include "platform/db/Recordset.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Logon.h"
#include "support/Clicks.h"
#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"
#include "support/WindowTest.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using dialogs::vbNo;
using dialogs::vbOK;
using dialogs::vbYes;

// The program title set into ps() by SetUp. Message boxes are expected to carry it as their title,
// while the window's own title is the fixed text checked in the first test.
const QString title = QStringLiteral("Corvanta II for Acme Locks");
// Message texts shared by several tests. The first is the refusal shown when the two password
// boxes differ, the second the refusal shown for a name that is empty, is the prompt itself, or is
// already taken.
const QString mustMatch = QStringLiteral("Password must match ConfirmPassword");
const QString uniqueName = QStringLiteral("You Must enter a Unique User Name");

// One ProgramUsers row as rows() reads it back. password holds the stored hash, never the typed
// text, so it is compared with PasswordHash::verifyPassword or findProgramUser rather than with a
// plain string.
struct StoredUser
{
    qint64 id = 0;
    QString name;
    QString password;
    // rows() fills only userName and the seven permission flags here.
    ProgramUserRights rights;
};

// The window over a fresh program folder, opened by a user who may set program user permissions.
class PermissionsTest : public WindowTest
{
protected:
    // The base set-up runs before ps() is touched. The permission granted here is the one without
    // which Add, Save and Delete do nothing (see WithoutThePermissionAddSaveAndDeleteDoNothing),
    // so each test that needs them has it.
    void SetUp() override
    {
        WindowTest::SetUp();
        ps().appTitle = title;
        ps().permAddEditProgramUsers = true;
    }

    // Returns the one registered form and shows it. ExitKeepsTheWindowAsLeft shows that a later
    // call gives the same instance, and the loop in TypingANameNeverChoosesAnotherAccount relies
    // on this: each pass works on the window the previous pass left.
    FrmPermissions& window()
    {
        FrmPermissions& frm = frmPermissions();
        frm.showForm();
        return frm;
    }

    // Writes a row straight into the key database, bypassing the window, with the password hashed
    // as the window stores it; a failed hash stores an empty string through value_or. The ASSERT
    // only returns from this helper, so the calling test goes on after a failed insert and fails
    // later on the row count.
    static void addRow(int id, const QString& name, const QString& password, const ProgramUserRights& r = {})
    {
        QString error;
        ASSERT_TRUE(fixture::write(
            *ps().keyDb,
            QStringLiteral("INSERT INTO ProgramUsers (ProgramUserID, UserName, Password, CreateSystem, "
                           "ReadPrintPinning, IssueKeys, AddEditProgramUsers, AddEditKeyUsers, AlterKeyInformation, "
                           "RunReports) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, name, PasswordHash::hashPassword(password).value_or(QString()), r.createSystem, r.readPrintPinning,
             r.issueKeys, r.addEditProgramUsers, r.addEditKeyUsers, r.alterKeyInformation, r.runReports},
            &error))
            << error.toStdString();
    }

    // Reads the rows in rowid order, which is insert order. Index 0 is the Administrator row a
    // fresh folder holds (id 1), index 1 the first row added, and so on; a rename updates in
    // place, so a renamed user keeps its index. Only EXPECT is used here, so a failed open yields
    // an empty list rather than stopping the test.
    static QList<StoredUser> rows()
    {
        db::Recordset rs;
        EXPECT_TRUE(rs.openSnapshot(*ps().keyDb, QStringLiteral("SELECT * FROM ProgramUsers ORDER BY rowid")));
        QList<StoredUser> result;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            StoredUser u;
            u.id = rs.integer(QStringLiteral("ProgramUserID"));
            u.name = rs.text(QStringLiteral("UserName"));
            u.password = rs.text(QStringLiteral("Password"));
            u.rights.userName = u.name;
            u.rights.createSystem = rs.boolean(QStringLiteral("CreateSystem"));
            u.rights.readPrintPinning = rs.boolean(QStringLiteral("ReadPrintPinning"));
            u.rights.issueKeys = rs.boolean(QStringLiteral("IssueKeys"));
            u.rights.addEditProgramUsers = rs.boolean(QStringLiteral("AddEditProgramUsers"));
            u.rights.addEditKeyUsers = rs.boolean(QStringLiteral("AddEditKeyUsers"));
            u.rights.alterKeyInformation = rs.boolean(QStringLiteral("AlterKeyInformation"));
            u.rights.runReports = rs.boolean(QStringLiteral("RunReports"));
            result.append(u);
        }
        return result;
    }

    // Clicks at the widget's centre, the QTest default, which is enough for buttons.
    static void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

    // A check box reacts to a click on its indicator, at its left end.
    static void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

    // selectAll first, so the typing replaces the whole text instead of adding to it. Typing an
    // empty string would send no keys and leave the old text, so Delete removes the selection
    // instead.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }

    // Picks the entry through the combo's list as a user would. The match is exact and
    // case-sensitive, so a row stored as "Porter " is found only with its blank. A missing name
    // fails and returns from the helper before anything is chosen.
    static void choose(FrmPermissions& frm, const QString& name)
    {
        const int index = frm.cmbUser->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << name.toStdString();
        chooseComboLine(frm.cmbUser, index);
    }

    // Fills the name, then the password, then the confirmation, each replacing what was there.
    static void enter(FrmPermissions& frm, const QString& name, const QString& password, const QString& confirm)
    {
        typeInto(frm.cmbUser->lineEdit(), name);
        typeInto(frm.txtPassword, password);
        typeInto(frm.txtConfirmPassword, confirm);
    }

    // Entries in the order the combo shows them. The first test shows that this order ignores
    // letter case: "alice" comes before "Bob".
    static QStringList listed(const FrmPermissions& frm)
    {
        QStringList names;
        for (int i = 0; i < frm.cmbUser->count(); ++i)
            names.append(frm.cmbUser->itemText(i));
        return names;
    }

    // The order matches the parameters of rightsOf and the permission columns in addRow, as
    // ChoosingAUserShowsItsPermissionsButNeverItsPassword confirms box by box.
    static std::array<QCheckBox*, 7> boxes(const FrmPermissions& frm)
    {
        return {frm.ckCS, frm.ckRP, frm.ckIK, frm.ckAEPU, frm.ckAEKU, frm.ckAK, frm.ckRR};
    }

    // The state the window holds while a new user is prepared: the prompt in the name box, empty
    // password boxes, every box unticked and enabled, and the number the next saved user will
    // take. That number is the largest stored ProgramUserID plus one, not the row count. For
    // example, ids 1, 2, 3 and 5 hold 6.
    static void expectNewUserState(const FrmPermissions& frm, int heldID)
    {
        EXPECT_EQ(frm.cmbUser->currentText(), QStringLiteral("Add New User Name"));
        EXPECT_TRUE(frm.txtPassword->text().isEmpty());
        EXPECT_TRUE(frm.txtConfirmPassword->text().isEmpty());
        EXPECT_EQ(frm.txtUserID->text(), QString::number(heldID));
        for (const QCheckBox* box : boxes(frm)) {
            EXPECT_EQ(box->checkState(), Qt::Unchecked) << box->text().toStdString();
            EXPECT_TRUE(box->isEnabled()) << box->text().toStdString();
        }
    }
};

// Compares only the seven flags. userName is left out, so an expected value built by rightsOf,
// which sets no name, can be compared with what a logon returns.
bool sameRights(const ProgramUserRights& a, const ProgramUserRights& b)
{
    return a.createSystem == b.createSystem && a.readPrintPinning == b.readPrintPinning && a.issueKeys == b.issueKeys &&
           a.addEditProgramUsers == b.addEditProgramUsers && a.addEditKeyUsers == b.addEditKeyUsers &&
           a.alterKeyInformation == b.alterKeyInformation && a.runReports == b.runReports;
}

// Rows are inserted out of order with ids 5, 3 and 2 beside the Administrator's 1. The held number
// is therefore 5 + 1 = 6, and the listing ignores letter case. Opening raises no message, and Add
// while a new user is prepared only prompts and leaves the state as it was.
TEST_F(PermissionsTest, OpensOnANewUserWithTheNamesSortedAndAddPromptsForOne)
{
    addRow(5, QStringLiteral("zed"), QStringLiteral("pw"));
    addRow(3, QStringLiteral("Bob"), QStringLiteral("pw"));
    addRow(2, QStringLiteral("alice"), QStringLiteral("pw"));

    FrmPermissions& frm = window();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Corvanta II - User Permissions"));
    EXPECT_EQ(listed(frm), QStringList({"Administrator", "alice", "Bob", "zed"}));
    expectNewUserState(frm, 6);
    EXPECT_EQ(frm.lblAutoLog->text(), QStringLiteral("OFF"));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    dialogs.answerMsgBox(vbOK, QStringLiteral("Enter Unique User Name and Set Permissions then click Save"));
    click(frm.cmdAdd);
    expectNewUserState(frm, 6);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, title);
}

// Add while a new user is being entered keeps what is typed for it; with a stored user shown it starts afresh.
TEST_F(PermissionsTest, AddKeepsWhatIsTypedForTheNewUser)
{
    const QString prompt = QStringLiteral("Enter Unique User Name and Set Permissions then click Save");
    FrmPermissions& frm = window();
    enter(frm, QStringLiteral("Clerk"), QStringLiteral("abcd"), QStringLiteral("abcd"));
    clickBox(frm.ckRR);
    dialogs.answerMsgBox(vbOK, prompt);
    click(frm.cmdAdd);
    EXPECT_EQ(frm.cmbUser->currentText(), QStringLiteral("Clerk"));
    EXPECT_EQ(frm.txtPassword->text(), QStringLiteral("abcd"));
    EXPECT_EQ(frm.txtConfirmPassword->text(), QStringLiteral("abcd"));
    EXPECT_TRUE(frm.ckRR->isChecked());
    // Saving a new user asks nothing first. The user becomes rows()[1], after the Administrator.
    click(frm.cmdSave);
    ASSERT_EQ(rows().size(), 2);
    EXPECT_EQ(rows()[1].name, QStringLiteral("Clerk"));
    EXPECT_TRUE(rows()[1].rights.runReports);

    choose(frm, QStringLiteral("Clerk"));
    dialogs.answerMsgBox(vbOK, prompt);
    click(frm.cmdAdd);
    // Ids 1 and 2 are now taken, so the fresh new user holds 3.
    expectNewUserState(frm, 3);
}

// Which boxes the administrator ticks for a new user, and what that user gets at the logon.
struct PermissionCase
{
    const char* name;
    // Pointers to members, so one static list of cases can name boxes on whatever form instance
    // window() returns.
    std::vector<QCheckBox * FrmPermissions::*> ticked;
    // The rights findProgramUser must report after the save.
    ProgramUserRights expected;
};

// gtest prints a parameter with this in failure output, so a failure names the case instead of
// dumping its bytes.
void PrintTo(const PermissionCase& c, std::ostream* os)
{
    *os << c.name;
}

// Arguments are in the same order as boxes() and the permission columns.
ProgramUserRights rightsOf(bool cs, bool rp, bool ik, bool aepu, bool aeku, bool ak, bool rr)
{
    ProgramUserRights r;
    r.createSystem = cs;
    r.readPrintPinning = rp;
    r.issueKeys = ik;
    r.addEditProgramUsers = aepu;
    r.addEditKeyUsers = aeku;
    r.alterKeyInformation = ak;
    r.runReports = rr;
    return r;
}

class NewUserPermissions : public PermissionsTest, public ::testing::WithParamInterface<PermissionCase>
{
};

TEST_P(NewUserPermissions, TheNewUserLogsOnWithExactlyTheTickedPermissions)
{
    const PermissionCase& c = GetParam();
    FrmPermissions& frm = window();
    enter(frm, QStringLiteral("Keyholder"), QStringLiteral("s3cret!"), QStringLiteral("s3cret!"));
    // Clicked in list order. Order matters for DesignWithCutsUnticked: ckAK ticks ckRP on its own,
    // so the following click on ckRP unticks it on screen.
    for (QCheckBox* FrmPermissions::*box : c.ticked)
        clickBox(frm.*box);
    click(frm.cmdSave);

    const QList<StoredUser> stored = rows();
    ASSERT_EQ(stored.size(), 2);
    // A fresh folder holds only the Administrator with id 1, so the new user takes 2.
    EXPECT_EQ(stored[1].id, 2);
    EXPECT_EQ(stored[1].name, QStringLiteral("Keyholder"));
    // Only a hash is stored; nothing of the password can be read back.
    EXPECT_FALSE(stored[1].password.contains(QStringLiteral("s3cret")));
    // The stored value is an Argon2id hash in its standard encoded form, which begins with the
    // algorithm name.
    EXPECT_TRUE(stored[1].password.startsWith(QStringLiteral("$argon2id$")));

    // Logon finds the name in any letter case: "KEYHOLDER" matches "Keyholder". The check that
    // follows shows the password is matched with its case.
    const std::optional<ProgramUserRights> logon =
        findProgramUser(QStringLiteral("KEYHOLDER"), QStringLiteral("s3cret!"));
    ASSERT_TRUE(logon.has_value());
    EXPECT_TRUE(sameRights(*logon, c.expected));
    EXPECT_FALSE(findProgramUser(QStringLiteral("Keyholder"), QStringLiteral("S3CRET!")).has_value());

    // The window has gone on to the next new user.
    EXPECT_EQ(listed(frm), QStringList({"Administrator", "Keyholder"}));
    expectNewUserState(frm, 3);
}

// The lambda makes each case's name the test name's suffix. gtest requires these suffixes to be
// unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewUserPermissions,
    ::testing::Values(PermissionCase{"None", {}, rightsOf(false, false, false, false, false, false, false)},
                      PermissionCase{"SystemsDoorsAndReports",
                                     {&FrmPermissions::ckCS, &FrmPermissions::ckIK, &FrmPermissions::ckRR},
                                     rightsOf(true, false, true, false, false, false, true)},
                      PermissionCase{"DesignBringsReadingCuts",
                                     {&FrmPermissions::ckAK},
                                     rightsOf(false, true, false, false, false, true, false)},
                      // Unticking the cuts again after the key-system design box still stores reading them.
                      PermissionCase{"DesignWithCutsUnticked",
                                     {&FrmPermissions::ckAK, &FrmPermissions::ckRP},
                                     rightsOf(false, true, false, false, false, true, false)},
                      PermissionCase{"UsersAndKeyUsers",
                                     {&FrmPermissions::ckAEPU, &FrmPermissions::ckAEKU},
                                     rightsOf(false, false, false, true, true, false, false)},
                      PermissionCase{"Everything",
                                     {&FrmPermissions::ckCS, &FrmPermissions::ckRP, &FrmPermissions::ckIK,
                                      &FrmPermissions::ckAEPU, &FrmPermissions::ckAEKU, &FrmPermissions::ckAK,
                                      &FrmPermissions::ckRR},
                                     rightsOf(true, true, true, true, true, true, true)}),
    [](const ::testing::TestParamInfo<PermissionCase>& info) { return std::string(info.param.name); });

// The Administrator's boxes are shown partly checked and disabled, so its rights cannot be edited.
// Clerk's boxes show its stored flags and stay editable. Neither user's password is put back into
// the boxes.
TEST_F(PermissionsTest, ChoosingAUserShowsItsPermissionsButNeverItsPassword)
{
    addRow(2, QStringLiteral("Clerk"), QStringLiteral("clerkpw"),
           rightsOf(false, true, false, false, true, false, true));
    FrmPermissions& frm = window();

    choose(frm, QStringLiteral("Administrator"));
    EXPECT_EQ(frm.txtUserID->text(), QStringLiteral("1"));
    EXPECT_TRUE(frm.txtPassword->text().isEmpty());
    EXPECT_TRUE(frm.txtConfirmPassword->text().isEmpty());
    for (const QCheckBox* box : boxes(frm)) {
        EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
        EXPECT_FALSE(box->isEnabled());
    }

    choose(frm, QStringLiteral("Clerk"));
    EXPECT_EQ(frm.txtUserID->text(), QStringLiteral("2"));
    EXPECT_TRUE(frm.txtPassword->text().isEmpty());
    EXPECT_TRUE(frm.txtConfirmPassword->text().isEmpty());
    const std::array<Qt::CheckState, 7> expected = {Qt::Unchecked, Qt::Checked,   Qt::Unchecked, Qt::Unchecked,
                                                    Qt::Checked,   Qt::Unchecked, Qt::Checked};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(boxes(frm)[i]->checkState(), expected[i]) << boxes(frm)[i]->text().toStdString();
        EXPECT_TRUE(boxes(frm)[i]->isEnabled());
    }
}

// With both password boxes left empty, Save on a stored user changes only its rights. The stored
// hash stays byte for byte, so the old password still logs on.
TEST_F(PermissionsTest, SavingAUserWithEmptyPasswordBoxesKeepsItsPassword)
{
    addRow(2, QStringLiteral("Clerk"), QStringLiteral("clerkpw"));
    const QString storedHash = rows()[1].password;
    FrmPermissions& frm = window();

    choose(frm, QStringLiteral("Clerk"));
    clickBox(frm.ckRR);
    click(frm.cmdSave);

    EXPECT_EQ(rows()[1].password, storedHash);
    const std::optional<ProgramUserRights> logon = findProgramUser(QStringLiteral("Clerk"), QStringLiteral("clerkpw"));
    ASSERT_TRUE(logon.has_value());
    EXPECT_TRUE(logon->runReports);
}

// Every password stored has the one minimum a new user's has: a changed one too, the administrator's included. A
// refused save keeps the stored password and the typing.
TEST_F(PermissionsTest, AChangedPasswordHasTheMinimumLengthOfANewOne)
{
    addRow(2, QStringLiteral("Clerk"), QStringLiteral("clerkpw"));
    FrmPermissions& frm = window();
    // Each user with the password it holds before the loop. "tulipbox" is the Administrator's
    // password in a fresh folder, as the tests use it.
    const struct
    {
        QString user;
        QString stored;
    } users[] = {{QStringLiteral("Clerk"), QStringLiteral("clerkpw")},
                 {QStringLiteral("Administrator"), QStringLiteral("tulipbox")}};
    for (const auto& u : users) {
        SCOPED_TRACE(u.user.toStdString());
        choose(frm, u.user);
        // One character is below the minimum of 4, so Save is refused with a message naming the
        // user. The stored password still logs on, the new one does not, and the typing stays in
        // the box.
        typeInto(frm.txtPassword, QStringLiteral("z"));
        typeInto(frm.txtConfirmPassword, QStringLiteral("z"));
        dialogs.answerMsgBox(vbOK, QStringLiteral("You Must enter a longer Password for %1: a password has at least "
                                                  "4 characters.")
                                       .arg(u.user));
        click(frm.cmdSave);
        EXPECT_TRUE(findProgramUser(u.user, u.stored).has_value());
        EXPECT_FALSE(findProgramUser(u.user, QStringLiteral("z")).has_value());
        EXPECT_EQ(frm.txtPassword->text(), QStringLiteral("z"));

        // Four characters, the least accepted, so this save goes through and the new password logs
        // on.
        typeInto(frm.txtPassword, QStringLiteral("abcd"));
        typeInto(frm.txtConfirmPassword, QStringLiteral("abcd"));
        click(frm.cmdSave);
        EXPECT_TRUE(findProgramUser(u.user, QStringLiteral("abcd")).has_value());
    }
}

// The first Save of Clerk, unchanged, goes through with no message. The second Save is refused
// with the unique-name message and rewrites neither the name nor the hash.
TEST_F(PermissionsTest, ASecondSaveOrAnEmptyNameCannotRewriteTheAccount)
{
    addRow(2, QStringLiteral("Clerk"), QStringLiteral("clerkpw"),
           rightsOf(true, false, false, false, false, false, false));
    FrmPermissions& frm = window();

    choose(frm, QStringLiteral("Clerk"));
    click(frm.cmdSave);
    const QList<StoredUser> afterFirst = rows();

    dialogs.answerMsgBox(vbOK, uniqueName);
    click(frm.cmdSave);
    EXPECT_EQ(rows()[1].name, QStringLiteral("Clerk"));
    EXPECT_EQ(rows()[1].password, afterFirst[1].password);
    EXPECT_EQ(rows().size(), 2);

    // A chosen user whose name is wiped out is refused too.
    choose(frm, QStringLiteral("Clerk"));
    // An empty name is refused the same way, and Clerk keeps both its name and its password.
    typeInto(frm.cmbUser->lineEdit(), QString());
    dialogs.answerMsgBox(vbOK, uniqueName);
    click(frm.cmdSave);
    EXPECT_EQ(rows()[1].name, QStringLiteral("Clerk"));
    EXPECT_TRUE(findProgramUser(QStringLiteral("Clerk"), QStringLiteral("clerkpw")).has_value());
}

TEST_F(PermissionsTest, TheAdministratorKeepsItsPermissionsButMayChangeNameAndPassword)
{
    // Stored permissions that greyed boxes would wipe out if they were written.
    ASSERT_TRUE(
        fixture::write(*ps().keyDb, QStringLiteral("UPDATE ProgramUsers SET RunReports = 0 WHERE ProgramUserID = 1")));
    FrmPermissions& frm = window();

    choose(frm, QStringLiteral("Administrator"));
    typeInto(frm.cmbUser->lineEdit(), QStringLiteral("Boss"));
    typeInto(frm.txtPassword, QStringLiteral("newpass"));
    typeInto(frm.txtConfirmPassword, QStringLiteral("newpass"));
    click(frm.cmdSave);

    // The rename took effect, and logon finds "Boss" as "boss".
    const std::optional<ProgramUserRights> logon = findProgramUser(QStringLiteral("boss"), QStringLiteral("newpass"));
    ASSERT_TRUE(logon.has_value());
    EXPECT_TRUE(sameRights(*logon, rightsOf(true, true, true, true, true, true, false)));

    choose(frm, QStringLiteral("Boss"));
    // Delete asks first; Yes is followed by a refusal, and the single row, the renamed
    // Administrator, stays.
    dialogs.answerMsgBox(vbYes, QStringLiteral("Are you sure you want to delete Boss?"));
    dialogs.answerMsgBox(vbOK, QStringLiteral("You Cannot Delete this Account or Change it's Permissions"));
    click(frm.cmdDelete);
    EXPECT_EQ(rows().size(), 1);
}

// A new user that Save refuses: the message, and nothing stored.
struct RefusedCase
{
    // Case name used as the test suffix and in PrintTo.
    const char* name;
    QString userName;
    QString password;
    QString confirm;
    QString message;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedNewUser : public PermissionsTest, public ::testing::WithParamInterface<RefusedCase>
{
};

// Each refusal shows exactly one message, under the program title. Nothing is added beside the
// Administrator row, and the typed name stays in the box.
TEST_P(RefusedNewUser, ShowsWhyAndStoresNothing)
{
    const RefusedCase& c = GetParam();
    FrmPermissions& frm = window();
    enter(frm, c.userName, c.password, c.confirm);
    dialogs.answerMsgBox(vbOK, c.message);
    click(frm.cmdSave);

    EXPECT_EQ(rows().size(), 1);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, title);
    EXPECT_EQ(frm.cmbUser->currentText(), c.userName);
}

// "abc" is one character short of the minimum; "abcD" differs from "abcd" only in letter case, yet
// it counts as a mismatch. A name equal to the prompt is refused like an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedNewUser,
    ::testing::Values(RefusedCase{"ShortPassword", "Clerk", "abc", "abc",
                                  "You Must enter a longer Password for Clerk: a password has at least 4 characters."},
                      RefusedCase{"Mismatch", "Clerk", "abcd", "abcD", mustMatch},
                      RefusedCase{"PromptName", "Add New User Name", "abcd", "abcd", uniqueName},
                      RefusedCase{"EmptyName", "", "abcd", "abcd", uniqueName}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// A 60-character name is cut to its first 50 characters on a new user's save, and again when a
// stored user is renamed to 60 characters.
TEST_F(PermissionsTest, ALongNameIsStoredAsItsFirstFiftyCharacters)
{
    const QString longName = QString(60, QLatin1Char('N'));
    FrmPermissions& frm = window();
    enter(frm, longName, QStringLiteral("abcd"), QStringLiteral("abcd"));
    click(frm.cmdSave);
    ASSERT_EQ(rows().size(), 2);
    EXPECT_EQ(rows()[1].name, longName.left(50));

    choose(frm, longName.left(50));
    typeInto(frm.cmbUser->lineEdit(), QString(60, QLatin1Char('M')));
    click(frm.cmdSave);
    EXPECT_EQ(rows()[1].name, QString(50, QLatin1Char('M')));
}

// The first two users take 2 and 3. Deleting "Second" leaves 2 as the largest id, so "Third" takes
// 3 again. After the delete the name box is left empty rather than on a user.
TEST_F(PermissionsTest, ANewUserTakesTheLargestNumberPlusOneAgainAfterADelete)
{
    FrmPermissions& frm = window();
    enter(frm, QStringLiteral("First"), QStringLiteral("abcd"), QStringLiteral("abcd"));
    click(frm.cmdSave);
    enter(frm, QStringLiteral("Second"), QStringLiteral("abcd"), QStringLiteral("abcd"));
    click(frm.cmdSave);
    ASSERT_EQ(rows().size(), 3);
    EXPECT_EQ(rows()[1].id, 2);
    EXPECT_EQ(rows()[2].id, 3);

    choose(frm, QStringLiteral("Second"));
    dialogs.answerMsgBox(vbYes, QStringLiteral("Are you sure you want to delete Second?"));
    click(frm.cmdDelete);
    EXPECT_EQ(listed(frm), QStringList({"Administrator", "First"}));
    EXPECT_TRUE(frm.cmbUser->currentText().isEmpty());

    // The Add prompt is answered without checking its text.
    dialogs.answerMsgBox(vbOK);
    click(frm.cmdAdd);
    enter(frm, QStringLiteral("Third"), QStringLiteral("abcd"), QStringLiteral("abcd"));
    click(frm.cmdSave);
    ASSERT_EQ(rows().size(), 3);
    EXPECT_EQ(rows()[2].name, QStringLiteral("Third"));
    EXPECT_EQ(rows()[2].id, 3);
}

// 32767 is the largest value a signed 16-bit number holds. The next user would need 32768, so Save
// reports an error and stores nothing; only the presence of a message is checked, not its wording.
TEST_F(PermissionsTest, ANumberBeyondSixteenBitsIsReportedAndNothingStored)
{
    addRow(32767, QStringLiteral("Last"), QStringLiteral("abcd"));
    FrmPermissions& frm = window();
    enter(frm, QStringLiteral("Clerk"), QStringLiteral("abcd"), QStringLiteral("abcd"));
    dialogs.answerMsgBox(vbOK);
    click(frm.cmdSave);
    EXPECT_EQ(rows().size(), 2);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_FALSE(dialogs.shown()[0].text.isEmpty());
}

// Delete on the new-user state asks with the prompt as the name; Yes still deletes nothing. On
// Clerk, No leaves every row.
TEST_F(PermissionsTest, DeleteAsksFirstAndDeletesOnlyTheChosenUser)
{
    addRow(2, QStringLiteral("Clerk"), QStringLiteral("abcd"));
    addRow(3, QStringLiteral("Guard"), QStringLiteral("abcd"));
    FrmPermissions& frm = window();

    // While a new user is prepared nothing matches the held number.
    dialogs.answerMsgBox(vbYes, QStringLiteral("Are you sure you want to delete Add New User Name?"));
    click(frm.cmdDelete);
    EXPECT_EQ(rows().size(), 3);

    choose(frm, QStringLiteral("Clerk"));
    dialogs.answerMsgBox(vbNo);
    click(frm.cmdDelete);
    EXPECT_EQ(rows().size(), 3);

    // A password typed without its confirmation makes Delete, after Yes, stop with the mismatch
    // message and delete nothing.
    typeInto(frm.txtPassword, QStringLiteral("a"));
    dialogs.answerMsgBox(vbYes).answerMsgBox(vbOK, mustMatch);
    click(frm.cmdDelete);
    EXPECT_EQ(rows().size(), 3);
    EXPECT_EQ(dialogs.shown().last().title, title);

    typeInto(frm.txtPassword, QString());
    // With the boxes matching again, Yes deletes only Clerk: Guard stays both in the table and in
    // the list.
    dialogs.answerMsgBox(vbYes, QStringLiteral("Are you sure you want to delete Clerk?"));
    click(frm.cmdDelete);
    ASSERT_EQ(rows().size(), 2);
    EXPECT_EQ(rows()[1].name, QStringLiteral("Guard"));
    EXPECT_EQ(listed(frm), QStringList({"Administrator", "Guard"}));
}

// A typed name is a new user's: neither completion, Enter nor leaving the box picks the stored account it
// matches or begins, so Save never rewrites another account's password. A typed name the administrator has, in any
// letter case, is refused as one another account has.
TEST_F(PermissionsTest, TypingANameNeverChoosesAnotherAccount)
{
    // Return and Tab are the two ways of leaving the name box. "Admin" only begins
    // "Administrator", so it is free and stored as a new user; the other two are refused. That
    // leaves 2 rows at the end.
    const struct
    {
        const char* typed;
        Qt::Key leaveBy;
        bool isFree;
    } cases[] = {{"Administrator", Qt::Key_Return, false},
                 {"administrator", Qt::Key_Tab, false},
                 {"Admin", Qt::Key_Return, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        FrmPermissions& frm = window();
        QLineEdit* name = frm.cmbUser->lineEdit();
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QString::fromLatin1(c.typed));
        QTest::keyClick(name, c.leaveBy);
        // The text must be exactly what was typed, so no completion or list entry replaced it.
        EXPECT_EQ(frm.cmbUser->currentText(), QString::fromLatin1(c.typed)) << "nothing completed";
        typeInto(frm.txtPassword, QStringLiteral("stolen"));
        typeInto(frm.txtConfirmPassword, QStringLiteral("stolen"));
        if (!c.isFree)
            dialogs.answerMsgBox(vbOK, uniqueName);
        click(frm.cmdSave);
        // While only the Administrator is stored, the last row is the Administrator itself.
        EXPECT_EQ(rows().last().name, c.isFree ? QString::fromLatin1(c.typed) : QStringLiteral("Administrator"));
        EXPECT_TRUE(PasswordHash::verifyPassword(QStringLiteral("tulipbox"), rows().first().password))
            << "the administrator keeps its password";
    }
    EXPECT_EQ(rows().size(), 2);
}

// One account per name, as Log On tells names apart: a new user or a renamed one given a name another account has,
// in any letter case or with blanks around it (another program stored "Porter " with one), is refused with the
// window's message and nothing stored, the typing kept. A name is stored without the blanks around it, and an account
// may change the letter case of its own or drop its blank.
struct NameCase
{
    const char* name;
    // An empty value means the case types a new user; otherwise it names the stored row to choose
    // first, exactly as stored, blank included.
    QString chosen; // empty: a new user
    QString typed;
    bool isFree;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class OneAccountPerName : public PermissionsTest, public ::testing::WithParamInterface<NameCase>
{
};

// Three rows are added: "Porter " is stored with a trailing blank. The expected list is built from
// the rows before Save. A free new name is appended trimmed, and a free rename replaces the chosen
// row in place, since a rename keeps its row.
TEST_P(OneAccountPerName, ANameAnotherAccountHasIsRefused)
{
    const NameCase& c = GetParam();
    addRow(2, QStringLiteral("Clerk"), QStringLiteral("abcd"));
    addRow(3, QStringLiteral("Guard"), QStringLiteral("abcd"));
    addRow(4, QStringLiteral("Porter "), QStringLiteral("abcd"));
    FrmPermissions& frm = window();
    if (!c.chosen.isEmpty())
        choose(frm, c.chosen);
    enter(frm, c.typed, QStringLiteral("wxyz"), QStringLiteral("wxyz"));
    QStringList names;
    for (const StoredUser& u : rows())
        names.append(u.name);
    if (c.isFree) {
        if (c.chosen.isEmpty())
            names.append(c.typed.trimmed());
        else
            names.replace(names.indexOf(c.chosen), c.typed.trimmed());
    } else {
        dialogs.answerMsgBox(vbOK, uniqueName);
    }
    click(frm.cmdSave);

    QStringList stored;
    for (const StoredUser& u : rows())
        stored.append(u.name);
    EXPECT_EQ(stored, names);
    // A refusal keeps the typed name and password in their boxes and puts focus back on the name
    // box.
    if (!c.isFree) {
        EXPECT_EQ(frm.cmbUser->currentText(), c.typed);
        EXPECT_EQ(frm.txtPassword->text(), QStringLiteral("wxyz"));
        EXPECT_TRUE(frm.cmbUser->hasFocus());
    }
}

// "porter" is refused because the stored "Porter " without its blank matches it in any letter
// case. "  Desk " is stored as "Desk". A user may change only the letter case of its own name, or
// drop its own blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneAccountPerName,
    ::testing::Values(
        NameCase{"NewSameName", {}, QStringLiteral("Clerk"), false},
        NameCase{"NewOtherCase", {}, QStringLiteral("gUARD"), false},
        NameCase{"RenamedToAnother", QStringLiteral("Guard"), QStringLiteral("CLERK"), false},
        NameCase{"NewWithABlankAfter", {}, QStringLiteral("Clerk "), false},
        NameCase{"NewWithBlanksAround", {}, QStringLiteral("  guard "), false},
        NameCase{"NewAsARowStoredWithABlank", {}, QStringLiteral("porter"), false},
        NameCase{"RenamedToARowStoredWithABlank", QStringLiteral("Guard"), QStringLiteral("Porter"), false},
        NameCase{"NewStoredWithoutItsBlanks", {}, QStringLiteral("  Desk "), true},
        NameCase{"RenamedInItsOwnOtherCase", QStringLiteral("Clerk"), QStringLiteral("CLERK"), true},
        NameCase{"RenamedWithoutItsStoredBlank", QStringLiteral("Porter "), QStringLiteral("Porter"), true}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// A name just stored, typed again for the next new user: refused the second time.
TEST_F(PermissionsTest, ANameAddedTwiceInTheWindowIsStoredOnce)
{
    // After the first save the window is on a new user again, so the second "Clerk" is checked
    // against the name just stored and refused. The first password still verifies.
    FrmPermissions& frm = window();
    enter(frm, QStringLiteral("Clerk"), QStringLiteral("abcd"), QStringLiteral("abcd"));
    click(frm.cmdSave);
    enter(frm, QStringLiteral("Clerk"), QStringLiteral("efgh"), QStringLiteral("efgh"));
    dialogs.answerMsgBox(vbOK, uniqueName);
    click(frm.cmdSave);
    ASSERT_EQ(rows().size(), 2);
    EXPECT_TRUE(PasswordHash::verifyPassword(QStringLiteral("abcd"), rows()[1].password));
    EXPECT_EQ(frm.cmbUser->currentText(), QStringLiteral("Clerk"));
}

// The question names the account that Delete acts on, also when another name was typed after choosing it.
TEST_F(PermissionsTest, DeleteNamesTheUserItDeletes)
{
    // After choosing Clerk, "Administrator" is typed over the name. The question still names
    // Clerk, and No leaves both rows.
    addRow(2, QStringLiteral("Clerk"), QStringLiteral("abcd"));
    FrmPermissions& frm = window();
    choose(frm, QStringLiteral("Clerk"));
    typeInto(frm.cmbUser->lineEdit(), QStringLiteral("Administrator"));
    dialogs.answerMsgBox(vbNo, QStringLiteral("Are you sure you want to delete Clerk?"));
    click(frm.cmdDelete);
    EXPECT_EQ(rows().size(), 2);
}

// Ticking ckAK also ticks ckRP. Unticking ckAK leaves ckRP ticked.
TEST_F(PermissionsTest, TickingDesignTicksReadingCutsButUntickingLeavesIt)
{
    FrmPermissions& frm = window();
    clickBox(frm.ckAK);
    EXPECT_EQ(frm.ckRP->checkState(), Qt::Checked);
    clickBox(frm.ckAK);
    EXPECT_EQ(frm.ckAK->checkState(), Qt::Unchecked);
    EXPECT_EQ(frm.ckRP->checkState(), Qt::Checked);
}

TEST_F(PermissionsTest, AutoLogoffSwitchesTheRunningProgramOnly)
{
    // Each click flips ps().isAutoLogoffOn, and the label follows it: ON, then OFF again.
    FrmPermissions& frm = window();
    click(frm.cmdAutoLog);
    EXPECT_TRUE(ps().isAutoLogoffOn);
    EXPECT_EQ(frm.lblAutoLog->text(), QStringLiteral("ON"));
    click(frm.cmdAutoLog);
    EXPECT_FALSE(ps().isAutoLogoffOn);
    EXPECT_EQ(frm.lblAutoLog->text(), QStringLiteral("OFF"));
}

TEST_F(PermissionsTest, ChangedPermissionsWaitForTheNextLogon)
{
    // "Me" is stored with only addEditProgramUsers. The ps() flags stand for the rights of the
    // current logon.
    addRow(2, QStringLiteral("Me"), QStringLiteral("abcd"), rightsOf(false, false, false, true, false, false, false));
    ps().permCreateSystem = false; // the rights "Me" logged on with
    FrmPermissions& frm = window();
    choose(frm, QStringLiteral("Me"));
    clickBox(frm.ckCS);
    clickBox(frm.ckAEPU);
    click(frm.cmdSave);

    // The save rewrote the stored row but left the running rights alone, so the change counts only
    // from the next logon.
    EXPECT_FALSE(ps().permCreateSystem);
    EXPECT_TRUE(ps().permAddEditProgramUsers);
    const std::optional<ProgramUserRights> logon = findProgramUser(QStringLiteral("Me"), QStringLiteral("abcd"));
    ASSERT_TRUE(logon.has_value());
    EXPECT_TRUE(logon->createSystem);
    EXPECT_FALSE(logon->addEditProgramUsers);
}

// With permAddEditProgramUsers cleared, Save, Delete and Add change no row and show no message,
// even with a rename typed.
TEST_F(PermissionsTest, WithoutThePermissionAddSaveAndDeleteDoNothing)
{
    addRow(2, QStringLiteral("Clerk"), QStringLiteral("abcd"));
    ps().permAddEditProgramUsers = false;
    FrmPermissions& frm = window();
    choose(frm, QStringLiteral("Clerk"));
    typeInto(frm.cmbUser->lineEdit(), QStringLiteral("Renamed"));
    click(frm.cmdSave);
    click(frm.cmdDelete);
    click(frm.cmdAdd);
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(rows()[1].name, QStringLiteral("Clerk"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(PermissionsTest, ExitKeepsTheWindowAsLeftAndTheCloseBoxUnloadsIt)
{
    // A generated key system gives a main window to return to.
    openGeneratedSystem(folder, typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630")));
    addRow(2, QStringLiteral("Clerk"), QStringLiteral("abcd"));
    FrmPermissions& frm = window();
    choose(frm, QStringLiteral("Clerk"));
    // Exit hides the window but keeps it loaded with its state, still on Clerk's number 2, and
    // shows the main window.
    click(frm.cmdExit);
    EXPECT_TRUE(frm.isHidden());
    EXPECT_TRUE(mainWindowShown());
    EXPECT_TRUE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmPermissions")));
    EXPECT_EQ(&frmPermissions(), &frm);
    EXPECT_EQ(frm.txtUserID->text(), QStringLiteral("2"));

    frm.showForm();
    // The close box, unlike Exit, unloads the form and removes it from the registry.
    frm.close();
    EXPECT_TRUE(frm.isUnloaded());
    EXPECT_TRUE(mainWindowShown());
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmPermissions")));
}

// Picking another user, or Add over a stored user shown, leaves the user shown: with typing, the window asks first,
// naming what Yes will do. Cancel (Esc or the question's close box) and a Yes the save refuses stay with the typing,
// still counted; No drops it; Yes stores it. Either of the last two then makes the move.
enum class Start
{
    // Start, Move and Answer together pick one case. PrintTo indexes name arrays by their values,
    // so their order of declaration matters.
    NewUserTyped, // a new user Temp typed
    ClerkRenamed, // Clerk chosen and Temp typed over its name
};

enum class Move
{
    // Choose the first list entry, which is Administrator.
    PickUser,
    Add,
};

enum class Answer
{
    Cancel,
    No,
    // Yes with a password and confirmation the save refuses, so the mismatch message follows the
    // question.
    Yes,
    YesRefused,
};

struct MoveCase
{
    Start start;
    Move move;
    Answer answer;
};

void PrintTo(const MoveCase& c, std::ostream* os)
{
    // These arrays must list names in the order the enums declare them, since each enum value is
    // used as an index.
    static const char* starts[] = {"NewUserTyped", "ClerkRenamed"};
    static const char* moves[] = {"PickUser", "Add"};
    static const char* answers[] = {"Cancel", "No", "Yes", "YesRefused"};
    *os << starts[int(c.start)] << moves[int(c.move)] << answers[int(c.answer)];
}

class PermissionsMoves : public PermissionsTest, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(PermissionsMoves, AskWhatYesDoesAndCancelKeepsTheTypingCounted)
{
    const MoveCase c = GetParam();
    // The main window Exit goes back to.
    openGeneratedSystem(folder, typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630")));
    addRow(2, QStringLiteral("Clerk"), QStringLiteral("clerkpw"));
    const QList<StoredUser> before = rows();
    FrmPermissions& frm = window();
    if (c.start == Start::ClerkRenamed)
        choose(frm, QStringLiteral("Clerk"));
    // For the refused Yes, the confirmation differs from "abcd" by one letter, so the save
    // triggered by Yes stops with the mismatch message.
    const QString confirm = c.answer == Answer::YesRefused ? QStringLiteral("abce") : QStringLiteral("abcd");
    enter(frm, QStringLiteral("Temp"), QStringLiteral("abcd"), confirm);
    clickBox(frm.ckRR);
    // The question names what Yes will do: add a typed new user, or rename the chosen one.
    const QString question = c.start == Start::NewUserTyped ? QStringLiteral("Add the new user Temp?")
                                                            : QStringLiteral("Rename Clerk to Temp?");
    const QString prompt = QStringLiteral("Enter Unique User Name and Set Permissions then click Save");

    // Cancel maps to vbCancel, No to vbNo, and both Yes answers to vbYes; the refused case differs
    // only in its confirmation.
    dialogs.answerMsgBox(c.answer == Answer::Cancel ? dialogs::vbCancel
                         : c.answer == Answer::No   ? vbNo
                                                    : vbYes,
                         question);
    if (c.answer == Answer::YesRefused)
        dialogs.answerMsgBox(vbOK, mustMatch);
    const bool moves = c.answer == Answer::No || c.answer == Answer::Yes;
    // Once the move goes ahead, Add raises its own prompt after the question.
    if (moves && c.move == Move::Add)
        dialogs.answerMsgBox(vbOK, prompt);
    if (c.move == Move::PickUser)
        chooseComboLine(frm.cmbUser, 0);
    else
        click(frm.cmdAdd);
    // All queued answers are used, so no question was skipped and none extra was asked. The first
    // message appears with the permissions window in front.
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.shown().value(0).inFront, QStringLiteral("frmPermissions"));

    // Cancel and refused Yes: no row changes and all typing stays, ticked box included. Exit then
    // asks the same question, and Cancel keeps the window open.
    if (!moves) {
        EXPECT_EQ(rows().size(), before.size());
        EXPECT_EQ(rows()[1].name, QStringLiteral("Clerk"));
        EXPECT_EQ(frm.cmbUser->currentText(), QStringLiteral("Temp"));
        EXPECT_EQ(frm.txtPassword->text(), QStringLiteral("abcd"));
        EXPECT_EQ(frm.txtConfirmPassword->text(), confirm);
        EXPECT_TRUE(frm.ckRR->isChecked());
        // Still counted: Exit asks again.
        dialogs.answerMsgBox(dialogs::vbCancel, question);
        click(frm.cmdExit);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(frm.isVisible());
        EXPECT_EQ(frm.cmbUser->currentText(), QStringLiteral("Temp"));
        return;
    }
    // The move was made: either the Administrator's number 1 or the new-user prompt is shown, with
    // the password box emptied.
    if (c.move == Move::PickUser) {
        EXPECT_EQ(frm.cmbUser->currentText(), QStringLiteral("Administrator"));
        EXPECT_EQ(frm.txtUserID->text(), QStringLiteral("1"));
    } else {
        EXPECT_EQ(frm.cmbUser->currentText(), QStringLiteral("Add New User Name"));
    }
    EXPECT_TRUE(frm.txtPassword->text().isEmpty());
    const QList<StoredUser> after = rows();
    // No stores nothing. Yes on a new user adds Temp as a third row. Yes on Clerk renames that row
    // in place to Temp with the typed password and rights.
    if (c.answer == Answer::No) {
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after[1].name, QStringLiteral("Clerk"));
    } else if (c.start == Start::NewUserTyped) {
        ASSERT_EQ(after.size(), 3);
        EXPECT_EQ(after[2].name, QStringLiteral("Temp"));
        EXPECT_TRUE(after[2].rights.runReports);
        EXPECT_EQ(after[1].name, QStringLiteral("Clerk"));
    } else {
        ASSERT_EQ(after.size(), 2);
        EXPECT_EQ(after[1].name, QStringLiteral("Temp"));
        EXPECT_TRUE(after[1].rights.runReports);
        EXPECT_TRUE(findProgramUser(QStringLiteral("Temp"), QStringLiteral("abcd")).has_value());
    }
    // Nothing is left typed: Exit leaves without a question.
    click(frm.cmdExit);
    EXPECT_TRUE(frm.isHidden());
    EXPECT_TRUE(mainWindowShown());
}

// 4 answers times 3 start-and-move pairs makes 12 cases.
std::vector<MoveCase> moveCases()
{
    std::vector<MoveCase> all;
    for (const Answer answer : {Answer::Cancel, Answer::No, Answer::Yes, Answer::YesRefused}) {
        all.push_back({Start::NewUserTyped, Move::PickUser, answer});
        all.push_back({Start::ClerkRenamed, Move::PickUser, answer});
        // Add over a new user typed keeps it (see above): only a stored user shown is left.
        all.push_back({Start::ClerkRenamed, Move::Add, answer});
    }
    return all;
}

// Reuses PrintTo for the name, so a case reads, for example, ClerkRenamedAddYesRefused.
INSTANTIATE_TEST_SUITE_P(Cases, PermissionsMoves, ::testing::ValuesIn(moveCases()),
                         [](const ::testing::TestParamInfo<MoveCase>& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

} // namespace
