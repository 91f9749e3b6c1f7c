#include "common/KeyUsage.h"

#include "common/DoorCrossKeys.h"
#include "common/KeyId.h"
#include "platform/db/Recordset.h"

namespace {

std::optional<bool> anyRowMatches(const db::Database& keyDb, const QString& select, SystemNumber systemNumber,
                                  const QString& keyId, QString* error)
{
    db::Recordset rows;
    if (!rows.openSnapshot(keyDb, select, {systemNumber}, error))
        return std::nullopt;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (namesKeyId(rows.text(QStringLiteral("KeyID")), keyId))
            return true;
    }
    return false;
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
    for (const QStringList& doorKeys : *crossKeys) {
        for (const QString& crossKey : doorKeys) {
            if (namesKeyId(crossKey, keyId))
                return true;
        }
    }
    return false;
}
