/*
 * Reads a file's schema stamp, brings an older file up to date inside one db::write, and refuses a
 * newer one with the text shown to the operator. bringUpToDate reads the stamp again inside the
 * write. It runs each step from that version on, then stamps the file and checks its required
 * tables. A newer file's reason is passed on as it is; any other failure is wrapped with the
 * versions the update was to move between.
 */
#include "platform/db/SchemaVersion.h"

#include "platform/db/Database.h"
#include "platform/db/WritePath.h"

#include <limits>

namespace db {

int versionOfStamp(qint64 userVersion)
{
    // A stamp of 0 or below reads as version 1 (0 gives 1, 3 gives 3); a stamp past int's range is
    // held at int's largest value, so the cast cannot wrap to a negative version.
    return userVersion <= 0 ? 1 : int(qMin<qint64>(userVersion, std::numeric_limits<int>::max()));
}

QString newerFileText(const QString& path, int fileVersion, int knownVersion)
{
    return QStringLiteral("The database %1 was made by a newer version of Corvanta II (its schema version is %2; "
                          "this installation knows versions up to %3). Update this installation to use it; the "
                          "file was left as it is.")
        .arg(path)
        .arg(fileVersion)
        .arg(knownVersion);
}

bool stampVersion(const Database& database, int version, QString* error)
{
    return database.exec(QStringLiteral("PRAGMA user_version = %1").arg(version), {}, error);
}

bool bringUpToDate(const Database& database, const Schema& schema, QString* error)
{
    int from = 1;
    bool newer = false;
    QString reason;
    const bool done = write(
        database,
        [&](QString* why) {
            const std::optional<QVariant> stamp = database.scalar(QStringLiteral("PRAGMA user_version"), {}, why);
            if (!stamp)
                return false;
            from = versionOfStamp(stamp->toLongLong());
            newer = from > schema.version();
            if (newer)
                return refuse(why, newerFileText(database.path(), from, schema.version()));
            for (int version = from; version < schema.version(); ++version) {
                // Steps are indexed from version 1: a file at version 2 under a schema of version
                // 4 (three steps) runs steps[1] and then steps[2]; a file already at the schema's
                // version runs none.
                if (!schema.steps.at(version - 1)(database, why))
                    return false;
            }
            return stampVersion(database, schema.version(), why) && database.hasTables(schema.tables, why);
        },
        &reason);
    if (done)
        return true;
    // The newer-file text already names the file and says what to do, so it is not wrapped in the
    // up-to-date message.
    if (newer)
        return refuse(error, reason);
    return refuse(error, QStringLiteral("The database %1 cannot be brought up to date from schema version %2 to %3, "
                                        "so it was left as it was: %4")
                             .arg(database.path())
                             .arg(from)
                             .arg(schema.version())
                             .arg(reason));
}

} // namespace db
