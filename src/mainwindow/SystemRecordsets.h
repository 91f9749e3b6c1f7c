#pragma once

#include <QString>

// The shared recordsets the main window opens on the open key system (currentSystemID, and the map-file
// number currentMapFileID for doors and maps), each with its SELECT text in the program state where it
// has one. Other windows use them as the last opener left them.

bool openKeySystemRow(QString* error = nullptr);
bool openPatternsByPosition(QString* error = nullptr);
bool openSystemDoors(QString* error = nullptr);
bool openSystemDepartments(QString* error = nullptr);
bool openSystemKeyUsers(QString* error = nullptr);
bool openSystemAllKeys(QString* error = nullptr);
bool openSystemUsertoUnit(QString* error = nullptr);
// In the map database; false (rsMap closed) when there is none or it cannot be read.
bool openSystemMaps(QString* error = nullptr);
