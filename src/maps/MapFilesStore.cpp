/*
 * Reads, checks and stores which map database and map set a key system uses, and moves the stored
 * bitmap paths of a map set from one folder to another. A typed number goes through
 * parseMapFileNumber, and storedMapFileChoice reads back what the KeySystem row holds.
 * saveMapFileChoice opens the chosen map database before any write. It changes ProgramState
 * (mapDb, mapDbPath, currentMapFileID) only after the guarded write succeeds. convertMapFolder
 * reads and rewrites the map paths inside one guarded write that also takes in the maps.
 */
#include "maps/MapFilesStore.h"

#include "common/GuardedWrite.h"
#include "common/ProgramState.h"
#include "common/SystemRecordsets.h"
#include "shell/KeySystemRow.h"
#include "shell/OpenSystem.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// MapPath is a text field of 255 characters.
constexpr int kMapPathWidth = 255;

// Both separator styles count, and the later one wins: "C:\maps/a.bmp" gives the index of the
// slash; -1 when the path has neither.
int lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

} // namespace

std::optional<SystemNumber> parseMapFileNumber(const QString& text, SystemNumber ownNumber, QString* error)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return ownNumber;
    // One to five digits only, so toInt cannot overflow and signs, spaces and fractions are
    // refused; "99999" passes here but fails the range below.
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,5}$"));
    if (wholeNumber.match(typed).hasMatch()) {
        const int number = typed.toInt();
        // Zero and anything above 32767, such as "0" or "40000", fall through to the error.
        if (number >= 1 && number <= 32767)
            return SystemNumber(number);
    }
    if (error)
        *error = QStringLiteral("\"%1\" is not a system number. Type the whole number of a key system, such as 3, "
                                "or leave the box empty for this system's own maps.")
                     .arg(typed);
    return std::nullopt;
}

std::optional<MapFileChoice> storedMapFileChoice(const ActiveSystem& system, QString* error)
{
    std::optional<KeySystemRow> row;
    if (!readKeySystemRow(system.keyDb, system.number, &row, error))
        return std::nullopt;
    // A missing row, a null MapFileID and a MapFileID of 0 all mean the system's own number; the
    // stored double is truncated to int.
    const int mapSet = row ? int(row->mapFileId.value_or(0)) : 0;
    return MapFileChoice{row ? row->mapFile : QString(), mapSet == 0 ? system.number : SystemNumber(mapSet)};
}

QString mapFileAsStored(const QString& typed)
{
    const QString path = typed.trimmed();
    // QFileInfo makes a relative path absolute against the current working directory, so the same
    // text can be stored differently from another folder.
    return QFileInfo(path.isEmpty() ? programFolderMapDatabasePath() : path).absoluteFilePath();
}

bool saveMapFileChoice(const ActiveSystem& system, const QString& mapFile, SystemNumber mapSet, QString* error)
{
    const QString stored = mapFileAsStored(mapFile);
    std::optional<db::Database> opened;
    // The file is opened and checked before anything is written, so a bad path leaves the
    // KeySystem row untouched.
    if (!openMapDatabase(stored, &opened, error))
        return false;
    db::Recordset check;
    // The Map table of the new file must be queryable for the chosen set; if it is not, the
    // function returns before the write.
    if (!check.open(*opened, QStringLiteral("Map"), QStringLiteral("WHERE SystemNumber = ?"), {mapSet}, error))
        return false;
    const bool written = GuardedWrite::into(system).run(
        [&](QString* reason) {
            KeySystemRow chosen;
            chosen.mapFile = stored;
            chosen.mapFileId = double(mapSet);
            return updateKeySystemFields(system.keyDb, {KeySystemField::MapFileId, KeySystemField::MapFile}, chosen,
                                         QStringLiteral("WHERE SystemID = ?"), {system.number}, reason);
        },
        error);
    if (!written)
        return false;
    // The run's map database, and the map set its windows show, are the chosen ones from now on.
    ProgramState& s = ps();
    // The opened database is moved into the program state, which owns it from here on.
    s.mapDb = std::move(opened);
    s.mapDbPath = stored;
    s.currentMapFileID = QString::number(mapSet);
    // Reopened only after mapDb and currentMapFileID hold the new choice; its result is the
    // function's result.
    return openSystemRecordset(SystemRecordset::Maps, error);
}

QStringList mapFolders(const QList<MapRecord>& maps)
{
    QStringList folders;
    for (const MapRecord& map : maps) {
        const int separator = lastSeparator(map.mapPath);
        if (separator < 0)
            continue;
        // The folder keeps its trailing separator: "C:\maps\a.bmp" gives "C:\maps\". A path with
        // no separator is skipped.
        const QString folder = map.mapPath.left(separator + 1);
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

bool convertMapFolder(const ActiveSystem& system, const QString& oldFolder, const QString& newFolder, int* converted,
                      QString* error)
{
    const db::Database& keyDb = system.keyDb;
    const qint32 mapSet = mapFileNumber(system);
    int changed = 0;
    // The maps are read inside the write, so that a map another installation adds or deletes meanwhile is
    // converted or left alone as it stands at the commit.
    const bool written = GuardedWrite::into(system).withMaps().run(
        [&](QString* reason) {
            const std::optional<QList<MapRecord>> maps = readMapSet(keyDb, mapSet, reason);
            if (!maps)
                return false;
            QList<QPair<qint32, QString>> changes;
            for (const MapRecord& map : *maps) {
                // An empty oldFolder converts nothing. The match is a case-sensitive text prefix,
                // so "C:\maps" would also match "C:\maps2\x.bmp".
                if (oldFolder.isEmpty() || !map.mapPath.startsWith(oldFolder))
                    continue;
                // With old "C:\maps\" and new "D:\site\", "C:\maps\floor\1.bmp" becomes
                // "D:\site\floor\1.bmp".
                const QString path = newFolder + map.mapPath.mid(oldFolder.size());
                // Every new path is checked before the first update, so one overlong path leaves
                // every map unchanged.
                if (path.size() > kMapPathWidth)
                    return db::refuse(reason, QStringLiteral("The new path %1 is longer than %2 characters; no map "
                                                             "was changed.")
                                                  .arg(path)
                                                  .arg(kMapPathWidth));
                changes.append({map.mapId, path});
            }
            for (const auto& [mapId, path] : changes) {
                MapRecord moved;
                moved.mapPath = path;
                // SystemNumber in the condition keeps the update to rows of this map set.
                if (!updateMapFields(keyDb, QStringLiteral("Map"), {MapField::MapPath}, moved,
                                     QStringLiteral("WHERE MapID = ? AND SystemNumber = ?"), {mapId, mapSet}, reason))
                    return false;
            }
            // Counted only after every update has succeeded, and handed back only when the write
            // committed.
            changed = int(changes.size());
            return true;
        },
        error);
    if (written && converted)
        *converted = changed;
    return written;
}
