#include "doors/DoorRow.h"

#include "common/RowWrites.h"
#include "platform/db/Database.h"

const QString& doorColumns()
{
    static const QString columns =
        QStringLiteral("DoorID, DoorLabel, DoorDescription, DoorLocation, SystemNumber, CutsLabel, Text1, Text2, "
                       "Sing1, Sing2, Long1, Long2, Crosskeyed, Coordx, CoordY, LinkMapID");
    return columns;
}

Door doorOf(const QVariantList& v)
{
    Door door;
    door.doorId = qint32(v.at(0).toDouble());
    door.label = v.at(1).toString();
    door.description = v.at(2).toString();
    door.location = v.at(3).toString();
    door.systemNumber = SystemNumber(v.at(4).toInt());
    door.cutsLabel = v.at(5).toString();
    door.hardware = v.at(6).toString();
    door.hardwareDetails = v.at(7).toString();
    door.markerColor = v.at(8).toInt();
    door.keyedFlag = v.at(9).toInt();
    door.keyedDate = v.at(10).toInt();
    door.reserved = v.at(11).toInt();
    door.isCrossKeyed = v.at(12).toBool();
    door.x = v.at(13).toFloat();
    door.y = v.at(14).toFloat();
    door.linkMapId = v.at(15).toInt();
    return door;
}

QVariantList doorValues(const Door& door)
{
    return {door.doorId,       door.label,     door.description, door.location,
            door.systemNumber, door.cutsLabel, door.hardware,    door.hardwareDetails,
            door.markerColor,  door.keyedFlag, door.keyedDate,   door.reserved,
            door.isCrossKeyed, door.x,         door.y,           door.linkMapId};
}

bool readDoorRows(const db::Database& keyDb, const QString& tail, const QVariantList& params,
                  const std::function<bool(const Door&)>& take, QString* error)
{
    return keyDb.forEachRow(
        QStringLiteral("SELECT %1 FROM Doors %2").arg(doorColumns(), tail), params,
        [&take](const QVariantList& values) { return take(doorOf(values)); }, error);
}

bool insertDoorRow(const db::Database& keyDb, const Door& door, QString* error)
{
    return insertRow(keyDb, QStringLiteral("Doors"), doorColumns(), doorValues(door), error);
}

bool updateDoorFields(const db::Database& keyDb, const DoorFields& fields, const Door& door, const QString& tail,
                      const QVariantList& params, QString* error)
{
    return updateFields(keyDb, QStringLiteral("Doors"), doorColumns(), doorValues(door), fields, tail, params, error);
}
