#pragma once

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

// One `KeySystem` row: a key system's name, parameters and map file, every field of it but the row identity.
// Every reader and writer of the table (the chooser, the opening and deletion of a system, its creation, the main
// window's header, the find window, the cross keys, the map files and the list reports) goes through this type and
// its one column list, so a field added to the table is added here once. The grand master is held plain: the
// scramble it is stored in is ScrambledCuts' business. A Null text reads as a null text and is written back as
// Null.
struct KeySystemRow
{
    // SystemID. Held wide, so that a number the field cannot hold is refused by the writer rather than cut short.
    int systemNumber = 0;
    QString name;
    QString address;
    QString lockBrand;
    // The five parameters as typed into their boxes; readers take their numeric value.
    QString minimumPin;
    QString maximumPin;
    QString safetyFactor;
    QString numberOfPins;
    QString pinIncrement;
    QString grandMaster; // plain
    QString notes;
    QString mapFile;                 // the map database the system names; empty for the map folder's
    std::optional<double> mapFileId; // the map set it shows; Null or 0 for its own

    friend bool operator==(const KeySystemRow&, const KeySystemRow&) = default;
};

// The fields of `KeySystem` in the order of its column list, for a write that gives a few of them.
enum class KeySystemField
{
    SystemNumber,
    Name,
    Address,
    LockBrand,
    MinimumPin,
    MaximumPin,
    SafetyFactor,
    NumberOfPins,
    PinIncrement,
    GrandMaster,
    Notes,
    MapFile,
    MapFileId,
};
using KeySystemFields = std::vector<KeySystemField>;

// The fields in the order keySystemOf reads them, for SELECT and INSERT.
const QString& keySystemColumns();
KeySystemRow keySystemOf(const QVariantList& values);
// The row the shared recordset on `KeySystem` stands on, read by the names of the column list.
KeySystemRow keySystemOf(const db::Recordset& keySystem);

// The rows the tail picks ("WHERE ... ORDER BY ..." with its bound values), one by one until take says to stop;
// false with the database's text when they cannot be read.
bool readKeySystemRows(const db::Database& keyDb, const QString& tail, const QVariantList& params,
                       const std::function<bool(const KeySystemRow&)>& take, QString* error = nullptr);
// The first row (in table order) of the system of that number into row, nothing there when it has none; false
// with the database's text when it cannot be read.
bool readKeySystemRow(const db::Database& keyDb, SystemNumber systemNumber, std::optional<KeySystemRow>* row,
                      QString* error = nullptr);

// Adds the row with every field it holds. Refused, with the reason, when its grand master holds a character the
// scramble cannot store.
bool insertKeySystemRow(const db::Database& keyDb, const KeySystemRow& row, QString* error = nullptr);
// Gives the fields named the row's values in every row the tail picks ("WHERE ..." with its bound values); the
// other fields stay as stored.
bool updateKeySystemFields(const db::Database& keyDb, const KeySystemFields& fields, const KeySystemRow& row,
                           const QString& tail, const QVariantList& params, QString* error = nullptr);
