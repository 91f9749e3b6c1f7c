#include "shell/KeySystemDelete.h"

#include "common/ProgramState.h"
#include "platform/db/Database.h"
#include "platform/db/WritePath.h"
#include "shell/DeliveredFiles.h"
#include "shell/KeySystemRow.h"
#include "shell/OpenSystem.h"

namespace {

// Every per-system table of the key-system database but Activity, in the order the rows go.
const QStringList& perSystemTables()
{
    static const QStringList tables{"Doors",      "KeyUnit",    "KeyUsers", "Patterns", "CrossKeyed",
                                    "UsertoUnit", "Department", "AllKeys",  "LostKeys", "ReturnKey"};
    return tables;
}

// The system's map database as the key-system connection names it while the system is deleted.
const QString kMapSchema = QStringLiteral("deletedmaps");

} // namespace

DeleteSystemResult deleteKeySystem(const db::Database& keyDb, const KeySystemEntry& system,
                                   const QString& mapDatabasePath, QString* error)
{
    const SystemNumber systemNumber = system.systemNumber;
    // The map database joins the key-system connection, so that no kill, busy file or full disk can come
    // between the two: a system deleted with its map rows left would leave them where no window reaches.
    std::optional<db::Attached> maps;
    if (!mapDatabasePath.isEmpty()) {
        maps.emplace(keyDb, mapDatabasePath, DeliveredFiles::mapSchema(), kMapSchema);
        if (!maps->isAttached()) {
            if (error)
                *error = maps->error();
            return DeleteSystemResult::Failed;
        }
    }
    bool vanished = false;
    const bool deleted = db::write(
        keyDb,
        [&](QString* reason) {
            QString readError;
            if (!keySystemExists(keyDb, system, &readError)) {
                vanished = readError.isEmpty();
                return db::refuse(reason, readError);
            }
            for (const QString& table : perSystemTables()) {
                if (!keyDb.exec(QStringLiteral("DELETE FROM %1 WHERE SystemNumber = ?").arg(table), {systemNumber},
                                reason))
                    return false;
            }
            if (maps && !keyDb.exec(QStringLiteral("DELETE FROM %1.Map WHERE SystemNumber = ?").arg(kMapSchema),
                                    {systemNumber}, reason))
                return false;
            return keyDb.exec(QStringLiteral("DELETE FROM KeySystem WHERE SystemID = ?"), {systemNumber}, reason);
        },
        error);
    if (deleted)
        return DeleteSystemResult::Deleted;
    return vanished ? DeleteSystemResult::Vanished : DeleteSystemResult::Failed;
}

QString keySystemMapDatabasePath(const db::Database& keyDb, SystemNumber systemNumber)
{
    std::optional<KeySystemRow> row;
    readKeySystemRow(keyDb, systemNumber, &row);
    const QString mapFile = row ? row->mapFile : QString();
    return mapDatabasePath(mapFile.isEmpty() ? ps().mapFolder : mapFile);
}
