#include "doors/DoorStore.h"

#include "common/FixedText.h"
#include "common/GuardedWrite.h"
#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "common/RowWrites.h"
#include "platform/clock/Clock.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbText.h"

namespace {

// The system's doors that `take` picks, in stored order, until it says to stop.
bool readDoors(const ActiveSystem& system, const QString& clause, const QVariantList& params,
               const std::function<bool(Door&&)>& take, QString* error)
{
    return readDoorRows(system.keyDb, QStringLiteral("WHERE SystemNumber = ? %1 ORDER BY rowid").arg(clause),
                        QVariantList{system.number} + params, take, error);
}

qint32 systemBlock(const ActiveSystem& system)
{
    return qint32(system.number) * 10000;
}

// The highest door number the system has given; nothing when it cannot be read.
std::optional<int> highestDoorNumber(const ActiveSystem& system, QString* error)
{
    const qint32 block = systemBlock(system);
    const std::optional<QVariant> highest =
        system.keyDb.scalar(QStringLiteral("SELECT MAX(DoorID) FROM Doors WHERE DoorID > ? AND DoorID <= ?"),
                            {block, block + kLastDoorNumber}, error);
    if (!highest)
        return std::nullopt;
    return highest->isValid() ? int(highest->toDouble()) - block : 0;
}

// The door as the register's boxes leave it: what a save writes, over the door as it is stored.
Door withBoxes(Door door, const DoorEntry& entry)
{
    door.description = entry.description;
    door.location = entry.location;
    door.hardware = entry.hardware;
    door.hardwareDetails = entry.hardwareDetails;
    door.keyedFlag = entry.isKeyed ? 1 : 0;
    door.isCrossKeyed = entry.isCrossKeyed;
    return door;
}

int today()
{
    return vb::dateNumber(Clock::currentDate());
}

// Gives the stored door (read inside the write) the boxes' values; its label, keying and placement stay. Only the
// fields the boxes change are written, so that a value another program stored wider than its column stays whole.
bool updateDoor(const ActiveSystem& system, const Door& stored, const DoorEntry& entry, QString* error)
{
    Door door = withBoxes(stored, entry);
    // A door keeps the day it was first keyed until it is saved as not keyed.
    door.keyedDate = entry.isKeyed ? (stored.keyedDate != 0 ? stored.keyedDate : today()) : 0;
    return updateDoorFields(system.keyDb, changedFields<DoorField>(doorValues(stored), doorValues(door)), door,
                            QStringLiteral("WHERE SystemNumber = ? AND DoorID = ?"), {system.number, door.doorId},
                            error);
}

std::optional<qint32> addDoor(const ActiveSystem& system, const DoorEntry& entry, QString* error)
{
    const std::optional<int> highest = highestDoorNumber(system, error);
    if (!highest)
        return std::nullopt;
    if (*highest >= kLastDoorNumber) {
        db::refuse(error, QStringLiteral("This key system has used all its door numbers (up to %1); no door can be "
                                         "added.")
                              .arg(kLastDoorNumber));
        return std::nullopt;
    }
    Door door;
    door.doorId = systemBlock(system) + *highest + 1;
    door.label = entry.label;
    door.systemNumber = system.number;
    door.cutsLabel = QString(8, u' ');
    door.markerColor = kDoorMarkerColor;
    door.keyedDate = entry.isKeyed ? today() : 0;
    if (!insertDoorRow(system.keyDb, withBoxes(door, entry), error))
        return std::nullopt;
    return door.doorId;
}

} // namespace

bool isListedDoorLabel(const QString& label)
{
    // As if padded with two blanks: a label is not listed when its first two characters are blanks.
    const auto isBlankAt = [&label](qsizetype i) { return i >= label.size() || label.at(i) == u' '; };
    return !(isBlankAt(0) && isBlankAt(1));
}

bool isSavableDoorLabel(const QString& label)
{
    return !label.isEmpty() && label != QLatin1String(" ");
}

bool isSameDoorLabel(const QString& first, const QString& second)
{
    return vb::rtrim(first) == vb::rtrim(second);
}

QString doorLine(const Door& door)
{
    return PadDoorLabel(door.label) + ShownDescription(door.description);
}

QString keyedCaption(qint32 keyedDate)
{
    if (keyedDate == 0)
        return QStringLiteral("Keyed");
    const QString digits = QString::number(keyedDate);
    return QStringLiteral("Keyed - %1/%2/%3").arg(digits.mid(4, 2), digits.mid(6, 2), digits.left(4));
}

std::optional<std::vector<Door>> systemDoors(const ActiveSystem& system, QString* error)
{
    std::vector<Door> doors;
    if (!readDoors(
            system, QString(), {},
            [&](Door&& door) {
                doors.push_back(std::move(door));
                return true;
            },
            error))
        return std::nullopt;
    return doors;
}

std::optional<Door> findDoorByLabel(const ActiveSystem& system, const QString& label, QString* error)
{
    std::optional<Door> found;
    if (!readDoors(
            system, QString(), {},
            [&](const Door& door) {
                if (isSameDoorLabel(door.label, label))
                    found = door;
                return !found;
            },
            error))
        return std::nullopt;
    if (!found && error)
        error->clear();
    return found;
}

std::optional<Door> findDoor(const ActiveSystem& system, qint32 doorId, QString* error)
{
    std::optional<Door> found;
    readDoors(
        system, QStringLiteral("AND DoorID = ?"), {doorId},
        [&](const Door& door) {
            found = door;
            return false;
        },
        error);
    return found;
}

std::optional<qint32> saveDoor(const ActiveSystem& system, const DoorEntry& entry, const std::optional<Door>& shown,
                               QString* error)
{
    GuardedWrite write = GuardedWrite::into(system);
    // A door the window shows that is gone meanwhile is refused, never added again under its label. Its
    // placement and keying are set elsewhere and the save keeps them as the write finds them, so only a change
    // to what the boxes hold would be lost.
    const qint32 shownDoorId = shown ? shown->doorId : 0;
    if (shown)
        write.asShown(RowKind::Door, shown->doorId, doorColumns(), [&shown](const QVariantList& now) {
            const Door door = doorOf(now);
            return door.label == shown->label && door.description == shown->description &&
                   door.location == shown->location && door.hardware == shown->hardware &&
                   door.hardwareDetails == shown->hardwareDetails && door.keyedFlag == shown->keyedFlag &&
                   door.isCrossKeyed == shown->isCrossKeyed;
        });
    std::optional<qint32> stored;
    const bool written = write.run(
        [&](QString* reason) {
            QString readError;
            const std::optional<Door> owner = findDoorByLabel(system, entry.label, &readError);
            if (!readError.isEmpty())
                return db::refuse(reason, readError);
            if (owner && owner->doorId == shownDoorId) {
                if (updateDoor(system, *owner, entry, reason))
                    stored = owner->doorId;
            } else if (owner) {
                db::refuse(reason, QStringLiteral("The door label \"%1\" is already used by another door of this "
                                                  "system.")
                                       .arg(vb::rtrim(entry.label)));
            } else {
                stored = addDoor(system, entry, reason);
            }
            return stored.has_value();
        },
        error);
    return written ? stored : std::nullopt;
}

bool deleteDoor(const ActiveSystem& system, qint32 doorId, QString* error)
{
    return GuardedWrite::into(system)
        .acting(RowKind::Door, doorId)
        .run(
            [&](QString* reason) {
                const db::Database& database = system.keyDb;
                const QVariantList key{system.number, doorId};
                return database.exec(QStringLiteral("DELETE FROM Doors WHERE SystemNumber = ? AND DoorID = ?"), key,
                                     reason) &&
                       database.exec(QStringLiteral("DELETE FROM CrossKeyed WHERE SystemNumber = ? AND DoorID = ?"),
                                     key, reason);
            },
            error);
}

bool keyDoorTo(const ActiveSystem& system, qint32 doorId, const QString& cutsLabel, QString* error)
{
    GuardedWrite write = GuardedWrite::into(system);
    write.acting(RowKind::Door, doorId);
    if (!isNoKeyId(cutsLabel))
        write.storingKeyId(cutsLabel);
    return write.run(
        [&](QString* reason) {
            // Keyed anew: the register's keyed mark and date are cleared.
            Door keyed;
            keyed.cutsLabel = cutsLabel;
            return updateDoorFields(system.keyDb, {DoorField::CutsLabel, DoorField::KeyedFlag, DoorField::KeyedDate},
                                    keyed, QStringLiteral("WHERE SystemNumber = ? AND DoorID = ?"),
                                    {system.number, doorId}, reason);
        },
        error);
}

bool openRegisterDoors(const ActiveSystem& system, QString* error)
{
    return openRecordset(ps().rsDoors, system.keyDb,
                         {QStringLiteral("Doors"), QStringLiteral("WHERE SystemNumber = ?"), {system.number}},
                         &ps().sqlDoors, error);
}
