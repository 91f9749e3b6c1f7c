/*
 * Reads and rewrites the hardware types held in `Doors.Text1`. The two listing functions share
 * typesOfDoors, which walks the rows in rowid order and keeps the first occurrence of each text
 * that is long enough. countHardwareType counts one system's doors with a type. renameHardwareType
 * runs inside a GuardedWrite: it counts the doors the rename reaches, refuses with RowChanged when
 * the type the window found has vanished, and then writes the new text through updateDoorFields
 * with the same WHERE clause.
 */
#include "doors/HardwareTypes.h"

#include "common/GuardedWrite.h"
#include "doors/DoorRow.h"
#include "platform/db/Database.h"

#include <QSet>

namespace {

// The shortest parameter is the minimum text length kept, so an empty Text1 is never listed; with
// 2, the texts "Lever", "X", "Lever" give just "Lever".
std::optional<QStringList> typesOfDoors(const db::Database& database, const QString& sql, const QVariantList& params,
                                        int shortest, QString* error)
{
    // Read at every coming back to the register, over every door of every system: each row is looked up once.
    QStringList types;
    // The set answers the duplicate check, while the list keeps the order of first appearance.
    QSet<QString> listed;
    if (!database.forEachRecord(
            sql, params,
            [&](const db::Record& row) {
                const QString type = row.value(0).toString();
                if (type.size() >= shortest && !listed.contains(type)) {
                    listed.insert(type);
                    types.append(type);
                }
                return true;
            },
            error))
        return std::nullopt;
    return types;
}

} // namespace

std::optional<QStringList> hardwareTypes(const ActiveSystem& system, bool withSingleCharacters, QString* error)
{
    // There is no SystemNumber filter here, so every system's doors feed the list; 1 keeps every
    // non-empty text and 2 drops one-character texts.
    return typesOfDoors(system.keyDb, QStringLiteral("SELECT Text1 FROM Doors ORDER BY rowid"), {},
                        withSingleCharacters ? 1 : 2, error);
}

std::optional<QStringList> systemHardwareTypes(const ActiveSystem& system, QString* error)
{
    return typesOfDoors(system.keyDb, QStringLiteral("SELECT Text1 FROM Doors WHERE SystemNumber = ? ORDER BY rowid"),
                        {system.number}, 1, error);
}

std::optional<int> countHardwareType(const ActiveSystem& system, const QString& type, QString* error)
{
    const std::optional<QVariant> count =
        system.keyDb.scalar(QStringLiteral("SELECT COUNT(*) FROM Doors WHERE SystemNumber = ? AND Text1 = ?"),
                            {system.number, type}, error);
    if (!count)
        return std::nullopt;
    return count->toInt();
}

bool renameHardwareType(const ActiveSystem& system, const QString& from, const QString& to, bool thisSystemOnly,
                        TypeFound found, QString* error, int* changed)
{
    return GuardedWrite::into(system).run(
        [&](QString* reason) {
            const db::Database& database = system.keyDb;
            // The count and the update share this clause and its parameters, so the count is
            // exactly the doors that will be rewritten.
            const QString where = thisSystemOnly ? QStringLiteral(" WHERE Text1 = ? AND SystemNumber = ?")
                                                 : QStringLiteral(" WHERE Text1 = ?");
            const QVariantList params = thisSystemOnly ? QVariantList{from, system.number} : QVariantList{from};
            const std::optional<QVariant> count =
                database.scalar(QStringLiteral("SELECT COUNT(*) FROM Doors") + where, params, reason);
            if (!count)
                return false;
            // No door within reach has the type: whether that means it was changed elsewhere
            // depends on where the window found it.
            if (count->toInt() == 0) {
                // If the type was found on this system's doors, or the rename reaches every
                // system, a zero count means it is gone.
                bool isGone = found == TypeFound::OnSystemDoors || !thisSystemOnly;
                // If the type was seen only on other systems and the rename is for this system,
                // zero is expected; the type is gone only if no door anywhere still has it.
                // Otherwise the write goes on, changes no row and reports 0.
                if (!isGone) {
                    const std::optional<QVariant> anywhere = database.scalar(
                        QStringLiteral("SELECT EXISTS (SELECT 1 FROM Doors WHERE Text1 = ?)"), {from}, reason);
                    if (!anywhere)
                        return false;
                    isGone = anywhere->toLongLong() == 0;
                }
                if (isGone)
                    return db::refuse(reason, changedRowText(RowKind::HardwareType), WriteRefusal::RowChanged);
            }
            // This is set before the update, from the count taken in the same write.
            if (changed)
                *changed = count->toInt();
            // Only the hardware field is filled, because only DoorField::Hardware is written.
            Door renamed;
            renamed.hardware = to;
            return updateDoorFields(database, {DoorField::Hardware}, renamed, where, params, reason);
        },
        error);
}
