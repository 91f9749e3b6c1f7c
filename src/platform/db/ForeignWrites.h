#pragma once

#include "platform/db/ChangeCounts.h"
#include "platform/db/FileChanges.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace db {

class Connection;
struct FileKind;

// Notices what other connections wrote to one connection's file since it last looked (another installation, other
// software, or another connection of this process), and moves the stamps of the tables they wrote. SQLite's data
// version of the file moves with every such write; the file's change counts (Schema::changeCounts), where its kind
// keeps them, say which tables it wrote. Every stamp moves where they cannot tell: the kind keeps none, they cannot be
// read, the schema changed, or the file was written and no count moved (software that keeps none). The row log cannot
// say which rows another wrote, so it forgets what it knew.
class ForeignWrites
{
public:
    // At most every few milliseconds for the steps of a walk, or always.
    enum class When
    {
        Always,
        Throttled,
    };

    ForeignWrites(Connection& connection, std::shared_ptr<FileChanges> file);
    ForeignWrites(const ForeignWrites&) = delete;
    ForeignWrites& operator=(const ForeignWrites&) = delete;

    // The connection's file is of kind: its counts are what is looked at from now on.
    void setKind(const FileKind& kind);
    void check(When when);
    // The counts as this connection's write leaves them, read inside it before it commits, and kept once it committed:
    // its own writes, whose stamps moved as they ran, are not taken for another's at the next look, and nothing
    // another writes after them is missed. None where the kind keeps none.
    std::optional<ChangeCounts> countsBeforeCommit();
    void keepCountsOfCommit(std::optional<ChangeCounts> counts);

private:
    // The file's counts as they stand; none when its kind keeps none or they cannot be read.
    std::optional<ChangeCounts> readCounts();
    // Keeps what a look at the counts found, for the next look of any connection of this process to the file.
    void keep(std::optional<ChangeCounts> counts);
    void moveStampsOfTablesWritten();
    // The tables of the file whose writes counts may leave untold (lower case): those a trigger of the kind's is on
    // that is missing or held otherwise, read from the schema only when its version moved since the last look, and
    // those without their row in counts.
    QStringList untoldTables(const ChangeCounts& counts);

    Connection& m_connection;
    std::shared_ptr<FileChanges> m_file;
    // The kind's table of counts, and the tables it counts the writes of (those its kind's triggers are on), lower
    // case; none where it keeps no counts.
    QString m_countsTable;
    QStringList m_countedTables;
    qint64 m_dataVersion = -1;
    // The looks at the file's change counts this process had taken when this connection last took one or heard of one.
    quint64 m_looksSeen = 0;
    QElapsedTimer m_sinceCheck;
};

} // namespace db
