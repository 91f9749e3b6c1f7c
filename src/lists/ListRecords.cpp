/*
 * Reads the list reports' rows from the key-system database through one row-collecting template,
 * with each reader choosing its table, filter and order. The report basis reads the named system
 * first and then its patterns, and stops at the first failure. Door readers filter either by the
 * system number or by the map-file number, which is stored as text and parsed before use.
 */
#include "lists/ListRecords.h"

#include "mainwindow/RegisterRow.h"
#include "platform/db/Database.h"
#include "shell/KeySystemRow.h"

namespace {

// Stored texts are read without their trailing blanks only where a reader says so; Null reads as "".
QString text(const QVariant& value)
{
    // An invalid (Null) variant gives an empty string; the value is not trimmed here.
    return value.isValid() ? value.toString() : QString();
}

template <typename Record, typename Make>
std::optional<std::vector<Record>> readRows(const db::Database& keyDb, const QString& sql, const QVariantList& params,
                                            Make make, QString* error)
{
    // The callback returns true for every row so forEachRow keeps going; a failed read discards
    // any rows already collected and gives nullopt, with error handed on to forEachRow.
    std::vector<Record> rows;
    const bool read = keyDb.forEachRow(
        sql, params,
        [&rows, &make](const QVariantList& values) {
            rows.push_back(make(values));
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return rows;
}

std::optional<std::vector<Door>> readDoors(const db::Database& keyDb, const QString& tail, const QVariantList& params,
                                           QString* error)
{
    // The tail carries the WHERE and ORDER BY clauses; doorOf reads the values in the order
    // doorColumns lists them.
    return readRows<Door>(keyDb, QStringLiteral("SELECT %1 FROM Doors %2").arg(doorColumns(), tail), params, doorOf,
                          error);
}

} // namespace

std::optional<ReportSystem> readReportSystem(const ActiveSystem& system, QString* error)
{
    // The read can succeed without a row, so a successful read and a found system are checked
    // separately.
    std::optional<KeySystemRow> row;
    const bool read = readKeySystemRow(system.keyDb, system.number, &row, error);
    std::optional<ReportSystem> named;
    if (row) {
        // The pin count is parsed from trimmed text, and unparsable text gives 0; the grand master
        // is cut to that many digits, e.g. pins "6 " and grand master "4736251" give 6 and
        // "473625", while 0 pins leave it empty.
        const int pinCount = row->numberOfPins.trimmed().toInt();
        named = ReportSystem{row->name, pinCount, row->grandMaster.left(pinCount)};
    }
    // Only a successful read that found no system sets this message, so a failed read keeps its
    // own reason.
    if (read && !named && error)
        *error = QStringLiteral("This Key System could not be found.");
    return read ? named : std::nullopt;
}

namespace {

std::optional<ReportBasis>
readBasis(const ActiveSystem& system,
          std::optional<std::vector<PatternRow>> (*readPatterns)(const ActiveSystem&, QString*), QString* error)
{
    std::optional<ReportSystem> named = readReportSystem(system, error);
    if (!named)
        return std::nullopt;
    // Patterns are read only once the system is found, so a missing system stops before any
    // pattern query.
    auto patterns = readPatterns(system, error);
    if (!patterns)
        return std::nullopt;
    return ReportBasis{std::move(*named), std::move(*patterns)};
}

} // namespace

std::optional<ReportBasis> readReportBasis(const ActiveSystem& system, QString* error)
{
    return readBasis(system, readSystemPatterns, error);
}

std::optional<ReportBasis> readKeyIdReportBasis(const ActiveSystem& system, QString* error)
{
    return readBasis(system, readKeyIdPatterns, error);
}

std::optional<std::vector<RegisteredKey>> readRegisteredKeys(const ActiveSystem& system, QString* error)
{
    std::vector<RegisteredKey> keys;
    // Only the key ID and cuts are kept from each register row, in stored rowid order.
    if (!readRegisterRows(
            system.keyDb, QStringLiteral("WHERE SystemNumber = ? ORDER BY rowid"), {system.number},
            [&keys](const RegisterRow& row) {
                keys.push_back({row.keyId, row.cuts});
                return true;
            },
            error))
        return std::nullopt;
    return keys;
}

std::optional<std::vector<Door>> readMapFileDoors(const ActiveSystem& system, QString* error)
{
    // The map-file ID is text; it is trimmed and parsed, so a blank or non-numeric ID queries
    // system number 0.
    return readDoors(system.keyDb, QStringLiteral("WHERE SystemNumber = ? ORDER BY rowid"),
                     {system.mapFileId.trimmed().toLongLong()}, error);
}

std::optional<DoorCrossKeys> readMapFileDoorCrossKeys(const ActiveSystem& system, QString* error)
{
    return readDoorCrossKeys(system.keyDb, SystemNumber(system.mapFileId.trimmed().toLongLong()), error);
}

std::optional<std::vector<Door>> readSystemDoorsByLabel(const ActiveSystem& system, QString* error)
{
    // COLLATE NOCASE sorts labels regardless of case, and rowid breaks ties so that equal labels
    // keep their stored order.
    return readDoors(system.keyDb, QStringLiteral("WHERE SystemNumber = ? ORDER BY DoorLabel COLLATE NOCASE, rowid"),
                     {system.number}, error);
}

std::optional<std::vector<KeyUser>> readKeyUsers(const ActiveSystem& system, QString* error)
{
    return readRows<KeyUser>(
        system.keyDb,
        QStringLiteral("SELECT %1 FROM KeyUsers WHERE SystemNumber = ? ORDER BY rowid").arg(keyUserColumns()),
        {system.number}, keyUserOf, error);
}

std::optional<std::vector<UnitAssignment>> readUnitAssignments(const ActiveSystem& system, QString* error)
{
    // Ordering by UserID and then rowid groups each holder's units together in the order they were
    // stored.
    return readRows<UnitAssignment>(
        system.keyDb,
        QStringLiteral("SELECT UserID, KeyID, UnitID FROM UsertoUnit WHERE SystemNumber = ? ORDER BY UserID, rowid"),
        {system.number},
        [](const QVariantList& v) {
            // The values arrive in the SELECT's order: UserID, KeyID, UnitID.
            return UnitAssignment{text(v[0]), text(v[1]), text(v[2])};
        },
        error);
}
