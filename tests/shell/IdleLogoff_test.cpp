/*
 * Drives the inactivity log-off tick by tick over freshly opened databases and a generated North
 * key system. IdleTick raises ps().idleTickCount on each quiet tick and, at the tenth, shows the
 * frmLogoff warning. The fixture stops the warning's Timer1, so each test steps the count-down
 * itself through Timer1_Timer. Mouse moves and key presses reset the count, a mouse move over the
 * warning also closes it, and the last step of the count-down ends the program and closes both
 * databases. Turning ps().isAutoLogoffOn off stops the count and keeps the count-down from ending
 * anything.
 */
#include "shell/IdleLogoff.h"

#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmAbout.h"
#include "shell/FrmCompanyInfo.h"
#include "shell/FrmDrive.h"
#include "shell/FrmExit.h"
#include "shell/FrmLogoff.h"
#include "shell/FrmNetwork.h"
#include "shell/FrmPermissions.h"
#include "support/GeneratedSystem.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <QDialog>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

bool warningLoaded()
{
    return forms::FormRegistry::instance().isLoaded(QStringLiteral("frmLogoff"));
}

bool ended()
{
    return forms::FormRegistry::instance().hasEnded();
}

// A mouse move over a window's own surface, as the window system delivers it.
void moveMouseOver(QWidget* window)
{
    // A point just inside the window. sendEvent hands the event straight to the widget, past any
    // modal block, unlike the QTest::mouseMove on the window handle used in the modal-box test.
    const QPointF at(5, 5);
    QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
}

// The inactivity log-off over open databases; the warning's own timer is stopped so the test steps it.
class IdleLogoffTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString failure;
        // A database that fails to open stops the test here with its reason, before any window is
        // built.
        ASSERT_TRUE(folder.openDatabases(&failure)) << failure.toStdString();
        openGeneratedSystem(folder, typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630")));
        ps().isAutoLogoffOn = true;
        FrmLogoff::setCancelPause(0);
    }

    // Ticks the idle timer until the warning comes; the number of ticks it took.
    static int ticksUntilWarning(int limit = 40)
    {
        // Counting starts at 1, so the result is the tick at which the warning showed. 0 means
        // none came within the limit, which fails every expectation of 10.
        for (int tick = 1; tick <= limit; ++tick) {
            IdleTick();
            if (warningLoaded() && frmLogoff().isVisible())
                return tick;
        }
        return 0;
    }

    static FrmLogoff& warning()
    {
        FrmLogoff& frm = frmLogoff();
        // With Timer1 stopped, only the test's own Timer1_Timer calls step the count-down. Calling
        // warning() again just stops it again.
        frm.Timer1->stop();
        return frm;
    }

    ProgramFolder folder;
    ScriptedDialogs boxes;
};

TEST_F(IdleLogoffTest, SwitchedOffTheCountStaysZeroAndNoWarningComes)
{
    ps().isAutoLogoffOn = false;
    for (int tick = 0; tick < 40; ++tick) {
        IdleTick();
        // Checked after every tick, not only at the end: with the switch off the count is never
        // raised.
        EXPECT_EQ(ps().idleTickCount, 0);
    }
    EXPECT_FALSE(warningLoaded());
}

TEST_F(IdleLogoffTest, TheWarningComesAtTheTenthQuietTickSoItsSevenMinutesHold)
{
    EXPECT_EQ(ticksUntilWarning(), 10);
    // Showing the warning moves the count to -4, which is why the next warning needs fourteen
    // quiet ticks.
    EXPECT_EQ(ps().idleTickCount, -4);
    FrmLogoff& frm = warning();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("System Inactivity Detected"));
    // The log-off stores only what can be stored (a key without a Key ID keeps no description): it promises no more.
    EXPECT_EQ(
        frm.Label1->text(),
        QStringLiteral("Corvanta has detected no activity for over Seven Minutes, You will be automatically Loged "
                       "off and the program closed when the timer reaches 0:00. Typed work not yet saved will be "
                       "saved first where it can be."));
    EXPECT_EQ(frm.lblTimeout->text(), QStringLiteral("2: 0 0"));
    // Stopping the timer in warning() leaves this interval as it was set.
    EXPECT_TRUE(frm.Timer1->interval() == 980);
}

// The tick is the operator's 50 s unless a test sets CORVANTA_IDLE_TICK_MS to a whole number of milliseconds above 0.
TEST(IdleTick, IsFiftySecondsUnlessATestShortensIt)
{
    // The prior value and whether the variable was set at all are both kept, so the end of the
    // test can put it back exactly, unset included.
    const QByteArray before = qgetenv("CORVANTA_IDLE_TICK_MS");
    const bool wasSet = qEnvironmentVariableIsSet("CORVANTA_IDLE_TICK_MS");
    qunsetenv("CORVANTA_IDLE_TICK_MS");
    EXPECT_EQ(idleTickMs(), 50000);
    const struct
    {
        const char* set;
        int tick;
    } cases[] = {{"1000", 1000}, {"250", 250}, {"0", 50000}, {"-5", 50000}, {"soon", 50000}, {"", 50000}};
    for (const auto& c : cases) {
        qputenv("CORVANTA_IDLE_TICK_MS", c.set);
        EXPECT_EQ(idleTickMs(), c.tick) << c.set;
    }
    if (wasSet)
        qputenv("CORVANTA_IDLE_TICK_MS", before);
    else
        qunsetenv("CORVANTA_IDLE_TICK_MS");
}

TEST_F(IdleLogoffTest, TheCountDownEndsTheProgramAtItsHundredTwentyFirstStep)
{
    ASSERT_EQ(ticksUntilWarning(), 10);
    FrmLogoff& frm = warning();

    // Each call is one step. The first takes the label from two minutes to 1:59, and after the
    // 120th it reads 0:00 with the program still running and the key database open.
    frm.Timer1_Timer();
    EXPECT_EQ(frm.lblTimeout->text(), QStringLiteral(" 1: 5 9"));
    for (int step = 2; step <= 120; ++step)
        frm.Timer1_Timer();
    EXPECT_EQ(frm.lblTimeout->text(), QStringLiteral(" 0: 0 0"));
    EXPECT_FALSE(ended());
    ASSERT_TRUE(ps().keyDb->isOpen());

    // Only the 121st step ends the program, and it closes the key and settings databases on the
    // way.
    frm.Timer1_Timer();
    EXPECT_TRUE(ended());
    EXPECT_FALSE(ps().keyDb->isOpen());
    EXPECT_FALSE(ps().settingsDb->isOpen());
}

// A modal box up, a file dialog as it may be: the warning comes over it, a mouse move over the warning cancels it as
// over any window, and left alone the count-down ends the program all the same.
TEST_F(IdleLogoffTest, OverAModalBoxTheWarningStandsInFrontAndAnswersTheMouse)
{
    QDialog box;
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));

    ASSERT_EQ(ticksUntilWarning(), 10);
    // The warning is made transient for the modal box, so it stands in front of it.
    EXPECT_EQ(warning().windowHandle()->transientParent(), box.windowHandle());
    // As the window system brings it, so a window the box blocks would not get it.
    QTest::mouseMove(warning().windowHandle(), QPoint(5, 5));
    EXPECT_FALSE(warningLoaded());
    EXPECT_FALSE(ended());

    // The cancel started the count over, so a second warning again takes ten ticks. This one is
    // left to run out.
    ASSERT_EQ(ticksUntilWarning(), 10);
    FrmLogoff& frm = warning();
    EXPECT_EQ(frm.windowHandle()->transientParent(), box.windowHandle());
    for (int step = 1; step <= 121; ++step)
        frm.Timer1_Timer();
    EXPECT_TRUE(ended());
}

TEST_F(IdleLogoffTest, SwitchedOffWhileTheWarningShowsTheCountDownNeverEnds)
{
    ASSERT_EQ(ticksUntilWarning(), 10);
    FrmLogoff& frm = warning();
    // Turned off only after the warning shows. 300 steps run past 0:00 into a negative display
    // without ending the program.
    ps().isAutoLogoffOn = false;
    for (int step = 0; step < 300; ++step)
        frm.Timer1_Timer();
    EXPECT_FALSE(ended());
    EXPECT_TRUE(frm.lblTimeout->text().startsWith(QLatin1Char('-')));
}

TEST_F(IdleLogoffTest, AMouseMoveOverTheWarningCancelsItAndResetsTheCount)
{
    ASSERT_EQ(ticksUntilWarning(), 10);
    FrmLogoff& frm = warning();
    // Held as a QPointer so the check below notices if the move deleted the label along with the
    // warning.
    const QPointer<QLabel> label = frm.Label1;

    moveMouseOver(&frm);
    ASSERT_FALSE(label.isNull());
    EXPECT_EQ(label->text(), QStringLiteral(" Mouse Movement detected,  canceling Logoff"));
    // The cancel resets the count to 0, so the next warning needs the full ten ticks again.
    EXPECT_EQ(ps().idleTickCount, 0);
    EXPECT_FALSE(warningLoaded());
    EXPECT_TRUE(mainWindowShown());
    EXPECT_FALSE(ended());
    EXPECT_EQ(ticksUntilWarning(), 10);
}

TEST_F(IdleLogoffTest, CancelClosesTheWarningAndBringsTheMainWindowBack)
{
    ASSERT_EQ(ticksUntilWarning(), 10);
    FrmLogoff& frm = warning();
    EXPECT_EQ(frm.CancelButton->shortcut(), QKeySequence(QStringLiteral("Alt+C")));
    QTest::mouseClick(frm.CancelButton, Qt::LeftButton);
    EXPECT_FALSE(warningLoaded());
    EXPECT_TRUE(mainWindowShown());
    EXPECT_FALSE(ended());
}

TEST_F(IdleLogoffTest, WithoutActivityTheNextWarningComesFourteenTicksAfterThePrevious)
{
    ASSERT_EQ(ticksUntilWarning(), 10);
    warning();
    for (int tick = 1; tick <= 13; ++tick)
        IdleTick();
    // From -4, thirteen quiet ticks reach 9. The fourteenth reaches the warning point, which sets
    // the count back to -4.
    EXPECT_EQ(ps().idleTickCount, 9);
    IdleTick();
    EXPECT_EQ(ps().idleTickCount, -4);
}

TEST_F(IdleLogoffTest, AMouseMoveOverAnActivityWindowPutsTheWarningOffByTenTicks)
{
    ps().permAddEditProgramUsers = true;
    for (QWidget* window : std::initializer_list<QWidget*>{&frmPermissions(), &frmAbout()}) {
        // Nine ticks, one short of the warning. The move over each window then resets the count to
        // 0, so after both windows the full ten ticks are still needed.
        for (int tick = 0; tick < 9; ++tick)
            IdleTick();
        moveMouseOver(window);
        EXPECT_EQ(ps().idleTickCount, 0);
    }
    EXPECT_EQ(ticksUntilWarning(), 10);
}

TEST_F(IdleLogoffTest, AMouseMoveOverTheSettingsFolderOrExitWindowLeavesTheCount)
{
    for (QWidget* window : std::initializer_list<QWidget*>{&frmNetwork(), &frmDrive(), &frmExit()}) {
        // Set to 9 before each window, so any reset would show as 0.
        ps().idleTickCount = 9;
        moveMouseOver(window);
        EXPECT_EQ(ps().idleTickCount, 9) << window->objectName().toStdString();
    }
}

TEST_F(IdleLogoffTest, TypingInAnyWindowCountsAsActivity)
{
    // The count runs while the main window is loaded.
    nav().openMainWindow();
    ASSERT_TRUE(mainWindowShown());
    ps().permAddEditProgramUsers = true;
    ps().isFirstRun = false;
    FrmCompanyInfo& company = frmCompanyInfo();
    company.showForm();
    FrmPermissions& users = frmPermissions();
    users.showForm();
    for (QWidget* box : std::initializer_list<QWidget*>{company.txtCompanyName, company.txtKeyPolicy, users.txtPassword,
                                                        frmNetwork().txtTable}) {
        for (int tick = 0; tick < 9; ++tick)
            IdleTick();
        // Each key press follows nine ticks and brings the count back to 0, so the count never
        // reaches the warning.
        QTest::keyClick(box, Qt::Key_A);
        EXPECT_EQ(ps().idleTickCount, 0) << box->objectName().toStdString();
    }
    EXPECT_FALSE(warningLoaded());
}

} // namespace
