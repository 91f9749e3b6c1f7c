#pragma once

#include "common/SystemNumber.h"
#include <QString>

struct KeySystemEntry;

// Removing one key system, told apart by its number, from every per-system table but `Activity`,
// and its floor-plan map rows from its own map database. No file is deleted.

enum class DeleteSystemResult
{
    Deleted,  // the system's rows are gone from the key-system database
    Vanished, // no `KeySystem` row of that number and name any more; nothing changed
    Failed,   // nothing changed in the key-system database; error says why
};

// Deletes the key-system database rows of the listed system in one transaction, all or nothing; the
// transaction first checks that the entry still names the system (number and name).
DeleteSystemResult deleteKeySystemRows(const KeySystemEntry& system, QString* error = nullptr);

// The map database that holds the system's maps: its `MapFile` when one was chosen, else the one the
// map folder names. Read before the system's row is deleted.
QString keySystemMapDatabasePath(SystemNumber systemNumber);

// Deletes the `Map` rows of the system from the map database at path (one transaction). False with
// the reason when the database cannot be opened or the rows cannot be deleted.
bool deleteKeySystemMaps(const QString& mapDatabasePath, SystemNumber systemNumber, QString* error = nullptr);
