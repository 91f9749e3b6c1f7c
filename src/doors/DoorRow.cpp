/*
 * Maps `Doors` rows to Door values and back through one column list. doorColumns fixes the order
 * of the sixteen columns; doorFrom reads fields by that position, and doorValues gives them in the
 * same order, so reads, inserts and partial updates all line up with it. readDoorRows builds the
 * SELECT from that list and the caller's tail and hands each door over as it is read, while
 * insertDoorRow and updateDoorFields pass the list and values to the shared row writers.
 */
#include "doors/DoorRow.h"

#include "common/RowWrites.h"
#include "platform/db/Database.h"

const QString& doorColumns()
{
    // Built once, on the first call; every caller shares this one string.
    static const QString columns =
        QStringLiteral("DoorID, DoorLabel, DoorDescription, DoorLocation, SystemNumber, CutsLabel, Text1, Text2, "
                       "Sing1, Sing2, Long1, Long2, Crosskeyed, Coordx, CoordY, LinkMapID");
    return columns;
}

namespace {

// A door from its fields in the order of doorColumns, from a row as it is read or from a list of the values.
template <class Values> Door doorFrom(const Values& v)
{
    Door door;
    // Read through a double and cut to its whole part, so a DoorID stored as a floating value,
    // such as 10005.0, still gives 10005.
    door.doorId = qint32(v.value(0).toDouble());
    door.label = v.value(1).toString();
    door.description = v.value(2).toString();
    door.location = v.value(3).toString();
    door.systemNumber = SystemNumber(v.value(4).toInt());
    door.cutsLabel = v.value(5).toString();
    door.hardware = v.value(6).toString();
    door.hardwareDetails = v.value(7).toString();
    door.markerColor = v.value(8).toInt();
    door.keyedFlag = v.value(9).toInt();
    door.keyedDate = v.value(10).toInt();
    door.reserved = v.value(11).toInt();
    door.isCrossKeyed = v.value(12).toBool();
    door.x = v.value(13).toFloat();
    door.y = v.value(14).toFloat();
    door.linkMapId = v.value(15).toInt();
    return door;
}

} // namespace

Door doorOf(const QVariantList& values)
{
    return doorFrom(values);
}

QVariantList doorValues(const Door& door)
{
    // The order must stay that of doorColumns, doorFrom and DoorField, since writes and reads pick
    // each value by its position.
    return {door.doorId,       door.label,     door.description, door.location,
            door.systemNumber, door.cutsLabel, door.hardware,    door.hardwareDetails,
            door.markerColor,  door.keyedFlag, door.keyedDate,   door.reserved,
            door.isCrossKeyed, door.x,         door.y,           door.linkMapId};
}

bool readDoorRows(const db::Database& keyDb, const QString& tail, const QVariantList& params,
                  const std::function<bool(Door&&)>& take, QString* error)
{
    // Each door is made from the row as it is read: a register of thousands of doors is read at every coming back.
    return keyDb.forEachRecord(
        QStringLiteral("SELECT %1 FROM Doors %2").arg(doorColumns(), tail), params,
        [&take](const db::Record& row) { return take(doorFrom(row)); }, error);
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
