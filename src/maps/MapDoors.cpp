/*
 * Reads and writes the door rows used by the map window. It finds single doors, lists the doors
 * placed on a map with their dot tips, and lists the doors that share a Key ID. Both writes go
 * through GuardedWrite on the active system. ensureMarkerPen stores a default colour only while
 * the row's colour is still unset. saveDoorPlace checks only the fields the user typed against the
 * row as now stored, writes them, and then reads the door back.
 */
#include "maps/MapDoors.h"

#include "common/GuardedWrite.h"
#include "common/KeyId.h"
#include "common/SearchPrefix.h"

#include <algorithm>

namespace {

std::optional<Door> firstDoor(const db::Database& keyDb, const QString& condition, const QVariantList& params,
                              QString* error)
{
    std::optional<Door> found;
    // The callback returns false, which stops the read after the first row. found stays empty when
    // no row matches or the read fails, and only error tells those two cases apart.
    readDoorRows(
        keyDb, QStringLiteral("WHERE %1 ORDER BY rowid LIMIT 1").arg(condition), params,
        [&found](const Door& door) {
            found = door;
            return false;
        },
        error);
    return found;
}

} // namespace

std::optional<Door> findDoorById(const db::Database& keyDb, SystemNumber system, double doorId, QString* error)
{
    return firstDoor(keyDb, QStringLiteral("SystemNumber = ? AND DoorID = ?"), {system, doorId}, error);
}

std::optional<Door> findDoorByLabel(const db::Database& keyDb, SystemNumber system, const QString& label,
                                    QString* error)
{
    return firstDoor(keyDb, QStringLiteral("SystemNumber = ? AND DoorLabel = ?"), {system, label}, error);
}

qint32 ensureMarkerPen(const ActiveSystem& system, Door& door, QString* error)
{
    if (door.markerColor == 0) {
        // The door is changed in memory before the write, so the returned colour is the default
        // whether or not the write succeeds.
        door.markerColor = kDefaultMarkerPen;
        GuardedWrite::into(system)
            .acting(RowKind::Door, door.doorId)
            .run(
                [&](QString* reason) {
                    // The WHERE clause writes only while Sing1 is still null or 0, so a colour
                    // stored meanwhile is not overwritten.
                    return updateDoorFields(system.keyDb, {DoorField::MarkerColor}, door,
                                            QStringLiteral("WHERE DoorID = ? AND (Sing1 IS NULL OR Sing1 = 0)"),
                                            {door.doorId}, reason);
                },
                error);
    }
    return door.markerColor;
}

QString doorDotTip(const Door& door)
{
    // Each part is trimmed: label "D1 ", description "Office", Key ID "AA1" and hardware "Lever"
    // give "D1 - Office - AA1 - Lever".
    QString tip = door.label.trimmed() + QStringLiteral(" - ") + door.description.trimmed() + QStringLiteral(" - ") +
                  door.cutsLabel.trimmed() + QStringLiteral(" - ") + door.hardware.trimmed();
    if (door.isCrossKeyed)
        tip += QStringLiteral(" * CROSSKEYED");
    if (!door.isKeyed())
        tip += QStringLiteral(" Not Keyed");
    return tip;
}

bool readDoorsOnMap(const db::Database& keyDb, SystemNumber system, qint32 mapId, const QString& search,
                    DoorsOnMap* doors, QString* error)
{
    doors->labels.clear();
    doors->dots.clear();
    // A map id of zero or less names no map. The lists stay empty and the call succeeds without a
    // query.
    if (mapId <= 0)
        return true;
    return readDoorRows(
        keyDb, QStringLiteral("WHERE SystemNumber = ? AND LinkMapID = ? ORDER BY rowid"), {system, mapId},
        [doors, &search](const Door& door) {
            // A door filtered out returns true, so the scan goes on to the next row.
            if (!passesSearch(door.label, search))
                return true;
            doors->labels.append(door.label);
            doors->dots.append({door.x, door.y, doorDotTip(door)});
            return true;
        },
        error);
}

bool readKeyedAlike(const db::Database& keyDb, SystemNumber system, const QString& keyId, const QString& ownLabel,
                    const QString& search, QStringList* labels, QString* error)
{
    labels->clear();
    // With no Key ID, only the door's own label can come back, and only when it is non-empty and
    // passes the search.
    if (isNoKeyId(keyId)) {
        if (!ownLabel.isEmpty() && passesSearch(ownLabel, search))
            labels->append(ownLabel);
        return true;
    }
    // Another program may have stored a door's Key ID in another letter case or padding: the door is keyed to the
    // key all the same, so the rows are compared as every window compares them, not by the text stored.
    return keyDb.forEachRow(
        QStringLiteral("SELECT DoorLabel, CutsLabel FROM Doors WHERE SystemNumber = ? ORDER BY rowid"), {system},
        [labels, &search, &keyId](const QVariantList& v) {
            const QString label = v[0].toString();
            if (namesKeyId(v[1].toString(), keyId) && passesSearch(label, search))
                labels->append(label);
            return true;
        },
        error);
}

bool saveDoorPlace(const ActiveSystem& system, double doorId, qint32 mapId, const db::TypedFields& place, Door* stored,
                   QString* error)
{
    const QStringList columns = doorColumns().split(QStringLiteral(", "));
    QVariantList shownValues = doorValues(Door{});
    QVariantList typedValues = shownValues;
    DoorFields fields;
    for (const db::TypedField& field : place) {
        // A DoorField value is the field's position in doorColumns' list, and that same position
        // indexes the value lists. Fields not typed keep the values of an empty Door.
        fields.push_back(DoorField(columns.indexOf(field.field)));
        shownValues[int(fields.back())] = field.shown;
        typedValues[int(fields.back())] = field.typed;
    }
    // Both sides go through the row type, so a value is compared in the type its field holds; an unset colour is
    // shown as the default.
    const QVariantList shown = doorValues(doorOf(shownValues));
    // The row as read now has an unset colour replaced by the default. Only the typed fields are
    // then compared with what was shown.
    const auto isAsShown = [&](const QVariantList& now) {
        Door door = doorOf(now);
        if (door.markerColor == 0)
            door.markerColor = kDefaultMarkerPen;
        const QVariantList asStored = doorValues(door);
        return std::all_of(fields.cbegin(), fields.cend(),
                           [&](DoorField field) { return asStored.value(int(field)) == shown.value(int(field)); });
    };
    // The guard checks the door against what was shown and treats the map as the row acted on.
    return GuardedWrite::into(system)
        .asShown(RowKind::Door, doorId, doorColumns(), isAsShown)
        .acting(RowKind::Map, mapId)
        .run(
            [&](QString* reason) {
                if (!updateDoorFields(system.keyDb, fields, doorOf(typedValues),
                                      QStringLiteral("WHERE SystemNumber = ? AND DoorID = ?"), {system.number, doorId},
                                      reason))
                    return false;
                // The door is read again after the update, so stored holds the row as now stored.
                // A failed read makes the whole write fail.
                const std::optional<Door> now = findDoorById(system.keyDb, system.number, doorId, reason);
                if (now)
                    *stored = *now;
                return now.has_value();
            },
            error);
}
