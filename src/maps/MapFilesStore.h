#pragma once

#include "common/SystemNumber.h"
#include "maps/MapRecords.h"

#include <QString>
#include <QStringList>

#include <optional>

// The map files window's work: which map database and whose map set (the map-file number) the open system
// uses, and moving the map bitmaps' stored paths to another folder.

// A map-file number typed in a box: a whole number from 1 to 32767, or empty for the system's own number
// (ownNumber); nothing with the reason otherwise.
std::optional<SystemNumber> parseMapFileNumber(const QString& text, SystemNumber ownNumber, QString* error = nullptr);

// The map database and the map-file number as the system's `KeySystem` row holds them: MapFile (empty when
// none was chosen) and MapFileID, the system's own number when that is 0. Nothing when they cannot be read.
struct MapFileChoice
{
    QString file;
    SystemNumber mapSet = 0;
};
std::optional<MapFileChoice> storedMapFileChoice(const ActiveSystem& system, QString* error = nullptr);

// The map database file a typed path names as Save stores it: the full path, the program folder's map
// database for an empty one.
QString mapFileAsStored(const QString& typed);

// Opens and checks the map database first (the program folder's when the path is empty), then stores the
// opened file and the number in the open system's `KeySystem` row and puts both in force for the run: mapDb,
// mapDbPath, currentMapFileID, and rsMap on the new map set. On any error nothing has changed.
bool saveMapFileChoice(const ActiveSystem& system, const QString& mapFile, SystemNumber mapSet,
                       QString* error = nullptr);

// The folders that hold the bitmaps of the maps, each once, in the order the maps first name them.
QStringList mapFolders(const QList<MapRecord>& maps);

// Rewrites the path of every map of the system's map set that lies in oldFolder (or below it) to lie in
// newFolder instead, all in one transaction through the key-system database, which the write joins the map
// database to; refused before anything is written when a new path would not fit the field.
bool convertMapFolder(const ActiveSystem& system, const QString& oldFolder, const QString& newFolder,
                      int* converted = nullptr, QString* error = nullptr);
