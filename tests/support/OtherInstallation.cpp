/*
 * Stands for a second installation working on the same database file. It keeps its own SQLite
 * connection for writes and reads, apart from the db::Database it also opens for contents and one
 * kind of lock. exec and rows go through run, which prepares, binds each parameter by its variant
 * type, steps and finalizes. The hold methods keep a lock until release, either on that database
 * or on a third connection opened for the purpose; the destructor releases before closing both.
 */
#include "support/OtherInstallation.h"

#include "support/KeySystemFixture.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

bool bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    // A null variant, a null QString among them, binds SQL NULL whatever its type.
    if (value.isNull())
        return sqlite3_bind_null(statement, index) == SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Every integer kind and bool is bound as a 64-bit integer, true as 1.
        return sqlite3_bind_int64(statement, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which are gone once bind returns.
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default: {
        // Every other type, QString included, is bound as UTF-8 text; the length is in bytes, so
        // 40000 'T' characters bind 40000 bytes.
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    }
}

QVariant columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        // Integer columns come back as qint64, whatever type the column was declared with.
        return QVariant(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB:
        // The blob pointer is taken before its length, the order SQLite asks for.
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    }
}

// Runs one statement on the connection, its rows into rows when given; the reason when it fails.
QString run(sqlite3* connection, const QString& sql, const QVariantList& params, QList<QVariantList>* rows = nullptr)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    // Only the first statement in sql is prepared; the rest of the string is not run.
    if (sqlite3_prepare_v2(connection, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(connection));
    for (int i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1.
        if (!bind(statement, i + 1, params.at(i))) {
            sqlite3_finalize(statement);
            return QString::fromUtf8(sqlite3_errmsg(connection));
        }
    }
    int step = sqlite3_step(statement);
    for (; step == SQLITE_ROW; step = sqlite3_step(statement)) {
        // Without a row list the statement is still stepped to its end, so its writes happen.
        if (!rows)
            continue;
        QVariantList row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            row << columnValue(statement, column);
        rows->append(row);
    }
    sqlite3_finalize(statement);
    // Any end but SQLITE_DONE, a busy connection after its timeout for one, returns SQLite's
    // message; an empty string means success.
    return step == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(connection));
}

} // namespace

OtherInstallation::OtherInstallation(const QString& path)
{
    QString error;
    auto opened = db::Database::open(path, &error);
    EXPECT_TRUE(opened.has_value()) << error.toStdString();
    // When the open fails the database member is left as it was built, while the writer connection
    // is still opened.
    if (opened)
        m_database = *opened;
    const QByteArray file = QFile::encodeName(path);
    // Read-write without create, so a missing file fails instead of being made empty.
    EXPECT_EQ(sqlite3_open_v2(file.constData(), &m_writer, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << file.data();
    // The program's own busy timeout, so these writes wait out the program's locks as it waits out
    // theirs.
    sqlite3_busy_timeout(m_writer, db::busyTimeoutMs());
}

OtherInstallation::~OtherInstallation()
{
    // Releasing first rolls back any lock still held, before its connection is closed.
    release();
    sqlite3_close(m_writer);
    m_database.close();
}

void OtherInstallation::exec(const QString& sql, const QVariantList& params) const
{
    const QString failure = run(m_writer, sql, params);
    EXPECT_TRUE(failure.isEmpty()) << sql.toStdString() << ": " << failure.toStdString();
}

QList<QVariantList> OtherInstallation::rows(const QString& sql, const QVariantList& params) const
{
    QList<QVariantList> rows;
    const QString failure = run(m_writer, sql, params, &rows);
    EXPECT_TRUE(failure.isEmpty()) << sql.toStdString() << ": " << failure.toStdString();
    return rows;
}

void OtherInstallation::execTogether(const QStringList& statements) const
{
    // BEGIN IMMEDIATE takes the write lock at the start, so the program sees all of the statements
    // at once or none of them.
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    for (const QString& sql : statements)
        exec(sql);
    exec(QStringLiteral("COMMIT"));
}

void OtherInstallation::deleteSystem(SystemNumber systemNumber) const
{
    exec(QStringLiteral("DELETE FROM KeySystem WHERE SystemID = ?"), {systemNumber});
    for (const QString& table : fixture::perSystemTables())
        exec(QStringLiteral("DELETE FROM %1 WHERE SystemNumber = ?").arg(table), {systemNumber});
}

QString OtherInstallation::contents(const QStringList& tables) const
{
    QString text;
    for (const QString& table : tables) {
        text += table + QLatin1Char(':');
        QString error;
        // Read through the database member, not the writer connection; two rows of Doors come out
        // as "Doors:|1|a\n|2|b\n".
        EXPECT_TRUE(m_database.forEachRow(
            QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table), {},
            [&text](const QVariantList& values) {
                for (const QVariant& value : values)
                    text += QLatin1Char('|') + value.toString();
                text += QLatin1Char('\n');
                // True goes on to the next row.
                return true;
            },
            &error))
            << error.toStdString();
    }
    return text;
}

void OtherInstallation::holdWriteLock()
{
    QString error;
    // Whether a hold started is kept, so release knows whether to roll back.
    m_holding = m_database.transaction(&error);
    EXPECT_TRUE(m_holding) << error.toStdString();
}

bool OtherInstallation::holdOnOwnConnection(const char* sql)
{
    const QByteArray path = QFile::encodeName(m_database.path());
    // sqlite3_exec runs every statement in sql, so the read hold's BEGIN and SELECT both run on
    // this connection.
    const bool held = sqlite3_open_v2(path.constData(), &m_locking, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                      sqlite3_exec(m_locking, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    EXPECT_TRUE(held) << sql << ": " << sqlite3_errmsg(m_locking);
    // Marked as held even when it failed, so release still rolls back and closes the connection
    // that was opened.
    m_holding = true;
    return held;
}

void OtherInstallation::holdExclusiveLock()
{
    // Only a lock: it writes nothing.
    holdOnOwnConnection("BEGIN EXCLUSIVE");
}

void OtherInstallation::holdReadLock()
{
    // A deferred transaction that has read holds the shared lock until it ends.
    holdOnOwnConnection("BEGIN; SELECT COUNT(*) FROM sqlite_master");
}

void OtherInstallation::release()
{
    // Releasing with nothing held does nothing, so the destructor's call after an explicit release
    // is harmless.
    if (!m_holding)
        return;
    m_holding = false;
    if (m_locking) {
        // Rolling back ends the lock; the pointer is cleared so the next hold opens a new
        // connection.
        sqlite3_exec(m_locking, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_locking);
        m_locking = nullptr;
    } else if (m_database.inTransaction()) {
        m_database.rollback();
    }
}

void waitBrieflyForLocks(const db::Database& program)
{
    QString error;
    EXPECT_TRUE(program.scalar(QStringLiteral("PRAGMA busy_timeout = 50"), {}, &error).has_value())
        << error.toStdString();
}
