/*
 * Opens the per-system shared recordsets from one table of entries. Each entry names, by member
 * pointer, the ProgramState recordset and its last-opened query, along with the table, its WHERE
 * clause, the number that fills the clause's mark and the database that holds the table.
 * openSystemRecordset finds the entry, builds the query from it, and records that query when the
 * entry has somewhere to record it.
 */
#include "common/SystemRecordsets.h"

#include "common/ProgramState.h"

#include <optional>

namespace {

enum class Source
{
    KeyDb,
    MapDb,
};

enum class Number
{
    System,  // currentSystemID
    MapFile, // the numeric value of currentMapFileID
};

struct Entry
{
    SystemRecordset which;
    db::Recordset ProgramState::*rs;
    RecordsetQuery ProgramState::*last; // null: nobody compares what it was opened on
    const char* table;
    const char* clause;
    Number number;
    Source source = Source::KeyDb;
};

// Each value given to openSystemRecordset needs an entry here; Doors is read from the key database
// but picked by the map-file number.
const Entry kEntries[] = {
    {SystemRecordset::KeySystemRow, &ProgramState::rsKeySystem, nullptr, "KeySystem", "WHERE SystemID = ?",
     Number::System},
    {SystemRecordset::Doors, &ProgramState::rsDoors, &ProgramState::sqlDoors, "Doors", "WHERE SystemNumber = ?",
     Number::MapFile},
    {SystemRecordset::Departments, &ProgramState::rsDepartment, &ProgramState::sqlDepartment, "Department",
     "WHERE SystemNumber = ?", Number::System},
    {SystemRecordset::KeyUsers, &ProgramState::rsKeyUsers, &ProgramState::sqlKeyUsers, "KeyUsers",
     "WHERE SystemNumber = ?", Number::System},
    {SystemRecordset::AllKeys, &ProgramState::rsAllKeys, nullptr, "AllKeys", "WHERE SystemNumber = ?", Number::System},
    {SystemRecordset::UsertoUnit, &ProgramState::rsUsertoUnit, &ProgramState::sqlUsertoUnit, "UsertoUnit",
     "WHERE SystemNumber = ?", Number::System},
    {SystemRecordset::Maps, &ProgramState::rsMap, &ProgramState::sqlMap, "Map", "WHERE SystemNumber = ?",
     Number::MapFile, Source::MapDb},
};

const Entry& entryOf(SystemRecordset which)
{
    for (const Entry& entry : kEntries) {
        if (entry.which == which)
            return entry;
    }
    // Reached only for a value that has no entry in kEntries.
    Q_UNREACHABLE();
}

QVariant numberOf(Number number)
{
    if (number == Number::System)
        return ps().currentSystemID;
    // The map-file number is kept as text; its rows are picked by its numeric value.
    return ps().currentMapFileID.trimmed().toLongLong();
}

} // namespace

RecordsetQuery patternsInSerialOrder(SystemNumber systemNumber)
{
    // Picks one system's patterns by its bound number, ordered by Serial.
    return {QStringLiteral("Patterns"), QStringLiteral("WHERE SystemNumber = ? ORDER BY Serial"), {systemNumber}};
}

bool openSystemRecordset(SystemRecordset which, QString* error)
{
    const Entry& entry = entryOf(which);
    ProgramState& s = ps();
    db::Recordset& rs = s.*entry.rs;
    // The entry's source decides whether the key database or the map database is used.
    const std::optional<db::Database>& database = entry.source == Source::KeyDb ? s.keyDb : s.mapDb;
    bool opened = false;
    if (!database || !database->isOpen()) {
        if (error)
            *error = entry.source == Source::KeyDb ? QStringLiteral("The key-system database is not open.")
                                                   : QStringLiteral("The map database is not open.");
    } else {
        const RecordsetQuery query{
            QString::fromLatin1(entry.table), QString::fromLatin1(entry.clause), {numberOf(entry.number)}};
        // The query is recorded in the entry's sql... member only when the entry names one.
        opened = openRecordset(rs, *database, query, entry.last ? &(s.*entry.last) : nullptr, error);
    }
    // A map recordset that failed to open, including when its database is closed, is closed rather
    // than left as it was; a key-database recordset is left untouched.
    if (!opened && entry.source == Source::MapDb)
        rs.close();
    return opened;
}
