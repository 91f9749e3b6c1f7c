#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace db {

// What a file's table of change counts (Schema::changeCounts) said at one look: the count of rows written to each
// table, by the table's name in lower case, and the version of the file's schema then (SQLite's schema_version),
// since a table made or changed is a change no count tells.
struct ChangeCounts
{
    QHash<QString, qint64> byTable;
    qint64 schemaVersion = -1;
};

// The tables written between two looks at the file: those whose counts differ, a table counted in one look only
// among them.
QStringList tablesMoved(const ChangeCounts& before, const ChangeCounts& now);

} // namespace db
