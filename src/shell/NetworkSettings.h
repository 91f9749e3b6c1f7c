#pragma once

#include <QString>

#include <optional>

// Where this installation finds the shared files, as the network window shows and stores it: the settings
// database's `SystemInfo` rows (rsSystemInfo), the first for the key-system database and the personnel
// file, the last for the map folder.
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

// The settings as stored; nothing when no row is there.
std::optional<NetworkSettings> readNetworkSettings();

// Stores the settings in one write on the settings database (the first two rows, added when missing); on
// failure nothing is stored and error says why.
bool storeNetworkSettings(const NetworkSettings& settings, QString* error = nullptr);

// Stores the map folder alone (the second row): the program folder put in place of a map folder that was never
// set; on failure nothing is stored and error says why.
bool storeMapFolderSetting(const QString& mapFolder, QString* error = nullptr);
