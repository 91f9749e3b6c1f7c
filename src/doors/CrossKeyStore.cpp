/*
 * Reads and writes a door's cross keys in the CrossKeyed table, as six KeyID columns, and looks up
 * the system facts the cross-key page needs. A save runs inside a GuardedWrite that is first told
 * the door acted on and every Key ID being stored. The run then performs the recordset edits and
 * the door's cuts-label update together.
 */
#include "doors/CrossKeyStore.h"

#include "common/GuardedWrite.h"
#include "common/KeyId.h"
#include "common/PatternRow.h"
#include "doors/DoorRow.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbText.h"
#include "shell/KeySystemRow.h"

namespace {

QString slotField(int slot)
{
    // Slot 0 is column KeyID1 and slot 5 is KeyID6.
    return QStringLiteral("KeyID%1").arg(slot + 1);
}

} // namespace

bool isEmptyCrossKey(const QString& slot)
{
    return vb::rtrim(slot).isEmpty();
}

std::optional<CrossKeys> loadCrossKeys(const ActiveSystem& system, qint32 doorId, QString* error)
{
    CrossKeys keys;
    if (!system.keyDb.forEachRow(
            QStringLiteral("SELECT KeyID1, KeyID2, KeyID3, KeyID4, KeyID5, KeyID6 FROM CrossKeyed "
                           "WHERE SystemNumber = ? AND DoorID = ? ORDER BY rowid"),
            {system.number, doorId},
            [&](const QVariantList& v) {
                // Each row overwrites all six slots, so with several rows the last one by rowid
                // wins. With no rows the slots stay empty strings.
                for (int slot = 0; slot < kCrossKeySlots; ++slot)
                    keys[slot] = v.at(slot).toString();
                return true;
            },
            error))
        return std::nullopt;
    return keys;
}

bool saveCrossKeys(const ActiveSystem& system, qint32 doorId, const CrossKeys& keys, QString* error)
{
    GuardedWrite write = GuardedWrite::into(system);
    write.acting(RowKind::Door, doorId);
    for (const QString& key : keys) {
        // Blank slots are left out of the Key IDs the guarded write checks.
        if (!isEmptyCrossKey(key))
            write.storingKeyId(key.toUpper());
    }
    return write.run(
        [&](QString* reason) {
            const db::Database& database = system.keyDb;
            db::Recordset rs;
            if (!rs.open(database, QStringLiteral("CrossKeyed"),
                         QStringLiteral("WHERE SystemNumber = ? AND DoorID = ?"), {system.number, doorId}, reason))
                return false;
            const auto setSlots = [&] {
                for (int slot = 0; slot < kCrossKeySlots; ++slot) {
                    // Stored IDs are upper-cased and padded by PadKeyID.
                    const QString key = isEmptyCrossKey(keys[slot]) ? QString() : PadKeyID(keys[slot].toUpper());
                    if (!rs.set(slotField(slot), key, reason))
                        return false;
                }
                return rs.update(reason);
            };
            if (rs.recordCount() == 0) {
                // A new row has its SystemNumber and DoorID set before the slots, because setSlots
                // ends with the update that writes the row.
                if (!rs.addNew(reason) || !rs.set(QStringLiteral("SystemNumber"), system.number, reason) ||
                    !rs.set(QStringLiteral("DoorID"), doorId, reason) || !setSlots()) {
                    rs.cancelUpdate();
                    return false;
                }
            } else {
                // A door with several rows has every one of them rewritten with the same slots.
                // Any failure cancels the pending edit and ends the run with false.
                for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                    if (!rs.edit(reason) || !setSlots()) {
                        rs.cancelUpdate();
                        return false;
                    }
                }
            }
            Door keyed;
            keyed.cutsLabel = PadKeyID(keys[0].toUpper());
            // Only the door's CutsLabel is written, from the padded first slot. An empty first
            // slot leaves the door's label as it was and still succeeds.
            return isEmptyCrossKey(keys[0]) || updateDoorFields(database, {DoorField::CutsLabel}, keyed,
                                                                QStringLiteral("WHERE SystemNumber = ? AND DoorID = ?"),
                                                                {system.number, doorId}, reason);
        },
        error);
}

QString cutsOfKeyId(const ActiveSystem& system, const QString& keyId)
{
    if (isEmptyCrossKey(keyId))
        return QString();
    QString cuts;
    readPatternRows(system.keyDb, allPatternFields(), QStringLiteral("WHERE SystemNumber = ?"), {system.number},
                    [&](const PatternRow& row) {
                        // Returning false stops the scan at the first matching pattern. A read
                        // error leaves cuts empty, as does no match.
                        if (!isNoKeyId(row.label) && namesKeyId(row.label, keyId)) {
                            cuts = row.cuts.left(system.pinCount);
                            return false;
                        }
                        return true;
                    });
    return cuts;
}

std::optional<OpenSystemFacts> openSystemFacts(const ActiveSystem& system, QString* error)
{
    std::optional<KeySystemRow> row;
    if (!readKeySystemRow(system.keyDb, system.number, &row, error))
        return std::nullopt;
    std::optional<OpenSystemFacts> facts;
    if (row)
        facts = OpenSystemFacts{row->name, row->grandMaster.left(system.pinCount), row->lockBrand};
    // A row that is read without error but is absent still produces an error text.
    if (!facts && error)
        *error = QStringLiteral("This Key System could not be found.");
    return facts;
}
