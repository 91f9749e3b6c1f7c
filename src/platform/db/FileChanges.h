#pragma once

#include "platform/db/ChangeCounts.h"
#include "platform/db/RowLog.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <unordered_map>

namespace db {

// A value that changes whenever a row of one table may have changed: a write through any connection of
// this process, or a change by another process noticed through the file's data version.
class ChangeStamp
{
public:
    ChangeStamp() = default;
    ChangeStamp(const quint64* all, quint64* table) : m_all(all), m_table(table) {}
    quint64 value() const { return m_all ? *m_all + *m_table : 0; }
    // Records a write to the table.
    void bump() { ++*m_table; }

private:
    const quint64* m_all = nullptr;
    quint64* m_table = nullptr;
};

// What this process knows of the writes to one file, kept once for all its connections to the file, so that a write
// through one connection shows at once in the recordsets of another. Each connection adds what it writes itself
// (OwnWrites) and what it finds that others wrote (ForeignWrites).
class FileChanges
{
public:
    // The one of the file at canonicalPath, kept while a connection holds it.
    static std::shared_ptr<FileChanges> of(const QString& canonicalPath);

    // The stamp of a table, by its name in lower case. The counters stay where they are, so recordsets hold stamps
    // that point at them.
    ChangeStamp stampOf(const QString& tableKey) { return ChangeStamp(&m_all, &m_tables[tableKey]); }
    void move(const QStringList& tableKeys);
    // A write that cannot be told table by table.
    void moveAll() { ++m_all; }

    // The file's triggers and views were found, or made, the program's own at the schema version (see
    // ownObjectsAt): none of the tables its kind counts goes uncounted there.
    void ownObjectsFoundAt(qint64 schemaVersion);

    // The rows written through this process's connections, for readers that read only those again.
    RowLog rows;
    // What the file's change counts said at this process's last look at them (after another installation's write, or
    // at the end of a write of its own; none when they could not be read), and how many such looks were taken: a
    // connection that finds the file written and no count moved learns from it whether another connection of this
    // process took that write into account already.
    std::optional<ChangeCounts> counts;
    quint64 looks = 0;
    // The tables whose writes the file's counts may leave untold, as the schema at version untoldAt held them: those a
    // trigger of the kind's is on that is missing or held otherwise (lower case).
    std::optional<qint64> untoldAt;
    QStringList untold;
    // The file's schema version (SQLite's schema_version, which every change of the schema moves, whoever makes it)
    // when a write of this process last found every trigger and view in it the program's own, as it makes them: until
    // the version moves, a write need not look at them again.
    std::optional<qint64> ownObjectsAt;

private:
    quint64 m_all = 0;
    std::unordered_map<QString, quint64> m_tables;
};

} // namespace db
