/*
 * Installs SQLite update and rollback hooks on a connection so that each row its statements write
 * is noted in a row log. Rows of schema main go to the connection's own file, and rows of other
 * schemas go to the attached file of that name. noteTablesWrittenBy opens a TablesWritten record
 * for one statement, and noteRow fills it with the lowercased names of the main tables written.
 * moveStampsOfTablesWritten then moves the stamps of just those tables, or of all tables. A
 * rollback makes every log forget its rows.
 */
#include "platform/db/OwnWrites.h"

#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <utility>

namespace db {

OwnWrites::OwnWrites(sqlite3* handle, std::shared_ptr<FileChanges> file, const QHash<QString, AttachedFile>& attached)
    : m_file(std::move(file)), m_attached(attached)
{
    // The hooks keep the raw this pointer as their context, which is why copying is deleted.
    sqlite3_update_hook(
        handle,
        [](void* self, int, const char* schema, const char* table, sqlite3_int64 rowid) {
            static_cast<OwnWrites*>(self)->noteRow(schema, table, rowid);
        },
        this);
    // An undone transaction puts rows back without a word to the hook above.
    sqlite3_rollback_hook(
        handle, [](void* self) { static_cast<OwnWrites*>(self)->forgetRows(); }, this);
}

void OwnWrites::noteRow(const char* schema, const char* table, qint64 rowid)
{
    if (qstrcmp(schema, "main") == 0) {
        m_file->rows.note(table, rowid);
        // A statement writes row after row of one table: the table is named again only when it changes.
        if (m_tablesWritten && m_tablesWritten->last != table) {
            m_tablesWritten->last = table;
            const QString key = QString::fromUtf8(table).toLower();
            if (!m_tablesWritten->keys.contains(key))
                m_tablesWritten->keys << key;
        }
        return;
    }
    if (m_tablesWritten)
        m_tablesWritten->isAttachedWritten = true;
    // A schema that is not in the attached map has no row noted anywhere.
    const auto attached = m_attached.constFind(QString::fromUtf8(schema));
    if (attached != m_attached.cend())
        attached->changes->rows.note(table, rowid);
}

void OwnWrites::forgetRows()
{
    m_file->rows.forgetAll();
    for (const AttachedFile& file : m_attached)
        file.changes->rows.forgetAll();
}

void OwnWrites::undone()
{
    m_file->moveAll();
    forgetRows();
}

void OwnWrites::moveStampsOfTablesWritten()
{
    // std::exchange leaves m_tablesWritten empty again, so later rows outside noteTablesWrittenBy
    // add no table names.
    const TablesWritten written = *std::exchange(m_tablesWritten, std::nullopt);
    if (written.keys.isEmpty() || written.isAttachedWritten)
        m_file->moveAll();
    else
        m_file->move(written.keys);
}

} // namespace db
