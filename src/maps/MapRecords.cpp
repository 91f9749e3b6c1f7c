#include "maps/MapRecords.h"

#include "common/GuardedWrite.h"
#include "common/ProgramState.h"

#include <QtMath>

int MapRecord::cellColumn() const
{
    return qMax(0, int(qFloor(parentX / 100)));
}

int MapRecord::cellRow() const
{
    return qMax(0, int(qFloor(parentY / 80)));
}

QString storedMapName(const QString& name, SystemNumber writer)
{
    return name.left(kMapNameWidth).leftJustified(kMapNameWidth, QLatin1Char(' ')) + QLatin1Char(' ') +
           QString::number(writer);
}

qint32 mapFileNumber()
{
    return qint32(ps().currentMapFileID.trimmed().toLongLong());
}

std::optional<QList<MapRecord>> readMapSet(const db::Database& mapDb, qint32 mapSet, QString* error)
{
    QList<MapRecord> maps;
    const bool read = mapDb.forEachRow(
        QStringLiteral("SELECT MapID, MapName, MapPath, MapParentID, ParentX, ParentY, MapAbove, MapBelow FROM Map "
                       "WHERE SystemNumber = ? ORDER BY rowid"),
        {mapSet},
        [&maps](const QVariantList& v) {
            MapRecord map;
            map.mapId = v[0].toInt();
            map.mapName = v[1].toString();
            map.mapPath = v[2].toString();
            map.parentId = v[3].toInt();
            map.parentX = v[4].toFloat();
            map.parentY = v[5].toFloat();
            map.above = v[6].toInt();
            map.below = v[7].toInt();
            maps.append(map);
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return maps;
}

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

std::optional<qint32> addMapRow(const db::Database& keyDb, const NewMap& map, qint32 mapSet, SystemNumber writer,
                                QString* error)
{
    std::optional<QVariant> id;
    const bool written = GuardedWrite::intoSystem(writer).withMaps().run(
        [&](QString* reason) {
            const bool added =
                keyDb.exec(QStringLiteral("INSERT INTO Map (MapName, MapPath, MapParentID, ParentX, ParentY, MapAbove, "
                                          "MapBelow, SystemNumber, Int1, Int2, Sng1, Sng2, Lng1, Lng2, Text1, Text2) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, ' ', ' ')"),
                           {storedMapName(map.name, writer), map.path, map.parentId, map.parentX, map.parentY,
                            map.above, map.below, mapSet},
                           reason);
            if (added)
                id =
                    keyDb.scalar(QStringLiteral("SELECT MapID FROM Map WHERE rowid = last_insert_rowid()"), {}, reason);
            return id && id->isValid();
        },
        error);
    if (!written)
        return std::nullopt;
    return id->toInt();
}

bool linkChildMap(const db::Database& keyDb, qint32 child, qint32 parent, float x, float y, QString* error)
{
    if (child == parent)
        return db::refuse(error, QStringLiteral("A map cannot be linked to itself."));
    return GuardedWrite::intoOpenSystem()
        .acting(RowKind::Map, child)
        .acting(RowKind::Map, parent)
        .run(
            [&](QString* reason) {
                return keyDb.exec(
                    QStringLiteral("UPDATE Map SET MapParentID = ?, ParentX = ?, ParentY = ? WHERE MapID = ?"),
                    {parent, x, y, child}, reason);
            },
            error);
}

bool unlinkFromParent(const db::Database& keyDb, qint32 child, QString* error)
{
    return GuardedWrite::intoOpenSystem()
        .acting(RowKind::Map, child)
        .run(
            [&](QString* reason) {
                return keyDb.exec(QStringLiteral("UPDATE Map SET MapParentID = 0 WHERE MapID = ?"), {child}, reason);
            },
            error);
}

bool linkFloors(const db::Database& keyDb, qint32 upper, qint32 lower, QString* error)
{
    if (upper == lower)
        return db::refuse(error, QStringLiteral("A map cannot be linked to itself."));
    return GuardedWrite::intoOpenSystem()
        .acting(RowKind::Map, upper)
        .acting(RowKind::Map, lower)
        .run(
            [&](QString* reason) {
                // The floor that was below upper, and the one that was above lower, no longer point back.
                return keyDb.exec(QStringLiteral("UPDATE Map SET MapAbove = 0 WHERE MapAbove = ? AND MapID <> ?"),
                                  {upper, lower}, reason) &&
                       keyDb.exec(QStringLiteral("UPDATE Map SET MapBelow = 0 WHERE MapBelow = ? AND MapID <> ?"),
                                  {lower, upper}, reason) &&
                       keyDb.exec(QStringLiteral("UPDATE Map SET MapBelow = ? WHERE MapID = ?"), {lower, upper},
                                  reason) &&
                       keyDb.exec(QStringLiteral("UPDATE Map SET MapAbove = ? WHERE MapID = ?"), {upper, lower},
                                  reason);
            },
            error);
}

std::optional<qint32> placeMap(const db::Database& keyDb, const MapPlacement& placement, QString* error)
{
    GuardedWrite write = GuardedWrite::intoSystem(placement.writer).withMaps();
    if (placement.existingId != 0)
        write.acting(RowKind::Map, placement.existingId);
    if (placement.link != MapLink::None)
        write.acting(RowKind::Map, placement.shownId);
    qint32 mapId = placement.existingId;
    const bool written = write.run(
        [&](QString* reason) {
            if (mapId == 0) {
                const std::optional<qint32> added =
                    addMapRow(keyDb, placement.map, placement.mapSet, placement.writer, reason);
                if (!added)
                    return false;
                mapId = *added;
            }
            switch (placement.link) {
            case MapLink::None:
                return true;
            case MapLink::AsChild:
                return linkChildMap(keyDb, mapId, placement.shownId, placement.childX, placement.childY, reason);
            case MapLink::Above:
                return linkFloors(keyDb, mapId, placement.shownId, reason);
            case MapLink::Below:
                return linkFloors(keyDb, placement.shownId, mapId, reason);
            }
            return true;
        },
        error);
    return written ? std::optional(mapId) : std::nullopt;
}

bool deleteMapEverywhere(const db::Database& keyDb, qint32 mapId, qint32 mapSet, QString* error)
{
    const QVariantList ids{mapId, mapSet};
    return GuardedWrite::intoOpenSystem()
        .acting(RowKind::Map, mapId)
        .run(
            [&](QString* reason) {
                return keyDb.exec(
                           QStringLiteral("UPDATE Map SET MapParentID = 0 WHERE MapParentID = ? AND SystemNumber = ?"),
                           ids, reason) &&
                       keyDb.exec(QStringLiteral("UPDATE Map SET MapAbove = 0 WHERE MapAbove = ? AND SystemNumber = ?"),
                                  ids, reason) &&
                       keyDb.exec(QStringLiteral("UPDATE Map SET MapBelow = 0 WHERE MapBelow = ? AND SystemNumber = ?"),
                                  ids, reason) &&
                       keyDb.exec(QStringLiteral("DELETE FROM Map WHERE MapID = ? AND SystemNumber = ?"), ids,
                                  reason) &&
                       // The systems that show this map set: those whose map-file number names it (0 meaning their
                       // own number), and the open system, whose number in force may not be stored yet.
                       keyDb.exec(QStringLiteral("UPDATE Doors SET LinkMapID = 0 WHERE LinkMapID = ? AND "
                                                 "(SystemNumber = ? OR SystemNumber IN (SELECT SystemID FROM KeySystem "
                                                 "WHERE MapFileID = ? OR ((MapFileID IS NULL OR MapFileID = 0) AND "
                                                 "SystemID = ?)))"),
                                  {mapId, ps().currentSystemID, mapSet, mapSet}, reason);
            },
            error);
}
