#pragma once

#include "platform/personnel/AccessTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
}

// One `SystemInfo` row of the settings database, every field of it. The first row says where the key-system
// database and the personnel file are, the last (the second) holds the map folder in its networkPath. Every
// reader and writer of the table goes through this type and its one column list, so a field added to the table is
// added here once.
struct SystemInfoRow
{
    QString networkPath;
    QString personnelFile;
    QString personnelTable;
    bool networked = false;
    bool personnel = false;
    // Read at start-up and kept as stored; no value of them is used.
    QString department;
    QString lastName;
    QString firstName;

    friend bool operator==(const SystemInfoRow&, const SystemInfoRow&) = default;
};

// The fields in the order systemInfoOf reads them and systemInfoValues gives them.
const QString& systemInfoColumns();
SystemInfoRow systemInfoOf(const QVariantList& values);
QVariantList systemInfoValues(const SystemInfoRow& row);

// The rows in table order; nothing, with the reason, when they cannot be read.
std::optional<QList<SystemInfoRow>> readSystemInfoRows(const db::Database& settingsDb, QString* error = nullptr);
// Adds the row as a new one with every field it holds; inside a write.
bool insertSystemInfoRow(const db::Database& settingsDb, const SystemInfoRow& row, QString* error = nullptr);

// Start-up's rows, added in one write when missing: a first naming keyDbPath when the table has none, and a second
// naming mapFolder when it has fewer than two. The rows are counted inside the write, so that installations
// starting at once on one empty file add them once. The rows as the write leaves them; nothing, with the reason,
// when they could not be read or added.
std::optional<QList<SystemInfoRow>> addMissingSystemInfoRows(const db::Database& settingsDb, const QString& keyDbPath,
                                                             const QString& mapFolder, QString* error = nullptr);

// Where this installation finds the shared files, as the network window shows and stores it: the first
// `SystemInfo` row for the key-system database and the personnel file, the last for the map folder.
struct NetworkSettings
{
    QString keyDbPath;
    QString personnelFile;
    QString personnelTable;
    bool networked = false;
    bool networkedPersonnel = false;
    QString mapFolder;

    friend bool operator==(const NetworkSettings&, const NetworkSettings&) = default;
};

// The settings as stored in the run's settings database; nothing when no row is there or it cannot be read.
std::optional<NetworkSettings> readNetworkSettings();

// One setting of NetworkSettings, as a store names those it writes.
enum class NetworkSetting
{
    KeyDbPath,
    PersonnelFile,
    PersonnelTable,
    Networked,
    NetworkedPersonnel,
    MapFolder,
};

// Stores the settings typed in one write on the settings database; every other setting stays as stored, another
// program's change to it included. A row missing of the first two is added with every setting handed. Inside the
// write, unchanged is handed the settings as stored then: false (a setting typed was changed since the window read
// it) refuses the write with changedRowText of a network setting. On failure nothing is stored and error says why.
bool storeNetworkSettings(const NetworkSettings& settings, const std::vector<NetworkSetting>& typed,
                          const std::function<bool(const NetworkSettings& stored)>& unchanged,
                          QString* error = nullptr);

// Stores the map folder alone (the second row): the program folder put in place of a map folder that was never
// set; on failure nothing is stored and error says why.
bool storeMapFolderSetting(const QString& mapFolder, QString* error = nullptr);

// The columns of the personnel table that the key-user look-up reads, by name.
const QStringList& personnelLookupColumns();

// The personnel table as start-up opens it and the network window checks it before storing it: a table that lacks
// a column the look-up reads is refused too, since nothing would ever be filled in from it, and its error names the
// columns expected and those the table has.
std::optional<personnel::AccessTable> openPersonnelTable(const QString& file, const QString& table,
                                                         QString* error = nullptr);
