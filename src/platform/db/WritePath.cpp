#include "platform/db/WritePath.h"

#include "platform/db/Transaction.h"

namespace db {

bool refuse(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

bool write(const Database& database, const WriteWork& work, QString* error)
{
    Transaction transaction(database);
    if (!transaction.isActive())
        return refuse(error, transaction.error());
    QString reason;
    if (!work(&reason) || !transaction.commit(&reason))
        return refuse(error, reason);
    return true;
}

std::optional<bool> hasRow(const Database& database, const QString& table, const QStringList& fields,
                           const QVariantList& values, QString* error)
{
    QStringList conditions;
    for (const QString& field : fields)
        conditions.append(field + QStringLiteral(" = ?"));
    const std::optional<QVariant> found = database.scalar(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(table, conditions.join(" AND ")), values, error);
    if (!found)
        return std::nullopt;
    return found->isValid();
}

} // namespace db
