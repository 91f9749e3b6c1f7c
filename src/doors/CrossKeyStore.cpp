#include "doors/CrossKeyStore.h"

#include "common/GuardedWrite.h"
#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "common/TextScrambler.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbText.h"

namespace {

QString slotField(int slot)
{
    return QStringLiteral("KeyID%1").arg(slot + 1);
}

} // namespace

bool isEmptyCrossKey(const QString& slot)
{
    return vb::rtrim(slot).isEmpty();
}

std::optional<CrossKeys> loadCrossKeys(qint32 doorId, QString* error)
{
    const db::Database* database = openKeyDb(error);
    if (!database)
        return std::nullopt;
    CrossKeys keys;
    if (!database->forEachRow(
            QStringLiteral("SELECT KeyID1, KeyID2, KeyID3, KeyID4, KeyID5, KeyID6 FROM CrossKeyed "
                           "WHERE SystemNumber = ? AND DoorID = ? ORDER BY rowid"),
            {ps().currentSystemID, doorId},
            [&](const QVariantList& v) {
                for (int slot = 0; slot < kCrossKeySlots; ++slot)
                    keys[slot] = v.at(slot).toString();
                return true;
            },
            error))
        return std::nullopt;
    return keys;
}

bool saveCrossKeys(qint32 doorId, const CrossKeys& keys, QString* error)
{
    return GuardedWrite::intoOpenSystem()
        .acting(RowKind::Door, doorId)
        .run(
            [&](QString* reason) {
                const db::Database& database = *ps().keyDb;
                db::Recordset rs;
                if (!rs.open(database, QStringLiteral("CrossKeyed"),
                             QStringLiteral("WHERE SystemNumber = ? AND DoorID = ?"), {ps().currentSystemID, doorId},
                             reason))
                    return false;
                const auto setSlots = [&] {
                    for (int slot = 0; slot < kCrossKeySlots; ++slot) {
                        const QString key = isEmptyCrossKey(keys[slot]) ? QString() : PadKeyID(keys[slot].toUpper());
                        if (!rs.set(slotField(slot), key, reason))
                            return false;
                    }
                    return rs.update(reason);
                };
                if (rs.recordCount() == 0) {
                    if (!rs.addNew(reason) || !rs.set(QStringLiteral("SystemNumber"), ps().currentSystemID, reason) ||
                        !rs.set(QStringLiteral("DoorID"), doorId, reason) || !setSlots()) {
                        rs.cancelUpdate();
                        return false;
                    }
                } else {
                    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                        if (!rs.edit(reason) || !setSlots()) {
                            rs.cancelUpdate();
                            return false;
                        }
                    }
                }
                return isEmptyCrossKey(keys[0]) ||
                       database.exec(
                           QStringLiteral("UPDATE Doors SET CutsLabel = ? WHERE SystemNumber = ? AND DoorID = ?"),
                           {PadKeyID(keys[0].toUpper()), ps().currentSystemID, doorId}, reason);
            },
            error);
}

QString cutsOfKeyId(const QString& keyId, int pinCount)
{
    if (isEmptyCrossKey(keyId) || !ps().keyDb)
        return QString();
    QString cuts;
    ps().keyDb->forEachRow(QStringLiteral("SELECT Label, Cuts FROM Patterns WHERE SystemNumber = ?"),
                           {ps().currentSystemID}, [&](const QVariantList& v) {
                               if (!isNoKeyId(v.at(0).toString()) && MatchKeyID(v.at(0).toString(), keyId)) {
                                   cuts = decodedText(v.at(1).toString()).left(pinCount);
                                   return false;
                               }
                               return true;
                           });
    return cuts;
}

std::optional<OpenSystemFacts> openSystemFacts(int pinCount, QString* error)
{
    const db::Database* database = openKeyDb(error);
    if (!database)
        return std::nullopt;
    std::optional<OpenSystemFacts> facts;
    if (!database->forEachRow(
            QStringLiteral("SELECT SystemName, MasterKey FROM KeySystem WHERE SystemID = ?"), {ps().currentSystemID},
            [&](const QVariantList& v) {
                facts = OpenSystemFacts{v.at(0).toString(), decodedText(v.at(1).toString()).left(pinCount)};
                return false;
            },
            error))
        return std::nullopt;
    if (!facts && error)
        *error = QStringLiteral("This Key System could not be found.");
    return facts;
}
