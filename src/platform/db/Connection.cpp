#include "platform/db/Connection.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <unordered_map>

namespace db {

// Write counters of one file, shared by every connection of this process to it, so that a write
// through one connection shows at once in the recordsets of another. Element addresses stay put, so
// recordsets hold pointers to them.
struct ChangeCounters
{
    quint64 all = 0;
    std::unordered_map<QString, quint64> tables;
};

namespace {

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

std::shared_ptr<ChangeCounters> countersFor(const QString& canonicalPath)
{
    static std::unordered_map<QString, std::weak_ptr<ChangeCounters>> byFile;
    auto& slot = byFile[canonicalPath];
    auto counters = slot.lock();
    if (!counters) {
        counters = std::make_shared<ChangeCounters>();
        slot = counters;
    }
    return counters;
}

bool hasDatabaseHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString notOurs(const QString& path)
{
    return QStringLiteral("The file '%1' is not a database of this program.").arg(path);
}

} // namespace

Connection::Connection(const QString& path) : m_path(path)
{
    static quint64 serial = 0;
    m_name = QStringLiteral("corvanta-db-%1").arg(++serial);
}

Connection::~Connection()
{
    close();
}

std::shared_ptr<Connection> Connection::open(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        fail(error, QStringLiteral("The database file '%1' was not found.").arg(path));
        return nullptr;
    }
    if (!info.isFile() || !hasDatabaseHeader(path)) {
        fail(error, notOurs(path));
        return nullptr;
    }

    std::shared_ptr<Connection> connection(new Connection(info.absoluteFilePath()));
    connection->m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection->m_name);
    connection->m_open = true; // from here close() removes the Qt connection again
    // mode=rw: SQLite opens the file for shared reading and writing and never makes a new one.
    connection->m_database.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                                           QStringLiteral("?mode=rw"));
    // Another installation writing to a shared file holds it for moments; waiting longer than this would
    // only freeze the window before the same answer.
    connection->m_database.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!connection->m_database.open()) {
        fail(error, QStringLiteral("The database file '%1' cannot be opened: %2")
                        .arg(path, errorText(connection->m_database.lastError())));
        return nullptr;
    }

    // Reading the schema here tells the caller at once when the file is damaged or not a database.
    QString reason;
    auto tables =
        connection->statement(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), &reason);
    if (!tables || !run(*tables, {}, &reason) || !tables->next() || tables->value(0).toInt() == 0) {
        fail(error, notOurs(path));
        return nullptr;
    }
    tables->finish();
    // A rollback journal, not a write-ahead log, so that other programs sharing the file need nothing more.
    connection->execute(QStringLiteral("PRAGMA journal_mode=DELETE"), nullptr);
    // Room for the pages of the largest key system (about 10 MB), so that the several reads of opening
    // it read the file once; the pages are still read afresh whenever another connection writes.
    connection->execute(QStringLiteral("PRAGMA cache_size=-32768"), nullptr);

    connection->m_counters = countersFor(info.canonicalFilePath());
    connection->checkForeignChanges();
    return connection;
}

void Connection::close()
{
    if (!m_open)
        return;
    if (m_transactionDepth > 0) {
        m_transactionDepth = 1;
        rollback(nullptr);
    }
    // Every query must be gone before the Qt connection is removed, or Qt warns it is still in use.
    m_statements.clear();
    m_tables.clear();
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    m_open = false;
}

std::shared_ptr<QSqlQuery> Connection::statement(const QString& sql, QString* error)
{
    if (!m_open) {
        fail(error, QStringLiteral("The database '%1' is closed.").arg(m_path));
        return nullptr;
    }
    if (auto found = m_statements.value(sql))
        return found;
    auto query = std::make_shared<QSqlQuery>(m_database);
    query->setForwardOnly(true);
    if (!query->prepare(sql)) {
        fail(error, errorText(query->lastError()));
        return nullptr;
    }
    // The program's statements are a fixed set; the limit only guards against a caller that varies its text.
    if (m_statements.size() >= 500)
        m_statements.clear();
    m_statements.insert(sql, query);
    return query;
}

bool Connection::run(QSqlQuery& query, const QVariantList& params, QString* error)
{
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, params.at(i));
    if (!query.exec()) {
        fail(error, errorText(query.lastError()));
        query.finish();
        return false;
    }
    return true;
}

bool Connection::runNamed(QSqlQuery& query, const QVariantList& params, QString* error)
{
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(placeholder(i), params.at(i));
    if (!query.exec()) {
        fail(error, errorText(query.lastError()));
        query.finish();
        return false;
    }
    return true;
}

const QString& Connection::placeholder(int index)
{
    static QStringList names;
    while (names.size() <= index)
        names.append(QStringLiteral(":p%1").arg(names.size()));
    return names.at(index);
}

QString Connection::errorText(const QSqlError& error)
{
    // SQLite's SQLITE_BUSY and SQLITE_LOCKED: the file is being written by another installation.
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("5") || code == QLatin1String("6"))
        return QStringLiteral("Another installation of Corvanta II is writing to the database just now, so "
                              "nothing was stored. Try again in a moment.");
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

bool Connection::execute(const QString& sql, QString* error)
{
    auto query = statement(sql, error);
    if (!query || !run(*query, {}, error))
        return false;
    query->finish();
    return true;
}

std::shared_ptr<const TableInfo> Connection::tableInfo(const QString& table, QString* error)
{
    const QString key = table.toLower();
    if (auto found = m_tables.value(key))
        return found;
    QString reason;
    auto query =
        statement(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = ?"), &reason);
    if (!query || !run(*query, {key}, &reason)) {
        fail(error, reason);
        return nullptr;
    }
    if (!query->next()) {
        query->finish();
        fail(error, QStringLiteral("The table '%1' is missing from the database '%2'.").arg(table, m_path));
        return nullptr;
    }
    auto info = std::make_shared<TableInfo>();
    info->name = query->value(0).toString();
    query->finish();

    auto columns = statement(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), &reason);
    if (!columns || !run(*columns, {info->name}, &reason)) {
        fail(error, reason);
        return nullptr;
    }
    while (columns->next()) {
        info->indexByName.insert(columns->value(0).toString(), int(info->fields.size()));
        info->indexByLowerName.insert(columns->value(0).toString().toLower(), int(info->fields.size()));
        info->fields.append(parseDeclaredType(columns->value(0).toString(), columns->value(1).toString()));
    }
    columns->finish();
    m_tables.insert(key, info);
    return info;
}

void Connection::forgetSchema()
{
    m_tables.clear();
}

ChangeStamp Connection::stampOf(const QString& tableKey)
{
    return ChangeStamp(&m_counters->all, &m_counters->tables[tableKey]);
}

void Connection::noteAnyWrite()
{
    ++m_counters->all;
}

void Connection::checkForeignChanges(ForeignCheck when)
{
    // Reading the file's version costs more than a step of a walk, so the steps read it at most every 50 ms.
    if (when == ForeignCheck::Throttled && m_sinceForeignCheck.isValid() && m_sinceForeignCheck.elapsed() < 50)
        return;
    m_sinceForeignCheck.start();
    auto query = statement(QStringLiteral("PRAGMA data_version"), nullptr);
    if (!query || !run(*query, {}, nullptr))
        return;
    const qint64 version = query->next() ? query->value(0).toLongLong() : -1;
    query->finish();
    if (version != m_dataVersion) {
        m_dataVersion = version;
        ++m_counters->all;
    }
}

bool Connection::begin(QString* error)
{
    // IMMEDIATE takes the write lock at once, so two programs sharing the file wait for each other
    // instead of failing half-way through their work.
    const QString sql = m_transactionDepth == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                                                : QStringLiteral("SAVEPOINT level%1").arg(m_transactionDepth);
    if (!execute(sql, error))
        return false;
    ++m_transactionDepth;
    checkForeignChanges();
    return true;
}

bool Connection::commit(QString* error)
{
    if (m_transactionDepth == 0)
        return fail(error, QStringLiteral("Commit or rollback without a transaction."));
    const QString sql = m_transactionDepth == 1 ? QStringLiteral("COMMIT")
                                                : QStringLiteral("RELEASE level%1").arg(m_transactionDepth - 1);
    if (!execute(sql, error))
        return false;
    --m_transactionDepth;
    return true;
}

bool Connection::rollback(QString* error)
{
    if (m_transactionDepth == 0)
        return fail(error, QStringLiteral("Commit or rollback without a transaction."));
    const QString level = QStringLiteral("level%1").arg(m_transactionDepth - 1);
    const bool done = m_transactionDepth == 1 ? execute(QStringLiteral("ROLLBACK"), error)
                                              : execute(QStringLiteral("ROLLBACK TO ") + level, error) &&
                                                    execute(QStringLiteral("RELEASE ") + level, error);
    // Rows written since the start are back as they were, whatever else happened.
    ++m_counters->all;
    m_tables.clear();
    // A failed outer rollback means SQLite already ended the transaction itself.
    if (done || m_transactionDepth == 1)
        --m_transactionDepth;
    return done;
}

} // namespace db
