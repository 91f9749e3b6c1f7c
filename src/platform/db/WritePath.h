#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace db {

// The one way the program writes. Every store's write goes through write(), which keeps it whole and
// safe on a file other installations write too:
// - the write lock is taken before anything is read (BEGIN IMMEDIATE), so what the work checks is what
//   it commits over: another installation's write waits for this one and never comes between;
// - the schema version of each file written (a file opened or attached as one of the program's kinds) is
//   read first, and a file newer than the program knows is refused as opening it is: another installation
//   may have brought it up to date since it was opened; and its triggers that the program makes are looked
//   at, as another program may have changed one (a trigger or view the program did not make never acts in
//   the work: Connection::run);
// - the work runs its checks first, then its writes; false (with the reason) rolls all of it back;
// - the commit follows, and a failure anywhere leaves the files as they were, with SQLite's outcome in
//   the program's words (Connection::failureText: a lock, a read-only file, a full disk, an I/O error,
//   a damaged file named with what to do).
// Inside a write already begun the work runs as a part of it (a savepoint) and is kept or undone with it.
using WriteWork = std::function<bool(QString* error)>;
bool write(const Database& database, const WriteWork& work, QString* error = nullptr);

// Several files are written as one by attaching the others to the database's connection first
// (Attached): the write then locks every file before the work and commits all of them
// at once or none.

// Whether the table has a row whose fields equal the values (in order): the check a write makes of the
// row it acts on. Nothing, with the reason, when the table cannot be read. The names are the program's
// own, never typed by the operator.
std::optional<bool> hasRow(const Database& database, const QString& table, const QStringList& fields,
                           const QVariantList& values, QString* error = nullptr);

// Sets the reason and answers false: how a store turns down what it cannot do.
bool refuse(QString* error, const QString& reason);

} // namespace db
