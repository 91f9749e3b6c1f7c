#pragma once

#include "common/SystemNumber.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

// Key systems for tests, written straight into the databases: a `KeySystem` row and whatever rows of
// the per-system tables a test needs, without running the generator.
namespace fixture {

// Runs one statement through the program's write path, which every write must take: false, with the
// reason, when it fails. For the rows a test puts in place and for another installation's writes.
bool write(const db::Database& database, const QString& sql, const QVariantList& params = {}, QString* error = nullptr);

// Every table of the key-system database that holds rows per system by SystemNumber.
const QStringList& perSystemTables();

// A `KeySystem` row; mapFile and mapFileID as the map-files window would leave them.
void addKeySystem(const db::Database& keyDb, SystemNumber systemNumber, const QString& name,
                  const QString& mapFile = QString(), double mapFileID = 0);

// One row of the system in every per-system table, `Activity` included.
void addRowsEverywhere(const db::Database& keyDb, SystemNumber systemNumber);

// One `Map` row of the system in a map database.
void addMap(const db::Database& mapDb, SystemNumber systemNumber, const QString& name);

void addDepartment(const db::Database& keyDb, SystemNumber systemNumber, const QString& department);
void addPattern(const db::Database& keyDb, SystemNumber systemNumber, int position, const QString& department);
void addKeyUser(const db::Database& keyDb, SystemNumber systemNumber, int userID, const QString& department);

// Rows of a table whose SystemNumber (or, in KeySystem, SystemID) is the system's.
int countRows(const db::Database& database, const QString& table, SystemNumber systemNumber);

// The values of one text column of the system's rows, in stored order.
QStringList columnTexts(const db::Database& database, const QString& table, const QString& column,
                        SystemNumber systemNumber);

} // namespace fixture
