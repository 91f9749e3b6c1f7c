#pragma once

#include "common/SystemNumber.h"
#include <QString>

struct KeySystemEntry;
namespace db {
class Database;
}

// Removing one key system, told apart by its number, from every per-system table but `Activity`,
// and its floor-plan map rows from its own map database, in one commit. No file is deleted.

enum class DeleteSystemResult
{
    Deleted,  // the system's rows are gone
    Vanished, // no `KeySystem` row of that number and name any more; nothing changed
    Failed,   // nothing changed in either database; error says why
};

// Deletes the rows of the listed system from the key-system database in one transaction, all or nothing; the
// transaction first checks that the entry still names the system (number and name). With mapDatabasePath the map
// database there joins the write and the system's `Map` rows go in the same commit: when that file cannot be taken (not
// found, no database, held by another installation), nothing is deleted.
DeleteSystemResult deleteKeySystem(const db::Database& keyDb, const KeySystemEntry& system,
                                   const QString& mapDatabasePath = QString(), QString* error = nullptr);

// The map database that holds the system's maps: its `MapFile` when one was chosen, else the one the
// map folder names. Read before the system's row is deleted.
QString keySystemMapDatabasePath(const db::Database& keyDb, SystemNumber systemNumber);
