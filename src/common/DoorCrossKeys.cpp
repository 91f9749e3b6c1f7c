#include "common/DoorCrossKeys.h"

#include "common/KeyId.h"
#include "platform/db/Database.h"

#include <algorithm>

std::optional<DoorCrossKeys> readDoorCrossKeys(const db::Database& keyDb, SystemNumber systemNumber, QString* error)
{
    DoorCrossKeys keys;
    const bool read = keyDb.forEachRow(
        QStringLiteral("SELECT DoorID, KeyID1, KeyID2, KeyID3, KeyID4, KeyID5, KeyID6 FROM CrossKeyed AS c "
                       "WHERE SystemNumber = ? AND EXISTS (SELECT 1 FROM Doors AS d "
                       "WHERE d.SystemNumber = c.SystemNumber AND d.DoorID = c.DoorID) ORDER BY c.rowid"),
        {systemNumber},
        [&keys](const QVariantList& row) {
            QStringList named;
            for (qsizetype slot = 1; slot < row.size(); ++slot) {
                const QString keyId = row.at(slot).toString();
                if (!keyId.trimmed().isEmpty())
                    named.append(keyId);
            }
            keys.insert(qint32(row.at(0).toLongLong()), named);
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return keys;
}

QStringList keysOpeningDoor(const QString& cutsLabel, bool isCrossKeyed, const QStringList& crossKeys)
{
    QStringList keys{cutsLabel};
    if (isCrossKeyed) {
        for (const QString& keyId : crossKeys) {
            if (!isNoKeyId(keyId) &&
                std::none_of(keys.begin(), keys.end(), [&keyId](const QString& k) { return MatchKeyID(k, keyId); }))
                keys.append(keyId);
        }
    }
    return keys;
}
