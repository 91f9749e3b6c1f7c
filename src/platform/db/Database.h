#pragma once

#include "platform/db/FieldTypes.h"
#include "platform/db/OwnTriggers.h"
#include "platform/db/RowLog.h"
#include "platform/db/SchemaVersion.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

namespace db {

class Connection;

// The row a query stands on while forEachRecord hands it over: its values by column, good until the next row.
class Record
{
public:
    Record(const QSqlQuery& query, int count) : m_query(query), m_count(count) {}
    int count() const { return m_count; }
    // The value of a column as its type holds it; Null is an invalid QVariant.
    QVariant value(int column) const;

private:
    const QSqlQuery& m_query;
    int m_count;
};

// One open database file, shared for reading and writing with other programs. A cheap handle: copies
// refer to the same open file, and closing through one closes it for all.
class Database
{
public:
    // A handle to no file: not open, and every operation on it fails with a readable error.
    Database() = default;

    // Opens an existing file; a missing file or one that is not a database of this program is an error,
    // never a new empty database. With required tables, a file that lacks one of them or one of their
    // fields is refused too, with a text that names what is missing. A refused file is left untouched.
    static std::optional<Database> open(const QString& path, QString* error = nullptr);
    static std::optional<Database> open(const QString& path, const QList<RequiredTable>& required,
                                        QString* error = nullptr);
    // The same look at a file as open() takes, read only, without opening it for use.
    static bool check(const QString& path, const QList<RequiredTable>& required, QString* error = nullptr);
    // Rolls back a write cut short in the file (a hot journal beside it), as open() and check() do first;
    // true when there was none. A missing file has nothing to roll back.
    static bool recover(const QString& path, QString* error = nullptr);
    // Opens a file of one of the program's kinds. Its schema version is looked at first, read only: a
    // newer file than this program knows is refused untouched; an older one is brought up to date by the
    // schema's steps in one write, and its required tables are checked inside that write, so a file that
    // still lacks one after the steps is left as it was. In a file of the known version the tables the
    // schema reads first are read page by page, and a damaged one refuses the file. Every write looks at the
    // version again (see db::write). failure, when given, learns what kept a refused file.
    static std::optional<Database> open(const QString& path, const Schema& schema, QString* error = nullptr,
                                        OpenFailure* failure = nullptr);
    // The look of open() with a schema, read only: an older file passes on its version alone, since its
    // fields are known only once its steps have run.
    static bool check(const QString& path, const Schema& schema, QString* error = nullptr,
                      OpenFailure* failure = nullptr);
    // Makes a new, empty database file at path, where no file (or only an empty one) is, for the program
    // to fill with its tables in one write before the file is put where others can find it.
    static std::optional<Database> create(const QString& path, QString* error = nullptr);

    QString path() const;
    bool isOpen() const;
    // Releases the file; a transaction still open is rolled back. Recordsets on it can no longer read.
    void close();

    bool hasTable(const QString& table) const;
    // Whether the file holds the tables with their fields, as open() requires them; the reason names what is missing.
    bool hasTables(const QList<RequiredTable>& required, QString* error = nullptr) const;
    // The fields of a table as declared; null with the reason when the table is missing.
    std::shared_ptr<const TableInfo> tableInfo(const QString& table, QString* error = nullptr) const;

    // Runs one statement whose values are all bound parameters (in the order of the '?' marks). It writes, so it
    // runs only inside db::write (see WriteGuard.h).
    bool exec(const QString& sql, const QVariantList& params = {}, QString* error = nullptr) const;
    // The first column of the first row of a query; an invalid QVariant when there is no row or it is
    // Null; nothing when the query fails. A statement handed here or to forEachRow that writes runs only
    // inside db::write, as exec does.
    std::optional<QVariant> scalar(const QString& sql, const QVariantList& params = {}, QString* error = nullptr) const;
    // Hands the rows of a query to read one at a time, each as its values in column order (Null as an
    // invalid QVariant), without keeping them: for reading many rows once. read returns false to stop.
    bool forEachRow(const QString& sql, const QVariantList& params,
                    const std::function<bool(const QVariantList& values)>& read, QString* error = nullptr) const;
    // The same, each row handed as the query stands on it, without a list of its values made for it: for a reader
    // of many rows that takes each value once, straight into its own fields.
    bool forEachRecord(const QString& sql, const QVariantList& params,
                       const std::function<bool(const Record& record)>& read, QString* error = nullptr) const;

    // A number that changes whenever a row of the table may have changed: a write through any statement or
    // recordset of this process, or another installation's write to the file, which it looks for now. Cheap
    // whatever the table's size, for a reader that keeps what it read for as long as the number stays.
    quint64 changeStamp(const QString& table) const;
    // For a reader that keeps a table's rows and reads again only those written since (RowLog.h): the rows of
    // the table written through this process's connections to the file are noted from now on; where the log
    // stands, taken before the reader reads the table.
    RowMark watchRows(const QString& table) const;
    // The row ids of the table added, changed or deleted since the mark, each once, in ascending order (a row
    // among them may be gone or in another system now); nothing when they are not all known, and the table is
    // to be read whole: another installation wrote to the file, a write was undone, or too many rows were written.
    std::optional<std::vector<qint64>> rowsWrittenSince(const QString& table, const RowMark& mark) const;

    // Transactions nest; everything written through this file's statements and recordsets between
    // transaction() and commit() is kept or undone as one.
    bool transaction(QString* error = nullptr) const;
    bool commit(QString* error = nullptr) const;
    bool rollback(QString* error = nullptr) const;
    bool inTransaction() const;

private:
    friend class Recordset;
    friend class WriteScope;
    friend class Attached;
    explicit Database(std::shared_ptr<Connection> connection);

    // See Attached, with what the program knows of the attached file's kind.
    bool attach(const QString& path, const QString& schema, const FileKind& kind, QString* error) const;
    bool detach(const QString& schema) const;

    std::shared_ptr<Connection> m_connection;
};

// Makes another database file of this program readable and writable through the database's connection
// under schema (a name of the program's own, never typed) for the life of the object, so that one write
// covers both files and commits both or neither. Not while a transaction is open. The attached file's
// version is looked at as the database's own is, when it is attached and in every write.
class Attached
{
public:
    // The file another handle has open, whose kind that handle knows.
    Attached(const Database& database, const Database& file, const QString& schema);
    // The file at path, of the kind given.
    Attached(const Database& database, const QString& path, const Schema& kind, const QString& schema);
    ~Attached();
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;

    bool isAttached() const { return m_attached; }
    const QString& error() const { return m_error; }

private:
    Database m_database;
    QString m_schema;
    bool m_attached = false;
    QString m_error;
};

// How long a statement of a file opened from now on waits for another installation's write to end before it gives
// up: 1.5 s unless set otherwise. A test of what a lock does sets a short wait, as waiting longer shows nothing more.
int busyTimeoutMs();
void setBusyTimeoutMs(int milliseconds);

// Closes every database file of this process, through whichever handle it was opened: the program does
// so before its application object goes, while Qt's SQL driver is still there.
void closeAllDatabases();

} // namespace db
