#include "keysystem/CreateKeySystem.h"

#include "common/PatternRow.h"
#include "keysystem/KeyLevels.h"
#include "platform/db/Database.h"
#include "platform/db/WritePath.h"
#include "shell/KeySystemRow.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString kLabelOfGeneratedRow = QString(20, u' ');
const QString kBlankDepartment = QString(34, u' ');
const QString kBlankDescription = QString(80, u' ');

// The greatest number in one column, or 0 for an empty table.
std::optional<int> greatestNumber(const db::Database& database, const QString& table, const QString& column,
                                  QString* error)
{
    // Program text only: the table and column names are fixed here, never typed.
    const auto value =
        database.scalar(QStringLiteral("SELECT MAX(CAST(%1 AS REAL)) FROM %2").arg(column, table), {}, error);
    if (!value) {
        return std::nullopt;
    }
    // Far above any number a 16-bit SystemID can take, so the next number still overflows visibly.
    return value->isValid() ? int(std::clamp(value->toDouble(), 0.0, 1e6)) : 0;
}

// Writes each generated pattern as a new `Patterns` row, with the blank texts a new row starts with.
class PatternWriter
{
public:
    // The number is one the system's own row has taken already, so it fits the field.
    PatternWriter(const db::Database& keyDb, SystemNumber systemNumber)
        : m_keyDb(keyDb), m_systemNumber(systemNumber), m_generatedRows(keyDb, newRow(), generatedFields())
    {
    }

    bool write(const KeyPattern& pattern)
    {
        PatternRow row = newRow();
        row.pageNumber = pattern.pageNumber;
        row.position = pattern.position;
        row.cuts = pattern.cutsText;
        if (pattern.serial) {
            row.master = pattern.master;
            row.serial = *pattern.serial;
            return m_generatedRows.insert(row, &m_error);
        }
        // The angle and control-key rows carry their kind in the label and no serial number or date.
        row.master = true;
        row.label = specialRowLabel(pattern.position == kAngleRowPosition ? KeyType::AngledCut : KeyType::IcCore23);
        row.alphaCode.clear();
        return insertPatternRow(m_keyDb, row, &m_error);
    }

    const QString& error() const { return m_error; }

private:
    PatternRow newRow() const
    {
        PatternRow row;
        row.systemNumber = m_systemNumber;
        row.label = kLabelOfGeneratedRow;
        row.department = kBlankDepartment;
        row.description = kBlankDescription;
        row.alphaCode = QStringLiteral("");
        return row;
    }

    // What differs from one generated row to the next; the blank texts are shared by all.
    static const PatternFields& generatedFields()
    {
        static const PatternFields fields{PatternField::SystemNumber, PatternField::PageNumber, PatternField::Position,
                                          PatternField::Master,       PatternField::Cuts,       PatternField::Serial};
        return fields;
    }

    const db::Database& m_keyDb;
    const SystemNumber m_systemNumber;
    const PatternInserter m_generatedRows;
    QString m_error;
};

// The number is taken wide: the field itself refuses one that a system number cannot hold.
bool addSystemRow(const db::Database& keyDb, const NewKeySystem& system, int systemNumber, QString* error)
{
    KeySystemRow row;
    row.systemNumber = systemNumber;
    row.name = system.systemName;
    row.address = system.address;
    row.lockBrand = system.lockBrand;
    row.minimumPin = system.minimumPinText;
    row.maximumPin = system.maximumPinText;
    row.safetyFactor = system.safetyFactorText;
    row.numberOfPins = system.numberOfPinsText;
    row.pinIncrement = system.pinIncrementText;
    row.grandMaster = system.params.grandMaster;
    row.notes = system.notes;
    return insertKeySystemRow(keyDb, row, error);
}

const QString kNumberCounter = QStringLiteral("KeySystemCounter");

// The highest number the key-system database has given; 0 when none, or when the file is older than its
// counter (then the numbers left in the tables are all there is to go by).
std::optional<int> highestNumberGiven(const db::Database& keyDb, QString* error)
{
    if (!keyDb.hasTable(kNumberCounter)) {
        return 0;
    }
    const auto value =
        keyDb.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {kNumberCounter}, error);
    if (!value) {
        return std::nullopt;
    }
    return value->isValid() ? value->toInt() : 0;
}

// The counter remembers the number as given; the row itself is not kept.
bool noteNumberGiven(const db::Database& keyDb, int number, QString* error)
{
    if (!keyDb.hasTable(kNumberCounter)) {
        return true;
    }
    return keyDb.exec(QStringLiteral("INSERT INTO KeySystemCounter (Value) VALUES (?)"), {number}, error) &&
           keyDb.exec(QStringLiteral("DELETE FROM KeySystemCounter"), {}, error);
}

} // namespace

std::optional<int> nextSystemNumber(const db::Database& keyDb, const db::Database* mapDb, QString* error)
{
    struct Source
    {
        const db::Database* database;
        const char* table;
        const char* column;
    };
    const Source sources[] = {
        {&keyDb, "KeySystem", "SystemID"},
        {&keyDb, "Activity", "SystemNumber"},
        {mapDb, "Map", "SystemNumber"},
    };
    const auto given = highestNumberGiven(keyDb, error);
    if (!given) {
        return std::nullopt;
    }
    int greatest = *given;
    for (const Source& source : sources) {
        if (!source.database) {
            continue;
        }
        const auto number =
            greatestNumber(*source.database, QLatin1String(source.table), QLatin1String(source.column), error);
        if (!number) {
            return std::nullopt;
        }
        greatest = std::max(greatest, *number);
    }
    return greatest + 1;
}

bool CreateKeySystem(const db::Database& keyDb, const db::Database* mapDb, const NewKeySystem& system,
                     SystemNumber* systemNumber, QString* error)
{
    std::optional<int> number;
    const bool created = db::write(
        keyDb,
        [&](QString* reason) {
            // Numbered inside the write so that another installation on the same file cannot take the
            // same number between the look and the write.
            number = nextSystemNumber(keyDb, mapDb, reason);
            if (!number) {
                return false;
            }
            KeySystemParams params = system.params;
            params.systemNumber = *number;
            if (!checkGeneratorInput(params, reason) || !addSystemRow(keyDb, system, *number, reason) ||
                !noteNumberGiven(keyDb, *number, reason)) {
                return false;
            }
            PatternWriter writer(keyDb, SystemNumber(*number));
            if (!GenerateKeyPatterns(
                    params, [&writer](const KeyPattern& pattern) { return writer.write(pattern); }, reason)) {
                if (!writer.error().isEmpty()) {
                    db::refuse(reason, writer.error());
                }
                return false;
            }
            return true;
        },
        error);
    if (!created) {
        return false;
    }
    if (systemNumber) {
        *systemNumber = *number;
    }
    return true;
}
