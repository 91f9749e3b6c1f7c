#pragma once

#include "common/SystemNumber.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace db {
class Database;
}

// One `KeyUnit` row, every field of it: a numbered copy of a key. The issue of units, their assignment, their
// return or loss and the unit lookups read and write the table through this type and its one column list, so a
// field added to the table is added here once.
struct KeyUnitRecord
{
    qint64 number = 0; // UnitIDNumber: unique within the system
    QString unitId;    // with its returned or lost marker, if any
    QString keyId;     // padded, as the key's label
    SystemNumber systemNumber = 0;

    friend bool operator==(const KeyUnitRecord&, const KeyUnitRecord&) = default;
};

// The fields of `KeyUnit` in the order of its column list, for a write that gives a few of them.
enum class KeyUnitField
{
    Number,
    UnitId,
    KeyId,
    SystemNumber,
};
using KeyUnitFields = std::vector<KeyUnitField>;

// The fields in the order keyUnitOf reads them, for SELECT and INSERT.
const QString& keyUnitColumns();
KeyUnitRecord keyUnitOf(const QVariantList& values);

// The units the tail picks ("WHERE ... ORDER BY ..." with its bound values), one by one until take says to stop;
// false with the database's text when they cannot be read.
bool readKeyUnitRows(const db::Database& keyDb, const QString& tail, const QVariantList& params,
                     const std::function<bool(const KeyUnitRecord&)>& take, QString* error = nullptr);

// Adds the unit as a new row with every field it holds.
bool insertKeyUnitRow(const db::Database& keyDb, const KeyUnitRecord& unit, QString* error = nullptr);
// Gives the fields named the unit's values in every row the tail picks ("WHERE ..." with its bound values); the
// other fields stay as stored.
bool updateKeyUnitFields(const db::Database& keyDb, const KeyUnitFields& fields, const KeyUnitRecord& unit,
                         const QString& tail, const QVariantList& params, QString* error = nullptr);
