#include "shell/NetworkSettings.h"

#include "common/ProgramState.h"
#include "platform/db/WritePath.h"

namespace {

const QString NetworkPath = QStringLiteral("NetworkPath");

// Goes to the row to be written (adding it when the table has fewer rows) and starts editing it.
bool editRow(db::Recordset& rs, int index, QString* error)
{
    rs.moveFirst();
    for (int i = 0; i < index && !rs.eof(); ++i)
        rs.moveNext();
    return rs.eof() ? rs.addNew(error) : rs.edit(error);
}

} // namespace

std::optional<NetworkSettings> readNetworkSettings()
{
    db::Recordset& rs = ps().rsSystemInfo;
    rs.moveFirst();
    if (rs.eof())
        return std::nullopt;
    NetworkSettings settings;
    settings.keyDbPath = rs.text(NetworkPath);
    settings.personnelFile = rs.text(QStringLiteral("PersonelFile"));
    settings.personnelTable = rs.text(QStringLiteral("PersonelTable"));
    settings.networked = rs.boolean(QStringLiteral("Networked"));
    settings.networkedPersonnel = rs.boolean(QStringLiteral("personel"));
    rs.moveLast();
    settings.mapFolder = rs.text(NetworkPath);
    return settings;
}

bool storeNetworkSettings(const NetworkSettings& settings, QString* error)
{
    ProgramState& s = ps();
    if (!s.settingsDb || !s.rsSystemInfo.isOpen())
        return db::refuse(error, QStringLiteral("The settings database is not open."));
    db::Recordset& rs = s.rsSystemInfo;
    const bool stored = db::write(
        *s.settingsDb,
        [&](QString* reason) {
            return editRow(rs, 0, reason) && rs.set(NetworkPath, settings.keyDbPath, reason) &&
                   rs.set(QStringLiteral("PersonelFile"), settings.personnelFile, reason) &&
                   rs.set(QStringLiteral("PersonelTable"), settings.personnelTable, reason) &&
                   rs.set(QStringLiteral("Networked"), settings.networked, reason) &&
                   rs.set(QStringLiteral("personel"), settings.networkedPersonnel, reason) && rs.update(reason) &&
                   editRow(rs, 1, reason) && rs.set(NetworkPath, settings.mapFolder, reason) && rs.update(reason);
        },
        error);
    if (!stored)
        rs.cancelUpdate();
    return stored;
}

bool storeMapFolderSetting(const QString& mapFolder, QString* error)
{
    ProgramState& s = ps();
    if (!s.settingsDb || !s.rsSystemInfo.isOpen())
        return db::refuse(error, QStringLiteral("The settings database is not open."));
    db::Recordset& rs = s.rsSystemInfo;
    const bool stored = db::write(
        *s.settingsDb,
        [&](QString* reason) {
            return editRow(rs, 1, reason) && rs.set(NetworkPath, mapFolder, reason) && rs.update(reason);
        },
        error);
    if (!stored)
        rs.cancelUpdate();
    return stored;
}
