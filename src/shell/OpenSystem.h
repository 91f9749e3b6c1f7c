#pragma once

#include "common/SystemNumber.h"
#include <QList>
#include <QString>

#include <optional>

namespace db {
class Database;
}

// Opening a key system without any window: the list of key systems, the map database that goes with
// an opened system, and putting the opened system into the program state.

// One key system as the chooser lists it: told apart by its number, since names may repeat.
struct KeySystemEntry
{
    SystemNumber systemNumber = 0;
    QString systemName;
    // Read for the chooser's list only, where it tells systems of one name apart.
    QString address = QString();
};

// How the chooser lists each system, in the same order: by its name, and, where two systems share a name,
// with what tells them apart: "Plant  (System 4, 1 Main St)". The delete questions name a system so too.
QStringList keySystemCaptions(const QList<KeySystemEntry>& systems);

// Every `KeySystem` row in stored order; nothing when the table cannot be read.
std::optional<QList<KeySystemEntry>> listKeySystems(const db::Database& keyDb, QString* error = nullptr);

// The entry still names its system: a `KeySystem` row of that number and that name exists. Another
// installation may have deleted the system; both are checked, so that even a database whose numbers
// were given again never lets the entry reach another system.
bool keySystemExists(const db::Database& keyDb, const KeySystemEntry& system, QString* error = nullptr);

// How many key systems the database holds; nothing when the table cannot be read.
std::optional<int> keySystemCount(const db::Database& keyDb, QString* error = nullptr);

// The name of the system of that number; "" when no row has it, nothing when it cannot be read.
std::optional<QString> keySystemName(const db::Database& keyDb, SystemNumber systemNumber, QString* error = nullptr);

// The map database a map-folder setting names: the setting itself when it names no folder and its name
// ends in "pvx" (a file, there or missing), else the delivered map database file in that folder; the
// program folder's map database when the setting is empty.
QString mapDatabasePath(const QString& mapFolder);

// The program folder's map database.
QString programFolderMapDatabasePath();

// Opens a map database: the file must exist and hold the `Map` table.
bool openMapDatabase(const QString& path, std::optional<db::Database>* database, QString* error = nullptr);

// What opening a system found.
enum class OpenSystemResult
{
    Opened,            // program state set, map database open
    OpenedWithoutMaps, // program state set, no map database could be opened (mapProblem says why)
    Vanished,          // no `KeySystem` row of that number and name any more; nothing changed
    NoSystemNumber,    // the row has system number 0; nothing changed
    Failed,            // the key-system database could not be read (error says why); nothing changed
};

// Puts the system of that number, still bearing that name, into the program state: currentSystemID, currentMapFileID
// (its MapFileID, or its own number when that is 0), mapDbPath and mapDb. The map database is the one the map folder
// names; when that cannot be opened, the program folder's; when neither opens, mapDb is left absent, never the map
// database of a system opened before.
OpenSystemResult openKeySystem(const KeySystemEntry& system, QString* mapProblem = nullptr, QString* error = nullptr);
