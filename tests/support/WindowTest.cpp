/*
 * SetUp gives each test fresh databases, a reset clock and warning flags, a help opener that
 * records into helpShown, no chosen printer, and a user with every permission. TearDown resets the
 * opener, clock and flags again. openSystem creates and opens a key system, and showMainWindow
 * opens the main window through the navigator.
 */
#include "support/WindowTest.h"

#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "mainwindow/CellStates.h"
#include "mainwindow/FrmMain.h"
#include "platform/clock/Clock.h"
#include "platform/help/Help.h"
#include "platform/printer/PrintSetup.h"
#include "shell/OpenSystem.h"

void WindowTest::SetUp()
{
    QString failure;
    // On failure, ASSERT_TRUE returns from SetUp at once, skipping the resets below, and gtest
    // does not run the test body.
    ASSERT_TRUE(folder.openDatabases(&failure)) << failure.toStdString();
    Clock::reset();
    safetyWarningFlags() = {};
    // The opener captures this, so TearDown clears it before the fixture is destroyed.
    Help::setOpener([this](const QUrl& url) { helpShown.append(url); });
    printer::setChosenPrinter({});
    ProgramState& s = ps();
    s.currentUserName = QStringLiteral("Administrator");
    s.appTitle = QStringLiteral("Corvanta II for Test");
    s.permCreateSystem = s.permReadPrintPinning = s.permIssueKeys = s.permIssueKeys2 = true;
    s.permAddEditProgramUsers = s.permAddEditKeyUsers = s.permAlterKeyInformation = s.permRunReports = true;
}

void WindowTest::TearDown()
{
    Help::setOpener({});
    Clock::reset();
    safetyWarningFlags() = {};
}

SystemNumber WindowTest::openSystem(const NewKeySystem& system)
{
    QString failure;
    std::optional<db::Database> mapDb = db::Database::open(folder.file(QStringLiteral("MapSystem.pvx")), &failure);
    EXPECT_TRUE(mapDb) << failure.toStdString();
    SystemNumber number = 0;
    // If the map database did not open, nullptr is passed; the EXPECT above has already failed the
    // test.
    if (!CreateKeySystem(*ps().keyDb, mapDb ? &*mapDb : nullptr, system, &number, &failure)) {
        ADD_FAILURE() << failure.toStdString();
        return 0;
    }
    QString mapProblem;
    const OpenSystemResult opened = openKeySystem({number, system.systemName}, &mapProblem, &failure);
    EXPECT_EQ(opened, OpenSystemResult::Opened) << failure.toStdString() << mapProblem.toStdString();
    // Page and position are set only after the system is opened.
    ps().currentPage = 1;
    ps().currentPosition = 0;
    // Returns 0 both when creating fails and when opening gives any result other than Opened.
    return opened == OpenSystemResult::Opened ? number : SystemNumber(0);
}

FrmMain& WindowTest::showMainWindow()
{
    nav().openMainWindow();
    return frmMain();
}
