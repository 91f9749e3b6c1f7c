/*
 * Checks the print menu's list report windows. Each Ctrl shortcut opens its window either over the
 * main window or in its place, and Cancel brings the main window back. Without report permission
 * every item is disabled. Each window keeps its buttons in one row in its own order. A window that
 * was left open takes up permissions changed while it was away. The door list reaches a real PDF
 * file through the QPrinter backend and breaks onto a second page.
 */
#include "ListsFixture.h"

#include "common/ProgramState.h"
#include "lists/FrmDoorsDepList.h"
#include "lists/FrmDoorsList.h"
#include "lists/FrmKeysbyDepartment.h"
#include "lists/FrmKeysbyUsers.h"
#include "lists/FrmPrintHardware.h"
#include "lists/FrmUKDoorsList.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/MainMenus.h"
#include "platform/forms/FormRegistry.h"
#include "platform/printer/Printer.h"
#include "platform/printer/QPrinterBackend.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// One menu item: the action's object name, the key pressed with Ctrl, the registered name of the
// window it opens, and whether the main window hides while that window shows.
struct MenuCase
{
    const char* item;
    int key;
    const char* window;
    bool mainWindowHidden;
};

void PrintTo(const MenuCase& c, std::ostream* os)
{
    *os << c.item;
}

class PrintMenuTest : public ListsTest, public ::testing::WithParamInterface<MenuCase>
{
};

TEST_P(PrintMenuTest, ShortcutOpensItsWindowOverOrInsteadOfTheMainWindow)
{
    const MenuCase c = GetParam();
    FrmMain& main = showMainWindow();
    // Checking the action first keeps a disabled item from showing up as a missing window further
    // down.
    ASSERT_TRUE(main.menus().action(QString::fromLatin1(c.item))->isEnabled());
    // Makes the main window active so the Ctrl key press reaches the menu shortcuts.
    QApplication::setActiveWindow(&main);
    QTest::keyClick(&main, Qt::Key(c.key), Qt::ControlModifier);
    // Looked up by object name in the registry; a null result means the shortcut opened nothing.
    QWidget* window = forms::FormRegistry::instance().find(QString::fromLatin1(c.window));
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(main.isVisible(), !c.mainWindowHidden);

    // Done returns to the main window.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    EXPECT_TRUE(main.isVisible());
}

// Three of the six windows (departments' doors, keys by department, hardware) hide the main
// window.
INSTANTIATE_TEST_SUITE_P(Lists, PrintMenuTest,
                         ::testing::Values(MenuCase{"mnuPrintDoors", Qt::Key_K, "frmDoorsList", false},
                                           MenuCase{"mnuUnKeyed", Qt::Key_V, "frmUKDoorsList", false},
                                           MenuCase{"mnuDoorsDep", Qt::Key_E, "frmDoorsDepList", true},
                                           MenuCase{"mnuKeysByUsers", Qt::Key_U, "frmKeysbyUsers", false},
                                           MenuCase{"mnuKeysByDepartment", Qt::Key_D, "frmKeysbyDepartment", true},
                                           MenuCase{"mnuHardware", Qt::Key_H, "frmPrintHardware", true}));

TEST_F(ListsTest, WithoutReportPermissionThePrintMenuIsClosed)
{
    // Turned off before the main window shows, so its menus are set up without the permission.
    ps().permRunReports = false;
    FrmMain& main = showMainWindow();
    for (const char* item :
         {"mnuPrintDoors", "mnuUnKeyed", "mnuDoorsDep", "mnuKeysByUsers", "mnuKeysByDepartment", "mnuHardware"})
        EXPECT_FALSE(main.menus().action(QString::fromLatin1(item))->isEnabled()) << item;
}

// Each window keeps its own row of buttons, Tab going along it, and the help line under the row.
TEST_F(ListsTest, ReportWindowsPlaceTheirButtonsInTheirOwnOrder)
{
    struct Case
    {
        ListReportForm* window;
        std::array<const char*, 3> leftToRight;
    };
    // Five windows share the order Print, Cancel, Help; the hardware window puts Help first.
    const std::array<const char*, 3> printFirst{"cmdPrint", "cmdCancel", "cmdHelp"};
    for (const Case& c :
         {Case{&frmDoorsList(), printFirst}, Case{&frmUKDoorsList(), printFirst}, Case{&frmDoorsDepList(), printFirst},
          Case{&frmKeysbyUsers(), printFirst}, Case{&frmKeysbyDepartment(), printFirst},
          Case{&frmPrintHardware(), {"cmdHelp", "cmdPrint", "cmdCancel"}}}) {
        const std::string name = c.window->objectName().toStdString();
        std::vector<QPushButton*> row;
        for (const char* button : c.leftToRight)
            row.push_back(c.window->findChild<QPushButton*>(QString::fromLatin1(button)));
        // For each neighbouring pair: same top edge, a gap between them (a button at x 10 and
        // width 80 needs the next one to start past 90), and Tab moving from the left button to
        // the right one.
        for (std::size_t i = 1; i < row.size(); ++i) {
            EXPECT_EQ(row[i]->y(), row[0]->y()) << name;
            EXPECT_GT(row[i]->x(), row[i - 1]->x() + row[i - 1]->width()) << name;
            EXPECT_EQ(row[i - 1]->nextInFocusChain(), row[i]) << name;
        }
        // The help line must start below the bottom of the row and lie wholly inside the window.
        EXPECT_GT(c.window->HelpInfo->y(), row[0]->y() + row[0]->height()) << name;
        EXPECT_TRUE(c.window->rect().contains(c.window->HelpInfo->geometry())) << name;
    }
}

// A program user who logged on while a list window stayed open uses it with their own permissions.
TEST_F(ListsTest, ReportWindowTakesThePermissionsOfTheUserWhenActiveAgain)
{
    // One key user holding a unit of K1 gives Add All a candidate, so Print becomes enabled.
    addKeyUser("T1", "SMITH", "JOHN", "ADMIN");
    addUnit("T1", "K1", "1");
    FrmKeysbyUsers& window = frmKeysbyUsers();
    window.showForm();
    QTest::mouseClick(window.picker->cmdAddAll, Qt::LeftButton);
    ASSERT_TRUE(window.cmdPrint->isEnabled());

    // Showing the main window first makes the next showForm a return, where the window reads the
    // permission again.
    showMainWindow();
    ps().permRunReports = false;
    window.showForm();
    EXPECT_FALSE(window.cmdPrint->isEnabled());
    EXPECT_FALSE(window.picker->cmdAddAll->isEnabled());
    // Clicking the disabled Print must leave the printer without a job.
    QTest::mouseClick(window.cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(printer.jobs().isEmpty());

    // Permission given back while the main window is shown; the list window picks it up when it
    // shows again.
    frmMain().showForm();
    ps().permRunReports = true;
    window.showForm();
    EXPECT_TRUE(window.picker->cmdAddAll->isEnabled());
}

TEST_F(ListsTest, DoorListWrittenToPdf)
{
    labelKey(0, "K1", "Front offices", "ADMIN");
    // Eighty doors of one key fill more than one page.
    for (int door = 0; door < 80; ++door)
        addDoor(QStringLiteral("D-%1").arg(door), "K1", "Office", "Floor 1");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doors.pdf"));
    // A high resolution PDF writer takes the place of the recording backend for this test only.
    auto qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    qprinter->setOutputFormat(QPrinter::PdfFormat);
    qprinter->setOutputFileName(path);
    printer::thePrinter().setBackend(std::make_unique<printer::QPrinterBackend>(std::move(qprinter)));

    FrmDoorsList& window = frmDoorsList();
    // The trailing space keeps a longer Key ID that begins with K1 from matching.
    addCandidate(window, "K1 ");
    clickPrint(window);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read as Latin-1 so the PDF's text markers can be searched as a string.
    const QString pdf = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Eighty door lines under one header break once: two pages.
    EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), 2);
}

} // namespace
