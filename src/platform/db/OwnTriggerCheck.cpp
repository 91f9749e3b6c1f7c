/*
 * Runs inside each write. check reads the schema version, skips the look when the file was already
 * found the program's own at that version, refuses files with foreign objects or missing tables,
 * and makes the kind's triggers again where needed. Files mended that way wait in m_mended until
 * committed records their new version, or undone forgets them.
 */
#include "platform/db/OwnTriggerCheck.h"

#include "platform/db/Connection.h"
#include "platform/db/WritePath.h"

#include <QSet>
#include <QSqlQuery>

namespace db {

bool OwnTriggerCheck::check(const QString& schema, const QString& path, const QString& canonicalPath,
                            const FileKind& kind, const std::shared_ptr<FileChanges>& file, bool current,
                            QString* error)
{
    const std::optional<qint64> version = m_connection.schemaVersionOf(schema, error);
    if (!version)
        return false;
    // Only a current file may skip the look; an older one is looked at on every write.
    if (current && file->ownObjectsAt == *version)
        return true;
    const std::optional<QList<SchemaObject>> objects = m_connection.objectsOf(schema, error);
    if (!objects)
        return false;
    const OwnObjectsFinding finding = findOwnObjects(canonicalPath, kind, *objects);
    if (!finding.foreign.isEmpty())
        return refuse(error, foreignObjectsText(path, finding.foreign));
    if (!current)
        return true;
    // A tool may drop the table of counts alone: the counting triggers left on the other tables would then fail every
    // write with SQLite's bare words.
    if (!hasTablesNeeded(schema, path, kind, finding, error))
        return false;
    // Nothing to make, so the version is recorded at once, with no write of the program's own to
    // wait for.
    if (finding.toMake.isEmpty()) {
        file->ownObjectsFoundAt(*version);
        return true;
    }
    if (!makeAgain(schema, kind, finding, error))
        return false;
    // Kept as looked at only once the write is committed: undone, the file is as it was.
    const std::optional<qint64> mended = m_connection.schemaVersionOf(schema, error);
    if (!mended)
        return false;
    // The version is read after the triggers are made again, because the DROP and CREATE
    // statements move it themselves; keeping the earlier one would force a fresh look at the next
    // write.
    m_mended.emplace_back(file, *mended);
    return true;
}

void OwnTriggerCheck::committed()
{
    // std::exchange empties the list before marking, so a second committed call marks nothing
    // again.
    for (const auto& [file, schemaVersion] : std::exchange(m_mended, {}))
        file->ownObjectsFoundAt(schemaVersion);
}

bool OwnTriggerCheck::hasTablesNeeded(const QString& schema, const QString& path, const FileKind& kind,
                                      const OwnObjectsFinding& finding, QString* error)
{
    // Names are compared in lower case against sqlite_master, but missing ones are reported as the
    // kind names them.
    QStringList needed = tablesOf(finding.toMake);
    if (!kind.changeCounts.isEmpty())
        needed << kind.changeCounts;
    if (needed.isEmpty())
        return true;
    auto tables = m_connection.statement(
        QStringLiteral("SELECT lower(name) FROM %1.sqlite_master WHERE type = 'table'").arg(schema), error);
    if (!tables || !m_connection.run(*tables, {}, error))
        return false;
    QSet<QString> held;
    while (tables->next())
        held.insert(tables->value(0).toString());
    tables->finish();
    QStringList missing;
    for (const QString& table : needed) {
        if (!held.contains(table.toLower()))
            missing << table;
    }
    // Every missing table is named in one refusal, not only the first.
    return missing.isEmpty() || refuse(error, missingTablesText(path, missing));
}

bool OwnTriggerCheck::makeAgain(const QString& schema, const FileKind& kind, const OwnObjectsFinding& finding,
                                QString* error)
{
    // Drops come before creates, so a trigger held otherwise is replaced under its own name
    // without a clash.
    for (const QString& sql : makingAgain(schema, finding)) {
        if (!m_connection.execute(sql, error))
            return false;
    }
    if (kind.changeCounts.isEmpty())
        return true;
    // A counting trigger adds to its table's row, and to nothing where the row is gone.
    const QString addRow = QStringLiteral("INSERT INTO %1.%2 (TableName) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM "
                                          "%1.%2 WHERE TableName = ?)")
                               .arg(schema, kind.changeCounts);
    // The insert binds the table name twice, once as the value and once for the NOT EXISTS test,
    // so a row already there keeps its count.
    for (const QString& table : tablesOf(finding.toMake)) {
        auto add = m_connection.statement(addRow, error);
        if (!add || !m_connection.run(*add, {table, table}, error))
            return false;
        add->finish();
    }
    return true;
}

} // namespace db
