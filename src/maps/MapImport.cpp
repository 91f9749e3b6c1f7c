#include "maps/MapImport.h"

#include "common/GuardedWrite.h"
#include "common/ProgramState.h"
#include "common/SystemRecordsets.h"
#include "doors/DoorRow.h"
#include "maps/MapRecords.h"
#include "platform/vb/VbNumber.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace {

// A DoorID holds the system number times this, plus the door number.
constexpr double kDoorBlock = 10000;
// How many numbers past a taken DoorID are tried before the import gives up.
constexpr int kDoorIdRetries = 100;

// The map database as the key-system connection sees it while importing.
const QString kMapSchema = QStringLiteral("importmaps");
const QString kImportedMaps = kMapSchema + QStringLiteral(".Map");

// Copies the maps of the map database attached to keyDb; sourceToCopy maps each source MapID to its copy's.
bool copyMaps(const db::Database& keyDb, SystemNumber source, SystemNumber target, QHash<qint32, qint32>* sourceToCopy,
              QString* error)
{
    QList<MapRecord> maps;
    if (!readMapRows(
            keyDb, kImportedMaps, QStringLiteral("WHERE SystemNumber = ? ORDER BY rowid"), {source},
            [&maps](const MapRecord& map) {
                maps.append(map);
                return true;
            },
            error))
        return false;
    for (const MapRecord& map : maps) {
        // The copy is the source map in every field but its number, its name's writer, its system and its
        // links, which are translated once every map is copied.
        MapRecord copy = map;
        copy.mapName = storedMapName(map.name(), target);
        copy.systemNumber = target;
        copy.parentId = 0;
        copy.above = 0;
        copy.below = 0;
        const std::optional<qint32> id = insertMapRow(keyDb, kImportedMaps, copy, error);
        if (!id)
            return false;
        sourceToCopy->insert(map.mapId, *id);
    }
    // Links are translated on the copies only; a link to a map that was not copied becomes none.
    for (const MapRecord& map : maps) {
        MapRecord links;
        links.parentId = sourceToCopy->value(map.parentId);
        links.above = sourceToCopy->value(map.above);
        links.below = sourceToCopy->value(map.below);
        if (!updateMapFields(keyDb, kImportedMaps, {MapField::ParentId, MapField::Above, MapField::Below}, links,
                             QStringLiteral("WHERE MapID = ?"), {sourceToCopy->value(map.mapId)}, error))
            return false;
    }
    return true;
}

// The import is meant for a system without maps and doors of its own: a second import would copy every
// map again. Another installation may have imported or added some since the operator was asked.
bool targetIsEmpty(const db::Database& keyDb, SystemNumber target, QString* error)
{
    const std::optional<bool> maps =
        db::hasRow(keyDb, kImportedMaps, {QStringLiteral("SystemNumber")}, {target}, error);
    if (!maps)
        return false;
    const std::optional<bool> doors =
        db::hasRow(keyDb, QStringLiteral("Doors"), {QStringLiteral("SystemNumber")}, {target}, error);
    if (!doors)
        return false;
    if (*maps || *doors)
        return db::refuse(error, QStringLiteral("This key system already has maps or doors of its own. Maps and doors "
                                                "are imported only into a system that has none."));
    return true;
}

bool copyDoors(const db::Database& keyDb, SystemNumber source, SystemNumber target,
               const QHash<qint32, qint32>& sourceToCopy, ImportSummary* summary, double* lastNumber, QString* error)
{
    QSet<QString> labels;
    double highest = 0;
    if (!readDoorRows(
            keyDb, QStringLiteral("WHERE SystemNumber = ?"), {target},
            [&](const Door& door) {
                labels.insert(door.label);
                highest = std::max(highest, door.doorId - target * kDoorBlock);
                return true;
            },
            error))
        return false;
    QList<Door> doors;
    if (!readDoorRows(
            keyDb, QStringLiteral("WHERE SystemNumber = ? ORDER BY rowid"), {source},
            [&doors](const Door& door) {
                doors.append(door);
                return true;
            },
            error))
        return false;
    double number = std::floor(highest);
    for (const Door& door : doors) {
        if (labels.contains(door.label)) {
            ++summary->skippedDoors;
            continue;
        }
        // A number another row holds already (a door of another system in this block) is passed over.
        int tries = 0;
        double doorId = 0;
        for (;;) {
            ++number;
            doorId = target * kDoorBlock + number;
            const std::optional<QVariant> taken =
                keyDb.scalar(QStringLiteral("SELECT COUNT(*) FROM Doors WHERE DoorID = ?"), {doorId}, error);
            if (!taken)
                return false;
            if (taken->toInt() == 0)
                break;
            if (++tries >= kDoorIdRetries)
                return db::refuse(error,
                                  QStringLiteral("No free door number was found after door number %1.").arg(number));
        }
        // The copy is the source door in every field but its number, its system and its map.
        Door copy = door;
        copy.doorId = qint32(doorId);
        copy.systemNumber = target;
        copy.linkMapId = sourceToCopy.value(door.linkMapId);
        if (!insertDoorRow(keyDb, copy, error))
            return false;
        labels.insert(door.label);
        ++summary->doors;
    }
    *lastNumber = number;
    return true;
}

} // namespace

std::optional<SystemNumber> parseImportSource(const QString& text, SystemNumber openNumber, QString* message)
{
    const QString typed = text.trimmed();
    if (std::lround(vb::val(typed)) == openNumber) {
        if (message)
            *message = QStringLiteral("You are not allowed to inport maps to where they already exist.");
        return std::nullopt;
    }
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,5}$"));
    if (!wholeNumber.match(typed).hasMatch() || typed.toInt() < 1 || typed.toInt() > 32767) {
        if (message)
            *message = QStringLiteral("Pick the system to import from in the list, or type its whole number.");
        return std::nullopt;
    }
    return SystemNumber(typed.toInt());
}

std::optional<ImportSummary> importMapsAndDoors(const ActiveSystem& system, SystemNumber source, QString* error)
{
    if (!system.mapDb) {
        db::refuse(error, QStringLiteral("The map database is not open."));
        return std::nullopt;
    }
    const db::Database& keyDb = system.keyDb;
    const SystemNumber target = system.number;
    // The map database joins the key-system connection, so that the maps, their links and the doors that
    // name them are committed together: a failure anywhere, the commit included, leaves both files as
    // they were.
    QHash<qint32, qint32> sourceToCopy;
    ImportSummary summary;
    double lastNumber = 0;
    {
        const db::Attached maps(keyDb, *system.mapDb, kMapSchema);
        if (!maps.isAttached()) {
            db::refuse(error, maps.error());
            return std::nullopt;
        }
        const bool written = GuardedWrite::into(system).run(
            [&](QString* reason) {
                return targetIsEmpty(keyDb, target, reason) && copyMaps(keyDb, source, target, &sourceToCopy, reason) &&
                       copyDoors(keyDb, source, target, sourceToCopy, &summary, &lastNumber, reason);
            },
            error);
        if (!written)
            return std::nullopt;
    }
    summary.maps = int(sourceToCopy.size());
    ProgramState& s = ps();
    s.lastDoorNumber = lastNumber;
    s.currentMapFileID = QString::number(target);
    openSystemRecordset(SystemRecordset::Maps);
    openSystemRecordset(SystemRecordset::Doors);
    return summary;
}

QString importSummaryText(const ImportSummary& summary)
{
    QString text = QStringLiteral("%1 map(s) and %2 door(s) were imported.").arg(summary.maps).arg(summary.doors);
    if (summary.skippedDoors > 0)
        text += QStringLiteral(" %1 door(s) were left out: a door copied before had the same label.")
                    .arg(summary.skippedDoors);
    return text;
}
