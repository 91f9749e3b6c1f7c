#include "common/KeyUsage.h"

#include "common/DoorCrossKeys.h"
#include "common/KeyId.h"
#include "platform/db/Database.h"

namespace {

// Reads the rows one by one and stops at the first that names the key.
std::optional<bool> anyRowMatches(const db::Database& keyDb, const QString& select, SystemNumber systemNumber,
                                  const QString& keyId, QString* error)
{
    const QString named = namedKeyForm(keyId);
    bool found = false;
    const bool read = keyDb.forEachRow(
        select, {systemNumber},
        [&](const QVariantList& row) {
            found = namedKeyForm(row.at(0).toString()) == named;
            return !found;
        },
        error);
    if (!read)
        return std::nullopt;
    return found;
}

} // namespace

std::optional<bool> hasKeyUnitsIssued(const db::Database& keyDb, SystemNumber systemNumber, const QString& keyId,
                                      QString* error)
{
    const std::optional<bool> assigned = anyRowMatches(
        keyDb, QStringLiteral("SELECT KeyID FROM UsertoUnit WHERE SystemNumber = ?"), systemNumber, keyId, error);
    if (!assigned || *assigned)
        return assigned;
    return anyRowMatches(keyDb, QStringLiteral("SELECT KeyID FROM KeyUnit WHERE SystemNumber = ?"), systemNumber, keyId,
                         error);
}

std::optional<bool> hasDoorsAssigned(const db::Database& keyDb, SystemNumber systemNumber, const QString& keyId,
                                     QString* error)
{
    const std::optional<bool> keyed =
        anyRowMatches(keyDb, QStringLiteral("SELECT CutsLabel AS KeyID FROM Doors WHERE SystemNumber = ?"),
                      systemNumber, keyId, error);
    if (!keyed || *keyed)
        return keyed;
    const std::optional<DoorCrossKeys> crossKeys = readDoorCrossKeys(keyDb, systemNumber, error);
    if (!crossKeys)
        return std::nullopt;
    const QString named = namedKeyForm(keyId);
    for (const QStringList& doorKeys : *crossKeys) {
        for (const QString& crossKey : doorKeys) {
            if (namedKeyForm(crossKey) == named)
                return true;
        }
    }
    return false;
}
