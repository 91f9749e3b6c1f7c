#include "platform/db/ForeignWrites.h"

#include "platform/db/Connection.h"

#include <QSqlError>
#include <QSqlQuery>

#include <utility>

namespace db {

ForeignWrites::ForeignWrites(Connection& connection, std::shared_ptr<FileChanges> file)
    : m_connection(connection), m_file(std::move(file))
{
}

void ForeignWrites::setKind(const FileKind& kind)
{
    m_countsTable = kind.changeCounts;
    m_countedTables.clear();
    if (!m_countsTable.isEmpty()) {
        for (const QString& table : tablesOf(kind.triggers))
            m_countedTables << table.toLower();
    }
    // The stamps moved when the connection was made; what is written from now on is told by the counts.
    if (!m_countsTable.isEmpty() && !m_file->counts)
        keep(readCounts());
    else
        m_looksSeen = m_file->looks;
}

void ForeignWrites::check(When when)
{
    // Reading the file's version costs more than a step of a walk, so the steps read it at most every 50 ms.
    if (when == When::Throttled && m_sinceCheck.isValid() && m_sinceCheck.elapsed() < 50)
        return;
    m_sinceCheck.start();
    auto query = m_connection.statement(QStringLiteral("PRAGMA data_version"), nullptr);
    if (!query || !m_connection.run(*query, {}, nullptr))
        return;
    const qint64 version = query->next() ? query->value(0).toLongLong() : -1;
    query->finish();
    if (version != m_dataVersion) {
        m_dataVersion = version;
        m_file->rows.forgetAll();
        moveStampsOfTablesWritten();
    }
}

std::optional<ChangeCounts> ForeignWrites::countsBeforeCommit()
{
    return m_countsTable.isEmpty() ? std::nullopt : readCounts();
}

void ForeignWrites::keepCountsOfCommit(std::optional<ChangeCounts> counts)
{
    if (!m_countsTable.isEmpty())
        keep(std::move(counts));
}

std::optional<ChangeCounts> ForeignWrites::readCounts()
{
    // The schema's version before the counts: a table changed between the two looks shows at the next look.
    ChangeCounts counts;
    auto version = m_connection.statement(QStringLiteral("PRAGMA schema_version"), nullptr);
    if (!version || !m_connection.run(*version, {}, nullptr))
        return std::nullopt;
    counts.schemaVersion = version->next() ? version->value(0).toLongLong() : -1;
    version->finish();
    auto rows = m_connection.statement(QStringLiteral("SELECT TableName, Changes FROM ") + m_countsTable, nullptr);
    if (!rows || !m_connection.run(*rows, {}, nullptr))
        return std::nullopt;
    while (rows->next())
        counts.byTable.insert(rows->value(0).toString().toLower(), rows->value(1).toLongLong());
    const bool read = !rows->lastError().isValid();
    rows->finish();
    return read ? std::optional(std::move(counts)) : std::nullopt;
}

void ForeignWrites::keep(std::optional<ChangeCounts> counts)
{
    m_file->counts = std::move(counts);
    m_looksSeen = ++m_file->looks;
}

void ForeignWrites::moveStampsOfTablesWritten()
{
    if (m_countsTable.isEmpty()) {
        m_file->moveAll();
        return;
    }
    // Read after the data version: a write between the two looks is at worst taken into account twice.
    std::optional<ChangeCounts> now = readCounts();
    const bool lookedAtElsewhere = m_looksSeen != m_file->looks;
    const std::optional<ChangeCounts> before = m_file->counts;
    keep(now);
    if (!now || !before || now->schemaVersion != before->schemaVersion) {
        m_file->moveAll();
        return;
    }
    QStringList moved = tablesMoved(*before, *now);
    // Written, and no count moved: by another connection of this process, which took its write into account at its
    // own look, or else by software that keeps no counts, of which nothing can be told.
    if (moved.isEmpty() && !lookedAtElsewhere) {
        m_file->moveAll();
        return;
    }
    // A write to a table the counts do not tell may have come with the counted ones.
    for (const QString& key : untoldTables(*now)) {
        if (!moved.contains(key))
            moved << key;
    }
    m_file->move(moved);
}

QStringList ForeignWrites::untoldTables(const ChangeCounts& counts)
{
    if (m_file->untoldAt != counts.schemaVersion) {
        const std::optional<QList<SchemaObject>> objects = m_connection.objectsOf(QStringLiteral("main"), nullptr);
        if (!objects)
            return m_countedTables;
        m_file->untold.clear();
        for (const QString& table :
             tablesOf(findOwnObjects(m_connection.canonicalPath(), m_connection.kind(), *objects).toMake))
            m_file->untold << table.toLower();
        m_file->untoldAt = counts.schemaVersion;
    }
    // A trigger counts its table's writes into the table's row: with the row gone, they are counted nowhere.
    QStringList untold = m_file->untold;
    for (const QString& key : m_countedTables) {
        if (!counts.byTable.contains(key) && !untold.contains(key))
            untold << key;
    }
    return untold;
}

} // namespace db
