// Another program stored a value longer than the box that shows it; the operator types in another box and saves.
// The store is handed the value as it was read, so the save of the other field leaves it whole.
#include "common/ProgramState.h"
#include "shell/CompanyData.h"
#include "shell/FrmCompanyInfo.h"
#include "shell/FrmNetwork.h"
#include "shell/FrmPermissions.h"
#include "shell/NetworkSettings.h"
#include "shell/ProgramUsers.h"
#include "support/Clicks.h"
#include "support/OtherInstallation.h"
#include "support/WindowTest.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using WiderThanItsBox = WindowTest;

// The three cases run in turn in one fixture, each planting through its own connection, saving
// through the window and reading back through the program's own reader.
TEST_F(WiderThanItsBox, ASaveOfAnotherFieldLeavesTheWideValueWhole)
{
    // Set before any window opens, so each window shown below reads this program state.
    ps().permAddEditProgramUsers = true;
    ps().isFirstRun = false;
    // The first two cases plant in the key-system database, the Network Settings case in the
    // settings database.
    const QString keyDb = folder.file("KeySystem.cv2");
    const QString settingsDb = folder.file("Sysinfo.cvx");
    const struct
    {
        const char* window;
        QString path;
        // Each is longer than its box: 60 characters against 50, and 40000 against 32767.
        QString wide;
        // As the other program stores it.
        QString planting;
        // The operator opens the window, types in another box and saves.
        std::function<void()> typeAndSave;
        // Reads the value back through the program's reader rather than the planting connection,
        // so it sees what the program would load.
        std::function<QString()> stored;
    } cases[] = {
        {"Company Info, its name box holds 50 characters", keyDb, QString(60, u'N'),
         "INSERT INTO CompanyInfo (CompanyName, CompanySlogan) VALUES (?, 'Open')",
         [] {
             FrmCompanyInfo& company = frmCompanyInfo();
             company.showForm();
             // Only the slogan is typed; the name box is left as the window loaded it.
             typeInto(company.txtCompanySlogan, "Open all night");
             QTest::mouseClick(company.cmdSave, Qt::LeftButton);
         },
         [] {
             std::optional<CompanyData> company;
             readCompanyData(&company);
             return company.value_or(CompanyData{}).name;
         }},
        {"User Permissions, a name is stored as 50 characters", keyDb, QString(60, u'U'),
         "INSERT INTO ProgramUsers (ProgramUserID, UserName, Password, CreateSystem, ReadPrintPinning, IssueKeys, "
         "AddEditProgramUsers, AddEditKeyUsers, AlterKeyInformation, RunReports) VALUES (2, ?, 'x', 0, 0, 0, 0, 0, "
         "0, 0)",
         [this] {
             FrmPermissions& users = frmPermissions();
             users.showForm();
             // Finds the planted user by its full 60-character text, so the line chosen is the one
             // holding the wide name.
             chooseComboLine(users.cmbUser, users.cmbUser->findText(QString(60, u'U')));
             // Clicked 6 pixels in from the left at mid-height, where the check box draws its
             // indicator, so the click toggles it and gives the save a change.
             QTest::mouseClick(users.ckRR, Qt::LeftButton, {}, QPoint(6, users.ckRR->height() / 2));
             QTest::mouseClick(users.cmdSave, Qt::LeftButton);
         },
         [] { return programusers::programUserName(2).value_or(QString()); }},
        {"Network Settings, a box holds 32767 characters", settingsDb, QString(40000, u'T'),
         "UPDATE SystemInfo SET PersonelTable = ?, personel = 0 WHERE rowid = (SELECT MIN(rowid) FROM SystemInfo)",
         [this] {
             FrmNetwork& network = frmNetwork();
             network.showForm();
             // A new map path is the changed field that the save writes beside the untouched wide
             // value.
             typeInto(network.txtMapPath, folder.root());
             // Queues the OK for the message box this save shows; the check on pending answers
             // after the save shows it was used.
             dialogs.answerMsgBox(dialogs::vbOK, "You will need to restart Corvanta II now.");
             QTest::mouseClick(network.cmdSave, Qt::LeftButton);
         },
         [] { return readNetworkSettings().value_or(NetworkSettings{}).personnelTable; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // The wide value is bound as a parameter, so it is stored at its full length with no box
        // in the way.
        OtherInstallation(c.path).exec(c.planting, {c.wide});
        c.typeAndSave();
        EXPECT_EQ(dialogs.pending(), 0);
        const QString stored = c.stored();
        // Comparing sizes first makes a failure report two lengths instead of printing 40000
        // characters.
        EXPECT_EQ(stored.size(), c.wide.size());
        // A bare truth test, so a mismatch does not print both long strings.
        EXPECT_TRUE(stored == c.wide);
    }
}

} // namespace
