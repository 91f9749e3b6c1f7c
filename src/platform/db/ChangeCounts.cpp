/*
 * Compares two snapshots of per-table write counts and lists each table whose count changed,
 * appeared or vanished.
 */
#include "platform/db/ChangeCounts.h"

namespace db {

QStringList tablesMoved(const ChangeCounts& before, const ChangeCounts& now)
{
    QStringList moved;
    for (auto table = now.byTable.cbegin(); table != now.byTable.cend(); ++table) {
        const auto was = before.byTable.constFind(table.key());
        if (was == before.byTable.cend() || *was != *table)
            moved << table.key();
    }
    // This pass adds tables gone since the earlier look; the first pass already listed new ones,
    // so no table appears twice.
    for (auto table = before.byTable.cbegin(); table != before.byTable.cend(); ++table) {
        if (!now.byTable.contains(table.key()))
            moved << table.key();
    }
    return moved;
}

} // namespace db
