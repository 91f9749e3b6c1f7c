#include "shell/OpenDatabases.h"

#include "common/AppSettings.h"
#include "common/ProgramState.h"
#include "platform/db/WritePath.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/DeliveredFiles.h"
#include "shell/NetworkSettings.h"
#include "shell/OpenSystem.h"

namespace {

bool openChecked(const QString& path, const db::Schema& schema, std::optional<db::Database>* out, QString* failure)
{
    auto database = db::Database::open(path, schema, failure);
    if (!database)
        return false;
    *out = std::move(database);
    return true;
}

void openPersonnelTable(const QString& file, const QString& table)
{
    QString error;
    ps().rsPersonnel = personnel::AccessTable::open(file, table, &error);
    ps().isPersonnelDbOpen = ps().rsPersonnel.has_value();
    if (!ps().isPersonnelDbOpen)
        dialogs::MsgBox(QStringLiteral("External Employee Records Are Not Currently Available"), dialogs::vbOKOnly,
                        QStringLiteral("External Lookup"));
}

// A write cut short in a map database (an installation killed half-way through a map delete, an import or
// a key-system delete) is rolled back now, as the key-system database's is, not left until a system next
// opens its maps: the map databases of the map folder, of the program folder and of every system that
// names one of its own. One that cannot be looked at now is said when a system opens it.
void recoverMapDatabases(const db::Database& keyDb)
{
    QStringList paths{mapDatabasePath(ps().mapFolder), programFolderMapDatabasePath()};
    keyDb.forEachRow(QStringLiteral("SELECT DISTINCT MapFile FROM KeySystem WHERE MapFile <> ''"), {},
                     [&paths](const QVariantList& values) {
                         paths.append(mapDatabasePath(values.value(0).toString()));
                         return true;
                     });
    paths.removeDuplicates();
    for (const QString& path : paths)
        db::Database::recover(path);
}

// The look at the file before it is opened reads the names of its tables and fields only: a damaged page of
// a table (a failing disk, a copy cut short) would show only when that table is read after the logon, in a
// failure that names no file. SQLite's quick look at every page finds it now, while the failure can name
// the file and the way out.
bool isWhole(const db::Database& keyDb, const QString& path, QString* failure)
{
    QString error;
    const std::optional<QVariant> verdict = keyDb.scalar(QStringLiteral("PRAGMA quick_check(1)"), {}, &error);
    if (verdict && verdict->toString() == QLatin1String("ok"))
        return true;
    if (!verdict)
        return db::refuse(failure, QStringLiteral("The key-system database '%1' cannot be read: %2").arg(path, error));
    return db::refuse(
        failure, QStringLiteral("The key-system database '%1' is damaged and cannot be used (%2). Put "
                                "back the last backup copy of that file, or choose another key-system "
                                "database in the network settings.")
                     .arg(path, verdict->toString().remove(QStringLiteral("*** in database main ***")).simplified()));
}

} // namespace

bool openTheDatabase(QString* failure)
{
    ProgramState& s = ps();
    const QString folder = AppSettings::programFolder();
    if (!DeliveredFiles::makeMissingDeliveredFiles(folder, failure))
        return false;

    const QString settingsPath = folder + QLatin1Char('/') + DeliveredFiles::settingsDbFileName;
    if (!openChecked(settingsPath, DeliveredFiles::settingsSchema(), &s.settingsDb, failure))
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

    if (!openChecked(s.keyDbPath, DeliveredFiles::keySystemSchema(), &s.keyDb, failure))
        return false;
    if (!isWhole(*s.keyDb, s.keyDbPath, failure)) {
        s.keyDb.reset();
        return false;
    }
    recoverMapDatabases(*s.keyDb);

    s.isPersonnelDbOpen = false;
    if (first.personnel)
        openPersonnelTable(first.personnelFile, first.personnelTable);
    return true;
}
