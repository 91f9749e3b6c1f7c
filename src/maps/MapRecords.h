#pragma once

#include "common/ActiveSystem.h"
#include "common/SystemNumber.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The `Map` rows of the map database: one floor-plan map each, joined to a parent map (on whose view
// it has a launch cell) and to the floors above and below by MapID; 0 in a link means none.

inline constexpr int kMapNameWidth = 45;

struct MapRecord
{
    qint32 mapId = 0;
    QString mapName; // as stored: the name part, then the writing system's number
    QString mapPath;
    qint32 parentId = 0;
    float parentX = 0;
    float parentY = 0;
    qint32 above = 0;
    qint32 below = 0;
    qint32 systemNumber = 0; // the map set the map belongs to
    // Reserved fields: kept and copied, never read.
    qint32 int1 = 0;
    qint32 int2 = 0;
    float sng1 = 0;
    float sng2 = 0;
    qint32 lng1 = 0;
    qint32 lng2 = 0;
    QString text1;
    QString text2;

    friend bool operator==(const MapRecord&, const MapRecord&) = default;

    // The name part every reader shows: the first 45 characters.
    QString name() const { return mapName.left(kMapNameWidth); }
    // The launch cell on the parent's 500 x 400 view: 5 columns of 100 pixels, 5 rows of 80.
    int cellColumn() const;
    int cellRow() const;
};

// Every reader and writer of `Map` (the map window, the map files window, the import) goes through
// MapRecord and this one column list, so a field added to the table is added here once and no copy drops it.
// The fields in the order mapOf reads them, MapID first.
const QString& mapColumns();
MapRecord mapOf(const QVariantList& values);
// The maps of the table (Map, or schema.Map of an attached map database) that the tail ("WHERE ... ORDER
// BY ...") picks, one by one until take says to stop.
bool readMapRows(const db::Database& database, const QString& table, const QString& tail, const QVariantList& params,
                 const std::function<bool(const MapRecord&)>& take, QString* error = nullptr);
// The fields of `Map` in the order of its column list, for a write that gives a few of them.
enum class MapField
{
    MapId,
    MapName,
    MapPath,
    ParentId,
    ParentX,
    ParentY,
    Above,
    Below,
    SystemNumber,
    Int1,
    Int2,
    Sng1,
    Sng2,
    Lng1,
    Lng2,
    Text1,
    Text2,
};
using MapFields = std::vector<MapField>;

// Adds the map as a new row of the table with every field but its MapID, which the database gives: the
// new MapID, or nothing with the reason.
std::optional<qint32> insertMapRow(const db::Database& database, const QString& table, const MapRecord& map,
                                   QString* error = nullptr);

// Gives the fields named the map's values in every row of the table the tail picks ("WHERE ..." with its bound
// values); the other fields stay as stored.
bool updateMapFields(const db::Database& database, const QString& table, const MapFields& fields, const MapRecord& map,
                     const QString& tail, const QVariantList& params, QString* error = nullptr);

// A name as stored: padded with blanks, or cut, to 45 characters, then the writing system's number
// with its leading blank ("Lobby" by system 3: "Lobby", 40 blanks, " 3").
QString storedMapName(const QString& name, SystemNumber writer);

// The system's map-file number as a number: the map set it shows.
qint32 mapFileNumber(const ActiveSystem& system);

// Every map of a map set, in stored order; nothing with the reason when the database cannot be read.
std::optional<QList<MapRecord>> readMapSet(const db::Database& mapDb, qint32 mapSet, QString* error = nullptr);
// The maps of the system's map set on its map database; nothing with the reason when that is not open.
std::optional<QList<MapRecord>> readMapSet(const ActiveSystem& system, QString* error = nullptr);
const MapRecord* findMap(const QList<MapRecord>& maps, qint32 mapId);

// A map row to add: its bitmap, name, and the links it starts with.
struct NewMap
{
    QString name; // as typed
    QString path;
    qint32 parentId = 0;
    float parentX = 0;
    float parentY = 0;
    qint32 above = 0;
    qint32 below = 0;
};

// The writes below go through the system's key-system database, to which each write joins its map database
// (GuardedWrite::withMaps), so that map rows and the doors naming them commit together. They write the
// system's map set, and name a map they add after the system.

// Adds the row to the system's map set; the new MapID, or nothing with the reason.
std::optional<qint32> addMapRow(const ActiveSystem& system, const NewMap& map, QString* error = nullptr);

// How a map chosen in the map window joins the map shown.
enum class MapLink
{
    None,
    AsChild, // a child of the shown map, launched from (childX, childY) of its view
    Above,   // the floor above the shown map
    Below,   // the floor below it
};

struct MapPlacement
{
    qint32 existingId = 0; // a map of the set; 0: map is added
    NewMap map;
    qint32 shownId = 0;
    MapLink link = MapLink::None;
    float childX = 0;
    float childY = 0;
};

// Adds the map (unless it exists) and writes its link, together or not at all; the MapID placed, or
// nothing with the reason (a map either side deleted elsewhere among them).
std::optional<qint32> placeMap(const ActiveSystem& system, const MapPlacement& placement, QString* error = nullptr);

// Makes child a child of parent, launched from (x, y) of the parent's view. A map is never its own parent.
bool linkChildMap(const ActiveSystem& system, qint32 child, qint32 parent, float x, float y, QString* error = nullptr);

// The child's link to its parent is removed; its launch point stays.
bool unlinkFromParent(const ActiveSystem& system, qint32 child, QString* error = nullptr);

// Writes the floor link on both maps in one transaction: upper's MapBelow names lower and lower's MapAbove
// names upper. A partner either map had on that side before loses its link back to it first.
bool linkFloors(const ActiveSystem& system, qint32 upper, qint32 lower, QString* error = nullptr);

// Deletes the map of the system's map set and every reference to it: the parent and floor links of the set's
// maps, and LinkMapID of the doors of every system that shows the set, in one write committed once: when the
// map database cannot be taken, nothing is deleted. The bitmap file stays.
bool deleteMapEverywhere(const ActiveSystem& system, qint32 mapId, QString* error = nullptr);
