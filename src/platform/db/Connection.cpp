#include "platform/db/Connection.h"

#include "platform/db/SchemaVersion.h"
#include "platform/db/TablesRead.h"
#include "platform/db/WriteGuard.h"
#include "platform/db/WritePath.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace db {

namespace {

int& busyTimeout()
{
    static int milliseconds = Connection::kBusyTimeoutMs;
    return milliseconds;
}

// The first bytes of the file: the SQLite header, or less when the file is shorter or unreadable.
QByteArray fileHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(20);
}

bool hasDatabaseHeader(const QByteArray& header)
{
    return header.startsWith(QByteArray("SQLite format 3\0", 16));
}

// A file kept with a write-ahead log (header bytes 18 and 19 are 2) was never written by this program.
bool usesWriteAheadLog(const QByteArray& header)
{
    return header.size() >= 20 && header.at(18) == 2;
}

// Every connection this process has opened, so that all of them can be closed before Qt's SQL layer goes.
std::vector<std::weak_ptr<Connection>>& openConnections()
{
    static std::vector<std::weak_ptr<Connection>> connections;
    return connections;
}

QString uriOf(const QString& absolutePath, const QString& options)
{
    return QUrl::fromLocalFile(absolutePath).toString(QUrl::FullyEncoded) + QLatin1Char('?') + options;
}

QString lacking(const QString& path, const QString& table, const QStringList& fields)
{
    return QStringLiteral("The database %1 cannot be used: its table %2 lacks the field%3 %4.")
        .arg(path, table, fields.size() == 1 ? QString() : QStringLiteral("s"), fields.join(QStringLiteral(", ")));
}

QString notOurs(const QString& path)
{
    return QStringLiteral("The file '%1' is not a database of this program.").arg(path);
}

QString damaged(const QString& path, const QString& finding)
{
    return QStringLiteral("The database file '%1' is damaged and cannot be used (%2). Put back the last backup copy "
                          "of that file.")
        .arg(path, finding);
}

void note(OpenFailure* kind, OpenFailure what)
{
    if (kind)
        *kind = what;
}

// Why a query of the look at a file failed: a file that is no database (of this program), or what SQLite
// said of it, so that a lock, a read-only file or a failing disk is not taken for a foreign file. kind, when
// given, learns a lock or a damaged file.
QString lookFailure(const QString& path, const QSqlError& error, OpenFailure* kind)
{
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case 26: // SQLITE_NOTADB
        return notOurs(path);
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        note(kind, OpenFailure::Locked);
        return QStringLiteral("The database file '%1' is locked by another installation that is writing to it. Try "
                              "again in a moment (%2).")
            .arg(path, error.databaseText().trimmed());
    case 11: // SQLITE_CORRUPT
        note(kind, OpenFailure::Damaged);
        return damaged(path, error.databaseText().trimmed());
    default:
        return QStringLiteral("The database file '%1' cannot be read: %2")
            .arg(path, Connection::errorText(error, path));
    }
}

// A fault of the program's own: a Debug build stops at it, so the test run names it; a Release build refuses it.
bool meetFault(const QString& reason, QString* error)
{
    if (outsideWrites() == OutsideWrites::Stop)
        qFatal("%s", qPrintable(reason));
    return refuse(error, reason);
}

// The pragmas that change the file: those that set a value its header keeps, when given one, and those that change
// pages as they run (optimize gathers statistics into a table it makes). writable_schema lets a statement rewrite
// the schema table, which the guard otherwise passes (see isWrite).
bool pragmaWrites(const char* name, const char* value)
{
    static const char* const whenSet[] = {"application_id", "auto_vacuum",  "default_cache_size",
                                          "encoding",       "journal_mode", "page_size",
                                          "schema_version", "user_version", "writable_schema"};
    static const char* const always[] = {"incremental_vacuum", "optimize", "wal_checkpoint"};
    const auto named = [name](const auto& names) {
        return std::any_of(std::begin(names), std::end(names),
                           [name](const char* known) { return sqlite3_stricmp(name, known) == 0; });
    };
    return named(always) || (value && named(whenSet));
}

// Whether an action SQLite is about to compile into a statement changes the database (or the temporary one): every
// action but a read, a transaction and a setting of the connection.
bool isWrite(int action, const char* first, const char* second)
{
    switch (action) {
    case SQLITE_READ:
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return false;
    case SQLITE_PRAGMA:
        return pragmaWrites(first, second);
    case SQLITE_UPDATE:
        // SQLite reports an update of the schema table as it sets up a table a pragma returns
        // (pragma_table_info), a read; every real change of the schema is reported as its own action too.
        return sqlite3_stricmp(first, "sqlite_master") != 0 && sqlite3_stricmp(first, "sqlite_temp_master") != 0;
    default:
        return true;
    }
}

// The SQLite connection under a Qt one; null when the driver gives none.
sqlite3* handleOf(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// SQLite's advice for files other software can write: what the file's schema holds (a trigger, a view, a column's
// default) calls only functions that are harmless wherever they run, and no statement can damage the file on purpose.
void treatAsForeignWritten(sqlite3* database)
{
    sqlite3_db_config(database, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(database, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

// Opens a Qt connection of its own to the file for a look at it, runs look on it and removes it again.
bool withOwnConnection(const QString& path, const QString& uri, const QString& options,
                       const std::function<bool(QSqlDatabase&, QString*)>& look, QString* error)
{
    static quint64 serial = 0;
    const QString name = QStringLiteral("corvanta-check-%1").arg(++serial);
    bool ok = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(uri);
        database.setConnectOptions(options +
                                   QStringLiteral(";QSQLITE_BUSY_TIMEOUT=%1").arg(Connection::busyTimeoutMs()));
        ok = database.open();
        if (!ok)
            refuse(error, QStringLiteral("The database file '%1' cannot be opened: %2")
                              .arg(path, Connection::errorText(database.lastError(), path)));
        if (sqlite3* handle = ok ? handleOf(database) : nullptr)
            treatAsForeignWritten(handle);
        ok = ok && look(database, error);
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// A write cut short (a power cut, an installation killed half-way through a save) leaves its journal
// beside the file. Only a connection that may write rolls it back, as SQLite does on the first read; the
// read-only look would otherwise find pages of the unfinished write.
bool recoverInterruptedWrite(const QString& path, const QString& absolutePath, QString* error,
                             OpenFailure* kind = nullptr)
{
    const QFileInfo journal(absolutePath + QStringLiteral("-journal"));
    if (!journal.exists() || journal.size() == 0)
        return true;
    return withOwnConnection(
        path, uriOf(absolutePath, QStringLiteral("mode=rw")), QStringLiteral("QSQLITE_OPEN_URI"),
        [&path, kind](QSqlDatabase& database, QString* reason) {
            QSqlQuery read(database);
            if (read.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")))
                return true;
            return refuse(reason, lookFailure(path, read.lastError(), kind));
        },
        error);
}

// Whether the file holds every required table with every required field; the reason names what is missing.
bool hasRequiredTables(QSqlDatabase& database, const QString& path, const QList<RequiredTable>& required, QString* why,
                       OpenFailure* kind)
{
    QHash<QString, QSet<QString>> fieldsOf; // by lower-case table name, lower-case field names
    QSqlQuery tables(database);
    if (!tables.exec(QStringLiteral("SELECT m.name, lower(p.name) FROM sqlite_master m "
                                    "JOIN pragma_table_info(m.name) p WHERE m.type = 'table'")))
        return refuse(why, lookFailure(path, tables.lastError(), kind));
    while (tables.next())
        fieldsOf[tables.value(0).toString().toLower()].insert(tables.value(1).toString());
    if (tables.lastError().isValid())
        return refuse(why, lookFailure(path, tables.lastError(), kind));
    if (fieldsOf.isEmpty())
        return refuse(why, notOurs(path));
    for (const RequiredTable& table : required) {
        const auto found = fieldsOf.constFind(table.name.toLower());
        if (found == fieldsOf.cend())
            return refuse(
                why, QStringLiteral("The database %1 cannot be used: its table %2 is missing.").arg(path, table.name));
        QStringList missing;
        for (const QString& field : table.fields) {
            if (!found->contains(field.toLower()))
                missing.append(field);
        }
        if (!missing.isEmpty())
            return refuse(why, lacking(path, table.name, missing));
    }
    return true;
}

// A newer program's file may declare its fields differently, and an older one gets its fields from the
// steps that bring it up to date: the version is looked at first, and the fields only of a file of the
// version this program knows.
bool hasKnownVersion(QSqlDatabase& database, const QString& path, Connection::Look& look, QString* why)
{
    QSqlQuery stamp(database);
    if (!stamp.exec(QStringLiteral("PRAGMA user_version")) || !stamp.next())
        return refuse(why, lookFailure(path, stamp.lastError(), &look.failure));
    look.found = versionOfStamp(stamp.value(0).toLongLong());
    if (look.found > look.known)
        return refuse(why, newerFileText(path, look.found, look.known));
    return true;
}

// SQLite's quick check of each table and its indexes reads only their pages, so it costs what the tables hold
// whatever else the file holds.
bool areWhole(QSqlDatabase& database, const QString& path, const QStringList& tables, QString* why, OpenFailure* kind)
{
    for (const QString& table : tables) {
        QSqlQuery check(database);
        // The names are the program's own, never typed.
        if (!check.exec(QStringLiteral("PRAGMA quick_check(\"%1\")").arg(table)) || !check.next())
            return refuse(why, lookFailure(path, check.lastError(), kind));
        QString verdict = check.value(0).toString();
        if (verdict != QLatin1String("ok")) {
            note(kind, OpenFailure::Damaged);
            return refuse(
                why, damaged(path,
                             QStringLiteral("its table %1: %2")
                                 .arg(table, verdict.remove(QStringLiteral("*** in database main ***")).simplified())));
        }
    }
    return true;
}

// An older file of a kind holds the tables the kind reads first, as every version does; their fields may come with
// the steps. So a file of no kind of the program's, which has no version either, is not taken for an older one.
QList<RequiredTable> tablesNamed(const QStringList& names)
{
    QList<RequiredTable> tables;
    for (const QString& name : names)
        tables.append({name, {}});
    return tables;
}

// Looks at the file through a read-only connection of its own, so that a file refused here is left
// exactly as it was: the connection that writes (and sets the journal mode) is opened only afterwards.
bool checkReadOnly(const QString& path, const QString& absolutePath, bool writeAheadLog,
                   const QList<RequiredTable>& required, Connection::Look* look, QString* error)
{
    // A file with a write-ahead log would get its side files made by a reader; read as it lies, it gets none.
    const QString uri = uriOf(absolutePath, writeAheadLog ? QStringLiteral("immutable=1") : QStringLiteral("mode=ro"));
    OpenFailure* kind = look ? &look->failure : nullptr;
    return withOwnConnection(
        path, uri, QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"),
        [&](QSqlDatabase& database, QString* why) {
            if (look && !hasKnownVersion(database, path, *look, why))
                return false;
            if (look && look->found < look->known)
                return hasRequiredTables(database, path, tablesNamed(look->readFirst), why, kind);
            return hasRequiredTables(database, path, required, why, kind) &&
                   (!look || areWhole(database, path, look->readFirst, why, kind));
        },
        error);
}

} // namespace

bool Connection::check(const QString& path, const QList<RequiredTable>& required, QString* error, Look* look)
{
    const QFileInfo info(path);
    if (!info.exists())
        return refuse(error, QStringLiteral("The database file '%1' was not found.").arg(path));
    const QByteArray header = info.isFile() ? fileHeader(path) : QByteArray();
    if (!hasDatabaseHeader(header))
        return refuse(error, notOurs(path));
    const bool writeAheadLog = usesWriteAheadLog(header);
    if (!writeAheadLog &&
        !recoverInterruptedWrite(path, info.absoluteFilePath(), error, look ? &look->failure : nullptr))
        return false;
    return checkReadOnly(path, info.absoluteFilePath(), writeAheadLog, required, look, error);
}

bool Connection::recover(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (!info.isFile() || usesWriteAheadLog(fileHeader(path)))
        return true;
    return recoverInterruptedWrite(path, info.absoluteFilePath(), error);
}

void Connection::closeAll()
{
    auto& connections = openConnections();
    const auto all = connections;
    connections.clear();
    for (const auto& held : all) {
        if (auto connection = held.lock())
            connection->close();
    }
}

Connection::Connection(const QString& path) : m_path(path)
{
    static quint64 serial = 0;
    m_name = QStringLiteral("corvanta-db-%1").arg(++serial);
}

Connection::~Connection()
{
    close();
}

std::shared_ptr<Connection> Connection::open(const QString& path, const QList<RequiredTable>& required, QString* error,
                                             Look* look)
{
    if (!check(path, required, error, look))
        return nullptr;
    // mode=rw: SQLite opens the file for shared reading and writing and never makes a new one.
    return connect(path, QStringLiteral("mode=rw"), error);
}

std::shared_ptr<Connection> Connection::create(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || info.size() > 0)) {
        refuse(error, QStringLiteral("The database file '%1' cannot be made: a file of that name exists.").arg(path));
        return nullptr;
    }
    return connect(path, QStringLiteral("mode=rwc"), error);
}

int Connection::busyTimeoutMs()
{
    return busyTimeout();
}

void Connection::setBusyTimeoutMs(int milliseconds)
{
    busyTimeout() = milliseconds;
}

std::shared_ptr<Connection> Connection::connect(const QString& path, const QString& mode, QString* error)
{
    const QFileInfo info(path);
    std::shared_ptr<Connection> connection(new Connection(info.absoluteFilePath()));
    connection->m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection->m_name);
    connection->m_open = true; // from here close() removes the Qt connection again
    connection->m_database.setDatabaseName(uriOf(info.absoluteFilePath(), mode));
    // Another installation writing to a shared file holds it for moments; waiting longer than this would
    // only freeze the window before the same answer.
    connection->m_database.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs()));
    if (!connection->m_database.open()) {
        refuse(error, QStringLiteral("The database file '%1' cannot be opened: %2")
                          .arg(path, errorText(connection->m_database.lastError(), path)));
        return nullptr;
    }
    {
        // Set before the guard is in place, and not kept for use again.
        QSqlQuery settings(connection->m_database);
        // A rollback journal, not a write-ahead log, so that other programs sharing the file need nothing more.
        settings.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        // Room for the pages of the largest key system (about 10 MB), so that the several reads of opening
        // it read the file once; the pages are still read afresh whenever another connection writes.
        settings.exec(QStringLiteral("PRAGMA cache_size=-32768"));
    }
    // The guard SQLite keeps: it is asked of every action of every statement as SQLite prepares it (see authorize).
    sqlite3* handle = handleOf(connection->m_database);
    if (!handle) {
        refuse(error,
               QStringLiteral("The database file '%1' cannot be opened: the SQLite driver gives no handle.").arg(path));
        return nullptr;
    }
    treatAsForeignWritten(handle);
    sqlite3_set_authorizer(handle, &Connection::authorize, connection.get());

    connection->m_canonicalPath = QFileInfo(path).canonicalFilePath();
    connection->m_changes = FileChanges::of(connection->m_canonicalPath);
    connection->m_ownWrites.emplace(handle, connection->m_changes, connection->m_attached);
    connection->m_foreignWrites.emplace(*connection, connection->m_changes);
    connection->checkForeignChanges();
    auto& connections = openConnections();
    std::erase_if(connections, [](const std::weak_ptr<Connection>& held) { return held.expired(); });
    connections.push_back(connection);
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
    forgetStatements(m_statements);
    forgetStatements(m_writeStatements);
    m_tables.clear();
    m_attached.clear();
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    m_open = false;
}

std::shared_ptr<QSqlQuery> Connection::statement(const QString& sql, QString* error)
{
    if (!m_open) {
        refuse(error, QStringLiteral("The database '%1' is closed.").arg(m_path));
        return nullptr;
    }
    // SQLite's authorizer is asked as a statement is prepared, so one prepared where writes pass is kept apart from
    // those prepared where they do not, and never handed out there; one that attaches or begins is not kept at all.
    auto& kept = m_writeDepth > 0 ? m_writeStatements : m_statements;
    if (auto found = kept.value(sql))
        return found;
    auto query = std::make_shared<QSqlQuery>(m_database);
    query->setForwardOnly(true);
    m_refusal = Refusal::None;
    m_preparedReads.emplace();
    const bool prepared = query->prepare(sql);
    QList<TableOfSchema> reads = *std::exchange(m_preparedReads, std::nullopt);
    if (!prepared) {
        meetRefusal(sql, failureText(query->lastError()), error);
        return nullptr;
    }
    if (m_attaching || m_beginning)
        return query;
    // The program's statements are a fixed set; the limit only guards against a caller that varies its text.
    if (kept.size() >= 500)
        forgetStatements(kept);
    kept.insert(sql, query);
    if (!reads.isEmpty())
        m_readsOf.insert(query.get(), std::move(reads));
    return query;
}

void Connection::forgetStatements(QHash<QString, std::shared_ptr<QSqlQuery>>& kept)
{
    for (const auto& query : std::as_const(kept))
        m_readsOf.remove(query.get());
    kept.clear();
}

void Connection::notePreparedRead(const char* table, const char* schema)
{
    // SQLite's own tables and the table-valued pragmas are no rows of the program's; the change counts are read to
    // tell what moved, not to show.
    if (!table || sqlite3_strnicmp(table, "sqlite_", 7) == 0 || sqlite3_strnicmp(table, "pragma_", 7) == 0 ||
        (schema && qstrcmp(schema, "temp") == 0))
        return;
    const QString key = QString::fromUtf8(table).toLower();
    if (key == m_kind.changeCounts.toLower())
        return;
    // A table read without a column named (a count of its rows) comes without its schema: a table of the file's own.
    const TableOfSchema read{schema ? QString::fromUtf8(schema) : QStringLiteral("main"), key};
    if (!m_preparedReads->contains(read))
        m_preparedReads->append(read);
}

void Connection::noteReadsOf(const QSqlQuery& query)
{
    const auto reads = m_readsOf.constFind(&query);
    if (reads == m_readsOf.cend())
        return;
    const std::shared_ptr<Connection> self = shared_from_this();
    for (const TableOfSchema& read : *reads) {
        if (read.schema == QLatin1String("main")) {
            RecordingReads::note(self, read.key);
            continue;
        }
        // An attached file's tables are stamped by the process's own connection to that file, where it has one.
        const QString canonicalPath = m_attached.value(read.schema).canonicalPath;
        for (const auto& held : openConnections()) {
            const std::shared_ptr<Connection> file = held.lock();
            if (file && file.get() != this && file->m_canonicalPath == canonicalPath) {
                RecordingReads::note(file, read.key);
                break;
            }
        }
    }
}

bool Connection::meetRefusal(const QString& sql, const QString& failure, QString* error)
{
    const Refusal refusal = std::exchange(m_refusal, Refusal::None);
    switch (refusal) {
    case Refusal::None:
        return refuse(error, failure);
    case Refusal::Write:
        return meetFault(outsideWriteText(m_path, sql.simplified()), error);
    case Refusal::Attach:
        return meetFault(outsideAttachText(m_path, sql.simplified()), error);
    case Refusal::Lock:
        return meetFault(outsideLockText(m_path, sql.simplified()), error);
    }
    return false;
}

int Connection::authorize(void* self, int action, const char* first, const char* second, const char* schema,
                          const char*)
{
    auto* connection = static_cast<Connection*>(self);
    if (action == SQLITE_READ && connection->m_preparedReads)
        connection->notePreparedRead(first, schema);
    const Refusal refusal = connection->refusalOf(action, first, second);
    if (refusal == Refusal::None) {
        if (action == SQLITE_CREATE_TRIGGER || action == SQLITE_CREATE_VIEW || action == SQLITE_CREATE_TEMP_TRIGGER ||
            action == SQLITE_CREATE_TEMP_VIEW)
            noteObjectMade(connection->canonicalPathOf(schema), QString::fromUtf8(first));
        return SQLITE_OK;
    }
    if (connection->m_refusal == Refusal::None)
        connection->m_refusal = refusal;
    return SQLITE_DENY;
}

Connection::Refusal Connection::refusalOf(int action, const char* first, const char* second) const
{
    switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        // A file attached any other way than db::Attached would escape the schema version each write reads of the
        // attached files, so attaching is refused inside the write path too.
        return m_attaching ? Refusal::None : Refusal::Attach;
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        // A transaction begun by a read holds its lock until it ends: only the write path's own, begun in begin(),
        // which it ends itself. A savepoint outside a transaction begins one.
        return sqlite3_stricmp(first, "BEGIN") == 0 && !m_beginning ? Refusal::Lock : Refusal::None;
    case SQLITE_PRAGMA:
        // In exclusive locking mode the connection keeps every lock it takes until it leaves that mode.
        if (sqlite3_stricmp(first, "locking_mode") == 0 && second)
            return Refusal::Lock;
        break;
    default:
        break;
    }
    return m_writeDepth == 0 && isWrite(action, first, second) ? Refusal::Write : Refusal::None;
}

QString Connection::canonicalPathOf(const char* schema) const
{
    if (!schema || qstrcmp(schema, "main") == 0 || qstrcmp(schema, "temp") == 0)
        return m_canonicalPath;
    return m_attached.value(QString::fromUtf8(schema)).canonicalPath;
}

bool Connection::run(QSqlQuery& query, const QVariantList& params, QString* error)
{
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, params.at(i));
    return runBound(query, error);
}

bool Connection::runNamed(QSqlQuery& query, const QVariantList& params, QString* error)
{
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(placeholder(i), params.at(i));
    return runBound(query, error);
}

bool Connection::runBound(QSqlQuery& query, QString* error)
{
    // Noted before the rows are read: a write made while they are read moves a stamp noted already.
    if (RecordingReads::isOn())
        noteReadsOf(query);
    m_refusal = Refusal::None;
    if (query.exec())
        return true;
    const QString failure = failureText(query.lastError());
    query.finish();
    return meetRefusal(query.lastQuery(), failure, error);
}

const QString& Connection::placeholder(int index)
{
    static QStringList names;
    while (names.size() <= index)
        names.append(QStringLiteral(":p%1").arg(names.size()));
    return names.at(index);
}

bool Connection::startsWithWord(QStringView sql, QLatin1StringView word)
{
    // Asked of every statement run, a system's thousands of inserts included: a look at the first word, not a
    // pattern match.
    const QStringView text = sql.trimmed();
    if (!text.startsWith(word, Qt::CaseInsensitive))
        return false;
    if (text.size() == word.size())
        return true;
    const QChar next = text.at(word.size());
    return !next.isLetterOrNumber() && next != u'_';
}

QString Connection::errorText(const QSqlError& error, const QString& path)
{
    const QString databaseText = error.databaseText().trimmed();
    const QString text = databaseText.isEmpty() ? error.text().trimmed() : databaseText;
    // SQLite's primary result code; an extended code carries it in its low byte.
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED: the file is being written by another installation.
        return QStringLiteral("Another installation of Corvanta II is writing to the database just now, so "
                              "nothing was stored. Try again in a moment.");
    case 8: // SQLITE_READONLY
        return QStringLiteral("The database cannot be written: the file or its folder is read-only here (%1).")
            .arg(text);
    case 10: // SQLITE_IOERR
        return QStringLiteral("The database file could not be read or written: the disk or the network failed "
                              "(%1).")
            .arg(text);
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return damaged(path, text);
    case 13: // SQLITE_FULL
        return QStringLiteral("The disk holding the database is full (%1).").arg(text);
    default:
        return text;
    }
}

QString Connection::failureText(const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt() & 0xff;
    const bool damage = code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    return errorText(error, damage ? damagedFile() : m_path);
}

QString Connection::damagedFile()
{
    // SQLite does not say which file of a statement's is damaged: an attached one (a map file is small) is
    // checked, and the one whose check fails named; else this one.
    for (auto file = m_attached.cbegin(); file != m_attached.cend(); ++file) {
        QSqlQuery check(m_database);
        if (!check.exec(QStringLiteral("PRAGMA %1.quick_check(1)").arg(file.key())) || !check.next() ||
            check.value(0).toString() != QLatin1String("ok"))
            return file->path;
    }
    return m_path;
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
        refuse(error, reason);
        return nullptr;
    }
    if (!query->next()) {
        query->finish();
        refuse(error, QStringLiteral("The table '%1' is missing from the database '%2'.").arg(table, m_path));
        return nullptr;
    }
    auto info = std::make_shared<TableInfo>();
    info->name = query->value(0).toString();
    query->finish();

    auto columns = statement(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), &reason);
    if (!columns || !run(*columns, {info->name}, &reason)) {
        refuse(error, reason);
        return nullptr;
    }
    while (columns->next()) {
        // A table's declared row identity (kept so that numbers of deleted rows are never given again) is
        // how its rows are told apart, not one of its fields.
        if (columns->value(0).toString().compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0)
            continue;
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

bool Connection::hasRequired(const QList<RequiredTable>& required, QString* error)
{
    return hasRequiredTables(m_database, m_path, required, error, nullptr);
}

RowMark Connection::watchRows(const QString& tableKey)
{
    return m_changes->rows.watch(tableKey.toStdString());
}

std::optional<std::vector<qint64>> Connection::rowsWrittenSince(const QString& tableKey, const RowMark& mark) const
{
    return m_changes->rows.since(tableKey.toStdString(), mark);
}

void Connection::setKind(const FileKind& kind)
{
    m_kind = kind;
    m_foreignWrites->setKind(kind);
}

bool Connection::mayWrite(const QString& what, QString* error) const
{
    if (m_writeDepth > 0)
        return true;
    return meetFault(outsideWriteText(m_path, what), error);
}

bool Connection::hasKnownFiles(QString* error)
{
    const auto isKnown = [&](const QString& schema, const QString& path, const QString& canonicalPath,
                             const FileKind& kind, const std::shared_ptr<FileChanges>& changes) {
        if (kind.version == 0)
            return true;
        auto query = statement(QStringLiteral("PRAGMA %1.user_version").arg(schema), error);
        if (!query || !run(*query, {}, error))
            return false;
        const int found = versionOfStamp(query->next() ? query->value(0).toLongLong() : 0);
        query->finish();
        if (found > kind.version)
            return refuse(error, newerFileText(path, found, kind.version));
        return m_ownTriggers.check(schema, path, canonicalPath, kind, changes, found == kind.version, error);
    };
    if (!isKnown(QStringLiteral("main"), m_path, m_canonicalPath, m_kind, m_changes))
        return false;
    for (auto file = m_attached.cbegin(); file != m_attached.cend(); ++file) {
        if (!isKnown(file.key(), file->path, file->canonicalPath, file->kind, file->changes))
            return false;
    }
    return true;
}

std::optional<qint64> Connection::schemaVersionOf(const QString& schema, QString* error)
{
    auto query = statement(QStringLiteral("PRAGMA %1.schema_version").arg(schema), error);
    if (!query || !run(*query, {}, error))
        return std::nullopt;
    const qint64 version = query->next() ? query->value(0).toLongLong() : -1;
    query->finish();
    return version;
}

std::optional<QList<SchemaObject>> Connection::objectsOf(const QString& schema, QString* error)
{
    auto query = statement(
        QStringLiteral("SELECT type, name, sql FROM %1.sqlite_master WHERE type IN ('trigger', 'view')").arg(schema),
        error);
    if (!query || !run(*query, {}, error))
        return std::nullopt;
    QList<SchemaObject> objects;
    while (query->next())
        objects.append({query->value(0).toString(), query->value(1).toString(), query->value(2).toString()});
    const bool read = !query->lastError().isValid();
    if (!read)
        refuse(error, failureText(query->lastError()));
    query->finish();
    return read ? std::optional(std::move(objects)) : std::nullopt;
}

bool Connection::attach(const QString& path, const QString& schema, const FileKind& kind, QString* error)
{
    if (m_transactionDepth > 0)
        return refuse(error, QStringLiteral("A database cannot be attached while a transaction is open."));
    // The same look open() takes, and the same way in: shared, and never a new empty file.
    Look version{kind.version, {}};
    if (!check(path, {}, error, kind.version > 0 ? &version : nullptr))
        return false;
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    const Raised attaching(m_attaching);
    auto query = statement(QStringLiteral("ATTACH DATABASE ? AS ") + schema, error);
    if (!query || !run(*query, {uriOf(absolutePath, QStringLiteral("mode=rw"))}, error))
        return false;
    query->finish();
    m_tables.clear();
    const QString canonicalPath = QFileInfo(absolutePath).canonicalFilePath();
    m_attached.insert(schema, {absolutePath, canonicalPath, kind, FileChanges::of(canonicalPath)});
    return true;
}

bool Connection::detach(const QString& schema, QString* error)
{
    const Raised attaching(m_attaching);
    if (!execute(QStringLiteral("DETACH DATABASE ") + schema, error))
        return false;
    m_tables.clear();
    m_attached.remove(schema);
    return true;
}

bool Connection::begin(QString* error)
{
    // IMMEDIATE takes the write lock at once, so two programs sharing the file wait for each other
    // instead of failing half-way through their work.
    const QString sql = m_transactionDepth == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                                                : QStringLiteral("SAVEPOINT level%1").arg(m_transactionDepth);
    {
        const Raised beginning(m_beginning);
        if (!execute(sql, error))
            return false;
    }
    ++m_transactionDepth;
    checkForeignChanges();
    return true;
}

bool Connection::commit(QString* error)
{
    if (m_transactionDepth == 0)
        return refuse(error, QStringLiteral("Commit or rollback without a transaction."));
    const bool outermost = m_transactionDepth == 1;
    const QString sql =
        outermost ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE level%1").arg(m_transactionDepth - 1);
    // Read inside the write, where no other installation writes.
    std::optional<ChangeCounts> written = outermost ? m_foreignWrites->countsBeforeCommit() : std::nullopt;
    if (!execute(sql, error))
        return false;
    --m_transactionDepth;
    if (outermost) {
        m_foreignWrites->keepCountsOfCommit(std::move(written));
        m_ownTriggers.committed();
    }
    return true;
}

bool Connection::rollback(QString* error)
{
    if (m_transactionDepth == 0)
        return refuse(error, QStringLiteral("Commit or rollback without a transaction."));
    const QString level = QStringLiteral("level%1").arg(m_transactionDepth - 1);
    const bool done = m_transactionDepth == 1 ? execute(QStringLiteral("ROLLBACK"), error)
                                              : execute(QStringLiteral("ROLLBACK TO ") + level, error) &&
                                                    execute(QStringLiteral("RELEASE ") + level, error);
    // Triggers made again may be gone.
    m_ownTriggers.undone();
    m_ownWrites->undone();
    m_tables.clear();
    // A failed outer rollback means SQLite already ended the transaction itself.
    if (done || m_transactionDepth == 1)
        --m_transactionDepth;
    return done;
}

} // namespace db
