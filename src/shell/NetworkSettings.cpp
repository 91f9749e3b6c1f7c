/*
 * Reads and writes the `SystemInfo` rows of the settings database. The first row holds the
 * key-database path, the personnel file and table, and two flags. The second row's NetworkPath
 * holds the map folder. readNetworkSettings folds the first and last rows into NetworkSettings.
 * Each write goes through writeSettingsRows, which rereads the rows inside db::write so an edit
 * works on the rows as they are then. editRow either updates only the fields that changed or
 * inserts a row that is missing. openPersonnelTable also checks that a personnel table has every
 * column the key-user look-up reads.
 */
#include "shell/NetworkSettings.h"

#include "common/GuardedWrite.h"
#include "common/ProgramState.h"
#include "common/RowWrites.h"
#include "platform/db/WritePath.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

const QString table = QStringLiteral("SystemInfo");

using NumberedRows = QList<std::pair<qint64, SystemInfoRow>>;

// The rows in table order, each with its row identity.
std::optional<NumberedRows> readNumberedRows(const db::Database& settingsDb, QString* error)
{
    NumberedRows rows;
    if (!settingsDb.forEachRow(
            QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(systemInfoColumns(), table), {},
            [&rows](const QVariantList& values) {
                // Column 0 is rowid. mid(1) hands the rest, in systemInfoColumns order, to
                // systemInfoOf.
                rows.append({values.at(0).toLongLong(), systemInfoOf(values.mid(1))});
                return true;
            },
            error))
        return std::nullopt;
    return rows;
}

// Writes the fields in which the row differs from the row as read.
bool updateSystemInfoRow(const db::Database& settingsDb, qint64 rowid, const SystemInfoRow& read,
                         const SystemInfoRow& row, QString* error)
{
    const QVariantList values = systemInfoValues(row);
    // changedFields compares the row as read with the edited one, so only the differing columns
    // are written. For example, an edit that changes only networkPath updates just NetworkPath.
    return updateFields(settingsDb, table, systemInfoColumns(), values, changedFields(systemInfoValues(read), values),
                        QStringLiteral("WHERE rowid = ?"), {rowid}, error);
}

// Rewrites the row at index (in table order) as edit leaves it, or adds it when the table has fewer rows.
bool editRow(const db::Database& settingsDb, const NumberedRows& rows, int index,
             const std::function<void(SystemInfoRow&)>& edit, QString* error)
{
    // With an empty table, editing index 0 and then index 1 inserts twice, because rows is the
    // snapshot taken before either insert. That gives the first row and then the second, in order.
    if (index >= rows.size()) {
        SystemInfoRow row;
        edit(row);
        return insertSystemInfoRow(settingsDb, row, error);
    }
    SystemInfoRow row = rows.at(index).second;
    edit(row);
    // The rowid and the row as read go along so that the update can both locate the row and diff
    // against it.
    return updateSystemInfoRow(settingsDb, rows.at(index).first, rows.at(index).second, row, error);
}

// Edits the rows in one write on the run's settings database, on the rows as they are inside it.
bool writeSettingsRows(const std::function<bool(const db::Database&, const NumberedRows&, QString*)>& edit,
                       QString* error)
{
    ProgramState& s = ps();
    // db::refuse sets the error text and returns false.
    if (!s.settingsDb || !s.settingsDb->isOpen())
        return db::refuse(error, QStringLiteral("The settings database is not open."));
    const db::Database& settingsDb = *s.settingsDb;
    return db::write(
        settingsDb,
        [&](QString* reason) {
            // The rows are read inside the write, so edit sees them as of this transaction and not
            // as of some earlier read.
            const std::optional<NumberedRows> rows = readNumberedRows(settingsDb, reason);
            return rows && edit(settingsDb, *rows, reason);
        },
        error);
}

// The settings the rows hold: the first row's, and the last row's map folder.
NetworkSettings settingsOfRows(const SystemInfoRow& first, const SystemInfoRow& last)
{
    // With a single row, first and last are the same row, so the map folder reads back as the
    // key-database path.
    return {first.networkPath, first.personnelFile, first.personnelTable,
            first.networked,   first.personnel,     last.networkPath};
}

} // namespace

const QString& systemInfoColumns()
{
    static const QString columns = QStringLiteral(
        "NetworkPath, PersonelFile, PersonelTable, Networked, personel, Department, Lastname, Firstname");
    return columns;
}

SystemInfoRow systemInfoOf(const QVariantList& v)
{
    // Positional, in systemInfoColumns order: indexes 3 and 4 are the two flags, read with toBool.
    return {v.at(0).toString(), v.at(1).toString(), v.at(2).toString(), v.at(3).toBool(),
            v.at(4).toBool(),   v.at(5).toString(), v.at(6).toString(), v.at(7).toString()};
}

QVariantList systemInfoValues(const SystemInfoRow& row)
{
    return {row.networkPath, row.personnelFile, row.personnelTable, row.networked,
            row.personnel,   row.department,    row.lastName,       row.firstName};
}

std::optional<QList<SystemInfoRow>> readSystemInfoRows(const db::Database& settingsDb, QString* error)
{
    const std::optional<NumberedRows> numbered = readNumberedRows(settingsDb, error);
    if (!numbered)
        return std::nullopt;
    QList<SystemInfoRow> rows;
    for (const auto& [rowid, row] : *numbered)
        rows.append(row);
    return rows;
}

bool insertSystemInfoRow(const db::Database& settingsDb, const SystemInfoRow& row, QString* error)
{
    return insertRow(settingsDb, table, systemInfoColumns(), systemInfoValues(row), error);
}

std::optional<QList<SystemInfoRow>> addMissingSystemInfoRows(const db::Database& settingsDb, const QString& keyDbPath,
                                                             const QString& mapFolder, QString* error)
{
    // Row 0 is seeded with the key-database path and row 1 with the map folder.
    const QStringList networkPaths{keyDbPath, mapFolder};
    std::optional<QList<SystemInfoRow>> rows = readSystemInfoRows(settingsDb, error);
    // A file whose rows are all there is only read, so that a settings file the operator may not write serves.
    if (!rows || rows->size() >= networkPaths.size())
        return rows;
    const bool stored = db::write(
        settingsDb,
        [&](QString* reason) {
            // The rows are read again inside the write, and the loop starts at their current
            // count, so only the indexes still missing get a row. For example, a table holding one
            // row gets a single new row carrying mapFolder.
            rows = readSystemInfoRows(settingsDb, reason);
            if (!rows)
                return false;
            for (qsizetype i = rows->size(); i < networkPaths.size(); ++i) {
                SystemInfoRow row;
                row.networkPath = networkPaths.at(i);
                if (!insertSystemInfoRow(settingsDb, row, reason))
                    return false;
                rows->append(row);
            }
            return true;
        },
        error);
    // When the write fails, nothing is returned, and error holds what db::write reported.
    return stored ? rows : std::nullopt;
}

std::optional<NetworkSettings> readNetworkSettings()
{
    const ProgramState& s = ps();
    if (!s.settingsDb)
        return std::nullopt;
    const std::optional<QList<SystemInfoRow>> rows = readSystemInfoRows(*s.settingsDb);
    // An empty table, or one that cannot be read, gives no settings.
    if (!rows || rows->isEmpty())
        return std::nullopt;
    return settingsOfRows(rows->first(), rows->last());
}

bool storeNetworkSettings(const NetworkSettings& settings, const std::vector<NetworkSetting>& typed,
                          const std::function<bool(const NetworkSettings& stored)>& unchanged, QString* error)
{
    return writeSettingsRows(
        [&](const db::Database& settingsDb, const NumberedRows& rows, QString* reason) {
            // unchanged checks the stored settings against what the caller last showed. A
            // difference refuses the write as RowChanged. An empty table has nothing to compare,
            // so the check is skipped.
            if (!rows.isEmpty() && !unchanged(settingsOfRows(rows.first().second, rows.last().second)))
                return db::refuse(reason, changedRowText(RowKind::NetworkSetting), WriteRefusal::RowChanged);
            // A row added takes every setting handed: there is nothing stored in it to keep.
            const auto takes = [&typed, &rows](int index, NetworkSetting setting) {
                // In an existing row, only the settings named in typed are overwritten. For
                // example, typed {Networked} changes row 0's flag and keeps its paths as stored.
                return index >= rows.size() || std::find(typed.cbegin(), typed.cend(), setting) != typed.cend();
            };
            // Thanks to &&, row 1 is not touched when the edit of row 0 fails.
            return editRow(
                       settingsDb, rows, 0,
                       [&](SystemInfoRow& row) {
                           if (takes(0, NetworkSetting::KeyDbPath))
                               row.networkPath = settings.keyDbPath;
                           if (takes(0, NetworkSetting::PersonnelFile))
                               row.personnelFile = settings.personnelFile;
                           if (takes(0, NetworkSetting::PersonnelTable))
                               row.personnelTable = settings.personnelTable;
                           if (takes(0, NetworkSetting::Networked))
                               row.networked = settings.networked;
                           if (takes(0, NetworkSetting::NetworkedPersonnel))
                               row.personnel = settings.networkedPersonnel;
                       },
                       reason) &&
                   editRow(
                       settingsDb, rows, 1,
                       [&](SystemInfoRow& row) {
                           if (takes(1, NetworkSetting::MapFolder))
                               row.networkPath = settings.mapFolder;
                       },
                       reason);
        },
        error);
}

bool storeMapFolderSetting(const QString& mapFolder, QString* error)
{
    return writeSettingsRows(
        [&](const db::Database& settingsDb, const NumberedRows& rows, QString* reason) {
            // Only row 1's NetworkPath is set. Row 0 is left as stored.
            return editRow(
                settingsDb, rows, 1, [&mapFolder](SystemInfoRow& row) { row.networkPath = mapFolder; }, reason);
        },
        error);
}

const QStringList& personnelLookupColumns()
{
    // This order is also the order in which the refusal text lists the expected columns.
    static const QStringList columns{QStringLiteral("TM"),         QStringLiteral("Name"),
                                     QStringLiteral("Department"), QStringLiteral("Title"),
                                     QStringLiteral("Status"),     QStringLiteral("WorkPhone"),
                                     QStringLiteral("Extention"),  QStringLiteral("HomePhone")};
    return columns;
}

std::optional<personnel::AccessTable> openPersonnelTable(const QString& file, const QString& table, QString* error)
{
    std::optional<personnel::AccessTable> opened = personnel::AccessTable::open(file, table, error);
    if (!opened)
        return std::nullopt;
    QStringList missing;
    // Every missing column is gathered first, so one message names them all.
    for (const QString& column : personnelLookupColumns()) {
        if (!opened->hasColumn(column))
            missing.append(column);
    }
    if (missing.isEmpty())
        return opened;
    const QString separator = QStringLiteral(", ");
    // With one missing column the text says "column"; with two or more it says "columns", as in
    // "lacks the columns TM, Name".
    db::refuse(error, QStringLiteral("The table \"%1\" lacks the column%2 %3 that the key-user look-up reads. The "
                                     "look-up reads the columns %4; the table has the columns %5.")
                          .arg(table, missing.size() == 1 ? QString() : QStringLiteral("s"), missing.join(separator),
                               personnelLookupColumns().join(separator), opened->columnNames().join(separator)));
    // db::refuse has already written the reason into error; the table opened above is dropped.
    return std::nullopt;
}
