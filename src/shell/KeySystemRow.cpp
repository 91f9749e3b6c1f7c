/*
 * Converts `KeySystem` rows between the KeySystemRow struct and SQL value lists through one column
 * list, keySystemColumns, whose order every reader and writer here follows. keySystemOf reads
 * values by position, or by column name from a recordset. keySystemValues lays a row out in that
 * order for insertRow and updateFields. readKeySystemRows feeds each selected row through
 * keySystemOf to a caller's callback, and readKeySystemRow keeps only the first. The grand master
 * is scrambled only when it is among the fields written, so an update that leaves it alone is
 * never refused over it.
 */
#include "shell/KeySystemRow.h"

#include "common/RowWrites.h"
#include "common/ScrambledCuts.h"
#include "platform/db/Database.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/Recordset.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString kKeySystem = QStringLiteral("KeySystem");

QVariant storedMapFileId(const std::optional<double>& mapFileId)
{
    // A missing map set id becomes an empty QVariant rather than 0, so "none" stays apart from a
    // stored number.
    return mapFileId ? QVariant(*mapFileId) : QVariant();
}

// The row's values in the order of the column list, the grand master scrambled as it is stored; nothing, with the
// refusal, when the grand master is written and cannot be stored.
std::optional<QVariantList> keySystemValues(const KeySystemRow& row, bool writesGrandMaster, QString* error)
{
    // When the grand master is not written, the plain value only holds its slot, so the later
    // values keep their positions in the column list.
    std::optional<QString> grandMaster = row.grandMaster;
    if (writesGrandMaster)
        grandMaster = storedGrandMaster(row.grandMaster, error);
    // storedGrandMaster gives nothing, with the reason in error, when the text cannot be stored;
    // the whole write then stops here.
    if (!grandMaster)
        return std::nullopt;
    // The positions must match keySystemColumns one for one: index 9 is MasterKey and index 12 is
    // MapFileID.
    return QVariantList{row.systemNumber,
                        row.name,
                        row.address,
                        row.lockBrand,
                        row.minimumPin,
                        row.maximumPin,
                        row.safetyFactor,
                        row.numberOfPins,
                        row.pinIncrement,
                        *grandMaster,
                        row.notes,
                        row.mapFile,
                        storedMapFileId(row.mapFileId)};
}

} // namespace

const QString& keySystemColumns()
{
    // The order here is the contract that keySystemOf, keySystemValues and the KeySystemField enum
    // all keep; a column added must go in the same place in all four.
    static const QString columns =
        QStringLiteral("SystemID, SystemName, Address, LockBrand, minimumpin, MaximumPin, SafetyFactor, NumberOfPins, "
                       "PinIncrement, MasterKey, Notes, MapFile, MapFileID");
    return columns;
}

KeySystemRow keySystemOf(const QVariantList& v)
{
    KeySystemRow row;
    // QVariant::toInt gives 0 for a Null or non-numeric SystemID.
    row.systemNumber = v.at(0).toInt();
    row.name = v.at(1).toString();
    row.address = v.at(2).toString();
    row.lockBrand = v.at(3).toString();
    row.minimumPin = v.at(4).toString();
    row.maximumPin = v.at(5).toString();
    row.safetyFactor = v.at(6).toString();
    row.numberOfPins = v.at(7).toString();
    row.pinIncrement = v.at(8).toString();
    // grandMasterOf turns the stored MasterKey value back into the plain grand master the struct
    // holds.
    row.grandMaster = grandMasterOf(v.at(9));
    row.notes = v.at(10).toString();
    row.mapFile = v.at(11).toString();
    // As a recordset reads a number: a text that is none reads as nothing.
    double mapFileId = 0;
    if (db::toNumber(v.at(12), &mapFileId))
        row.mapFileId = mapFileId;
    return row;
}

KeySystemRow keySystemOf(const db::Recordset& keySystem)
{
    // Split once on ", " into the 13 names. Reading by name means the recordset's own column order
    // does not matter.
    static const QStringList names = keySystemColumns().split(QStringLiteral(", "));
    QVariantList values;
    values.reserve(names.size());
    for (const QString& name : names)
        values << keySystem.value(name);
    return keySystemOf(values);
}

bool readKeySystemRows(const db::Database& keyDb, const QString& tail, const QVariantList& params,
                       const std::function<bool(const KeySystemRow&)>& take, QString* error)
{
    // The tail is pasted after the table name as given, and params bind to its ? marks in order.
    return keyDb.forEachRow(
        QStringLiteral("SELECT %1 FROM KeySystem %2").arg(keySystemColumns(), tail), params,
        [&take](const QVariantList& values) { return take(keySystemOf(values)); }, error);
}

bool readKeySystemRow(const db::Database& keyDb, SystemNumber systemNumber, std::optional<KeySystemRow>* row,
                      QString* error)
{
    // Cleared first, so a system with no row, or a failed read, leaves no row behind.
    row->reset();
    return readKeySystemRows(
        keyDb, QStringLiteral("WHERE SystemID = ? ORDER BY rowid"), {systemNumber},
        [row](const KeySystemRow& found) {
            *row = found;
            // Returning false stops the walk after the first row, which ORDER BY rowid makes the
            // earliest stored.
            return false;
        },
        error);
}

bool insertKeySystemRow(const db::Database& keyDb, const KeySystemRow& row, QString* error)
{
    // An insert always writes every field, so a grand master the scramble cannot store blocks the
    // whole insert.
    const std::optional<QVariantList> values = keySystemValues(row, true, error);
    return values && insertRow(keyDb, kKeySystem, keySystemColumns(), *values, error);
}

bool updateKeySystemFields(const db::Database& keyDb, const KeySystemFields& fields, const KeySystemRow& row,
                           const QString& tail, const QVariantList& params, QString* error)
{
    // For example, fields {Name, Notes} leave writesGrandMaster false, so a system can be renamed
    // even when its grand master could not be scrambled.
    const bool writesGrandMaster = std::ranges::find(fields, KeySystemField::GrandMaster) != fields.end();
    const std::optional<QVariantList> values = keySystemValues(row, writesGrandMaster, error);
    return values && updateFields(keyDb, kKeySystem, keySystemColumns(), *values, fields, tail, params, error);
}
