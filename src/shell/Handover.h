#pragma once

#include <QString>

// The places where one subsystem's window hands the run over to another's.
namespace handover {

// After a good logon: the key-system chooser when a key system exists, else the create window.
void showAfterLogon();

// The key-system chooser, shown afresh.
void showKeySystemChooser();

// The "Create Master Key" window.
void showCreateKeySystem();

// Loads the main window for the system just opened (currentSystemID, currentMapFileID, mapDb set):
// its load opens the per-system recordsets, fills the window and shows it.
void loadMainWindow();

// The main window made visible again (closing a window opened over it).
void showMainWindow();

// Start-up could not open the settings or key-system database: the failure is shown, then the
// network settings are offered so the operator can point at the right database.
void startUpFailed(const QString& failure);

} // namespace handover
