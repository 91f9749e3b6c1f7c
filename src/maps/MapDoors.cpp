#include "maps/MapDoors.h"

#include "common/GuardedWrite.h"
#include "common/KeyId.h"
#include "common/SearchPrefix.h"

namespace {

const QString kDoorFields = QStringLiteral("DoorID, DoorLabel, DoorDescription, DoorLocation, CutsLabel, Text1, Text2, "
                                           "Sing1, Sing2, Crosskeyed, Coordx, CoordY, LinkMapID");

MapDoor doorOf(const QVariantList& v)
{
    MapDoor door;
    door.doorId = v[0].toDouble();
    door.label = v[1].toString();
    door.description = v[2].toString();
    door.location = v[3].toString();
    door.keyId = v[4].toString();
    door.hardware = v[5].toString();
    door.hardwareDetails = v[6].toString();
    door.markerPen = v[7].toInt();
    door.isKeyed = v[8].toInt() == 1;
    door.isCrossKeyed = v[9].toBool();
    door.x = v[10].toFloat();
    door.y = v[11].toFloat();
    door.mapId = v[12].toInt();
    return door;
}

std::optional<MapDoor> firstDoor(const db::Database& keyDb, const QString& condition, const QVariantList& params,
                                 QString* error)
{
    std::optional<MapDoor> found;
    keyDb.forEachRow(
        QStringLiteral("SELECT %1 FROM Doors WHERE %2 ORDER BY rowid LIMIT 1").arg(kDoorFields, condition), params,
        [&found](const QVariantList& v) {
            found = doorOf(v);
            return false;
        },
        error);
    return found;
}

} // namespace

std::optional<MapDoor> findDoorById(const db::Database& keyDb, SystemNumber system, double doorId, QString* error)
{
    return firstDoor(keyDb, QStringLiteral("SystemNumber = ? AND DoorID = ?"), {system, doorId}, error);
}

std::optional<MapDoor> findDoorByLabel(const db::Database& keyDb, SystemNumber system, const QString& label,
                                       QString* error)
{
    return firstDoor(keyDb, QStringLiteral("SystemNumber = ? AND DoorLabel = ?"), {system, label}, error);
}

qint32 ensureMarkerPen(const db::Database& keyDb, MapDoor& door, QString* error)
{
    if (door.markerPen == 0) {
        door.markerPen = kDefaultMarkerPen;
        GuardedWrite::intoOpenSystem()
            .acting(RowKind::Door, door.doorId)
            .run(
                [&](QString* reason) {
                    return keyDb.exec(QStringLiteral("UPDATE Doors SET Sing1 = ? WHERE DoorID = ? AND (Sing1 IS NULL "
                                                     "OR Sing1 = 0)"),
                                      {kDefaultMarkerPen, door.doorId}, reason);
                },
                error);
    }
    return door.markerPen;
}

QString doorDotTip(const MapDoor& door)
{
    QString tip = door.label.trimmed() + QStringLiteral(" - ") + door.description.trimmed() + QStringLiteral(" - ") +
                  door.keyId.trimmed() + QStringLiteral(" - ") + door.hardware.trimmed();
    if (door.isCrossKeyed)
        tip += QStringLiteral(" * CROSSKEYED");
    if (!door.isKeyed)
        tip += QStringLiteral(" Not Keyed");
    return tip;
}

bool readDoorsOnMap(const db::Database& keyDb, SystemNumber system, qint32 mapId, const QString& search,
                    DoorsOnMap* doors, QString* error)
{
    doors->labels.clear();
    doors->dots.clear();
    if (mapId <= 0)
        return true;
    return keyDb.forEachRow(
        QStringLiteral("SELECT %1 FROM Doors WHERE SystemNumber = ? AND LinkMapID = ? ORDER BY rowid").arg(kDoorFields),
        {system, mapId},
        [doors, &search](const QVariantList& v) {
            const QString label = v[1].toString();
            if (!passesSearch(label, search))
                return true;
            const MapDoor door = doorOf(v);
            doors->labels.append(label);
            doors->dots.append({door.x, door.y, doorDotTip(door)});
            return true;
        },
        error);
}

bool readKeyedAlike(const db::Database& keyDb, SystemNumber system, const QString& keyId, const QString& ownLabel,
                    const QString& search, QStringList* labels, QString* error)
{
    labels->clear();
    if (isNoKeyId(keyId)) {
        if (!ownLabel.isEmpty() && passesSearch(ownLabel, search))
            labels->append(ownLabel);
        return true;
    }
    return keyDb.forEachRow(
        QStringLiteral("SELECT DoorLabel FROM Doors WHERE SystemNumber = ? AND CutsLabel = ? ORDER BY rowid"),
        {system, keyId},
        [labels, &search](const QVariantList& v) {
            const QString label = v[0].toString();
            if (passesSearch(label, search))
                labels->append(label);
            return true;
        },
        error);
}

bool saveDoorPlace(const db::Database& keyDb, SystemNumber system, double doorId, qint32 mapId, float x, float y,
                   qint32 markerPen, QString* error)
{
    return GuardedWrite::intoSystem(system)
        .acting(RowKind::Door, doorId)
        .acting(RowKind::Map, mapId)
        .run(
            [&](QString* reason) {
                return keyDb.exec(QStringLiteral("UPDATE Doors SET LinkMapID = ?, Coordx = ?, CoordY = ?, Sing1 = ? "
                                                 "WHERE SystemNumber = ? AND DoorID = ?"),
                                  {mapId, x, y, markerPen, system, doorId}, reason);
            },
            error);
}
