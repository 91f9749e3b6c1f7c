#pragma once

#include "platform/db/FileChanges.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct sqlite3;

namespace db {

struct AttachedFile;

// What one connection's own statements write, as SQLite tells the connection of each row: the row goes to its file's
// row log (the connection's file's, or an attached file's), and the stamps of the tables a statement wrote move as it
// ends. A transaction undone puts rows back without a word, so the logs then forget what they knew.
class OwnWrites
{
public:
    // attached: the connection's attached files by schema name, as they stand at each row written.
    OwnWrites(sqlite3* handle, std::shared_ptr<FileChanges> file, const QHash<QString, AttachedFile>& attached);
    OwnWrites(const OwnWrites&) = delete;
    OwnWrites& operator=(const OwnWrites&) = delete;

    // Moves the stamps of the tables a statement writes as it runs: of each table of the file SQLite writes a row of,
    // rows of its triggers included; of every table when it wrote none so (a table emptied whole, a schema change) or
    // wrote an attached file's.
    template <class Run> bool noteTablesWrittenBy(Run run)
    {
        m_tablesWritten.emplace();
        const bool done = run();
        moveStampsOfTablesWritten();
        return done;
    }
    // The rows written since the transaction began are back as they were, whatever else happened.
    void undone();

private:
    void noteRow(const char* schema, const char* table, qint64 rowid);
    void forgetRows();
    void moveStampsOfTablesWritten();

    std::shared_ptr<FileChanges> m_file;
    const QHash<QString, AttachedFile>& m_attached;
    // The tables of the file the statement running under noteTablesWrittenBy wrote rows of, the last one named
    // again; whether it wrote an attached file's.
    struct TablesWritten
    {
        QStringList keys;
        QByteArray last;
        bool isAttachedWritten = false;
    };
    std::optional<TablesWritten> m_tablesWritten;
};

} // namespace db
