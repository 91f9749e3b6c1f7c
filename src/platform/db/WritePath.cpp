#include "platform/db/WritePath.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace db {

// Marks the connection as inside db::write for the life of the work, so that its writes pass the guard.
class WriteScope
{
public:
    explicit WriteScope(const Database& database) : m_connection(database.m_connection)
    {
        if (!m_connection)
            return;
        m_outermost = m_connection->writeDepth() == 0;
        m_connection->enterWrite();
    }
    ~WriteScope()
    {
        if (m_connection)
            m_connection->leaveWrite();
    }
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

    // Whether the files written are of versions the program knows, with its triggers as it makes them: looked at
    // once, by the outermost write.
    bool hasKnownFiles(QString* error) const { return !m_outermost || m_connection->hasKnownFiles(error); }

private:
    std::shared_ptr<Connection> m_connection;
    bool m_outermost = false;
};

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
    const WriteScope scope(database);
    QString reason;
    if (!scope.hasKnownFiles(&reason) || !work(&reason) || !transaction.commit(&reason))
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
