#include "common/KeyUsage.h"

#include "common/KeyId.h"
#include "common/KeyIdLookup.h"
#include "platform/db/Database.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace {

// Whether a row of the system names the key in the field.
std::optional<bool> anyRowMatches(const db::Database& keyDb, const QString& table, const QString& field,
                                  SystemNumber systemNumber, const QString& keyId, QString* error)
{
    return anyRowNamesKey(keyDb,
                          QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table +
                              QStringLiteral(" WHERE SystemNumber = ? AND %1"),
                          {systemNumber}, field, keyId, error);
}

// A cross-key row of a door of the system names the key in one of its slots, and is the last row of its door: a
// door's cross-key page shows its last row, and an earlier row naming the key pins no cylinder for it.
std::optional<bool> isCrossKeyed(const db::Database& keyDb, SystemNumber systemNumber, const QString& keyId,
                                 QString* error)
{
    static const QStringList crossKeySlots{QStringLiteral("KeyID1"), QStringLiteral("KeyID2"),
                                           QStringLiteral("KeyID3"), QStringLiteral("KeyID4"),
                                           QStringLiteral("KeyID5"), QStringLiteral("KeyID6")};
    const KeyIdCandidates candidates = mayNameKeyId(crossKeySlots, keyId);
    const QString named = namedKeyForm(keyId);
    std::vector<std::pair<qint64, QVariant>> naming; // the rows naming the key, with their doors
    // The rows that may name the key are picked first: the system's doors, which are indexed by system only, are then
    // looked up once, and only when a row may.
    const bool read = keyDb.forEachRecord(
        QStringLiteral("SELECT rowid, DoorID, %1 FROM CrossKeyed WHERE SystemNumber = ? AND %2 AND DoorID IN (SELECT "
                       "DoorID FROM Doors WHERE SystemNumber = ?) ORDER BY rowid")
            .arg(crossKeySlots.join(QStringLiteral(", ")), candidates.clause),
        QVariantList{systemNumber} + candidates.values + QVariantList{systemNumber},
        [&](const db::Record& row) {
            for (int slot = 2; slot < row.count(); ++slot) {
                const QString crossKey = row.value(slot).toString();
                if (!crossKey.trimmed().isEmpty() && namedKeyForm(crossKey) == named) {
                    naming.emplace_back(row.value(0).toLongLong(), row.value(1));
                    break;
                }
            }
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    for (const auto& [rowid, doorId] : naming) {
        const std::optional<QVariant> last =
            keyDb.scalar(QStringLiteral("SELECT max(rowid) FROM CrossKeyed WHERE SystemNumber = ? AND DoorID = ?"),
                         {systemNumber, doorId}, error);
        if (!last)
            return std::nullopt;
        if (last->toLongLong() == rowid)
            return true;
    }
    return false;
}

} // namespace

std::optional<bool> hasKeyUnitsIssued(const db::Database& keyDb, SystemNumber systemNumber, const QString& keyId,
                                      QString* error)
{
    const std::optional<bool> assigned =
        anyRowMatches(keyDb, QStringLiteral("UsertoUnit"), QStringLiteral("KeyID"), systemNumber, keyId, error);
    if (!assigned || *assigned)
        return assigned;
    return anyRowMatches(keyDb, QStringLiteral("KeyUnit"), QStringLiteral("KeyID"), systemNumber, keyId, error);
}

std::optional<bool> hasDoorsAssigned(const db::Database& keyDb, SystemNumber systemNumber, const QString& keyId,
                                     QString* error)
{
    const std::optional<bool> keyed =
        anyRowMatches(keyDb, QStringLiteral("Doors"), QStringLiteral("CutsLabel"), systemNumber, keyId, error);
    if (!keyed || *keyed)
        return keyed;
    return isCrossKeyed(keyDb, systemNumber, keyId, error);
}
