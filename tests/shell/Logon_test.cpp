/*
 * Tests the logon window over freshly opened program databases. typeAndLogOn fills the name and
 * password boxes and presses Return in the password box, and each test scripts in advance the
 * message boxes the attempt should raise. Rows added with addUser store a hashed password and set
 * only the permissions passed plus IssueKeys. loggedOn counts a hidden logon window as success
 * only while the program has not ended. A test that makes several attempts, each meant to start
 * fresh, resets the program state, reopens the databases and resets the form registry between
 * them, because failed attempts add up toward the third, which ends the program.
 */
#include "common/AppSettings.h"
#include "common/PasswordHash.h"
#include "common/ProgramState.h"
#include "keysystem/FrmCreateFile.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmLogon.h"
#include "shell/FrmPermissions.h"
#include "support/KeySystemFixture.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class LogonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.openDatabases());
        frmLogon().showForm();
    }

    void addUser(int id, const QString& name, const QString& password, bool readPrint, bool createSystem = false)
    {
        // The values follow the column list, so createSystem comes before readPrint although the
        // parameters are in the other order. IssueKeys is always 1 and the other permissions 0.
        fixture::write(*ps().keyDb,
                       "INSERT INTO ProgramUsers (ProgramUserID, UserName, Password, CreateSystem, "
                       "ReadPrintPinning, IssueKeys, AddEditProgramUsers, AddEditKeyUsers, AlterKeyInformation, "
                       "RunReports) VALUES (?, ?, ?, ?, ?, 1, 0, 0, 0, 0)",
                       {id, name, *PasswordHash::hashPassword(password), createSystem, readPrint});
    }

    void typeAndLogOn(const QString& name, const QString& password)
    {
        frmLogon().txtUserName->setText(name);
        frmLogon().txtPassword->setText(password);
        // Return in the password box starts the logon check, as the operator would.
        QTest::keyClick(frmLogon().txtPassword, Qt::Key_Return);
    }

    bool loggedOn() const { return !frmLogon().isVisible() && !forms::FormRegistry::instance().hasEnded(); }

    ProgramFolder folder;
};

// A name is matched as it is stored: letter case and blanks around it aside (nobody sees a blank after a name, and
// another program may have stored one), every character of the password counting.
TEST_F(LogonTest, NameMatchesWithoutRegardToCaseOrBlanksAroundItButThePasswordCountsWhole)
{
    addUser(2, "Clerk ", "desk", true);
    struct Case
    {
        QString name;
        QString password;
        QString stored; // empty: refused
    };
    // A blank inside the name, or any change to the password, whether in case or by a trailing
    // blank, is refused. Clerk's stored trailing blank still lets "clerk" match.
    const Case cases[] = {{"administrator", "tulipbox", "Administrator"},
                          {"ADMINISTRATOR", "tulipbox", "Administrator"},
                          {"Administrator ", "tulipbox", "Administrator"},
                          {"  Administrator", "tulipbox", "Administrator"},
                          {"Admin istrator", "tulipbox", {}},
                          {"Administrator", "TULIPBOX", {}},
                          {"Administrator", "tulipbox ", {}},
                          {"clerk", "desk", "Clerk "},
                          {"Clerk ", "desk", "Clerk "}};
    for (const Case& c : cases) {
        // Each case starts over so earlier refusals do not count toward the third failure.
        resetProgramState();
        ASSERT_TRUE(folder.openDatabases());
        forms::FormRegistry::instance().reset();
        ScriptedDialogs dialogs;
        // A refusal expects the invalid-entry box; a logon expects the auto-logoff question,
        // answered No.
        if (c.stored.isEmpty())
            dialogs.answerMsgBox(dialogs::vbOK, "Invalid Entry, please check User Name and Password");
        else
            dialogs.answerMsgBox(dialogs::vbNo, "Activate Auto-Logoff Y/N?");
        frmLogon().showForm();
        typeAndLogOn(c.name, c.password);
        EXPECT_EQ(loggedOn(), !c.stored.isEmpty()) << c.name.toStdString() << "/" << c.password.toStdString();
        if (!c.stored.isEmpty())
            EXPECT_EQ(ps().currentUserName, c.stored) << "the name as stored, not as typed";
        else
            EXPECT_EQ(frmLogon().txtUserName->text(), c.name) << "the typed name stays";
    }
}

TEST_F(LogonTest, ThirdFailureEndsTheProgram)
{
    ScriptedDialogs dialogs;
    // Two invalid-entry boxes, then the exit notice on the third attempt, which must carry the
    // information icon.
    dialogs.answerMsgBox(dialogs::vbOK, "Invalid Entry, please check User Name and Password")
        .answerMsgBox(dialogs::vbOK, "Invalid Entry, please check User Name and Password")
        .answerMsgBox(dialogs::vbOK, "Multiple Invalid Entries - Exiting Program");
    for (int i = 0; i < 3; ++i)
        typeAndLogOn("Administrator", "wrong");
    EXPECT_TRUE(forms::FormRegistry::instance().hasEnded());
    EXPECT_EQ(dialogs.shown().last().icon, dialogs::vbInformation);
    // No create-system permission is granted on the way out.
    EXPECT_FALSE(ps().permCreateSystem);
}

TEST_F(LogonTest, AnUnknownNameCostsThePasswordCheckThatAWrongPasswordDoes)
{
    ScriptedDialogs dialogs;
    dialogs.answerMsgBox(dialogs::vbOK, "Invalid Entry, please check User Name and Password")
        .answerMsgBox(dialogs::vbOK, "Invalid Entry, please check User Name and Password");
    for (const char* name : {"Nobody", "Administrator"}) {
        // An unknown name and a wrong password each cost exactly one password verification and
        // give the same text, so neither the work done nor the message shows whether the name
        // exists.
        const int before = PasswordHash::verificationCount();
        typeAndLogOn(name, "wrong");
        EXPECT_EQ(PasswordHash::verificationCount() - before, 1) << name;
        EXPECT_FALSE(loggedOn());
    }
    EXPECT_EQ(dialogs.shown().at(0).text, dialogs.shown().at(1).text);
}

TEST_F(LogonTest, SameNameFirstRowWinsAndEachPasswordFindsItsOwnRow)
{
    // Three rows named clerk: ids 2 and 3 share one password, and id 4 has another.
    addUser(2, "clerk", "one", false, true);
    addUser(3, "clerk", "one", false, false);
    addUser(4, "clerk", "two", true, false);
    {
        ScriptedDialogs dialogs;
        typeAndLogOn("Clerk", "one");
        EXPECT_TRUE(loggedOn());
        EXPECT_TRUE(ps().permCreateSystem) << "the first row in table order supplies the permissions";
        EXPECT_FALSE(ps().isAutoLogoffOn) << "a user who may not read cuts is not asked";
        // IssueKeys is 1 in every row that addUser writes.
        EXPECT_TRUE(ps().permIssueKeys2);
    }
    // Reset so the second logon starts with no user and a fresh registry.
    resetProgramState();
    ASSERT_TRUE(folder.openDatabases());
    forms::FormRegistry::instance().reset();
    ScriptedDialogs dialogs;
    // Row 4 may read cuts, so this logon asks the auto-logoff question, answered Yes.
    dialogs.answerMsgBox(dialogs::vbYes, "Activate Auto-Logoff Y/N?");
    frmLogon().showForm();
    typeAndLogOn("clerk", "two");
    EXPECT_TRUE(ps().permReadPrintPinning);
    EXPECT_FALSE(ps().permCreateSystem);
    EXPECT_TRUE(ps().isAutoLogoffOn);
    EXPECT_EQ(dialogs.shown().first().title, "Auto Logoff Feature");
}

TEST_F(LogonTest, EmptyProgramUsersRefusesEveryone)
{
    // Once the table is empty, even the account that logs on elsewhere in these tests is refused.
    fixture::write(*ps().keyDb, "DELETE FROM ProgramUsers");
    ScriptedDialogs dialogs;
    dialogs.answerMsgBox(dialogs::vbOK, "Invalid Entry, please check User Name and Password");
    typeAndLogOn("Administrator", "tulipbox");
    EXPECT_TRUE(frmLogon().isVisible());
}

TEST_F(LogonTest, ExitOrCloseBoxEndsTheProgramWithoutAQuestion)
{
    ScriptedDialogs dialogs;
    // Nothing is scripted, since leaving by Exit asks no question.
    QTest::mouseClick(frmLogon().cmdExit, Qt::LeftButton);
    EXPECT_TRUE(forms::FormRegistry::instance().hasEnded());

    // The registry is reset so the close-box check starts from a program that has not ended.
    forms::FormRegistry::instance().reset();
    frmLogon().showForm();
    frmLogon().close();
    EXPECT_TRUE(forms::FormRegistry::instance().hasEnded());
}

TEST_F(LogonTest, GoodLogonWithoutKeySystemsGoesToTheCreateWindowAndTheLogonStaysLoaded)
{
    ScriptedDialogs dialogs;
    dialogs.answerMsgBox(dialogs::vbNo, "Activate Auto-Logoff Y/N?");
    typeAndLogOn("Administrator", "tulipbox");
    // With no key system in the fresh folder, the logon leads to the create window rather than the
    // open-file chooser, and no system is current.
    ASSERT_TRUE(loggedOn());
    EXPECT_FALSE(ps().isAutoLogoffOn);
    EXPECT_TRUE(forms::FormRegistry::instance().isLoaded("frmLogon")) << "hidden, not unloaded";
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmOpenFile"));
    EXPECT_TRUE(frmCreateFile().isVisible());
    EXPECT_EQ(ps().rsKeyUsers.tableName(), "ProgramUsers") << "held until the main window loads";
    EXPECT_EQ(ps().currentSystemID, 0);
}

// What the last inactivity log-off could not save of a program user's typing is told to him as he logs on here next,
// once; another user's stays for that user.
TEST_F(LogonTest, TheTypingTheLogOffCouldNotSaveIsToldToItsUserAtHisNextLogOn)
{
    // Two users' unsaved typing. Only the user logging on is told, in a second box after the
    // auto-logoff question.
    AppSettings::setTypingNotSaved(QStringLiteral("Administrator"),
                                   QStringLiteral("Key Users: the typing \"Manager\""));
    AppSettings::setTypingNotSaved(QStringLiteral("Clerk"), QStringLiteral("Doors: the typing \"Rear\""));
    ScriptedDialogs dialogs;
    dialogs.answerMsgBox(dialogs::vbNo, "Activate Auto-Logoff Y/N?");
    dialogs.answerMsgBox(dialogs::vbOK);
    typeAndLogOn("Administrator", "tulipbox");
    ASSERT_TRUE(loggedOn());
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Typing Not Saved"));
    EXPECT_TRUE(dialogs.shown().last().text.startsWith(QStringLiteral("Key Users: the typing \"Manager\"")));
    EXPECT_TRUE(AppSettings::typingNotSaved(QStringLiteral("Administrator")).isEmpty()) << "told once";
    EXPECT_FALSE(AppSettings::typingNotSaved(QStringLiteral("Clerk")).isEmpty());
    // Cleared here so Clerk's entry does not outlast this test in the settings.
    AppSettings::setTypingNotSaved(QStringLiteral("Clerk"), QString());
}

TEST_F(LogonTest, FailedAttemptSelectsThePasswordForOvertyping)
{
    ScriptedDialogs dialogs;
    dialogs.answerMsgBox(dialogs::vbOK, "Invalid Entry, please check User Name and Password");
    typeAndLogOn("Administrator", "wrong");
    // After a refusal the password box has focus with its text selected, so the next typing
    // replaces it.
    EXPECT_EQ(frmLogon().focusWidget(), frmLogon().txtPassword);
    EXPECT_EQ(frmLogon().txtPassword->selectedText(), "wrong");
    EXPECT_EQ(dialogs.shown().first().title, "Corvanta II") << "appTitle is empty before company data exist";
}

TEST_F(LogonTest, PasswordBoxesShowStars)
{
    ps().permAddEditProgramUsers = true;
    for (QLineEdit* box : {frmLogon().txtPassword, frmPermissions().txtPassword, frmPermissions().txtConfirmPassword}) {
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        // The style's password-character hint is compared with the code of '*', for the logon box
        // and both password boxes of the permissions window.
        EXPECT_EQ(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box), int(u'*'));
    }
}

} // namespace
