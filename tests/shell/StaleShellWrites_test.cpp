// The shell's writes while another installation on the same file deletes the open system or the row the
// window acts on, or stores what the write would store: each is refused with words the window answers and leaves
// every row as it was.
#include "common/GuardedWrite.h"
#include "common/ProgramState.h"
#include "shell/Departments.h"
#include "shell/FrmDepartments.h"
#include "shell/FrmPermissions.h"
#include "shell/ProgramUsers.h"
#include "support/Clicks.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <thread>

namespace {

constexpr SystemNumber kSystem = 3;
constexpr qint16 kClerk = 2;

const QStringList kTables{QStringLiteral("KeySystem"), QStringLiteral("Department"), QStringLiteral("Patterns"),
                          QStringLiteral("KeyUsers"), QStringLiteral("ProgramUsers")};

// System 3 is open with the department SALES, named by a pattern and a key user; Clerk is a program user.
class StaleShellWrites : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        const db::Database& keyDb = *ps().keyDb;
        fixture::addKeySystem(keyDb, kSystem, QStringLiteral("Plant"));
        fixture::addDepartment(keyDb, kSystem, QStringLiteral("SALES"));
        fixture::addPattern(keyDb, kSystem, 0, QStringLiteral("SALES"));
        fixture::addKeyUser(keyDb, kSystem, 1, QStringLiteral("SALES"));
        ps().currentSystemID = kSystem;
        programusers::UserEdit clerk;
        clerk.isNew = true;
        clerk.userName = QStringLiteral("Clerk");
        clerk.password = QStringLiteral("secret");
        ASSERT_EQ(programusers::saveProgramUser(clerk), programusers::SaveOutcome::Added);
        other.emplace(ps().keyDbPath);
    }

    std::optional<OtherInstallation> other;
};

TEST_F(StaleShellWrites, EveryWriteRefusesAGoneSystemOrRowAndWritesNothing)
{
    programusers::UserEdit clerk;
    clerk.heldID = kClerk;
    clerk.userName = QStringLiteral("Clerk at the desk");
    using programusers::DeleteOutcome;
    using programusers::SaveOutcome;
    const QString goneSystem = QStringLiteral("DELETE FROM KeySystem WHERE SystemID = 3");
    const QString goneDepartment = QStringLiteral("DELETE FROM Department WHERE Department = 'SALES'");
    const QString goneUser = QStringLiteral("DELETE FROM ProgramUsers WHERE ProgramUserID = 2");
    const struct
    {
        const char* write;
        QString deletion;
        QString refusal;
        std::function<bool(QString*)> run;
    } writes[] = {
        {"department rename, system gone", goneSystem, goneSystemText(),
         [](QString* e) { return renameDepartment(*activeSystem(), "SALES", "TRADE", e); }},
        {"department rename, department gone", goneDepartment, goneRowText(RowKind::Department),
         [](QString* e) { return renameDepartment(*activeSystem(), "SALES", "TRADE", e); }},
        {"department delete, system gone", goneSystem, goneSystemText(),
         [](QString* e) { return deleteDepartment(*activeSystem(), "SALES", e); }},
        {"department delete, department gone", goneDepartment, goneRowText(RowKind::Department),
         [](QString* e) { return deleteDepartment(*activeSystem(), "SALES", e); }},
        {"program user save, user gone", goneUser, goneRowText(RowKind::ProgramUser),
         [&](QString* e) { return programusers::saveProgramUser(clerk, e) != SaveOutcome::Failed; }},
        {"program user delete, user gone", goneUser, goneRowText(RowKind::ProgramUser),
         [](QString* e) { return programusers::deleteProgramUser(kClerk, e) != DeleteOutcome::Failed; }},
    };
    for (const QString& table : kTables)
        other->exec(QStringLiteral("CREATE TEMP TABLE Saved%1 AS SELECT * FROM %1").arg(table));
    for (const auto& w : writes) {
        SCOPED_TRACE(w.write);
        other->exec(w.deletion);
        const QString before = other->contents(kTables);
        QString error;
        EXPECT_FALSE(w.run(&error));
        EXPECT_EQ(error, w.refusal);
        EXPECT_EQ(other->contents(kTables), before);
        EXPECT_FALSE(ps().keyDb->inTransaction());
        for (const QString& table : kTables) {
            other->exec(QStringLiteral("DELETE FROM %1").arg(table));
            other->exec(QStringLiteral("INSERT INTO %1 SELECT * FROM temp.Saved%1").arg(table));
        }
    }
}

// The window held the number a new user would get; another installation added a user with it meanwhile.
TEST_F(StaleShellWrites, ANewUserNeverRewritesAnAccountAddedElsewhereUnderItsNumber)
{
    programusers::UserEdit added;
    added.isNew = true;
    added.heldID = 3;
    added.userName = QStringLiteral("Night guard");
    added.password = QStringLiteral("watch");
    other->exec(
        QStringLiteral("INSERT INTO ProgramUsers (ProgramUserID, UserName, Password, CreateSystem, "
                       "ReadPrintPinning, IssueKeys, AddEditProgramUsers, AddEditKeyUsers, AlterKeyInformation, "
                       "RunReports) VALUES (3, 'Porter', 'x', 0, 0, 0, 0, 0, 0, 0)"));
    ASSERT_EQ(programusers::saveProgramUser(added), programusers::SaveOutcome::Added);
    EXPECT_EQ(programusers::programUserName(3), QStringLiteral("Porter"));
    EXPECT_EQ(programusers::programUserName(4), QStringLiteral("Night guard"));
}

// SALES renamed or deleted elsewhere while a rename of it is typed: the Save is refused, the list behind the rename
// box shows the departments there are, and the name typed stays in the box. The next Save stores it, told so: the
// name is added, and given to what still names SALES; what the other installation stored stays. With nothing typed,
// the window goes back to the list.
TEST_F(StaleShellWrites, ARenameOfADepartmentGoneElsewhereIsRefusedOnceAndTheNextSaveStoresTheTypedName)
{
    const struct
    {
        const char* elsewhere;
        QStringList statements;
        QStringList listedAfter;
        // The department of the pattern and of the key user once TRADE is stored.
        QString namedAfter;
    } cases[] = {
        {"deleted from the list only",
         {QStringLiteral("DELETE FROM Department WHERE Department = 'SALES'")},
         {QStringLiteral("ADMIN")},
         QStringLiteral("TRADE")},
        {"renamed everywhere",
         {QStringLiteral("UPDATE Department SET Department = 'SHOP' WHERE Department = 'SALES'"),
          QStringLiteral("UPDATE Patterns SET Department = 'SHOP' WHERE Department = 'SALES'"),
          QStringLiteral("UPDATE KeyUsers SET Department = 'SHOP' WHERE Department = 'SALES'")},
         {QStringLiteral("ADMIN"), QStringLiteral("SHOP")},
         QStringLiteral("SHOP")},
    };
    ps().permAlterKeyInformation = true;
    fixture::addDepartment(*ps().keyDb, kSystem, QStringLiteral("ADMIN"));
    for (const QString& table : kTables)
        other->exec(QStringLiteral("CREATE TEMP TABLE Saved%1 AS SELECT * FROM %1").arg(table));
    const auto listed = [](const QListWidget* list) {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    };
    for (const auto& c : cases) {
        for (const bool typed : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.elsewhere << (typed ? ", a new name typed" : ", nothing typed"));
            for (const QString& table : kTables) {
                other->exec(QStringLiteral("DELETE FROM %1").arg(table));
                other->exec(QStringLiteral("INSERT INTO %1 SELECT * FROM temp.Saved%1").arg(table));
            }
            FrmDepartments& w = frmDepartments();
            w.showForm();
            // The departments as the other installation put them back.
            w.relist();
            clickListItem(w.lstDepartment->findItems(QStringLiteral("SALES"), Qt::MatchExactly).value(0));
            QTest::mouseClick(w.cmdRename, Qt::LeftButton);
            if (typed)
                w.txtRename->setText(QStringLiteral("TRADE"));
            other->execTogether(c.statements);
            const QString before = other->contents(kTables);

            dialogs.answerMsgBox(dialogs::vbOK, typed ? goneDepartmentKeepingTypingText(QStringLiteral("SALES"))
                                                      : goneRowText(RowKind::Department));
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
            EXPECT_EQ(dialogs.pending(), 0);
            EXPECT_EQ(other->contents(kTables), before);
            EXPECT_EQ(listed(w.lstDepartment), c.listedAfter);
            EXPECT_EQ(w.txtRename->isVisible(), typed);
            EXPECT_EQ(w.hasUnstoredTyping(), typed);
            if (!typed)
                continue;
            EXPECT_EQ(w.txtRename->text(), QStringLiteral("TRADE"));
            QTest::mouseClick(w.cmdSave, Qt::LeftButton);
            EXPECT_EQ(dialogs.pending(), 0);
            EXPECT_FALSE(w.hasUnstoredTyping());
            EXPECT_FALSE(w.txtRename->isVisible());
            QStringList now = c.listedAfter;
            now << QStringLiteral("TRADE");
            EXPECT_EQ(listed(w.lstDepartment), now);
            const auto department = [&](const QString& table) {
                return ps()
                    .keyDb
                    ->scalar(QStringLiteral("SELECT Department FROM %1 WHERE SystemNumber = ?").arg(table), {kSystem})
                    ->toString()
                    .trimmed();
            };
            EXPECT_EQ(department(QStringLiteral("Patterns")), c.namedAfter);
            EXPECT_EQ(department(QStringLiteral("KeyUsers")), c.namedAfter);
        }
    }
}

TEST_F(StaleShellWrites, ASaveOfAProgramUserDeletedElsewhereIsRefusedAndNotAddedAgain)
{
    ps().permAddEditProgramUsers = true;
    FrmPermissions& w = frmPermissions();
    w.showForm();
    chooseComboLine(w.cmbUser, w.cmbUser->findText(QStringLiteral("Clerk")));
    ASSERT_EQ(w.txtUserID->text(), QString::number(kClerk));
    QTest::keyClicks(w.txtPassword, QStringLiteral("newpass"));
    QTest::keyClicks(w.txtConfirmPassword, QStringLiteral("newpass"));
    other->exec(QStringLiteral("DELETE FROM ProgramUsers WHERE ProgramUserID = 2"));

    dialogs.answerMsgBox(dialogs::vbOK, goneRowText(RowKind::ProgramUser));
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(programusers::listProgramUsers()->names, QStringList{QStringLiteral("Administrator")});
    // The window goes on with a new user, its list as it is now.
    EXPECT_EQ(w.cmbUser->currentText(), programusers::newUserPrompt);
    EXPECT_EQ(w.cmbUser->count(), 1);
    EXPECT_TRUE(w.isVisible());
}

// A and B show program user Clerk; A gives Clerk a permission and renames Clerk, then B saves a tick of its own: B's
// save stores nothing and says so, the boxes not typed in show Clerk as A left it, and B's tick stays, which the next
// save stores beside A's change.
TEST_F(StaleShellWrites, ASaveOverAnotherInstallationsChangeToAProgramUserStoresNothingAndKeepsTheTyping)
{
    ps().permAddEditProgramUsers = true;
    FrmPermissions& w = frmPermissions();
    w.showForm();
    chooseComboLine(w.cmbUser, w.cmbUser->findText(QStringLiteral("Clerk")));
    ASSERT_EQ(w.txtUserID->text(), QString::number(kClerk));
    QTest::mouseClick(w.ckRR, Qt::LeftButton, {}, QPoint(6, w.ckRR->height() / 2));
    other->exec(QStringLiteral("UPDATE ProgramUsers SET IssueKeys = 1, UserName = 'Desk clerk' WHERE ProgramUserID = "
                               "2"));
    const QString before = other->contents(kTables);

    dialogs.answerMsgBox(dialogs::vbOK, "This program user was changed after it was shown here. Nothing has been "
                                        "stored. The boxes you did not type in now show the program user as it is "
                                        "stored; what you typed is still there, to be saved over the change or left.");
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(other->contents(kTables), before);
    EXPECT_EQ(w.cmbUser->currentText(), QStringLiteral("Desk clerk"));
    EXPECT_GE(w.cmbUser->findText(QStringLiteral("Desk clerk")), 0) << "the list is read again";
    EXPECT_EQ(w.txtUserID->text(), QString::number(kClerk));
    EXPECT_TRUE(w.ckIK->isChecked());
    EXPECT_TRUE(w.ckRR->isChecked()) << "the tick of the refused save stays";

    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    const std::optional<programusers::FoundUser> clerk =
        programusers::findProgramUserNamed(QStringLiteral("Desk clerk"));
    ASSERT_TRUE(clerk);
    EXPECT_TRUE(clerk->rights.issueKeys);
    EXPECT_TRUE(clerk->rights.runReports);
}

// Another installation stores program user Guard after the window read its list; the window adds "GUARD": refused
// with the window's message, one Guard stored, and the typing where it was, so the next letter goes in at the caret.
TEST_F(StaleShellWrites, ANewUserNamedAsOneStoredElsewhereIsRefusedAndTheTypingKept)
{
    ps().permAddEditProgramUsers = true;
    FrmPermissions& w = frmPermissions();
    w.showForm();
    other->exec(QStringLiteral("INSERT INTO ProgramUsers (ProgramUserID, UserName, Password, CreateSystem, "
                               "ReadPrintPinning, IssueKeys, AddEditProgramUsers, AddEditKeyUsers, "
                               "AlterKeyInformation, RunReports) VALUES (3, 'Guard', 'x', 0, 0, 0, 0, 0, 0, 0)"));
    QTest::keyClicks(w.txtPassword, QStringLiteral("watch"));
    QTest::keyClicks(w.txtConfirmPassword, QStringLiteral("watch"));
    QLineEdit* name = w.cmbUser->lineEdit();
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("GUARD"));
    name->setCursorPosition(1);
    const QString before = other->contents(kTables);

    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("You Must enter a Unique User Name"));
    w.cmdSave->setFocus();
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(other->contents(kTables), before);
    EXPECT_EQ(w.txtPassword->text(), QStringLiteral("watch"));
    ASSERT_TRUE(w.cmbUser->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    EXPECT_EQ(w.cmbUser->currentText(), QStringLiteral("GxUARD"));
}

// Two installations add Clerk's namesake at once: the other has stored "clerk" in a write not yet committed when this
// one saves "CLERK". The name is looked for inside this one's write, which waits for the other's: refused, one row.
// The other installation is a connection of its own on a thread of its own, as another program would be.
TEST_F(StaleShellWrites, TwoInstallationsAddingOneNameAtOnceStoreItOnce)
{
    other->exec(QStringLiteral("DELETE FROM ProgramUsers WHERE ProgramUserID = 2"));
    const QByteArray path = QFile::encodeName(ps().keyDbPath);
    std::promise<void> added;
    std::thread another([&] {
        sqlite3* keyDb = nullptr;
        sqlite3_open_v2(path.constData(), &keyDb, SQLITE_OPEN_READWRITE, nullptr);
        const bool written =
            sqlite3_exec(keyDb,
                         "BEGIN IMMEDIATE; INSERT INTO ProgramUsers (ProgramUserID, UserName, Password, CreateSystem, "
                         "ReadPrintPinning, IssueKeys, AddEditProgramUsers, AddEditKeyUsers, AlterKeyInformation, "
                         "RunReports) VALUES (2, 'clerk', 'x', 0, 0, 0, 0, 0, 0, 0)",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
        added.set_value();
        // Well within the wait of this installation's write for the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (written)
            sqlite3_exec(keyDb, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(keyDb);
    });
    added.get_future().wait();
    programusers::UserEdit clerk;
    clerk.isNew = true;
    clerk.userName = QStringLiteral("CLERK");
    clerk.password = QStringLiteral("secret");
    const programusers::SaveOutcome outcome = programusers::saveProgramUser(clerk);
    another.join();
    EXPECT_EQ(outcome, programusers::SaveOutcome::NameTaken);
    EXPECT_EQ(programusers::listProgramUsers()->names, (QStringList{QStringLiteral("Administrator"), "clerk"}));
}

} // namespace
