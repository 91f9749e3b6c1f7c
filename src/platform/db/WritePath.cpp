#include "platform/db/WritePath.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <vector>

namespace db {

// Marks the connection as inside db::write for the life of the work, so that its writes pass the guard.
class WriteScope
{
public:
    explicit WriteScope(const Database& database) : m_connection(database.m_connection)
    {
        if (m_connection)
            m_connection->enterWrite();
    }
    ~WriteScope()
    {
        if (m_connection)
            m_connection->leaveWrite();
    }
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

private:
    std::shared_ptr<Connection> m_connection;
};

bool refuse(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

bool write(const Database& database, const WriteWork& work, QString* error)
{
    return write({&database}, work, error);
}

bool write(std::initializer_list<const Database*> databases, const WriteWork& work, QString* error)
{
    std::vector<std::unique_ptr<Transaction>> transactions;
    std::vector<std::unique_ptr<WriteScope>> scopes;
    transactions.reserve(databases.size());
    scopes.reserve(databases.size());
    for (const Database* database : databases) {
        transactions.push_back(std::make_unique<Transaction>(*database));
        if (!transactions.back()->isActive())
            return refuse(error, transactions.back()->error());
        scopes.push_back(std::make_unique<WriteScope>(*database));
    }
    QString reason;
    if (!work(&reason))
        return refuse(error, reason);
    for (const auto& transaction : transactions) {
        if (!transaction->commit(&reason))
            return refuse(error, reason);
    }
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
