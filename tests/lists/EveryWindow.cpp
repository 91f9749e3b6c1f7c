/*
 * Builds the table of every program window that the window tests walk. Each entry pairs a getter
 * that loads the window with a recipe that opens it the way the operator does. Recipes reach
 * windows through the main window's menu actions, or through buttons on windows that an earlier
 * step brought to the front. Several recipes therefore chain: the door register leads to the map,
 * and the map leads to the legend. Recipes that type labels rely on the open system holding the
 * door D1 and the key K1. everyWindow builds the vector once and hands out the same one on every
 * call.
 */
#include "EveryWindow.h"

#include "charts/FrmPrintKeyPages.h"
#include "charts/FrmPrintPinning.h"
#include "common/ProgramState.h"
#include "doors/FrmCrossKeyed.h"
#include "doors/FrmDoors.h"
#include "doors/FrmEditHardware.h"
#include "keysystem/FrmCreateFile.h"
#include "keysystem/FrmManufacturer.h"
#include "keysystem/FrmPinningChart.h"
#include "keysystem/FrmPinningChartIC.h"
#include "keyusers/FrmFindKey.h"
#include "keyusers/FrmHistoryGrid.h"
#include "keyusers/FrmKeyUsers.h"
#include "lists/FrmDoorsDepList.h"
#include "lists/FrmDoorsList.h"
#include "lists/FrmKeysbyDepartment.h"
#include "lists/FrmKeysbyUsers.h"
#include "lists/FrmPrintHardware.h"
#include "lists/FrmUKDoorsList.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/MainMenus.h"
#include "maps/FrmMap.h"
#include "maps/FrmMapFiles.h"
#include "maps/FrmMapLegend.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmAbout.h"
#include "shell/FrmCompanyInfo.h"
#include "shell/FrmDepartments.h"
#include "shell/FrmDrive.h"
#include "shell/FrmExit.h"
#include "shell/FrmFirst.h"
#include "shell/FrmLicense.h"
#include "shell/FrmLogoff.h"
#include "shell/FrmLogon.h"
#include "shell/FrmNetwork.h"
#include "shell/FrmOpenFile.h"
#include "shell/FrmPermissions.h"
#include "shell/IdleLogoff.h"
#include "support/Clicks.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The main window's menu item, chosen.
void choose(const char* item)
{
    // The action is looked up by its object name. A missing or disabled item fails the test, but
    // the assertion returns only from choose, so the calling recipe still goes on.
    QAction* action = frmMain().menus().action(QString::fromLatin1(item));
    ASSERT_TRUE(action && action->isEnabled()) << item << " cannot be chosen";
    action->trigger();
}

// The lambda keeps the pointer to a string literal, which lives for the whole run, so the recipe
// can be kept in the static table.
std::function<void()> menuItem(const char* item)
{
    return [item] { choose(item); };
}

bool isInUse(const char* window)
{
    // This is false when no form is active. Otherwise the active form's object name must equal the
    // given name exactly.
    const forms::Form* front = forms::FormRegistry::instance().activeForm();
    return front && front->objectName() == QLatin1String(window);
}

void press(QAbstractButton* button)
{
    // QTest clicks at the button's centre when no position is given.
    QTest::mouseClick(button, Qt::LeftButton);
}

// The door register from the main window, the stored door's label typed and left by Tab.
FrmDoors& doorRegisterOnTheDoor()
{
    choose("mnuAssignDoors");
    FrmDoors& doors = frmDoors();
    typeInto(doors.cmbDoorLabel, QStringLiteral("D1"));
    // Tab leaves the combo box's line as the operator would, after typing the label and before any
    // of the register's buttons are pressed.
    QTest::keyClick(doors.cmbDoorLabel->lineEdit(), Qt::Key_Tab);
    return doors;
}

void crossKeyPageOfTheDoor()
{
    FrmDoors& doors = doorRegisterOnTheDoor();
    // click() toggles the box, so clicking it when it is already ticked would clear it. Clicking
    // only when unticked leaves it ticked either way.
    if (!doors.ckCrossKeyed->isChecked())
        doors.ckCrossKeyed->click();
    press(doors.cmdViewXK);
}

void mapOfTheDoor()
{
    // Each call opens the register again and retypes D1 before the map button is pressed.
    press(doorRegisterOnTheDoor().cmdAttachMap);
}

void pinningChartOfTheKey()
{
    // The same recipe serves both the PinningChart and the PinningChartIC cases. Only the
    // needsControlKey flag tells them apart.
    press(frmMain().cmdPinning);
}

} // namespace

const std::vector<WindowCase>& everyWindow()
{
    // A function-local static is built on the first call and kept for the run. Only PinningChartIC
    // and CrossKeyedIC set needsControlKey.
    static const std::vector<WindowCase> windows{
        WindowCase{"First", []() -> forms::Form& { return frmFirst(); }, [] { frmFirst().showForm(); }},
        WindowCase{"CompanyInfo", []() -> forms::Form& { return frmCompanyInfo(); }, menuItem("mnuCompanyInfo")},
        WindowCase{"Logon", []() -> forms::Form& { return frmLogon(); }, [] { frmLogon().showForm(); }},
        WindowCase{"Logoff", []() -> forms::Form& { return frmLogoff(); },
                   [] {
                       // The operator said Yes to the log-off at the logon, then left the program alone.
                       ps().isAutoLogoffOn = true;
                       // This runs at most 100 idle ticks and stops once frmLogoff is the active
                       // form. If it never comes to the front, the loop just ends after 100 ticks.
                       for (int tick = 0; tick < 100 && !isInUse("frmLogoff"); ++tick)
                           IdleTick();
                   }},
        WindowCase{"OpenFile", []() -> forms::Form& { return frmOpenFile(); }, menuItem("mnuFileOpen")},
        WindowCase{"Permissions", []() -> forms::Form& { return frmPermissions(); }, menuItem("mnuUsersAdd")},
        WindowCase{"Departments", []() -> forms::Form& { return frmDepartments(); }, menuItem("mnuEditDepartment")},
        WindowCase{"Network", []() -> forms::Form& { return frmNetwork(); }, menuItem("mnuNetwork")},
        WindowCase{"Drive", []() -> forms::Form& { return frmDrive(); },
                   [] {
                       choose("mnuNetwork");
                       // The Drive window opens from the Network window's second browse button,
                       // index 1 of cmdBrowse.
                       press(frmNetwork().cmdBrowse[1]);
                   }},
        WindowCase{"Exit", []() -> forms::Form& { return frmExit(); }, menuItem("mnuFileExit")},
        WindowCase{"About", []() -> forms::Form& { return frmAbout(); }, menuItem("mnuHelpAbout")},
        WindowCase{"License", []() -> forms::Form& { return frmLicense(); }, menuItem("mnuLicense")},
        WindowCase{"CreateFile", []() -> forms::Form& { return frmCreateFile(); }, menuItem("mnuFileNew")},
        WindowCase{"Manufacturer", []() -> forms::Form& { return frmManufacturer(); }, menuItem("mnuPinSizes")},
        WindowCase{"PinningChart", []() -> forms::Form& { return frmPinningChart(); }, pinningChartOfTheKey},
        WindowCase{"PinningChartIC", []() -> forms::Form& { return frmPinningChartIC(); }, pinningChartOfTheKey, true},
        WindowCase{"Main", []() -> forms::Form& { return frmMain(); },
                   [] {
                       // The key found by its Key ID and handed to the main window.
                       choose("mnuCurrent");
                       typeInto(frmFindKey().txtLabel, QStringLiteral("K1"));
                       // The find button is pressed only after K1 is typed into the label box.
                       press(frmFindKey().cmdFindLable);
                   }},
        WindowCase{"Doors", []() -> forms::Form& { return frmDoors(); }, menuItem("mnuAssignDoors")},
        WindowCase{"EditHardware", []() -> forms::Form& { return frmEditHardware(); }, menuItem("mnuEditHardware")},
        WindowCase{"CrossKeyed", []() -> forms::Form& { return frmCrossKeyed(); }, crossKeyPageOfTheDoor},
        WindowCase{"CrossKeyedIC", []() -> forms::Form& { return frmCrossKeyedIC(); }, crossKeyPageOfTheDoor, true},
        WindowCase{"KeyUsers", []() -> forms::Form& { return frmKeyUsers(); }, menuItem("mnuAssignUsers")},
        WindowCase{"FindKey", []() -> forms::Form& { return frmFindKey(); }, menuItem("mnuCurrent")},
        WindowCase{"ReturnedKeys", []() -> forms::Form& { return frmDBReturnKey(); }, menuItem("mnuReturned")},
        WindowCase{"LostKeys", []() -> forms::Form& { return frmDBLostKeys(); }, menuItem("mnuLost")},
        WindowCase{"PrintPinning", []() -> forms::Form& { return frmPrintPinning(); }, menuItem("mnuPrintChart")},
        WindowCase{"PrintKeyPages", []() -> forms::Form& { return frmPrintKeyPages(); }, menuItem("mnuPrintKeyChart")},
        WindowCase{"Map", []() -> forms::Form& { return frmMap(); }, mapOfTheDoor},
        WindowCase{"MapLegend", []() -> forms::Form& { return frmMapLegend(); },
                   [] {
                       mapOfTheDoor();
                       // The legend's button lives on the map window, so the map must be opened
                       // first through the door register.
                       press(frmMap().cmdLegend);
                   }},
        WindowCase{"MapFiles", []() -> forms::Form& { return frmMapFiles(); }, menuItem("mnuMapFiles")},
        WindowCase{"DoorsList", []() -> forms::Form& { return frmDoorsList(); }, menuItem("mnuPrintDoors")},
        WindowCase{"UKDoorsList", []() -> forms::Form& { return frmUKDoorsList(); }, menuItem("mnuUnKeyed")},
        WindowCase{"DoorsDepList", []() -> forms::Form& { return frmDoorsDepList(); }, menuItem("mnuDoorsDep")},
        WindowCase{"KeysbyUsers", []() -> forms::Form& { return frmKeysbyUsers(); }, menuItem("mnuKeysByUsers")},
        WindowCase{"KeysbyDepartment", []() -> forms::Form& { return frmKeysbyDepartment(); },
                   menuItem("mnuKeysByDepartment")},
        WindowCase{"PrintHardware", []() -> forms::Form& { return frmPrintHardware(); }, menuItem("mnuHardware")}};
    // Callers get a reference to the static vector, which stays valid for the whole run.
    return windows;
}
