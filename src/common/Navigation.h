#pragma once

#include <QString>

#include <optional>

// How one window opens another or hands it a value. A subsystem never includes another subsystem's
// window: it names what it wants done here, and the navigation library above every subsystem, which
// knows every window, carries it out. Each rung of the program so links only to the rungs below it.
namespace navigation {

// The windows that are opened from elsewhere without a value to hand over.
enum class Window
{
    CompanyInfo,
    Departments,
    Permissions,
    NetworkSettings,
    PinSizes,
    License,
    About,
    Exit,
    // The door register, opened from the Assignments menu.
    Doors,
    // The hardware-description editor.
    EditHardware,
    // The door map window; it starts from the door register's hand-off values (mapDoorID, currentMapID,
    // mapMarkerColor, mapDoorLabel, mapDoorKeyID, clickViewX/Y).
    DoorMap,
    // The list reports of the Print menu.
    DoorsByKey,
    UnkeyedDoors,
    DoorsByDepartment,
    KeysByUsers,
    KeysByDepartment,
    HardwareTotals,
    PrintPinning,  // the pinning charts of chosen keys, over the main window
    PrintKeyPages, // the key issue chart, over the main window
    MapFiles,      // the map files window
    MapLegend,     // the legend of the marker colours
    // The key users windows.
    KeyUsers,
    FindKey,
    ReturnedKeys,
    LostKeys,
};

// What a printout opened over the main window prints of it: the open system's name and the grand master's
// tag (its digits and a blank), read when it prints.
struct MainWindowPrint
{
    QString systemName;
    QString grandMasterTag;
};

// Every intent does nothing until the program's navigator, which knows the windows, overrides it.
class Navigator
{
public:
    virtual ~Navigator() = default;

    // Whether the program has the window yet; a menu item of a window it lacks stays disabled.
    virtual bool canOpen(Window) const { return false; }
    virtual void open(Window) {}

    // After a good logon: the key-system chooser when a key system exists, else the create window.
    virtual void showAfterLogon() {}
    // The key-system chooser, shown afresh.
    virtual void showKeySystemChooser() {}
    // The open key system was deleted by another installation: every window of it closes without
    // storing anything more, and the chooser shows the systems there are.
    virtual void leaveGoneSystem() {}
    // Puts the chooser away once the main window has opened the chosen system.
    virtual void closeKeySystemChooser() {}
    // The "Create Master Key" window.
    virtual void showCreateKeySystem() {}
    // Loads the main window for the system just opened (currentSystemID, currentMapFileID, mapDb set).
    virtual void openMainWindow() {}
    // The main window made visible again (closing a window opened over it).
    virtual void showMainWindow() {}
    // The main window made visible behind the window in use, which stays active (the inactivity warning gone).
    virtual void showMainWindowBehind() {}
    // Start-up could not open the settings or key-system database: the failure is shown, then the
    // network settings are offered so the operator can point at the right database.
    virtual void startUpFailed(const QString& /*failure*/) {}
    // A department renamed elsewhere shows at once in the main window's department box.
    virtual void showDepartment(const QString& /*department*/) {}
    // The pinning chart of the key selected in the main window; the main window hides behind it.
    virtual void openPinningChart() {}
    // The door register over the main window, showing the door of that DoorID (loaded first when the
    // register is not loaded); a door of no row leaves the register as it was.
    virtual void openDoor(qint32 /*doorId*/) {}
    // The printouts the main window starts, each after its own save-before-leaving: the complete system
    // chart, the page it shows (and its pinning chart), the key list chart.
    virtual void printCompleteSystem() {}
    virtual void printPageView() {}
    virtual void printKeyList() {}
    // The main window's part of a printout opened over it; nothing while the main window is not loaded.
    virtual std::optional<MainWindowPrint> mainWindowPrint() { return std::nullopt; }
    // The door register visible again, as it was left (a window it opened closes).
    virtual void showDoorRegister() {}
    // The key-users window over the main window, showing the key users whose ID begins with userId and
    // the one with exactly that ID loaded (else the first listed).
    virtual void showKeyUser(const QString& /*userId*/) {}
    // The key-users window with the Key ID made its current key at its next activation.
    virtual void openKeyInKeyUsers(const QString& /*keyId*/) {}
};

// Installs the navigator (the program at start-up, a test before it drives windows); null: none.
void setNavigator(Navigator* navigator);

} // namespace navigation

// The program's navigator; until one is installed, every intent does nothing and no window opens.
navigation::Navigator& nav();
