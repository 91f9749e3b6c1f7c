/*
 * Reads the system's row afresh on each call and returns its lock brand, turning a missing row
 * into an error text.
 */
#include "keysystem/SystemLockBrand.h"

#include "shell/KeySystemRow.h"

std::optional<QString> storedLockBrand(const ActiveSystem& system, QString* error)
{
    std::optional<KeySystemRow> row;
    if (!readKeySystemRow(system.keyDb, system.number, &row, error))
        return std::nullopt;
    if (!row) {
        if (error)
            *error = QStringLiteral("This Key System could not be found.");
        return std::nullopt;
    }
    return row->lockBrand;
}
