#include "doors/HardwareTypes.h"

#include "common/GuardedWrite.h"
#include "platform/db/Database.h"

std::optional<QStringList> hardwareTypes(const ActiveSystem& system, bool withSingleCharacters, QString* error)
{
    QStringList types;
    const int shortest = withSingleCharacters ? 1 : 2;
    if (!system.keyDb.forEachRow(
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
                        QString* error)
{
    return GuardedWrite::into(system).run(
        [&](QString* reason) {
            const db::Database& database = system.keyDb;
            return thisSystemOnly ? database.exec(QStringLiteral("UPDATE Doors SET Text1 = ? WHERE Text1 = ? AND "
                                                                 "SystemNumber = ?"),
                                                  {to, from, system.number}, reason)
                                  : database.exec(QStringLiteral("UPDATE Doors SET Text1 = ? WHERE Text1 = ?"),
                                                  {to, from}, reason);
        },
        error);
}
