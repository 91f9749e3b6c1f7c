#include "common/KeyUsage.h"

#include "common/DoorCrossKeys.h"
#include "common/KeyId.h"
#include "platform/db/Database.h"

#include <QHash>

#include <algorithm>

namespace {

// Reads the rows one by one and stops at the first that names the key.
std::optional<bool> anyRowMatches(const db::Database& keyDb, const QString& select, SystemNumber systemNumber,
                                  const QString& keyId, QString* error)
{
    const QString named = namedKeyForm(keyId);
    bool found = false;
    const bool read = keyDb.forEachRecord(
        select, {systemNumber},
        [&](const db::Record& row) {
            found = namedKeyForm(row.value(0).toString()) == named;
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
    // A door's cross-key page shows its last row: an earlier row naming the key pins no cylinder for it.
    const QString named = namedKeyForm(keyId);
    QHash<qint32, bool> namesTheKey;
    const bool read = forEachDoorCrossKeyRow(
        keyDb, systemNumber,
        [&](qint32 doorId, const QStringList& crossKeys) {
            namesTheKey[doorId] = std::any_of(crossKeys.begin(), crossKeys.end(), [&named](const QString& crossKey) {
                return namedKeyForm(crossKey) == named;
            });
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return std::any_of(namesTheKey.cbegin(), namesTheKey.cend(), [](bool names) { return names; });
}
