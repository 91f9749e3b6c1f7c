#pragma once

#include "common/SystemNumber.h"
#include "platform/db/Database.h"

#include <QString>
#include <QVariantList>

struct sqlite3;

// A second installation on the same database file: a connection of its own, as another machine sharing
// the folder would have, through which a test deletes what a window still shows or holds a lock while
// the program writes. Its writes go through a SQLite connection that shares nothing with this process's
// connections, as another machine's: the program learns of them only from the file (its data version and
// change counts).
class OtherInstallation
{
public:
    // Opens its own connection to the file; a failure fails the test.
    explicit OtherInstallation(const QString& path);
    ~OtherInstallation();

    const db::Database& database() const { return m_database; }

    // Runs one statement as the other installation, in a transaction of its own; a failure fails the test.
    void exec(const QString& sql, const QVariantList& params = {}) const;
    // The rows of a read made through the other installation's own SQLite connection, which no recording of the
    // program's reads sees: what a test reads there is credited to no window. A failure fails the test.
    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {}) const;
    // Runs the statements in one transaction, as one save of another installation.
    void execTogether(const QStringList& statements) const;
    // Deletes the system as deleting it elsewhere does: its `KeySystem` row and its rows of every table.
    void deleteSystem(SystemNumber systemNumber) const;

    // Every row of the tables as text, in stored order: what a refused write must leave as it was.
    QString contents(const QStringList& tables) const;

    // Holds the write lock until release() (a write of its own under way).
    void holdWriteLock();
    // Holds the exclusive lock until release(), as a long write does once its pages reach the file: not
    // even a read gets in.
    void holdExclusiveLock();
    // Holds a read transaction with its shared lock until release(): a write elsewhere can begin but not commit.
    void holdReadLock();
    void release();

private:
    // A connection of SQLite's own for the locks a read cannot take through the program's connection.
    bool holdOnOwnConnection(const char* sql);

    db::Database m_database;
    sqlite3* m_writer = nullptr;
    bool m_holding = false;
    sqlite3* m_locking = nullptr;
};

// Makes the program's connection to a file give up on another installation's lock after a moment rather than
// the full wait a real save is allowed. For tests of what a write held up by a lock does: waiting longer shows
// nothing more, and the wait itself is checked where a test says so (DbDatabase).
void waitBrieflyForLocks(const db::Database& program);

// For its life, every file opened gives up on another installation's lock after a moment rather than the full wait
// a real save is allowed: for a test of what a lock met while a window opens its own files does.
class ShortLockWaits
{
public:
    ShortLockWaits() : m_before(db::busyTimeoutMs()) { db::setBusyTimeoutMs(50); }
    ~ShortLockWaits() { db::setBusyTimeoutMs(m_before); }
    ShortLockWaits(const ShortLockWaits&) = delete;
    ShortLockWaits& operator=(const ShortLockWaits&) = delete;

private:
    int m_before;
};
