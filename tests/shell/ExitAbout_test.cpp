#include "shell/FrmAbout.h"
#include "shell/FrmCompanyInfo.h"
#include "shell/FrmExit.h"
#include "shell/FrmLicense.h"

#include "common/AppSettings.h"
#include "common/ProgramState.h"
#include "keysystem/CreateKeySystem.h"
#include "mainwindow/FrmMain.h"
#include "platform/forms/FormRegistry.h"
#include "shell/DeliveredFiles.h"
#include "support/GeneratedSystem.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString unavailable = QStringLiteral("System Information Is Unavailable At This Time");

bool ended()
{
    return forms::FormRegistry::instance().hasEnded();
}

bool loaded(const char* name)
{
    return forms::FormRegistry::instance().isLoaded(QString::fromLatin1(name));
}

class ShellWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString failure;
        ASSERT_TRUE(folder.openDatabases(&failure)) << failure.toStdString();
        ps().appTitle = QStringLiteral("Corvanta II for Acme Locks");
        openGeneratedSystem(folder, typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630")));
    }

    // A small program that leaves a mark when it runs.
    QString markingTool(const QString& mark, const QString& name = QStringLiteral("sysinfo.sh")) const
    {
        const QString path = folder.root() + QLatin1Char('/') + name;
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(mark).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // Starts a tool that works through System Info after a refused one and waits until it has run: a refused
    // tool that was started anyway would have left its mark by then too.
    void runAToolAfterwards(FrmAbout& frm)
    {
        const QString mark = folder.root() + QStringLiteral("/afterwards-ran");
        AppSettings::setSystemInfoTool(markingTool(mark, QStringLiteral("afterwards.sh")));
        QTest::mouseClick(frm.cmdSysInfo, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(mark); }, 5000));
    }

    ProgramFolder folder;
    ScriptedDialogs boxes;
};

TEST_F(ShellWindowsTest, ExitOkReleasesTheDatabasesAndEndsTheProgram)
{
    FrmExit& frm = frmExit();
    frm.showForm();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Corvanta II for Acme Locks"));
    EXPECT_EQ(frm.Label1->text(), QStringLiteral("Now Exiting Corvanta II"));

    QTest::mouseClick(frm.cmdExit, Qt::LeftButton);
    EXPECT_TRUE(ended());
    EXPECT_FALSE(ps().keyDb->isOpen());
    EXPECT_FALSE(ps().settingsDb->isOpen());
}

// Enter ends the program unless it presses Cancel.
struct EnterCase
{
    const char* name;
    QPushButton* FrmExit::*focus; // nullptr: the window itself
    bool ends;
};

void PrintTo(const EnterCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExitEnter : public ShellWindowsTest, public ::testing::WithParamInterface<EnterCase>
{
};

TEST_P(ExitEnter, EndsOrGoesBack)
{
    FrmExit& frm = frmExit();
    frm.showForm();
    QWidget* target = GetParam().focus ? static_cast<QWidget*>(frm.*GetParam().focus) : &frm;
    QTest::keyClick(target, Qt::Key_Return);
    EXPECT_EQ(ended(), GetParam().ends);
    EXPECT_FALSE(loaded("frmExit"));
    EXPECT_EQ(mainWindowShown(), !GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExitEnter,
                         ::testing::Values(EnterCase{"OnOk", &FrmExit::cmdExit, true},
                                           EnterCase{"OnWindow", nullptr, true},
                                           EnterCase{"OnCancel", &FrmExit::cmdCancel, false}),
                         [](const ::testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });

TEST_F(ShellWindowsTest, ExitCancelOrCloseBoxBringsTheHiddenMainWindowBack)
{
    // As the main window's E&xit button leaves it: hidden behind the exit window.
    frmMain().hideForm();
    FrmExit& first = frmExit();
    first.showForm();
    QTest::mouseClick(first.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(loaded("frmExit"));
    EXPECT_TRUE(mainWindowShown());
    frmMain().hideForm();

    ps().appTitle = QStringLiteral("Corvanta II for Other Co");
    FrmExit& second = frmExit();
    EXPECT_EQ(second.windowTitle(), QStringLiteral("Corvanta II for Other Co"));
    second.showForm();
    second.close();
    EXPECT_FALSE(loaded("frmExit"));
    EXPECT_TRUE(mainWindowShown());
    EXPECT_FALSE(ended());
    EXPECT_TRUE(ps().keyDb->isOpen());
}

// OK, or Enter, then Cancel on a window's question: the program goes on, the exit window goes as after its own
// Cancel, and the window stayed in keeps the front and its typing over the main window E&xit had hidden.
TEST_F(ShellWindowsTest, AnExitCancelledInAWindowsQuestionLeavesThatWindowInFront)
{
    for (const bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter" : "OK");
        FrmCompanyInfo& typed = frmCompanyInfo();
        typed.showForm();
        typed.txtCompanyMemo->setText(QStringLiteral("typed"));
        frmMain().hideForm();
        FrmExit& frm = frmExit();
        frm.showForm();
        boxes.answerMsgBox(dialogs::vbCancel, QStringLiteral("Save the changes typed in Your Company Info?"));
        if (byEnter)
            QTest::keyClick(&frm, Qt::Key_Return);
        else
            QTest::mouseClick(frm.cmdExit, Qt::LeftButton);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_FALSE(ended());
        EXPECT_FALSE(loaded("frmExit"));
        EXPECT_TRUE(mainWindowShown());
        EXPECT_EQ(forms::FormRegistry::instance().activeForm(), &typed);
        EXPECT_EQ(typed.txtCompanyMemo->text(), QStringLiteral("typed"));
        boxes.answerMsgBox(dialogs::vbNo);
        typed.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The window the exit's question names is asked to close (its close box clicked) while the question waits for it to
// come in front: the request is dropped, as while the question's box is up. One question: Cancel stays in the window
// with its typing, No ends the program, the exit window with it.
TEST_F(ShellWindowsTest, ACloseRequestWhileTheExitsQuestionWaitsIsDropped)
{
    FrmCompanyInfo& typed = frmCompanyInfo();
    typed.showForm();
    typed.txtCompanyMemo->setText(QStringLiteral("typed"));
    const QString question = QStringLiteral("Save the changes typed in Your Company Info?");
    for (const int answer : {dialogs::vbCancel, dialogs::vbNo}) {
        SCOPED_TRACE(answer == dialogs::vbNo ? "No" : "Cancel");
        FrmExit& frm = frmExit();
        frm.showForm();
        // OK is clicked in the exit window, the one active.
        frm.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
        const qsizetype asked = boxes.messages().size();
        // As the window system delivers it; waiting in the queue, it comes in the question's first look at the events.
        QCoreApplication::postEvent(typed.windowHandle(), new QCloseEvent);
        boxes.answerMsgBox(answer, question);
        QTest::mouseClick(frm.cmdExit, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.messages().size(), asked + 1);
        EXPECT_EQ(ended(), answer == dialogs::vbNo);
        EXPECT_FALSE(loaded("frmExit"));
        if (answer == dialogs::vbCancel) {
            EXPECT_TRUE(loaded("frmCompanyInfo"));
            EXPECT_EQ(typed.txtCompanyMemo->text(), QStringLiteral("typed"));
        }
    }
}

TEST_F(ShellWindowsTest, AboutShowsTitleVersionAndClosesWithOkEnterOrEscape)
{
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        FrmAbout& frm = frmAbout();
        frm.showForm();
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("About Corvanta II"));
        EXPECT_EQ(frm.lblTitle->text(), QStringLiteral("Corvanta II"));
        EXPECT_EQ(frm.lblVersion->text(), QStringLiteral("Version 2.0.0"));
        QTest::keyClick(&frm, key);
        EXPECT_FALSE(loaded("frmAbout"));
        EXPECT_TRUE(mainWindowShown());
        frmMain().hideForm();
    }
    FrmAbout& frm = frmAbout();
    frm.showForm();
    QTest::mouseClick(frm.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(loaded("frmAbout"));
}

// Tools that cannot be started: none set, a missing file, and a shell line (never run through a shell).
struct UnavailableCase
{
    const char* name;
    QString tool;
};

void PrintTo(const UnavailableCase& c, std::ostream* os)
{
    *os << c.name;
}

class SysInfoUnavailable : public ShellWindowsTest, public ::testing::WithParamInterface<UnavailableCase>
{
};

TEST_P(SysInfoUnavailable, SaysSoAndTheAboutWindowStays)
{
    const QString mark = folder.root() + QStringLiteral("/shell-ran");
    AppSettings::setSystemInfoTool(QString(GetParam().tool).replace(QStringLiteral("MARK"), mark));
    FrmAbout& frm = frmAbout();
    frm.showForm();
    boxes.answerMsgBox(dialogs::vbOK, unavailable);
    QTest::mouseClick(frm.cmdSysInfo, Qt::LeftButton);

    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Corvanta II"));
    EXPECT_TRUE(loaded("frmAbout"));
    runAToolAfterwards(frm);
    EXPECT_FALSE(QFile::exists(mark));
}

INSTANTIATE_TEST_SUITE_P(Cases, SysInfoUnavailable,
                         ::testing::Values(UnavailableCase{"NoneSet", QString()},
                                           UnavailableCase{"MissingFile", QStringLiteral("/nonexistent/msinfo")},
                                           UnavailableCase{"ShellLine", QStringLiteral("/bin/sh -c 'touch MARK'")}),
                         [](const ::testing::TestParamInfo<UnavailableCase>& info) {
                             return std::string(info.param.name);
                         });

// A tool named without its folder would be whatever lies in the program's current folder: refused.
TEST_F(ShellWindowsTest, SystemInfoRefusesARelativePath)
{
    const QString mark = folder.root() + QStringLiteral("/relative-ran");
    markingTool(mark);
    struct KeepCurrentFolder
    {
        QString path = QDir::currentPath();
        ~KeepCurrentFolder() { QDir::setCurrent(path); }
    } keepCurrentFolder;
    QDir::setCurrent(folder.root());
    AppSettings::setSystemInfoTool(QStringLiteral("sysinfo.sh"));
    FrmAbout& frm = frmAbout();
    frm.showForm();
    boxes.answerMsgBox(dialogs::vbOK, unavailable);
    QTest::mouseClick(frm.cmdSysInfo, Qt::LeftButton);
    runAToolAfterwards(frm);
    EXPECT_FALSE(QFile::exists(mark));
}

TEST_F(ShellWindowsTest, SystemInfoStartsTheConfiguredTool)
{
    const QString mark = folder.root() + QStringLiteral("/tool-ran");
    AppSettings::setSystemInfoTool(markingTool(mark));
    FrmAbout& frm = frmAbout();
    frm.showForm();
    QTest::mouseClick(frm.cmdSysInfo, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(mark); }, 5000));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(loaded("frmAbout"));
}

TEST_F(ShellWindowsTest, LicenceShowsTheAgreementAndClosesByItsCloseBox)
{
    FrmLicense& frm = frmLicense();
    frm.showForm();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Corvanta II License Agreement"));
    EXPECT_TRUE(frm.txtLicense->text().contains(QStringLiteral("LICENSE AGREEMENT")));
    // A fixed dialog frame: only the buttons asked for, and no minimise button among them.
    EXPECT_TRUE(frm.windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_FALSE(frm.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(frm.windowFlags() & Qt::WindowCloseButtonHint);

    ps().idleTickCount = 9;
    const QPointF at(3, 3);
    QMouseEvent move(QEvent::MouseMove, at, frm.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frm, &move);
    EXPECT_EQ(ps().idleTickCount, 0);

    frm.close();
    EXPECT_FALSE(loaded("frmLicense"));
    EXPECT_TRUE(mainWindowShown());
}

// The agreement is there to be read: typing changes nothing, and Esc or its Close button closes it.
TEST_F(ShellWindowsTest, LicenceTakesNoTypingAndClosesWithEscOrItsButton)
{
    for (const bool byEsc : {true, false}) {
        FrmLicense& frm = frmLicense();
        frm.showForm();
        const QString agreement = frm.txtLicense->text();
        frm.txtLicense->setFocus();
        QTest::keyClicks(frm.txtLicense, QStringLiteral("typed"));
        QTest::keyClick(frm.txtLicense, Qt::Key_Delete);
        EXPECT_EQ(frm.txtLicense->text(), agreement);
        if (byEsc)
            QTest::keyClick(frm.txtLicense, Qt::Key_Escape);
        else
            QTest::mouseClick(frm.cmdClose, Qt::LeftButton);
        EXPECT_FALSE(loaded("frmLicense")) << (byEsc ? "Esc" : "Close");
        EXPECT_TRUE(mainWindowShown());
        frmMain().hideForm();
    }
}

} // namespace
