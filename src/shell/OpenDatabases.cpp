#include "shell/OpenDatabases.h"

#include "common/AppSettings.h"
#include "common/ProgramState.h"
#include "platform/db/WritePath.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/DeliveredFiles.h"
#include "shell/KeySystemRow.h"
#include "shell/NetworkSettings.h"
#include "shell/OpenSystem.h"

namespace {

// The look at the file reads the pages of the tables the schema reads first, so that a damaged one is named here
// with its file, while the failure can still say the way out.
bool openChecked(const QString& path, const db::Schema& schema, std::optional<db::Database>* out, QString* failure,
                 bool* locked)
{
    db::OpenFailure kind = db::OpenFailure::Other;
    auto database = db::Database::open(path, schema, failure, &kind);
    if (!database) {
        if (locked)
            *locked = kind == db::OpenFailure::Locked;
        return false;
    }
    *out = std::move(database);
    return true;
}

void openPersonnel(const QString& file, const QString& table)
{
    ps().rsPersonnel = openPersonnelTable(file, table);
    ps().isPersonnelDbOpen = ps().rsPersonnel.has_value();
    if (!ps().isPersonnelDbOpen)
        dialogs::MsgBox(QStringLiteral("External Employee Records Are Not Currently Available"), dialogs::vbOKOnly,
                        QStringLiteral("External Lookup"));
}

// A write cut short in a map database (an installation killed half-way through a map delete, an import or
// a key-system delete) is rolled back now, as the key-system database's is, not left until a system next
// opens its maps: the map databases of the map folder, of the program folder and of every system that
// names one of its own. Each is looked at as opening it does, and a damaged one is named now, as the key-system
// database is; one that cannot be looked at now for another reason is said when a system opens it.
bool lookAtMapDatabases(const db::Database& keyDb, QString* failure)
{
    QStringList paths{mapDatabasePath(ps().mapFolder), programFolderMapDatabasePath()};
    readKeySystemRows(keyDb, QStringLiteral("WHERE MapFile <> '' ORDER BY rowid"), {},
                      [&paths](const KeySystemRow& row) {
                          paths.append(mapDatabasePath(row.mapFile));
                          return true;
                      });
    paths.removeDuplicates();
    for (const QString& path : paths) {
        QString why;
        db::OpenFailure kind = db::OpenFailure::Other;
        if (!db::Database::check(path, DeliveredFiles::mapSchema(), &why, &kind) && kind == db::OpenFailure::Damaged)
            return db::refuse(failure, why);
    }
    return true;
}

} // namespace

bool openTheDatabase(QString* failure, bool* locked)
{
    ProgramState& s = ps();
    if (locked)
        *locked = false;
    const QString folder = AppSettings::programFolder();
    if (!DeliveredFiles::makeMissingDeliveredFiles(folder, failure))
        return false;

    const QString settingsPath = folder + QLatin1Char('/') + DeliveredFiles::settingsDbFileName;
    if (!openChecked(settingsPath, DeliveredFiles::settingsSchema(), &s.settingsDb, failure, locked))
        return false;
    const QString localKeyDb = folder + QLatin1Char('/') + DeliveredFiles::keyDbFileName;
    const std::optional<QList<SystemInfoRow>> rows =
        addMissingSystemInfoRows(*s.settingsDb, localKeyDb, folder, failure);
    if (!rows || !s.rsSystemInfo.openTable(*s.settingsDb, QStringLiteral("SystemInfo"), failure))
        return false;

    const SystemInfoRow& first = rows->at(0);
    s.keyDbPath = first.networkPath;
    s.mapFolder = rows->at(1).networkPath;
    if (!first.networked) {
        s.keyDbPath = localKeyDb;
        s.mapFolder = folder + QLatin1Char('/') + DeliveredFiles::mapDbFileName;
    } else if (s.keyDbPath.trimmed().isEmpty()) {
        *failure = QStringLiteral("The key-system database cannot be opened: the network settings name no file.");
        return false;
    }

    if (!openChecked(s.keyDbPath, DeliveredFiles::keySystemSchema(), &s.keyDb, failure, locked))
        return false;
    if (!lookAtMapDatabases(*s.keyDb, failure)) {
        s.keyDb.reset();
        return false;
    }

    s.isPersonnelDbOpen = false;
    if (first.personnel)
        openPersonnel(first.personnelFile, first.personnelTable);
    return true;
}
