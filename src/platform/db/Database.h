#pragma once

#include "platform/db/FieldTypes.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace db {

class Connection;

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

    QString path() const;
    bool isOpen() const;
    // Releases the file; a transaction still open is rolled back. Recordsets on it can no longer read.
    void close();

    bool hasTable(const QString& table) const;
    // The fields of a table as declared; null with the reason when the table is missing.
    std::shared_ptr<const TableInfo> tableInfo(const QString& table, QString* error = nullptr) const;

    // Runs one statement whose values are all bound parameters (in the order of the '?' marks).
    bool exec(const QString& sql, const QVariantList& params = {}, QString* error = nullptr) const;
    // The first column of the first row of a query; an invalid QVariant when there is no row or it is
    // Null; nothing when the query fails.
    std::optional<QVariant> scalar(const QString& sql, const QVariantList& params = {}, QString* error = nullptr) const;
    // Hands the rows of a query to read one at a time, each as its values in column order (Null as an
    // invalid QVariant), without keeping them: for reading many rows once. read returns false to stop.
    bool forEachRow(const QString& sql, const QVariantList& params,
                    const std::function<bool(const QVariantList& values)>& read, QString* error = nullptr) const;

    // Transactions nest; everything written through this file's statements and recordsets between
    // transaction() and commit() is kept or undone as one.
    bool transaction(QString* error = nullptr) const;
    bool commit(QString* error = nullptr) const;
    bool rollback(QString* error = nullptr) const;
    bool inTransaction() const;

    // Makes another database file of this program readable and writable through this file's connection
    // under schema (a name of the program's own, never typed), so that one write covers both files and
    // commits both or neither. Not while a transaction is open; detach() ends it.
    bool attach(const QString& path, const QString& schema, QString* error = nullptr) const;
    bool detach(const QString& schema, QString* error = nullptr) const;

private:
    friend class Recordset;
    explicit Database(std::shared_ptr<Connection> connection);

    std::shared_ptr<Connection> m_connection;
};

// Keeps another file attached for the life of the object: see Database::attach.
class Attached
{
public:
    Attached(const Database& database, const QString& path, const QString& schema);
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

// Closes every database file of this process, through whichever handle it was opened: the program does
// so before its application object goes, while Qt's SQL driver is still there.
void closeAllDatabases();

} // namespace db
