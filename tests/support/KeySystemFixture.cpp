/*
 * Writes test rows straight into key-system and map databases through the program's write path,
 * and reads them back as counts or column values. Every add helper runs one statement through run,
 * which fails the test with the statement and its reason but lets it go on. Reads select rows by
 * SystemNumber, except in KeySystem, which is keyed by SystemID.
 */
#include "support/KeySystemFixture.h"

#include "platform/db/Recordset.h"
#include "platform/db/WritePath.h"

#include <gtest/gtest.h>

namespace fixture {

namespace {

void run(const db::Database& database, const QString& sql, const QVariantList& params)
{
    QString error;
    // EXPECT rather than ASSERT, so a test goes on after a failed insert and reports every one.
    EXPECT_TRUE(write(database, sql, params, &error)) << sql.toStdString() << ": " << error.toStdString();
}

QString systemColumn(const QString& table)
{
    // KeySystem names its system column differently from every per-system table.
    return table == QLatin1String("KeySystem") ? QStringLiteral("SystemID") : QStringLiteral("SystemNumber");
}

} // namespace

bool write(const db::Database& database, const QString& sql, const QVariantList& params, QString* error)
{
    // The write path gets a callback that runs the statement and fills in its reason when it
    // fails.
    return db::write(
        database, [&](QString* reason) { return database.exec(sql, params, reason); }, error);
}

const QStringList& perSystemTables()
{
    // Built once, on the first call; Activity is included, so deleting by this list clears a
    // system's activity too.
    static const QStringList tables{"Doors",      "KeyUnit", "KeyUsers", "Patterns",  "CrossKeyed", "UsertoUnit",
                                    "Department", "AllKeys", "LostKeys", "ReturnKey", "Activity"};
    return tables;
}

void addKeySystem(const db::Database& keyDb, SystemNumber systemNumber, const QString& name, const QString& mapFile,
                  double mapFileID)
{
    // NumberOfPins goes in as the text '5'; a null mapFile is stored as SQL NULL, while an empty
    // but non-null string is stored as empty text.
    run(keyDb,
        "INSERT INTO KeySystem (SystemID, SystemName, NumberOfPins, MapFile, MapFileID) VALUES (?, ?, '5', ?, ?)",
        {systemNumber, name, mapFile.isNull() ? QVariant() : QVariant(mapFile), mapFileID});
}

void addRowsEverywhere(const db::Database& keyDb, SystemNumber systemNumber)
{
    // The table name is formatted into the statement because a name cannot be bound; only
    // SystemNumber is given, every other column takes its default.
    for (const QString& table : perSystemTables())
        run(keyDb, QStringLiteral("INSERT INTO %1 (SystemNumber) VALUES (?)").arg(table), {systemNumber});
}

void addMap(const db::Database& mapDb, SystemNumber systemNumber, const QString& name)
{
    run(mapDb, "INSERT INTO Map (MapName, SystemNumber) VALUES (?, ?)", {name, systemNumber});
}

void addDepartment(const db::Database& keyDb, SystemNumber systemNumber, const QString& department)
{
    run(keyDb, "INSERT INTO Department (Department, SystemNumber) VALUES (?, ?)", {department, systemNumber});
}

void addPattern(const db::Database& keyDb, SystemNumber systemNumber, int position, const QString& department)
{
    // The pattern is always placed on page 1.
    run(keyDb, "INSERT INTO Patterns (SystemNumber, PageNumber, Position, Department) VALUES (?, 1, ?, ?)",
        {systemNumber, position, department});
}

void addKeyUser(const db::Database& keyDb, SystemNumber systemNumber, int userID, const QString& department)
{
    run(keyDb, "INSERT INTO KeyUsers (UserID, SystemNumber, Department) VALUES (?, ?, ?)",
        {userID, systemNumber, department});
}

int countRows(const db::Database& database, const QString& table, SystemNumber systemNumber)
{
    const std::optional<QVariant> count = database.scalar(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, systemColumn(table)), {systemNumber});
    // -1 when the query fails, which keeps a failure apart from a count of 0.
    return count ? count->toInt() : -1;
}

QStringList columnTexts(const db::Database& database, const QString& table, const QString& column,
                        SystemNumber systemNumber)
{
    db::Recordset rs;
    QString error;
    EXPECT_TRUE(rs.openSnapshot(
        database,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid").arg(column, table, systemColumn(table)),
        {systemNumber}, &error))
        << error.toStdString();
    QStringList texts;
    for (; !rs.eof(); rs.moveNext())
        texts.append(rs.text(column));
    return texts;
}

} // namespace fixture
