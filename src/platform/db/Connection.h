#pragma once

#include "platform/db/FieldTypes.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <memory>

class QSqlError;
class QSqlQuery;

namespace db {

struct ChangeCounters;

// A value that changes whenever a row of one table may have changed: a write through any connection of
// this process, or a change by another process noticed through the file's data version.
class ChangeStamp
{
public:
    ChangeStamp() = default;
    ChangeStamp(const quint64* all, quint64* table) : m_all(all), m_table(table) {}
    quint64 value() const { return m_all ? *m_all + *m_table : 0; }
    // Records a write to the table.
    void bump() { ++*m_table; }

private:
    const quint64* m_all = nullptr;
    quint64* m_table = nullptr;
};

// The state shared by every handle on one open database file: the Qt connection, prepared statements,
// the field types of its tables, the change counters that keep recordset caches honest, and the
// transaction depth. Used by Database, Recordset and Transaction only.
class Connection
{
public:
    // How long a statement waits for another installation's write to end before it gives up.
    static constexpr int kBusyTimeoutMs = 1500;

    static std::shared_ptr<Connection> open(const QString& path, const QList<RequiredTable>& required, QString* error);
    static bool check(const QString& path, const QList<RequiredTable>& required, QString* error);
    static bool recover(const QString& path, QString* error);
    static void closeAll();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& path() const { return m_path; }
    bool isOpen() const { return m_open; }
    void close();

    // A prepared statement for sql, kept for its next use; null with the reason when it cannot be made.
    std::shared_ptr<QSqlQuery> statement(const QString& sql, QString* error);
    // Binds params in order to the '?' marks and runs the statement.
    static bool run(QSqlQuery& query, const QVariantList& params, QString* error);
    // The same for statements written with placeholder(0), placeholder(1), ..., which Qt binds faster.
    static bool runNamed(QSqlQuery& query, const QVariantList& params, QString* error);
    static const QString& placeholder(int index);
    static QString errorText(const QSqlError& error);

    // The fields of a table as its schema declares them; null with "a table missing" text when absent.
    std::shared_ptr<const TableInfo> tableInfo(const QString& table, QString* error);
    void forgetSchema();

    ChangeStamp stampOf(const QString& tableKey);
    void noteAnyWrite();
    // Notices a change another connection made to the file since the last look: always, or at most
    // every few milliseconds for the steps of a walk.
    enum class ForeignCheck
    {
        Always,
        Throttled,
    };
    void checkForeignChanges(ForeignCheck when = ForeignCheck::Always);

    bool begin(QString* error);
    bool commit(QString* error);
    bool rollback(QString* error);
    int transactionDepth() const { return m_transactionDepth; }

    bool attach(const QString& path, const QString& schema, QString* error);
    bool detach(const QString& schema, QString* error);

private:
    explicit Connection(const QString& path);
    bool execute(const QString& sql, QString* error);

    QString m_path;
    QString m_name;
    QSqlDatabase m_database;
    bool m_open = false;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements;
    QHash<QString, std::shared_ptr<const TableInfo>> m_tables;
    std::shared_ptr<ChangeCounters> m_counters;
    qint64 m_dataVersion = -1;
    QElapsedTimer m_sinceForeignCheck;
    int m_transactionDepth = 0;
};

} // namespace db
