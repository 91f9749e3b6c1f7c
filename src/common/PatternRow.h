#pragma once

#include "common/ActiveSystem.h"
#include "common/SystemNumber.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
class Recordset;
} // namespace db

// One `Patterns` row: a key of a key system, every field of it. Every reader and writer of the table (the
// system's creation, the main window's page and key editor, the door and key-user windows, the find window,
// the charts and the list reports) goes through this type and its one column list, so a field added to the
// table is added here once. The cuts are held plain: the scramble they are stored in is this file's business.
// Empty (Null) fields read as 0 or "", which every reader takes as "none"; a Null serial number stays Null,
// since it marks the angle and control-key rows.
struct PatternRow
{
    qint64 rowid = 0; // the row's identity: read only where asked for, never written
    SystemNumber systemNumber = 0;
    int pageNumber = 0;
    int position = 0;
    bool master = false;
    QString cuts; // plain: the N cuts, the not-recommended marker, then more as the kind of row has it
    std::optional<int> serial;
    QString label; // the Key ID, padded; blanks when the key has none
    QString keyWay;
    QString department;
    QString description;
    QString alphaCode; // the day the Key ID was given, as text

    friend bool operator==(const PatternRow&, const PatternRow&) = default;
};

// The fields of `Patterns` in table order; a reader that needs only a few of them for speed names them
// from here, never by a list of its own.
enum class PatternField
{
    RowId,
    SystemNumber,
    PageNumber,
    Position,
    Master,
    Cuts,
    Serial,
    Label,
    KeyWay,
    Department,
    Description,
    AlphaCode,
};
using PatternFields = std::vector<PatternField>;

// Every field but the row id, in table order: what a new row is written with.
const PatternFields& allPatternFields();
// Where each key of a system sits: what the page view reads of every row when a system opens.
const PatternFields& patternPlaceFields();
// The texts a page shows of its keys, read afresh with every page.
const PatternFields& patternCellFields();
// What the access lists of a cross-keyed door show of a key and how they find it.
const PatternFields& patternAccessFields();
// The details the key editor writes into every row of a key.
const PatternFields& keyDetailFields();

// The fields' names in the table, joined for a SELECT or INSERT: "PageNumber, Position".
QString patternColumns(const PatternFields& fields = allPatternFields());
// A row from the values of the fields (in their order); fields not named keep a new row's values.
PatternRow patternOf(const PatternFields& fields, const QVariantList& values);

// The plain cuts of the row a recordset on `Patterns` stands on, for the readers of the shared recordset, which
// read it by field name.
QString patternCutsOf(const db::Recordset& patterns);

// Every row of one key of a system: those whose cuts begin with the key's first pinCount cuts. A "WHERE ..." tail
// with its bound values, for updatePatternRows.
struct PatternTail
{
    QString clause;
    QVariantList values;
};
PatternTail rowsOfKey(SystemNumber system, const QString& cuts, int pinCount);

// The rows the tail picks ("WHERE ... ORDER BY ..." with its bound values) with the fields named, one by
// one until take says to stop; false with the database's text when they cannot be read.
bool readPatternRows(const db::Database& keyDb, const PatternFields& fields, const QString& tail,
                     const QVariantList& params, const std::function<bool(const PatternRow&)>& take,
                     QString* error = nullptr);

// Every row of the system, every field, in serial-number order and table order among equal numbers: the order
// the page leaves the shared patterns in, which the printouts and list reports read for themselves, so that
// rows that tie come out the same whichever window last opened the shared set. Nothing when they cannot be
// read (error says why).
std::optional<std::vector<PatternRow>> readSystemPatterns(const ActiveSystem& system, QString* error = nullptr);
// The same of the rows that carry a Key ID (a label that does not begin with a blank, as isNoKeyId tells): what a
// printout that names keys by their IDs reads, without the rows of the keys that have none.
std::optional<std::vector<PatternRow>> readKeyIdPatterns(const ActiveSystem& system, QString* error = nullptr);

// Adds the row as a new one with every field it holds; a Null text stays Null. Refused, with the reason,
// when its cuts hold a character the scramble cannot store.
bool insertPatternRow(const db::Database& keyDb, const PatternRow& row, QString* error = nullptr);

// Adds many new rows that share the values of some fields: the shared values are part of the statement's text
// and only the fields that vary are bound for each row, so a new system's 27,000 rows go in quickly. Every
// field is written, as insertPatternRow writes it.
class PatternInserter
{
public:
    PatternInserter(const db::Database& keyDb, const PatternRow& shared, const PatternFields& varying);
    // Adds the row with the shared values and its own values of the varying fields.
    bool insert(const PatternRow& row, QString* error = nullptr) const;

private:
    const db::Database& m_keyDb;
    PatternFields m_varying;
    QString m_sql;
    QString m_sharedError; // a shared value that cannot be stored refuses every row
};

// Gives the fields named the row's values in every row the tail picks ("WHERE ..." with its bound values).
bool updatePatternRows(const db::Database& keyDb, const PatternFields& fields, const PatternRow& row,
                       const QString& tail, const QVariantList& params, QString* error = nullptr);
