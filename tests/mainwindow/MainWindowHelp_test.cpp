#include "mainwindow/FrmMain.h"
#include "mainwindow/MainMenus.h"

#include "platform/help/Help.h"
#include "platform/help/HelpWindow.h"
#include "support/GeneratedSystem.h"
#include "support/HelpWindowView.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// Help as the program shows it, on a machine whatever its web browser: the program's own help window.
class MainWindowHelp : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Help::install(*qApp);
        Help::setOpener({});
        ASSERT_NE(openSystem(typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630"))), 0);
    }

    void TearDown() override
    {
        delete openHelpWindow();
        WindowTest::TearDown();
    }
};

TEST_F(MainWindowHelp, F1AndTheHelpButtonShowTheMainWindowsSection)
{
    FrmMain& main = showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    QTest::keyClick(main.txtKeyID, Qt::Key_F1);
    ASSERT_NE(openHelpWindow(), nullptr);
    EXPECT_TRUE(openHelpWindow()->isVisible());
    EXPECT_EQ(openHelpWindow()->browser->source().fragment(), QStringLiteral("frmMain"));
    EXPECT_EQ(helpLineInView(), QStringLiteral("The main window"));

    // Somewhere else in the page, then the Help button brings the main window's section back.
    QTest::mouseClick(openHelpWindow()->cmdContents, Qt::LeftButton);
    ASSERT_NE(helpLineInView(), QStringLiteral("The main window"));
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QTest::mouseClick(main.cmdHelp, Qt::LeftButton);
    EXPECT_EQ(helpLineInView(), QStringLiteral("The main window"));
    EXPECT_TRUE(main.isVisible()) << "help leaves the main window as it was";

    // The Help menu's item does what it says: F1's help.
    delete openHelpWindow();
    QAction* item = main.menus().action(QStringLiteral("mnuHelpF1"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    ASSERT_NE(openHelpWindow(), nullptr);
    EXPECT_EQ(helpLineInView(), QStringLiteral("The main window"));
}

} // namespace
