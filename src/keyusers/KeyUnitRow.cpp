/*
 * Maps KeyUnit rows to KeyUnitRecord and back through one column list. Reads build their SELECT
 * from that list and decode each row by position. Inserts and updates pass the same list, with the
 * record's values in the same order, to the shared row writers.
 */
#include "keyusers/KeyUnitRow.h"

#include "common/RowWrites.h"
#include "platform/db/Database.h"

namespace {

const QString kKeyUnit = QStringLiteral("KeyUnit");

QVariantList keyUnitValues(const KeyUnitRecord& unit)
{
    // Same order as keyUnitColumns: insertRow and updateFields pair each value with the column at
    // its position.
    return {unit.number, unit.unitId, unit.keyId, unit.systemNumber};
}

} // namespace

const QString& keyUnitColumns()
{
    static const QString columns = QStringLiteral("UnitIDNumber, UnitID, KeyID, SystemNumber");
    return columns;
}

KeyUnitRecord keyUnitOf(const QVariantList& v)
{
    // Positions 0 to 3 follow keyUnitColumns, so rows selected with any other column list would be
    // read into the wrong fields.
    return {v.at(0).toLongLong(), v.at(1).toString(), v.at(2).toString(), SystemNumber(v.at(3).toInt())};
}

bool readKeyUnitRows(const db::Database& keyDb, const QString& tail, const QVariantList& params,
                     const std::function<bool(const KeyUnitRecord&)>& take, QString* error)
{
    return keyDb.forEachRow(
        QStringLiteral("SELECT %1 FROM KeyUnit %2").arg(keyUnitColumns(), tail), params,
        [&take](const QVariantList& values) { return take(keyUnitOf(values)); }, error);
}

bool insertKeyUnitRow(const db::Database& keyDb, const KeyUnitRecord& unit, QString* error)
{
    return insertRow(keyDb, kKeyUnit, keyUnitColumns(), keyUnitValues(unit), error);
}

bool updateKeyUnitFields(const db::Database& keyDb, const KeyUnitFields& fields, const KeyUnitRecord& unit,
                         const QString& tail, const QVariantList& params, QString* error)
{
    return updateFields(keyDb, kKeyUnit, keyUnitColumns(), keyUnitValues(unit), fields, tail, params, error);
}
