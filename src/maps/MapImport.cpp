#include "maps/MapImport.h"

#include "common/GuardedWrite.h"
#include "common/ProgramState.h"
#include "common/SystemRecordsets.h"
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

struct SourceMap
{
    qint32 mapId;
    QVariantList values; // the fields copied unchanged, in kCopiedMapFields order
    QString name;
    qint32 parentId;
    qint32 above;
    qint32 below;
};

const QString kCopiedMapFields =
    QStringLiteral("MapPath, ParentX, ParentY, Int1, Int2, Sng1, Sng2, Lng1, Lng2, Text1, Text2");
const QString kCopiedDoorFields = QStringLiteral(
    "DoorLocation, DoorLabel, DoorDescription, CutsLabel, Crosskeyed, Coordx, CoordY, Text1, Text2, Sing1, Sing2, "
    "Long1, Long2");

// The map database as the key-system connection sees it while importing.
const QString kMapSchema = QStringLiteral("importmaps");

// Copies the maps of the map database attached to keyDb; sourceToCopy maps each source MapID to its copy's.
bool copyMaps(const db::Database& keyDb, SystemNumber source, SystemNumber target, QHash<qint32, qint32>* sourceToCopy,
              QString* error)
{
    QList<SourceMap> maps;
    if (!keyDb.forEachRow(
            QStringLiteral("SELECT MapID, MapName, MapParentID, MapAbove, MapBelow, %1 FROM %2.Map "
                           "WHERE SystemNumber = ? ORDER BY rowid")
                .arg(kCopiedMapFields, kMapSchema),
            {source},
            [&maps](const QVariantList& v) {
                maps.append({v[0].toInt(), v.mid(5), v[1].toString(), v[2].toInt(), v[3].toInt(), v[4].toInt()});
                return true;
            },
            error))
        return false;
    for (const SourceMap& map : maps) {
        QVariantList values = map.values;
        values.append({storedMapName(map.name.left(kMapNameWidth), target), target});
        if (!keyDb.exec(QStringLiteral("INSERT INTO %2.Map (%1, MapName, SystemNumber, MapParentID, MapAbove, "
                                       "MapBelow) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)")
                            .arg(kCopiedMapFields, kMapSchema),
                        values, error))
            return false;
        const std::optional<QVariant> id = keyDb.scalar(
            QStringLiteral("SELECT MapID FROM %1.Map WHERE rowid = last_insert_rowid()").arg(kMapSchema), {}, error);
        if (!id || !id->isValid())
            return db::refuse(error, QStringLiteral("The copy of a map was given no MapID."));
        sourceToCopy->insert(map.mapId, id->toInt());
    }
    // Links are translated on the copies only; a link to a map that was not copied becomes none.
    for (const SourceMap& map : maps) {
        if (!keyDb.exec(QStringLiteral("UPDATE %1.Map SET MapParentID = ?, MapAbove = ?, MapBelow = ? WHERE MapID = ?")
                            .arg(kMapSchema),
                        {sourceToCopy->value(map.parentId), sourceToCopy->value(map.above),
                         sourceToCopy->value(map.below), sourceToCopy->value(map.mapId)},
                        error))
            return false;
    }
    return true;
}

bool copyDoors(const db::Database& keyDb, SystemNumber source, SystemNumber target,
               const QHash<qint32, qint32>& sourceToCopy, ImportSummary* summary, double* lastNumber, QString* error)
{
    QSet<QString> labels;
    double highest = 0;
    if (!keyDb.forEachRow(
            QStringLiteral("SELECT DoorLabel, DoorID FROM Doors WHERE SystemNumber = ?"), {target},
            [&](const QVariantList& v) {
                labels.insert(v[0].toString());
                highest = std::max(highest, v[1].toDouble() - target * kDoorBlock);
                return true;
            },
            error))
        return false;
    QList<QVariantList> doors;
    if (!keyDb.forEachRow(
            QStringLiteral("SELECT LinkMapID, %1 FROM Doors WHERE SystemNumber = ? ORDER BY rowid")
                .arg(kCopiedDoorFields),
            {source},
            [&doors](const QVariantList& v) {
                doors.append(v);
                return true;
            },
            error))
        return false;
    double number = std::floor(highest);
    for (const QVariantList& door : doors) {
        const QString label = door[2].toString();
        if (labels.contains(label)) {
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
        QVariantList values = door.mid(1);
        values.append({doorId, target, sourceToCopy.value(door[0].toInt())});
        if (!keyDb.exec(QStringLiteral("INSERT INTO Doors (%1, DoorID, SystemNumber, LinkMapID) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(kCopiedDoorFields),
                        values, error))
            return false;
        labels.insert(label);
        ++summary->doors;
    }
    *lastNumber = number;
    return true;
}

} // namespace

std::optional<SystemNumber> parseImportSource(const QString& text, QString* message)
{
    const QString typed = text.trimmed();
    if (std::lround(vb::val(typed)) == ps().currentSystemID) {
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

std::optional<ImportSummary> importMapsAndDoors(SystemNumber source, QString* error)
{
    ProgramState& s = ps();
    if (!s.mapDb || !s.keyDb) {
        db::refuse(error, QStringLiteral("The map database is not open."));
        return std::nullopt;
    }
    const SystemNumber target = s.currentSystemID;
    // The map database joins the key-system connection, so that the maps, their links and the doors that
    // name them are committed together: a failure anywhere, the commit included, leaves both files as
    // they were.
    QHash<qint32, qint32> sourceToCopy;
    ImportSummary summary;
    double lastNumber = 0;
    {
        const db::Attached maps(*s.keyDb, s.mapDb->path(), kMapSchema);
        if (!maps.isAttached()) {
            db::refuse(error, maps.error());
            return std::nullopt;
        }
        const bool written = GuardedWrite::intoSystem(target).run(
            [&](QString* reason) {
                return copyMaps(*s.keyDb, source, target, &sourceToCopy, reason) &&
                       copyDoors(*s.keyDb, source, target, sourceToCopy, &summary, &lastNumber, reason);
            },
            error);
        if (!written)
            return std::nullopt;
    }
    summary.maps = int(sourceToCopy.size());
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
        text += QStringLiteral(" %1 door(s) were left out: a door of this system already has the same label.")
                    .arg(summary.skippedDoors);
    return text;
}
