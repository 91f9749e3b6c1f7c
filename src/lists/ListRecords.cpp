#include "lists/ListRecords.h"

#include "common/SystemRecordsets.h"
#include "common/TextScrambler.h"
#include "platform/db/Database.h"

namespace {

// Stored texts are read without their trailing blanks only where a reader says so; Null reads as "".
QString text(const QVariant& value)
{
    return value.isValid() ? value.toString() : QString();
}

QString plainCuts(const QVariant& value)
{
    QString cuts = text(value);
    // An unreadable scramble stays as stored, so the key simply matches no other key's cuts.
    DecodeText(cuts);
    return cuts;
}

template <typename Record, typename Make>
std::optional<std::vector<Record>> readRows(const db::Database& keyDb, const QString& sql, const QVariantList& params,
                                            Make make, QString* error)
{
    std::vector<Record> rows;
    const bool read = keyDb.forEachRow(
        sql, params,
        [&rows, &make](const QVariantList& values) {
            rows.push_back(make(values));
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return rows;
}

DoorRecord doorOf(const QVariantList& v)
{
    DoorRecord door;
    door.label = text(v[0]);
    door.description = text(v[1]);
    door.location = text(v[2]);
    door.cutsLabel = text(v[3]);
    door.hardware = text(v[4]);
    door.crossKeyed = v[5].toBool();
    // Only a stored 0 or no value at all leaves a door unkeyed.
    door.keyed = v[6].isValid() && v[6].toInt() != 0;
    return door;
}

const QString kDoorFields =
    QStringLiteral("SELECT DoorLabel, DoorDescription, DoorLocation, CutsLabel, Text1, Crosskeyed, Sing2 FROM Doors ");

} // namespace

std::optional<ReportSystem> readReportSystem(const db::Database& keyDb, SystemNumber systemNumber, QString* error)
{
    std::optional<ReportSystem> system;
    const bool read = keyDb.forEachRow(
        QStringLiteral("SELECT SystemName, NumberOfPins, MasterKey FROM KeySystem WHERE SystemID = ? ORDER BY rowid"),
        {systemNumber},
        [&system](const QVariantList& v) {
            system = ReportSystem{text(v[0]), text(v[1]).trimmed().toInt(), plainCuts(v[2])};
            system->grandMaster = system->grandMaster.left(system->pinCount);
            return false;
        },
        error);
    if (read && !system && error)
        *error = QStringLiteral("This Key System could not be found.");
    return read ? system : std::nullopt;
}

std::optional<std::vector<PatternRecord>> readPatterns(const db::Database& keyDb, SystemNumber systemNumber,
                                                       QString* error)
{
    const RecordsetQuery order = patternsInSerialThenTableOrder(systemNumber);
    return readRows<PatternRecord>(
        keyDb,
        QStringLiteral("SELECT Label, PageNumber, Position, Master, Cuts, Description, Department FROM %1 %2")
            .arg(order.table, order.clause),
        order.values,
        [](const QVariantList& v) {
            return PatternRecord{text(v[0]),      v[1].toInt(), v[2].toInt(), v[3].toBool(),
                                 plainCuts(v[4]), text(v[5]),   text(v[6])};
        },
        error);
}

std::optional<ReportBasis> readReportBasis(const db::Database& keyDb, SystemNumber systemNumber, QString* error)
{
    std::optional<ReportSystem> system = readReportSystem(keyDb, systemNumber, error);
    if (!system)
        return std::nullopt;
    auto patterns = readPatterns(keyDb, systemNumber, error);
    if (!patterns)
        return std::nullopt;
    return ReportBasis{std::move(*system), std::move(*patterns)};
}

std::optional<std::vector<RegisteredKey>> readRegisteredKeys(const db::Database& keyDb, SystemNumber systemNumber,
                                                             QString* error)
{
    return readRows<RegisteredKey>(
        keyDb, QStringLiteral("SELECT KeyID, Cuts FROM AllKeys WHERE SystemNumber = ? ORDER BY rowid"), {systemNumber},
        [](const QVariantList& v) {
            return RegisteredKey{text(v[0]), plainCuts(v[1])};
        },
        error);
}

std::optional<std::vector<DoorRecord>> readMapFileDoors(const db::Database& keyDb, const QString& mapFileId,
                                                        QString* error)
{
    return readRows<DoorRecord>(keyDb, kDoorFields + QStringLiteral("WHERE SystemNumber = ? ORDER BY rowid"),
                                {mapFileId.trimmed().toLongLong()}, doorOf, error);
}

std::optional<std::vector<DoorRecord>> readSystemDoorsByLabel(const db::Database& keyDb, SystemNumber systemNumber,
                                                              QString* error)
{
    return readRows<DoorRecord>(
        keyDb, kDoorFields + QStringLiteral("WHERE SystemNumber = ? ORDER BY DoorLabel COLLATE NOCASE, rowid"),
        {systemNumber}, doorOf, error);
}

std::optional<std::vector<KeyUserRecord>> readKeyUsers(const db::Database& keyDb, SystemNumber systemNumber,
                                                       QString* error)
{
    return readRows<KeyUserRecord>(
        keyDb,
        QStringLiteral("SELECT UserIDNumber, Lastname, Firstname, Department FROM KeyUsers WHERE SystemNumber = ? "
                       "ORDER BY rowid"),
        {systemNumber},
        [](const QVariantList& v) {
            return KeyUserRecord{text(v[0]), text(v[1]), text(v[2]), text(v[3])};
        },
        error);
}

std::optional<std::vector<UnitAssignment>> readUnitAssignments(const db::Database& keyDb, SystemNumber systemNumber,
                                                               QString* error)
{
    return readRows<UnitAssignment>(
        keyDb,
        QStringLiteral("SELECT UserID, KeyID, UnitID FROM UsertoUnit WHERE SystemNumber = ? ORDER BY UserID, rowid"),
        {systemNumber},
        [](const QVariantList& v) {
            return UnitAssignment{text(v[0]), text(v[1]), text(v[2])};
        },
        error);
}
