/*
 * Builds a list of numbers that differs whenever the system, its map set or a named table changes.
 * It holds the system number first, then the key file's stamps in the order the tables are named.
 * When a map file is open and map tables are named, it adds the map file id's hash and those
 * tables' stamps.
 */
#include "common/KeyFileStamp.h"

#include "platform/db/Database.h"

forms::StoredStamp fileStamp(const db::Database& file, const QStringList& tables)
{
    forms::StoredStamp stamp;
    for (const QString& table : tables)
        stamp.push_back(file.changeStamp(table));
    return stamp;
}

std::optional<forms::StoredStamp> keyFileStamp(const std::optional<ActiveSystem>& system, const QStringList& tables,
                                               const QStringList& mapTables)
{
    if (!system)
        return std::nullopt;
    forms::StoredStamp stamp{quint64(system->number)};
    const forms::StoredStamp keyFile = fileStamp(system->keyDb, tables);
    stamp.insert(stamp.end(), keyFile.cbegin(), keyFile.cend());
    if (system->mapDb && !mapTables.isEmpty()) {
        // Another map set of the system is another place read.
        stamp.push_back(qHash(system->mapFileId));
        const forms::StoredStamp mapFile = fileStamp(*system->mapDb, mapTables);
        stamp.insert(stamp.end(), mapFile.cbegin(), mapFile.cend());
    }
    return stamp;
}
