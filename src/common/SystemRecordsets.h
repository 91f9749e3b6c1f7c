#pragma once

#include "common/RecordsetQuery.h"
#include "common/SystemNumber.h"

#include <QString>

// The shared recordsets that are opened on the open key system (currentSystemID, and the map-file
// number currentMapFileID for doors and maps). The main window's load opens them; other windows use
// them as the last opener left them, or open them again here.
enum class SystemRecordset
{
    KeySystemRow, // rsKeySystem: the system's own row
    Doors,        // rsDoors of the map-file number
    Departments,  // rsDepartment
    KeyUsers,     // rsKeyUsers
    AllKeys,      // rsAllKeys: the Key ID register
    UsertoUnit,   // rsUsertoUnit: the unit assignments
    Maps,         // rsMap of the map-file number, in the map database
};

// The system's patterns in `Serial` order, as the page load leaves rsPatterns for the door lists and
// reports that walk them after it.
RecordsetQuery patternsInSerialOrder(SystemNumber systemNumber);

// Opens one of them; false with the reason when its database is not open or cannot be read. A map set
// that cannot be opened is closed, so the maps of a system opened before never stand in for these.
bool openSystemRecordset(SystemRecordset which, QString* error = nullptr);
