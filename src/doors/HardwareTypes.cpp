#include "doors/HardwareTypes.h"

#include "common/GuardedWrite.h"
#include "common/ProgramState.h"

namespace {

std::optional<QStringList> typesOfDoors(const QString& sql, const QVariantList& params, int shortest, QString* error)
{
    const db::Database* database = openKeyDb(error);
    if (!database)
        return std::nullopt;
    QStringList types;
    if (!database->forEachRow(
            sql, params,
            [&](const QVariantList& v) {
                const QString type = v.at(0).toString();
                if (type.size() >= shortest && !types.contains(type))
                    types.append(type);
                return true;
            },
            error))
        return std::nullopt;
    return types;
}

} // namespace

std::optional<QStringList> hardwareTypes(bool withSingleCharacters, QString* error)
{
    return typesOfDoors(QStringLiteral("SELECT Text1 FROM Doors ORDER BY rowid"), {}, withSingleCharacters ? 1 : 2,
                        error);
}

std::optional<QStringList> openSystemHardwareTypes(QString* error)
{
    return typesOfDoors(QStringLiteral("SELECT Text1 FROM Doors WHERE SystemNumber = ? ORDER BY rowid"),
                        {ps().currentSystemID}, 1, error);
}

std::optional<int> countHardwareType(const QString& type, QString* error)
{
    const db::Database* database = openKeyDb(error);
    if (!database)
        return std::nullopt;
    const std::optional<QVariant> count =
        database->scalar(QStringLiteral("SELECT COUNT(*) FROM Doors WHERE SystemNumber = ? AND Text1 = ?"),
                         {ps().currentSystemID, type}, error);
    if (!count)
        return std::nullopt;
    return count->toInt();
}

bool renameHardwareType(const QString& from, const QString& to, bool thisSystemOnly, QString* error, int* changed)
{
    return GuardedWrite::intoOpenSystem().run(
        [&](QString* reason) {
            const db::Database& database = *ps().keyDb;
            const QString where = thisSystemOnly ? QStringLiteral(" WHERE Text1 = ? AND SystemNumber = ?")
                                                 : QStringLiteral(" WHERE Text1 = ?");
            const QVariantList params = thisSystemOnly ? QVariantList{from, ps().currentSystemID} : QVariantList{from};
            const std::optional<QVariant> count =
                database.scalar(QStringLiteral("SELECT COUNT(*) FROM Doors") + where, params, reason);
            if (!count)
                return false;
            if (changed)
                *changed = count->toInt();
            return database.exec(QStringLiteral("UPDATE Doors SET Text1 = ?") + where, QVariantList{to} + params,
                                 reason);
        },
        error);
}
