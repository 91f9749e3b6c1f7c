#include "doors/DoorStore.h"

#include "common/FixedText.h"
#include "common/GuardedWrite.h"
#include "common/ProgramState.h"
#include "platform/clock/Clock.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbText.h"

namespace {

// The doors of the open system that `take` picks, in stored order, until it says to stop.
bool readDoors(const db::Database& database, const QString& clause, const QVariantList& params,
               const std::function<bool(const Door&)>& take, QString* error)
{
    return readDoorRows(database, QStringLiteral("WHERE SystemNumber = ? %1 ORDER BY rowid").arg(clause),
                        QVariantList{ps().currentSystemID} + params, take, error);
}

std::optional<Door> firstDoorWithLabel(const db::Database& database, const QString& label, QString* error)
{
    std::optional<Door> found;
    if (!readDoors(
            database, QString(), {},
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

qint32 systemBlock()
{
    return qint32(ps().currentSystemID) * 10000;
}

// The highest door number the system has given; nothing when it cannot be read.
std::optional<int> highestDoorNumber(const db::Database& database, QString* error)
{
    const std::optional<QVariant> highest =
        database.scalar(QStringLiteral("SELECT MAX(DoorID) FROM Doors WHERE DoorID > ? AND DoorID <= ?"),
                        {systemBlock(), systemBlock() + kLastDoorNumber}, error);
    if (!highest)
        return std::nullopt;
    return highest->isValid() ? int(highest->toDouble()) - systemBlock() : 0;
}

bool setDoorBoxes(db::Recordset& rs, const DoorEntry& entry, QString* error)
{
    return rs.set(QStringLiteral("DoorDescription"), entry.description, error) &&
           rs.set(QStringLiteral("DoorLocation"), entry.location, error) &&
           rs.set(QStringLiteral("Text1"), entry.hardware, error) &&
           rs.set(QStringLiteral("Text2"), entry.hardwareDetails, error) &&
           rs.set(QStringLiteral("Sing2"), entry.isKeyed ? 1 : 0, error) &&
           rs.set(QStringLiteral("Crosskeyed"), entry.isCrossKeyed, error);
}

int today()
{
    return vb::dateNumber(Clock::currentDate());
}

bool updateDoor(const db::Database& database, const Door& door, const DoorEntry& entry, QString* error)
{
    db::Recordset rs;
    if (!rs.open(database, QStringLiteral("Doors"), QStringLiteral("WHERE SystemNumber = ? AND DoorID = ?"),
                 {ps().currentSystemID, door.doorId}, error))
        return false;
    // A door keeps the day it was first keyed until it is saved as not keyed.
    const int keyedDate = entry.isKeyed ? (door.keyedDate != 0 ? door.keyedDate : today()) : 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (!rs.edit(error) || !setDoorBoxes(rs, entry, error) || !rs.set(QStringLiteral("Long1"), keyedDate, error) ||
            !rs.update(error)) {
            rs.cancelUpdate();
            return false;
        }
    }
    return true;
}

std::optional<qint32> addDoor(const db::Database& database, const DoorEntry& entry, QString* error)
{
    const std::optional<int> highest = highestDoorNumber(database, error);
    if (!highest)
        return std::nullopt;
    if (*highest >= kLastDoorNumber) {
        db::refuse(error, QStringLiteral("This key system has used all its door numbers (up to %1); no door can be "
                                         "added.")
                              .arg(kLastDoorNumber));
        return std::nullopt;
    }
    const qint32 doorId = systemBlock() + *highest + 1;
    db::Recordset rs;
    if (!rs.open(database, QStringLiteral("Doors"), QStringLiteral("WHERE DoorID = ?"), {doorId}, error))
        return std::nullopt;
    if (!rs.addNew(error) || !rs.set(QStringLiteral("DoorID"), doorId, error) ||
        !rs.set(QStringLiteral("DoorLabel"), entry.label, error) || !setDoorBoxes(rs, entry, error) ||
        !rs.set(QStringLiteral("SystemNumber"), ps().currentSystemID, error) ||
        !rs.set(QStringLiteral("CutsLabel"), QString(8, u' '), error) ||
        !rs.set(QStringLiteral("Sing1"), kDoorMarkerColor, error) ||
        !rs.set(QStringLiteral("Long1"), entry.isKeyed ? today() : 0, error) || !rs.update(error)) {
        rs.cancelUpdate();
        return std::nullopt;
    }
    return doorId;
}

} // namespace

bool isListedDoorLabel(const QString& label)
{
    return !(label + QStringLiteral("  ")).startsWith(QLatin1String("  "));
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

std::optional<std::vector<Door>> systemDoors(QString* error)
{
    const db::Database* database = openKeyDb(error);
    if (!database)
        return std::nullopt;
    std::vector<Door> doors;
    if (!readDoors(
            *database, QString(), {},
            [&](const Door& door) {
                doors.push_back(door);
                return true;
            },
            error))
        return std::nullopt;
    return doors;
}

std::optional<Door> findDoorByLabel(const QString& label, QString* error)
{
    const db::Database* database = openKeyDb(error);
    return database ? firstDoorWithLabel(*database, label, error) : std::nullopt;
}

std::optional<Door> findDoor(qint32 doorId, QString* error)
{
    const db::Database* database = openKeyDb(error);
    if (!database)
        return std::nullopt;
    std::optional<Door> found;
    readDoors(
        *database, QStringLiteral("AND DoorID = ?"), {doorId},
        [&](const Door& door) {
            found = door;
            return false;
        },
        error);
    return found;
}

std::optional<qint32> saveDoor(const DoorEntry& entry, const std::optional<Door>& shown, QString* error)
{
    GuardedWrite write = GuardedWrite::intoOpenSystem();
    // A door the window shows that is gone meanwhile is refused, never added again under its label. Its
    // placement and keying are written elsewhere and not by the save, so only a change to what the save
    // writes would be lost.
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
            const db::Database& database = *ps().keyDb;
            QString readError;
            const std::optional<Door> owner = firstDoorWithLabel(database, entry.label, &readError);
            if (!readError.isEmpty())
                return db::refuse(reason, readError);
            if (owner && owner->doorId == shownDoorId) {
                if (updateDoor(database, *owner, entry, reason))
                    stored = owner->doorId;
            } else if (owner) {
                db::refuse(reason, QStringLiteral("The door label \"%1\" is already used by another door of this "
                                                  "system.")
                                       .arg(vb::rtrim(entry.label)));
            } else {
                stored = addDoor(database, entry, reason);
            }
            return stored.has_value();
        },
        error);
    return written ? stored : std::nullopt;
}

bool deleteDoor(qint32 doorId, QString* error)
{
    return GuardedWrite::intoOpenSystem()
        .acting(RowKind::Door, doorId)
        .run(
            [&](QString* reason) {
                const db::Database& database = *ps().keyDb;
                const QVariantList key{ps().currentSystemID, doorId};
                return database.exec(QStringLiteral("DELETE FROM Doors WHERE SystemNumber = ? AND DoorID = ?"), key,
                                     reason) &&
                       database.exec(QStringLiteral("DELETE FROM CrossKeyed WHERE SystemNumber = ? AND DoorID = ?"),
                                     key, reason);
            },
            error);
}

bool keyDoorTo(qint32 doorId, const QString& cutsLabel, QString* error)
{
    return GuardedWrite::intoOpenSystem()
        .acting(RowKind::Door, doorId)
        .run(
            [&](QString* reason) {
                return ps().keyDb->exec(QStringLiteral("UPDATE Doors SET CutsLabel = ?, Sing2 = 0, Long1 = 0 WHERE "
                                                       "SystemNumber = ? AND DoorID = ?"),
                                        {cutsLabel, ps().currentSystemID, doorId}, reason);
            },
            error);
}

bool openRegisterDoors(QString* error)
{
    const db::Database* database = openKeyDb(error);
    return database &&
           openRecordset(ps().rsDoors, *database,
                         {QStringLiteral("Doors"), QStringLiteral("WHERE SystemNumber = ?"), {ps().currentSystemID}},
                         &ps().sqlDoors, error);
}
