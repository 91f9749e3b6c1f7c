/*
 * Reads the `KeySystem` table for the system chooser and opens a chosen system into the shared
 * program state from ps(). listKeySystems and keySystemCaptions together build the chooser's list,
 * in the same order. keySystemExists, keySystemCount and keySystemName are single reads that tell
 * a read failure apart from an empty answer. openKeySystem finds the row again by both number and
 * name, sets the current system fields, and then opens a map database: the one mapDatabasePath
 * derives from the map folder, or else the program folder's.
 */
#include "shell/OpenSystem.h"

#include "common/AppSettings.h"
#include "common/ProgramState.h"
#include "platform/db/Database.h"
#include "platform/vb/VbNumber.h"
#include "shell/DeliveredFiles.h"
#include "shell/KeySystemRow.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

std::optional<QList<KeySystemEntry>> listKeySystems(const db::Database& keyDb, QString* error)
{
    QList<KeySystemEntry> systems;
    if (!readKeySystemRows(
            keyDb, QStringLiteral("ORDER BY rowid"), {},
            [&systems](const KeySystemRow& row) {
                systems.append({SystemNumber(row.systemNumber), row.name, row.address});
                return true;
            },
            error))
        return std::nullopt;
    return systems;
}

QStringList keySystemCaptions(const QList<KeySystemEntry>& systems)
{
    // Names are counted first, so only names used twice or more get more text. Rows "Plant" (4, "1
    // Main St"), "Plant" (7, "") and "Office" give "Plant  (System 4, 1 Main St)", "Plant  (System
    // 7)" and "Office".
    QHash<QString, int> named;
    for (const KeySystemEntry& system : systems)
        ++named[system.systemName];
    QStringList captions;
    for (const KeySystemEntry& system : systems) {
        if (named.value(system.systemName) < 2) {
            captions << system.systemName;
            continue;
        }
        const QString address = system.address.trimmed();
        captions << (address.isEmpty()
                         ? QStringLiteral("%1  (System %2)").arg(system.systemName).arg(system.systemNumber)
                         : QStringLiteral("%1  (System %2, %3)")
                               .arg(system.systemName)
                               .arg(system.systemNumber)
                               .arg(address));
    }
    return captions;
}

namespace {

// The rows of the entry's system: its number and its name as listed (a name never stored lists as "").
const QString bearingEntry = QStringLiteral("WHERE SystemID = ? AND COALESCE(SystemName, '') = ?");

} // namespace

bool keySystemExists(const db::Database& keyDb, const KeySystemEntry& system, QString* error)
{
    const std::optional<QVariant> count = keyDb.scalar(QStringLiteral("SELECT COUNT(*) FROM KeySystem ") + bearingEntry,
                                                       {system.systemNumber, system.systemName}, error);
    // A failed read also gives false, as a missing row does; error then holds the reason.
    return count && count->toInt() > 0;
}

std::optional<int> keySystemCount(const db::Database& keyDb, QString* error)
{
    const std::optional<QVariant> count = keyDb.scalar(QStringLiteral("SELECT COUNT(*) FROM KeySystem"), {}, error);
    return count ? std::optional<int>(count->toInt()) : std::nullopt;
}

std::optional<QString> keySystemName(const db::Database& keyDb, SystemNumber systemNumber, QString* error)
{
    std::optional<KeySystemRow> row;
    if (!readKeySystemRow(keyDb, systemNumber, &row, error))
        return std::nullopt;
    // A missing row gives "", which stays distinct from the nullopt of a read that failed.
    return row ? row->name : QString();
}

QString programFolderMapDatabasePath()
{
    return AppSettings::programFolder() + QLatin1Char('/') + DeliveredFiles::mapDbFileName;
}

QString mapDatabasePath(const QString& mapFolder)
{
    if (mapFolder.isEmpty())
        return programFolderMapDatabasePath();
    // The setting may name the map database itself or the folder that holds it. A map database that is
    // missing is still the file the setting names, so that the failure names that file.
    const QFileInfo named(mapFolder);
    // For example, "/srv/maps/site.pvx" that is not a directory is returned as is, whether or not
    // the file exists.
    if (!named.isDir() && named.fileName().endsWith(QLatin1String("pvx")))
        return mapFolder;
    QString folder = mapFolder;
    // Trailing slashes are cut so only one separator comes before the file name; size > 1 keeps a
    // lone "/" from becoming empty.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder + QLatin1Char('/') + DeliveredFiles::mapDbFileName;
}

bool openMapDatabase(const QString& path, std::optional<db::Database>* database, QString* error)
{
    std::optional<db::Database> opened = db::Database::open(path, DeliveredFiles::mapSchema(), error);
    if (!opened)
        return false;
    *database = std::move(opened);
    return true;
}

OpenSystemResult openKeySystem(const KeySystemEntry& system, QString* mapProblem, QString* error)
{
    const SystemNumber systemNumber = system.systemNumber;
    ProgramState& s = ps();
    if (!s.keyDb) {
        if (error)
            *error = QStringLiteral("The key-system database is not open.");
        return OpenSystemResult::Failed;
    }
    std::optional<KeySystemRow> row;
    if (!readKeySystemRows(
            *s.keyDb, bearingEntry + QStringLiteral(" ORDER BY rowid"), {systemNumber, system.systemName},
            [&row](const KeySystemRow& found) {
                row = found;
                // Returning false stops after the first row in rowid order, so the earliest row
                // bearing that number and name is used.
                return false;
            },
            error))
        return OpenSystemResult::Failed;
    if (!row)
        return OpenSystemResult::Vanished;
    // This is checked after the row is found, so Vanished takes precedence over NoSystemNumber,
    // and the state is still untouched.
    if (systemNumber == 0)
        return OpenSystemResult::NoSystemNumber;

    s.currentSystemID = systemNumber;
    // A missing MapFileID reads as 0. If the value is 0, the system's own number is used, so
    // system 12 with MapFileID 0 gets "12".
    s.currentMapFileID = vb::str(row->mapFileId.value_or(0)).trimmed();
    if (vb::val(s.currentMapFileID) == 0)
        s.currentMapFileID = QString::number(systemNumber);

    // The map database of the system opened before must never stay in force: its maps belong to
    // another system.
    QString problem;
    const QString path = mapDatabasePath(s.mapFolder);
    if (openMapDatabase(path, &s.mapDb, &problem)) {
        s.mapDbPath = path;
        return OpenSystemResult::Opened;
    }
    const QString fallback = programFolderMapDatabasePath();
    // The fallback is tried only when it is a different file. Its error is dropped, so problem
    // still describes the map folder's file.
    if (fallback != path && openMapDatabase(fallback, &s.mapDb, nullptr)) {
        s.mapDbPath = fallback;
        return OpenSystemResult::Opened;
    }
    // mapDb is cleared here so the previous system's maps never stay open. mapDbPath still names
    // the file the setting points to.
    s.mapDb.reset();
    s.mapDbPath = path;
    if (mapProblem)
        *mapProblem = problem;
    return OpenSystemResult::OpenedWithoutMaps;
}
