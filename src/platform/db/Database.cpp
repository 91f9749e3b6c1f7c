/*
 * Wraps a shared Connection in a cheap handle: each call forwards to it, and a handle without one
 * fails through notOpen. Opening with a Schema passes a Connection::Look into Connection::open,
 * which reports the version found, the version known and why a file was refused; an older file is
 * then brought up to date, and a failed upgrade closes the handle again. exec lets a write through
 * only inside the write path, runs it under noteTablesWrittenBy so readers learn which tables
 * changed, and drops the cached schema after a schema change. Queries stream their rows through
 * forEachRecord, which checks ReadPulse after each row for a cancel. Attached holds a file
 * attached under a schema name for its own lifetime.
 */
#include "platform/db/Database.h"

#include "platform/db/Connection.h"
#include "platform/db/ReadPulse.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

namespace {

// Always returns false, so a caller can return it directly as its own failure; error may be null.
bool notOpen(QString* error)
{
    if (error)
        *error = QStringLiteral("The database is not open.");
    return false;
}

// Statements that change the schema make the cached field types stale.
bool changesSchema(const QString& sql)
{
    // Only the statement's leading word is tested, through Connection::startsWithWord, so a
    // statement that names these words later does not count.
    for (const QLatin1StringView word :
         {QLatin1StringView("CREATE"), QLatin1StringView("DROP"), QLatin1StringView("ALTER")}) {
        if (Connection::startsWithWord(sql, word))
            return true;
    }
    return false;
}

} // namespace

// Private: only the factories and the friend classes make a handle around a connection.
Database::Database(std::shared_ptr<Connection> connection) : m_connection(std::move(connection)) {}

std::optional<Database> Database::open(const QString& path, QString* error)
{
    // The same as opening with an empty list of required tables.
    return open(path, QList<RequiredTable>(), error);
}

std::optional<Database> Database::open(const QString& path, const QList<RequiredTable>& required, QString* error)
{
    auto connection = Connection::open(path, required, error);
    // A null connection means the file was refused; Connection::open has already filled error.
    if (!connection)
        return std::nullopt;
    return Database(std::move(connection));
}

bool Database::check(const QString& path, const QList<RequiredTable>& required, QString* error)
{
    return Connection::check(path, required, error);
}

std::optional<Database> Database::open(const QString& path, const Schema& schema, QString* error, OpenFailure* failure)
{
    // The Look carries the known schema version and the tables to read first into
    // Connection::open, and comes back with the versions known and found and the failure reason.
    Connection::Look look{schema.version(), schema.readFirst};
    auto connection = Connection::open(path, schema.tables, error, &look);
    // Copied before the connection is tested, so a refused file still reports why.
    if (failure)
        *failure = look.failure;
    if (!connection)
        return std::nullopt;
    // The kind is set before bringUpToDate runs, so its write already sees the known version, the
    // triggers and the change counts.
    connection->setKind({look.known, schema.triggers, schema.changeCounts});
    Database database(std::move(connection));
    // Steps run only when the file is older: found 3 and known 5 upgrades, while found 5 skips it.
    // A failed upgrade closes the connection, so the caller never gets a handle to a half-upgraded
    // file.
    if (look.found < look.known && !bringUpToDate(database, schema, error)) {
        database.close();
        return std::nullopt;
    }
    return database;
}

bool Database::check(const QString& path, const Schema& schema, QString* error, OpenFailure* failure)
{
    Connection::Look look{schema.version(), schema.readFirst};
    const bool usable = Connection::check(path, schema.tables, error, &look);
    if (failure)
        *failure = look.failure;
    return usable;
}

std::optional<Database> Database::create(const QString& path, QString* error)
{
    auto connection = Connection::create(path, error);
    if (!connection)
        return std::nullopt;
    return Database(std::move(connection));
}

bool Database::recover(const QString& path, QString* error)
{
    return Connection::recover(path, error);
}

// These two and closeAllDatabases forward to process-wide state in Connection.
int busyTimeoutMs()
{
    return Connection::busyTimeoutMs();
}

void setBusyTimeoutMs(int milliseconds)
{
    Connection::setBusyTimeoutMs(milliseconds);
}

void closeAllDatabases()
{
    Connection::closeAll();
}

QString Database::path() const
{
    // A handle without a connection has an empty path.
    return m_connection ? m_connection->path() : QString();
}

bool Database::isOpen() const
{
    return m_connection && m_connection->isOpen();
}

void Database::close()
{
    if (m_connection)
        m_connection->close();
}

bool Database::hasTable(const QString& table) const
{
    // The reason a table is missing is dropped here; tableInfo gives it.
    return tableInfo(table) != nullptr;
}

bool Database::hasTables(const QList<RequiredTable>& required, QString* error) const
{
    return m_connection ? m_connection->hasRequired(required, error) : notOpen(error);
}

std::shared_ptr<const TableInfo> Database::tableInfo(const QString& table, QString* error) const
{
    if (!m_connection) {
        notOpen(error);
        return nullptr;
    }
    return m_connection->tableInfo(table, error);
}

bool Database::exec(const QString& sql, const QVariantList& params, QString* error) const
{
    if (!m_connection)
        return notOpen(error);
    // The statement's text is put on one line for the refusal alone: a new system runs this for each of its
    // 27,000 rows, inside the write path, where nothing is refused.
    if (m_connection->writeDepth() == 0 && !m_connection->mayWrite(sql.simplified(), error))
        return false;
    // Reached by reads and by writes inside the write path alike; a null query means preparing
    // failed, with error set.
    auto query = m_connection->statement(sql, error);
    if (!query)
        return false;
    // A reader of the tables the statement wrote reads them again; the readers of other tables keep what they read.
    const bool done = m_connection->noteTablesWrittenBy([&] {
        const bool ran = m_connection->run(*query, params, error);
        // The result is released inside the callback, before noteTablesWrittenBy returns.
        query->finish();
        return ran;
    });
    // This runs whatever the statement's outcome: every table is marked as changed, and the cached
    // field types are dropped.
    if (changesSchema(sql)) {
        m_connection->noteAnyWrite();
        m_connection->forgetSchema();
    }
    return done;
}

std::optional<QVariant> Database::scalar(const QString& sql, const QVariantList& params, QString* error) const
{
    if (!m_connection) {
        notOpen(error);
        return std::nullopt;
    }
    auto query = m_connection->statement(sql, error);
    // run is not tried when the statement could not be prepared.
    if (!query || !m_connection->run(*query, params, error))
        return std::nullopt;
    QVariant value;
    // No row and a Null first value both give an invalid QVariant, while a failed run gives
    // nothing, so a caller can tell an empty answer from an error.
    if (query->next() && !query->isNull(0))
        value = query->value(0);
    query->finish();
    return value;
}

bool Database::forEachRow(const QString& sql, const QVariantList& params,
                          const std::function<bool(const QVariantList& values)>& read, QString* error) const
{
    // One list is reused for every row: resized to the column count and overwritten, so read must
    // copy whatever it keeps beyond its call.
    QVariantList values;
    return forEachRecord(
        sql, params,
        [&values, &read](const Record& record) {
            values.resize(record.count());
            for (int i = 0; i < record.count(); ++i)
                values[i] = record.value(i);
            return read(values);
        },
        error);
}

QVariant Record::value(int column) const
{
    // The driver hands a Null as a null value of the column's type: one call to it per value, not two.
    QVariant value = m_query.value(column);
    if (value.isNull())
        value = QVariant();
    return value;
}

bool Database::forEachRecord(const QString& sql, const QVariantList& params,
                             const std::function<bool(const Record& record)>& read, QString* error) const
{
    if (!m_connection)
        return notOpen(error);
    auto query = m_connection->statement(sql, error);
    if (!query || !m_connection->run(*query, params, error))
        return false;
    // One Record serves every row; it reads whatever row the query stands on, so its values change
    // when next() moves on.
    const Record record(*query, query->record().count());
    bool stopped = false;
    bool cancelled = false;
    // When read returns false the loop stops without a cancel. Otherwise ReadPulse::beat runs
    // after each row, and a false from it cancels: with three rows and a beat that fails after the
    // second, only two rows are read.
    while (!stopped && query->next()) {
        stopped = !read(record);
        cancelled = !stopped && !ReadPulse::beat(error);
        stopped = stopped || cancelled;
    }
    // A step that fails ends the rows as the last one would; only the error tells them apart.
    const QSqlError failure = query->lastError();
    query->finish();
    // A cancel returns the error ReadPulse::beat gave, not one from the query.
    if (cancelled)
        return false;
    if (failure.isValid()) {
        if (error)
            *error = m_connection->failureText(failure);
        return false;
    }
    return true;
}

quint64 Database::changeStamp(const QString& table) const
{
    // A handle without a connection always reports stamp 0.
    if (!m_connection)
        return 0;
    m_connection->checkForeignChanges();
    // Table names are lowercased before lookup, so "Orders" and "orders" share one stamp.
    return m_connection->stampOf(table.toLower()).value();
}

RowMark Database::watchRows(const QString& table) const
{
    if (!m_connection)
        return {};
    // A change another installation made before the mark is in what the reader reads next.
    m_connection->checkForeignChanges();
    return m_connection->watchRows(table.toLower());
}

std::optional<std::vector<qint64>> Database::rowsWrittenSince(const QString& table, const RowMark& mark) const
{
    if (!m_connection)
        return std::nullopt;
    // Another installation's write is looked for first, so this call can answer nothing for the
    // table to be read whole.
    m_connection->checkForeignChanges();
    return m_connection->rowsWrittenSince(table.toLower(), mark);
}

bool Database::transaction(QString* error) const
{
    return m_connection ? m_connection->begin(error) : notOpen(error);
}

bool Database::commit(QString* error) const
{
    return m_connection ? m_connection->commit(error) : notOpen(error);
}

bool Database::rollback(QString* error) const
{
    return m_connection ? m_connection->rollback(error) : notOpen(error);
}

bool Database::inTransaction() const
{
    // True at any nesting depth above zero.
    return m_connection && m_connection->transactionDepth() > 0;
}

bool Database::attach(const QString& path, const QString& schema, const FileKind& kind, QString* error) const
{
    return m_connection ? m_connection->attach(path, schema, kind, error) : notOpen(error);
}

bool Database::detach(const QString& schema) const
{
    // The reason for a failed detach is dropped; only false shows it.
    return m_connection && m_connection->detach(schema, nullptr);
}

Attached::Attached(const Database& database, const Database& file, const QString& schema)
    : m_database(database), m_schema(schema)
{
    // The other handle's kind is used. A closed handle records the not-open text in m_error and
    // leaves m_attached false.
    m_attached = file.m_connection ? m_database.attach(file.path(), schema, file.m_connection->kind(), &m_error)
                                   : notOpen(&m_error);
}

Attached::Attached(const Database& database, const QString& path, const Schema& kind, const QString& schema)
    : m_database(database), m_schema(schema)
{
    // The FileKind is built from the schema's version, triggers and change counts.
    m_attached = m_database.attach(path, schema, {kind.version(), kind.triggers, kind.changeCounts}, &m_error);
}

Attached::~Attached()
{
    // Only a successful attach is undone, so a failed Attached leaves alone any schema of that
    // name. m_database holds a copy of the shared connection, which keeps it alive until this
    // detach.
    if (m_attached)
        m_database.detach(m_schema);
}

} // namespace db
