#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

// Key systems for tests, written straight into the databases: a `KeySystem` row and whatever rows of
// the per-system tables a test needs, without running the generator.
namespace fixture {

// Every table of the key-system database that holds rows per system by SystemNumber.
const QStringList& perSystemTables();

// A `KeySystem` row; mapFile and mapFileID as the map-files window would leave them.
void addKeySystem(const db::Database& keyDb, int systemID, const QString& name, const QString& mapFile = QString(),
                  double mapFileID = 0);

// One row of the system in every per-system table, `Activity` included.
void addRowsEverywhere(const db::Database& keyDb, int systemID);

// One `Map` row of the system in a map database.
void addMap(const db::Database& mapDb, int systemID, const QString& name);

void addDepartment(const db::Database& keyDb, int systemID, const QString& department);
void addPattern(const db::Database& keyDb, int systemID, int position, const QString& department);
void addKeyUser(const db::Database& keyDb, int systemID, int userID, const QString& department);

// Rows of a table whose SystemNumber (or, in KeySystem, SystemID) is the system's.
int countRows(const db::Database& database, const QString& table, int systemID);

// The values of one text column of the system's rows, in stored order.
QStringList columnTexts(const db::Database& database, const QString& table, const QString& column, int systemID);

} // namespace fixture
