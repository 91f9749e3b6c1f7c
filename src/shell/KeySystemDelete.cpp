#include "shell/KeySystemDelete.h"

#include "common/ProgramState.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "shell/OpenSystem.h"

namespace {

// Every per-system table of the key-system database but Activity, in the order the rows go.
const QStringList& perSystemTables()
{
    static const QStringList tables{"Doors",      "KeyUnit",    "KeyUsers", "Patterns", "CrossKeyed",
                                    "UsertoUnit", "Department", "AllKeys",  "LostKeys", "ReturnKey"};
    return tables;
}

} // namespace

DeleteSystemResult deleteKeySystemRows(const KeySystemEntry& system, QString* error)
{
    const SystemNumber systemNumber = system.systemNumber;
    if (!ps().keyDb) {
        if (error)
            *error = QStringLiteral("The key-system database is not open.");
        return DeleteSystemResult::Failed;
    }
    const db::Database& keyDb = *ps().keyDb;
    db::Transaction transaction(keyDb);
    if (!transaction.isActive()) {
        if (error)
            *error = transaction.error();
        return DeleteSystemResult::Failed;
    }
    QString readError;
    if (!keySystemExists(keyDb, system, &readError)) {
        if (readError.isEmpty())
            return DeleteSystemResult::Vanished;
        if (error)
            *error = readError;
        return DeleteSystemResult::Failed;
    }
    for (const QString& table : perSystemTables()) {
        if (!keyDb.exec(QStringLiteral("DELETE FROM %1 WHERE SystemNumber = ?").arg(table), {systemNumber}, error))
            return DeleteSystemResult::Failed;
    }
    if (!keyDb.exec(QStringLiteral("DELETE FROM KeySystem WHERE SystemID = ?"), {systemNumber}, error) ||
        !transaction.commit(error))
        return DeleteSystemResult::Failed;
    return DeleteSystemResult::Deleted;
}

QString keySystemMapDatabasePath(SystemNumber systemNumber)
{
    QString mapFile;
    db::Recordset row;
    if (ps().keyDb &&
        row.open(*ps().keyDb, QStringLiteral("KeySystem"), QStringLiteral("WHERE SystemID = ?"), {systemNumber}) &&
        !row.eof())
        mapFile = row.text(QStringLiteral("MapFile"));
    return mapDatabasePath(mapFile.isEmpty() ? ps().mapFolder : mapFile);
}

bool deleteKeySystemMaps(const QString& mapDatabasePath, SystemNumber systemNumber, QString* error)
{
    std::optional<db::Database> mapDb;
    if (!openMapDatabase(mapDatabasePath, &mapDb, error))
        return false;
    db::Transaction transaction(*mapDb);
    if (!transaction.isActive()) {
        if (error)
            *error = transaction.error();
        return false;
    }
    return mapDb->exec(QStringLiteral("DELETE FROM Map WHERE SystemNumber = ?"), {systemNumber}, error) &&
           transaction.commit(error);
}
