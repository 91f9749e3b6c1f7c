#include "doors/HardwareTypes.h"

#include "common/GuardedWrite.h"
#include "common/ProgramState.h"

std::optional<QStringList> hardwareTypes(bool withSingleCharacters, QString* error)
{
    const db::Database* database = openKeyDb(error);
    if (!database)
        return std::nullopt;
    QStringList types;
    const int shortest = withSingleCharacters ? 1 : 2;
    if (!database->forEachRow(
            QStringLiteral("SELECT Text1 FROM Doors ORDER BY rowid"), {},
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

bool renameHardwareType(const QString& from, const QString& to, bool thisSystemOnly, QString* error)
{
    return GuardedWrite::intoOpenSystem().run(
        [&](QString* reason) {
            const db::Database& database = *ps().keyDb;
            return thisSystemOnly ? database.exec(QStringLiteral("UPDATE Doors SET Text1 = ? WHERE Text1 = ? AND "
                                                                 "SystemNumber = ?"),
                                                  {to, from, ps().currentSystemID}, reason)
                                  : database.exec(QStringLiteral("UPDATE Doors SET Text1 = ? WHERE Text1 = ?"),
                                                  {to, from}, reason);
        },
        error);
}
