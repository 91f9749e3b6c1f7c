#pragma once

#include <QtGlobal>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace db {

// Where the log of rows written to a table stood when a reader read the table: the rows written after it are
// what the reader has to read again.
struct RowMark
{
    quint64 epoch = 0;
    quint64 serial = 0;
};

// The rows written to one file's watched tables through this process's connections, as SQLite tells each
// connection of them: added, changed or deleted, by row id. A reader that keeps a table's rows reads only those
// again, as long as the log knows every row written since it read; when it does not (another installation wrote,
// a write was undone, too many rows were written to keep them all) the reader reads the table whole.
class RowLog
{
public:
    // From now on the table's rows written are noted; where the log stands for it.
    RowMark watch(const std::string& table);
    // A row of the table written (the name as SQLite gives it, in any case).
    void note(const char* table, qint64 rowid);
    // Something was written that the log cannot say: every mark taken before is of no more use.
    void forgetAll() { ++m_epoch; }
    // The row ids written to the table since the mark, each once, in ascending order; nothing when they are not
    // all known.
    std::optional<std::vector<qint64>> since(const std::string& table, const RowMark& mark) const;

private:
    struct Table
    {
        std::vector<std::pair<quint64, qint64>> written; // serial, row id
        quint64 forgottenUpTo = 0;
    };
    Table* watched(const char* table);

    quint64 m_epoch = 1;
    quint64 m_serial = 0;
    std::unordered_map<std::string, Table> m_tables; // by name in lower case
    // The table of the last row noted, as SQLite named it: a write of many rows looks its table up once.
    std::string m_lastName;
    Table* m_last = nullptr;
};

} // namespace db
