#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <optional>

// The baseline of a read: the same rows and fields of the same file through a plain QSqlQuery on a connection of
// its own, each value taken as its plain type, with no program layer between. What a program read takes above
// this is what the program adds.
namespace bare {

class Read
{
public:
    // A read beside another names a connection of its own.
    Read(const QString& path, const QString& select, const QString& connectionName = QStringLiteral("bare"))
        : m_connectionName(connectionName)
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        connection.setDatabaseName(path);
        if (!connection.open())
            return;
        m_query.emplace(connection);
        m_query->setForwardOnly(true);
        if (!m_query->prepare(select))
            m_query.reset();
    }
    ~Read()
    {
        m_query.reset();
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    Read(const Read&) = delete;
    Read& operator=(const Read&) = delete;

    // Runs the select with values bound in order and hands take the query on each row; the rows read, or -1 when
    // the select could not run.
    template <class Take> qint64 rows(const QVariantList& values, Take take)
    {
        if (!m_query)
            return -1;
        for (int i = 0; i < values.size(); ++i)
            m_query->bindValue(i, values[i]);
        if (!m_query->exec())
            return -1;
        qint64 count = 0;
        while (m_query->next()) {
            take(*m_query);
            ++count;
        }
        m_query->finish();
        return count;
    }

private:
    QString m_connectionName;
    std::optional<QSqlQuery> m_query;
};

} // namespace bare
