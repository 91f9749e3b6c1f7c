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

std::optional<std::vector<Door>> readDoors(const db::Database& keyDb, const QString& tail, const QVariantList& params,
                                           QString* error)
{
    return readRows<Door>(keyDb, QStringLiteral("SELECT %1 FROM Doors %2").arg(doorColumns(), tail), params, doorOf,
                          error);
}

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

std::optional<std::vector<Door>> readMapFileDoors(const db::Database& keyDb, const QString& mapFileId, QString* error)
{
    return readDoors(keyDb, QStringLiteral("WHERE SystemNumber = ? ORDER BY rowid"), {mapFileId.trimmed().toLongLong()},
                     error);
}

std::optional<std::vector<Door>> readSystemDoorsByLabel(const db::Database& keyDb, SystemNumber systemNumber,
                                                        QString* error)
{
    return readDoors(keyDb, QStringLiteral("WHERE SystemNumber = ? ORDER BY DoorLabel COLLATE NOCASE, rowid"),
                     {systemNumber}, error);
}

std::optional<std::vector<KeyUser>> readKeyUsers(const db::Database& keyDb, SystemNumber systemNumber, QString* error)
{
    return readRows<KeyUser>(
        keyDb, QStringLiteral("SELECT %1 FROM KeyUsers WHERE SystemNumber = ? ORDER BY rowid").arg(keyUserColumns()),
        {systemNumber}, keyUserOf, error);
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
