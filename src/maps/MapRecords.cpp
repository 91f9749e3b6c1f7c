/*
 * Reads and writes the rows of the Map table for a system's map set. mapFields and mapValues list
 * the 17 columns and a record's values in one order, so mapOf, insertMapRow and updateMapFields
 * can pair a column with its value by position; a MapField value is an index into both lists.
 * Reads of a set go through the system's map database, while every writer runs its statements on
 * the key database inside a GuardedWrite that names the maps it acts on. placeMap runs addMapRow
 * and the link writers inside its own write.
 */
#include "maps/MapRecords.h"

#include "common/GuardedWrite.h"
#include "doors/DoorRow.h"

#include <QtMath>

// Parent cells are 100 wide: parentX 250 gives column 2, and a negative x gives 0. No upper limit
// is applied here.
int MapRecord::cellColumn() const
{
    return qMax(0, int(qFloor(parentX / 100)));
}

// Parent cells are 80 high: parentY 130 gives row 1.
int MapRecord::cellRow() const
{
    return qMax(0, int(qFloor(parentY / 80)));
}

// The name is cut or padded with spaces to kMapNameWidth, then followed by a space and the
// writer's number. For system 3, this gives the padded name followed by " 3".
QString storedMapName(const QString& name, SystemNumber writer)
{
    return name.left(kMapNameWidth).leftJustified(kMapNameWidth, QLatin1Char(' ')) + QLatin1Char(' ') +
           QString::number(writer);
}

// The stored text is trimmed and read as a number. Text that is not a number gives 0.
qint32 mapFileNumber(const ActiveSystem& system)
{
    return qint32(system.mapFileId.trimmed().toLongLong());
}

namespace {

// The order here is the contract: index 0 is MapID, which insertMapRow leaves out, and
// updateMapFields indexes the list by int(field).
const QStringList& mapFields()
{
    static const QStringList fields{
        QStringLiteral("MapID"),       QStringLiteral("MapName"),  QStringLiteral("MapPath"),
        QStringLiteral("MapParentID"), QStringLiteral("ParentX"),  QStringLiteral("ParentY"),
        QStringLiteral("MapAbove"),    QStringLiteral("MapBelow"), QStringLiteral("SystemNumber"),
        QStringLiteral("Int1"),        QStringLiteral("Int2"),     QStringLiteral("Sng1"),
        QStringLiteral("Sng2"),        QStringLiteral("Lng1"),     QStringLiteral("Lng2"),
        QStringLiteral("Text1"),       QStringLiteral("Text2")};
    return fields;
}

// The map's values in the order of mapFields.
QVariantList mapValues(const MapRecord& map)
{
    // These values must stay in mapFields' order, since callers pair the two lists by index.
    return {map.mapId, map.mapName, map.mapPath,      map.parentId, map.parentX, map.parentY,
            map.above, map.below,   map.systemNumber, map.int1,     map.int2,    map.sng1,
            map.sng2,  map.lng1,    map.lng2,         map.text1,    map.text2};
}

} // namespace

// The column string is built once and shared by every readMapRows query.
const QString& mapColumns()
{
    static const QString columns = mapFields().join(QStringLiteral(", "));
    return columns;
}

// Expects the 17 values in the order of mapColumns, as readMapRows selects them.
MapRecord mapOf(const QVariantList& v)
{
    MapRecord map;
    map.mapId = v.at(0).toInt();
    map.mapName = v.at(1).toString();
    map.mapPath = v.at(2).toString();
    map.parentId = v.at(3).toInt();
    map.parentX = v.at(4).toFloat();
    map.parentY = v.at(5).toFloat();
    map.above = v.at(6).toInt();
    map.below = v.at(7).toInt();
    map.systemNumber = v.at(8).toInt();
    map.int1 = v.at(9).toInt();
    map.int2 = v.at(10).toInt();
    map.sng1 = v.at(11).toFloat();
    map.sng2 = v.at(12).toFloat();
    map.lng1 = v.at(13).toInt();
    map.lng2 = v.at(14).toInt();
    map.text1 = v.at(15).toString();
    map.text2 = v.at(16).toString();
    return map;
}

// The table and the tail are put into the SQL text, while the tail's values go as params. Each row
// becomes a MapRecord before take sees it.
bool readMapRows(const db::Database& database, const QString& table, const QString& tail, const QVariantList& params,
                 const std::function<bool(const MapRecord&)>& take, QString* error)
{
    return database.forEachRow(
        QStringLiteral("SELECT %1 FROM %2 %3").arg(mapColumns(), table, tail), params,
        [&take](const QVariantList& values) { return take(mapOf(values)); }, error);
}

std::optional<qint32> insertMapRow(const db::Database& database, const QString& table, const MapRecord& map,
                                   QString* error)
{
    // MapID is dropped from both lists so the database assigns it; the assert checks that the
    // columns and values still line up.
    const QVariantList values = mapValues(map).mid(1);
    const QStringList fields = mapFields().mid(1);
    Q_ASSERT(fields.size() == values.size());
    if (!database.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(table, fields.join(QStringLiteral(", ")),
                                QStringList(values.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                       values, error))
        return std::nullopt;
    // The new row's MapID is read back through SQLite's last_insert_rowid on the same database,
    // right after the insert.
    const std::optional<QVariant> id =
        database.scalar(QStringLiteral("SELECT MapID FROM %1 WHERE rowid = last_insert_rowid()").arg(table), {}, error);
    if (!id)
        return std::nullopt;
    // A valid result that holds no value means the select found no row, which is refused rather
    // than read as ID 0.
    if (!id->isValid()) {
        db::refuse(error, QStringLiteral("The new map was given no MapID."));
        return std::nullopt;
    }
    return id->toInt();
}

// Only the listed fields are written, each taking its value from map at the same index. The tail's
// params come after the SET values, matching the placeholders. For example, {ParentId} with "WHERE
// MapID = ?" and {7} gives "UPDATE Map SET MapParentID = ? WHERE MapID = ?" bound to parentId and
// 7.
bool updateMapFields(const db::Database& database, const QString& table, const MapFields& fields, const MapRecord& map,
                     const QString& tail, const QVariantList& params, QString* error)
{
    const QVariantList all = mapValues(map);
    QStringList assignments;
    QVariantList values;
    for (const MapField field : fields) {
        assignments << mapFields().at(int(field)) + QStringLiteral(" = ?");
        values << all.at(int(field));
    }
    return database.exec(QStringLiteral("UPDATE %1 SET %2 %3").arg(table, assignments.join(QStringLiteral(", ")), tail),
                         values + params, error);
}

// The set's rows are read in rowid order, which is the order they were inserted.
std::optional<QList<MapRecord>> readMapSet(const db::Database& mapDb, qint32 mapSet, QString* error)
{
    QList<MapRecord> maps;
    const bool read = readMapRows(
        mapDb, QStringLiteral("Map"), QStringLiteral("WHERE SystemNumber = ? ORDER BY rowid"), {mapSet},
        [&maps](const MapRecord& map) {
            maps.append(map);
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return maps;
}

std::optional<QList<MapRecord>> readMapSet(const ActiveSystem& system, QString* error)
{
    // Without a map database, this refuses instead of reading.
    if (!system.mapDb) {
        db::refuse(error, QStringLiteral("The map database is not open."));
        return std::nullopt;
    }
    return readMapSet(*system.mapDb, mapFileNumber(system), error);
}

// ID 0 names no map, so it returns null without searching. On duplicate IDs the first match wins,
// and the pointer stays valid only while the list is unchanged.
const MapRecord* findMap(const QList<MapRecord>& maps, qint32 mapId)
{
    if (mapId == 0)
        return nullptr;
    for (const MapRecord& map : maps) {
        if (map.mapId == mapId)
            return &map;
    }
    return nullptr;
}

// The name is stored with the system's number, and the row joins the set given by mapFileNumber.
// The ID is returned only when the guarded write succeeds.
std::optional<qint32> addMapRow(const ActiveSystem& system, const NewMap& map, QString* error)
{
    MapRecord row;
    row.mapName = storedMapName(map.name, system.number);
    row.mapPath = map.path;
    row.parentId = map.parentId;
    row.parentX = map.parentX;
    row.parentY = map.parentY;
    row.above = map.above;
    row.below = map.below;
    row.systemNumber = mapFileNumber(system);
    row.text1 = QStringLiteral(" ");
    row.text2 = QStringLiteral(" ");
    std::optional<qint32> id;
    const bool written = GuardedWrite::into(system).withMaps().run(
        [&](QString* reason) {
            id = insertMapRow(system.keyDb, QStringLiteral("Map"), row, reason);
            return id.has_value();
        },
        error);
    return written ? id : std::nullopt;
}

// A self-link is refused before any write. Only the child's row changes; the parent's row keeps
// its fields.
bool linkChildMap(const ActiveSystem& system, qint32 child, qint32 parent, float x, float y, QString* error)
{
    if (child == parent)
        return db::refuse(error, QStringLiteral("A map cannot be linked to itself."));
    return GuardedWrite::into(system)
        .acting(RowKind::Map, child)
        .acting(RowKind::Map, parent)
        .run(
            [&](QString* reason) {
                MapRecord linked;
                linked.parentId = parent;
                linked.parentX = x;
                linked.parentY = y;
                return updateMapFields(system.keyDb, QStringLiteral("Map"),
                                       {MapField::ParentId, MapField::ParentX, MapField::ParentY}, linked,
                                       QStringLiteral("WHERE MapID = ?"), {child}, reason);
            },
            error);
}

bool unlinkFromParent(const ActiveSystem& system, qint32 child, QString* error)
{
    return GuardedWrite::into(system)
        .acting(RowKind::Map, child)
        .run(
            [&](QString* reason) {
                // Only MapParentID is written, from a default record. ParentX and ParentY keep
                // their old values.
                return updateMapFields(system.keyDb, QStringLiteral("Map"), {MapField::ParentId}, MapRecord(),
                                       QStringLiteral("WHERE MapID = ?"), {child}, reason);
            },
            error);
}

bool linkFloors(const ActiveSystem& system, qint32 upper, qint32 lower, QString* error)
{
    if (upper == lower)
        return db::refuse(error, QStringLiteral("A map cannot be linked to itself."));
    // For upper 5 and lower 9: maps other than 9 with MapAbove 5 get 0, and maps other than 5 with
    // MapBelow 9 get 0. Then map 5's MapBelow becomes 9 and map 9's MapAbove becomes 5. The &&
    // stops at the first failed update.
    return GuardedWrite::into(system)
        .acting(RowKind::Map, upper)
        .acting(RowKind::Map, lower)
        .run(
            [&](QString* reason) {
                // Each call writes one link column from a record in which only that link is set.
                const auto setLink = [&](MapField field, qint32 to, const QString& tail, const QVariantList& params) {
                    MapRecord linked;
                    (field == MapField::Above ? linked.above : linked.below) = to;
                    return updateMapFields(system.keyDb, QStringLiteral("Map"), {field}, linked, tail, params, reason);
                };
                // The floor that was below upper, and the one that was above lower, no longer point back.
                return setLink(MapField::Above, 0, QStringLiteral("WHERE MapAbove = ? AND MapID <> ?"),
                               {upper, lower}) &&
                       setLink(MapField::Below, 0, QStringLiteral("WHERE MapBelow = ? AND MapID <> ?"),
                               {lower, upper}) &&
                       setLink(MapField::Below, lower, QStringLiteral("WHERE MapID = ?"), {upper}) &&
                       setLink(MapField::Above, upper, QStringLiteral("WHERE MapID = ?"), {lower});
            },
            error);
}

// An existingId of 0 means the map is first added, inside the same write as its link. The shown
// map is only named when a link is made to it.
std::optional<qint32> placeMap(const ActiveSystem& system, const MapPlacement& placement, QString* error)
{
    GuardedWrite write = GuardedWrite::into(system).withMaps();
    if (placement.existingId != 0)
        write.acting(RowKind::Map, placement.existingId);
    if (placement.link != MapLink::None)
        write.acting(RowKind::Map, placement.shownId);
    qint32 mapId = placement.existingId;
    const bool written = write.run(
        [&](QString* reason) {
            if (mapId == 0) {
                const std::optional<qint32> added = addMapRow(system, placement.map, reason);
                if (!added)
                    return false;
                mapId = *added;
            }
            // Above makes the placed map the upper floor over the shown one, and Below makes it
            // the lower floor.
            switch (placement.link) {
            case MapLink::None:
                return true;
            case MapLink::AsChild:
                return linkChildMap(system, mapId, placement.shownId, placement.childX, placement.childY, reason);
            case MapLink::Above:
                return linkFloors(system, mapId, placement.shownId, reason);
            case MapLink::Below:
                return linkFloors(system, placement.shownId, mapId, reason);
            }
            return true;
        },
        error);
    // The placed map's ID is returned only when the whole write, link included, succeeded.
    return written ? std::optional(mapId) : std::nullopt;
}

bool deleteMapEverywhere(const ActiveSystem& system, qint32 mapId, QString* error)
{
    const qint32 mapSet = mapFileNumber(system);
    // Each statement below binds these two values to its two placeholders: the map and its set.
    const QVariantList ids{mapId, mapSet};
    return GuardedWrite::into(system)
        .acting(RowKind::Map, mapId)
        .run(
            [&](QString* reason) {
                // A map with every link at 0: what the set's maps that named the map are given.
                const auto unlink = [&](MapField link, const QString& tail) {
                    return updateMapFields(system.keyDb, QStringLiteral("Map"), {link}, MapRecord(), tail, ids, reason);
                };
                // References are cleared before the row goes. Then doors linked to the map lose
                // their LinkMapID, across every system that shows this set.
                return unlink(MapField::ParentId, QStringLiteral("WHERE MapParentID = ? AND SystemNumber = ?")) &&
                       unlink(MapField::Above, QStringLiteral("WHERE MapAbove = ? AND SystemNumber = ?")) &&
                       unlink(MapField::Below, QStringLiteral("WHERE MapBelow = ? AND SystemNumber = ?")) &&
                       system.keyDb.exec(QStringLiteral("DELETE FROM Map WHERE MapID = ? AND SystemNumber = ?"), ids,
                                         reason) &&
                       // The systems that show this map set: those whose map-file number names it (0 meaning their
                       // own number), and the open system, whose number in force may not be stored yet.
                       updateDoorFields(system.keyDb, {DoorField::LinkMapId}, Door(),
                                        QStringLiteral("WHERE LinkMapID = ? AND (SystemNumber = ? OR SystemNumber IN "
                                                       "(SELECT SystemID FROM KeySystem WHERE MapFileID = ? OR "
                                                       "((MapFileID IS NULL OR MapFileID = 0) AND SystemID = ?)))"),
                                        {mapId, system.number, mapSet, mapSet}, reason);
            },
            error);
}
