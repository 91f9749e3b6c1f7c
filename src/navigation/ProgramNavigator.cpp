#include "navigation/ProgramNavigator.h"

#include "charts/FrmPrintKeyPages.h"
#include "charts/FrmPrintPinning.h"
#include "charts/MainWindowPrintouts.h"
#include "common/CompanyTexts.h"
#include "common/ProgramState.h"
#include "doors/FrmDoors.h"
#include "doors/FrmEditHardware.h"
#include "keysystem/FrmCreateFile.h"
#include "keysystem/FrmManufacturer.h"
#include "keysystem/PinningCharts.h"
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
#include "maps/FrmMap.h"
#include "maps/FrmMapFiles.h"
#include "maps/FrmMapLegend.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmAbout.h"
#include "shell/FrmCompanyInfo.h"
#include "shell/FrmDepartments.h"
#include "shell/FrmExit.h"
#include "shell/FrmLicense.h"
#include "shell/FrmNetwork.h"
#include "shell/FrmOpenFile.h"
#include "shell/FrmPermissions.h"
#include "shell/OpenSystem.h"

#include <QScopedValueRollback>

using navigation::Window;

namespace {

// What a printout of the main window prints. The window first reads what was written since it read, so that the
// printout prints the file as it is now and the shared recordsets it opens stay as it leaves them for later readers:
// no re-read of the window is left waiting to open them again in the printout's pauses for painting, or after it.
MainWindowState mainWindowAsStored()
{
    FrmMain& window = frmMain();
    window.showStoredIfWritten();
    return window.printState();
}

} // namespace

bool ProgramNavigator::canOpen(Window window) const
{
    switch (window) {
    case Window::CompanyInfo:
    case Window::Departments:
    case Window::Permissions:
    case Window::NetworkSettings:
    case Window::PinSizes:
    case Window::License:
    case Window::About:
    case Window::Exit:
    case Window::Doors:
    case Window::EditHardware:
    case Window::DoorsByKey:
    case Window::UnkeyedDoors:
    case Window::DoorsByDepartment:
    case Window::KeysByUsers:
    case Window::KeysByDepartment:
    case Window::HardwareTotals:
    case Window::PrintPinning:
    case Window::PrintKeyPages:
    case Window::DoorMap:
    case Window::MapFiles:
    case Window::MapLegend:
    case Window::KeyUsers:
    case Window::FindKey:
    case Window::ReturnedKeys:
    case Window::LostKeys:
        return true;
    }
    return false;
}

void ProgramNavigator::open(Window window)
{
    switch (window) {
    case Window::CompanyInfo:
        frmCompanyInfo().showForm();
        return;
    case Window::Departments:
        frmDepartments().showForm();
        return;
    case Window::Permissions:
        frmPermissions().showForm();
        return;
    case Window::NetworkSettings:
        frmNetwork().showForm();
        return;
    case Window::PinSizes:
        frmManufacturer().showForm();
        return;
    case Window::License:
        frmLicense().showForm();
        return;
    case Window::About:
        frmAbout().showForm();
        return;
    case Window::Exit:
        frmExit().showForm();
        return;
    case Window::KeyUsers:
        frmKeyUsers().showForm();
        return;
    case Window::FindKey:
        frmFindKey().showForm();
        return;
    case Window::ReturnedKeys:
        frmDBReturnKey().showForm();
        return;
    case Window::LostKeys:
        frmDBLostKeys().showForm();
        return;
    case Window::Doors:
        frmDoors().showForm();
        return;
    case Window::EditHardware:
        frmEditHardware().showForm();
        return;
    case Window::DoorsByKey:
        frmDoorsList().showForm();
        return;
    case Window::UnkeyedDoors:
        frmUKDoorsList().showForm();
        return;
    case Window::DoorsByDepartment:
        frmDoorsDepList().showForm();
        return;
    case Window::KeysByUsers:
        frmKeysbyUsers().showForm();
        return;
    case Window::KeysByDepartment:
        frmKeysbyDepartment().showForm();
        return;
    case Window::HardwareTotals:
        frmPrintHardware().showForm();
        return;
    case Window::PrintPinning:
        frmPrintPinning().showForm();
        return;
    case Window::PrintKeyPages:
        frmPrintKeyPages().showForm();
        return;
    case Window::DoorMap:
        frmMap().showForm();
        return;
    case Window::MapFiles:
        frmMapFiles().showForm();
        return;
    case Window::MapLegend:
        frmMapLegend().showForm();
        return;
    }
}

void ProgramNavigator::showAfterLogon()
{
    const std::optional<int> systems = ps().keyDb ? keySystemCount(*ps().keyDb) : std::nullopt;
    // A table that cannot be read goes to the chooser, which says why.
    if (systems == 0)
        showCreateKeySystem();
    else
        showKeySystemChooser();
}

void ProgramNavigator::showKeySystemChooser()
{
    // Every showing fills the chooser afresh.
    if (isKeySystemChooserLoaded())
        ::closeKeySystemChooser();
    FrmOpenFile& chooser = frmOpenFile();
    // With no system left the chooser's load has handed over to the create window already.
    if (!chooser.isUnloaded())
        chooser.showForm();
}

void ProgramNavigator::leaveGoneSystem()
{
    // A window closed here may try a last write, refused the same way: the leaving under way serves it.
    static bool leaving = false;
    if (leaving)
        return;
    const QScopedValueRollback<bool> during(leaving, true);
    // No window closing now may load the main window again for the system that is gone.
    ps().currentSystemID = 0;
    // Nothing is left to save into a system that is gone, so none of its windows asks. The windows of the run
    // stay: the logon window, hidden from the logon on, and the chooser when it is still loaded underneath, whose
    // unloading ends the program; the chooser is shown afresh below.
    forms::FormRegistry::instance().closeKeySystemWindows(isFrmMainLoaded() ? &frmMain() : nullptr);
    if (isFrmMainLoaded())
        frmMain().leaveForChooser();
    else
        showKeySystemChooser();
}

void ProgramNavigator::closeKeySystemChooser()
{
    ::closeKeySystemChooser();
}

void ProgramNavigator::showCreateKeySystem()
{
    frmCreateFile().showForm();
}

void ProgramNavigator::openMainWindow()
{
    ::openMainWindow();
}

void ProgramNavigator::showMainWindow()
{
    // Loads the window afresh for the open system when it had been unloaded (its load shows it); with no
    // system opened yet there is no main window to go back to.
    if (isFrmMainLoaded())
        frmMain().showForm();
    else if (ps().currentSystemID != 0)
        frmMain();
}

void ProgramNavigator::showMainWindowBehind()
{
    if (isFrmMainLoaded())
        frmMain().showBehind();
    else
        showMainWindow();
}

void ProgramNavigator::startUpFailed(const QString& failure)
{
    // The network settings live in the settings database: without it there is nothing to offer.
    if (!ps().settingsDb || !ps().rsSystemInfo.isOpen()) {
        // The failure says what failed: it may be a delivered file the first start could not make.
        dialogs::MsgBox(failure + QStringLiteral("\n\nCorvanta II cannot start and will end now."),
                        dialogs::vbOKOnly | dialogs::vbCritical);
        forms::End();
        return;
    }
    dialogs::MsgBox(failure + QStringLiteral("\n\nCheck the network settings, then start Corvanta II again."),
                    dialogs::vbOKOnly | dialogs::vbCritical);
    FrmNetwork& network = frmNetwork();
    network.setStartUpMode(true);
    network.showForm();
}

void ProgramNavigator::showDepartment(const QString& department)
{
    if (isFrmMainLoaded())
        frmMain().showDepartment(department);
}

void ProgramNavigator::openPinningChart()
{
    QString error;
    const db::Database* keyDb = openKeyDb(&error);
    if (!keyDb) {
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbCritical, appTitle());
        return;
    }
    // The chart shows the key the main window selects, as stored: the main window reads what moved first.
    const PinningChartSource selectedKey = []() -> std::optional<PinningChartInput> {
        if (!isFrmMainLoaded())
            return std::nullopt;
        FrmMain& main = frmMain();
        main.showStoredIfWritten();
        return main.selectedKeyChart();
    };
    if (::openPinningChart(*keyDb, selectedKey))
        frmMain().hideForm();
}

void ProgramNavigator::showKeyUser(const QString& userId)
{
    frmKeyUsers().showKeyUser(userId);
}

void ProgramNavigator::openKeyInKeyUsers(const QString& keyId)
{
    frmKeyUsers().openKey(keyId);
}

void ProgramNavigator::openDoor(qint32 doorId)
{
    FrmDoors& doors = frmDoors();
    doors.showForm();
    doors.showDoor(doorId);
}

void ProgramNavigator::showDoorRegister()
{
    if (isDoorRegisterLoaded())
        frmDoors().showForm();
}

void ProgramNavigator::printCompleteSystem()
{
    if (isFrmMainLoaded())
        charts::printCompleteSystem(mainWindowAsStored());
}

void ProgramNavigator::printPageView()
{
    if (isFrmMainLoaded())
        charts::printPageView(mainWindowAsStored());
}

void ProgramNavigator::printKeyList()
{
    if (isFrmMainLoaded())
        charts::printKeyList(mainWindowAsStored());
}

std::optional<navigation::MainWindowPrint> ProgramNavigator::mainWindowPrint()
{
    if (!isFrmMainLoaded())
        return std::nullopt;
    const MainWindowState state = frmMain().printState();
    return navigation::MainWindowPrint{state.systemName, state.grandMasterTag};
}

void installProgramNavigator()
{
    static ProgramNavigator navigator;
    navigation::setNavigator(&navigator);
}
