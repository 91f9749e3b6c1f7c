#include "platform/db/RowLog.h"

#include <algorithm>
#include <cctype>

namespace db {

namespace {

// A write of more rows than this (the creation of a system, a renumbering) is not kept row by row: reading the
// table whole costs less than reading that many rows one by one.
constexpr size_t kRowsKept = 1000;

std::string lowerCase(const char* name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

} // namespace

RowMark RowLog::watch(const std::string& table)
{
    if (m_tables.try_emplace(table).second) {
        // The last table looked up may be the one watched now.
        m_last = nullptr;
        m_lastName.clear();
    }
    return {m_epoch, m_serial};
}

RowLog::Table* RowLog::watched(const char* table)
{
    if (m_lastName != table) {
        const auto found = m_tables.find(lowerCase(table));
        m_last = found == m_tables.end() ? nullptr : &found->second;
        m_lastName = table;
    }
    return m_last;
}

void RowLog::note(const char* table, qint64 rowid)
{
    Table* log = watched(table);
    if (!log)
        return;
    ++m_serial;
    if (log->written.size() == kRowsKept) {
        log->written.clear();
        log->forgottenUpTo = m_serial;
        return;
    }
    log->written.emplace_back(m_serial, rowid);
}

std::optional<std::vector<qint64>> RowLog::since(const std::string& table, const RowMark& mark) const
{
    const auto found = m_tables.find(table);
    if (mark.epoch != m_epoch || found == m_tables.end() || found->second.forgottenUpTo > mark.serial)
        return std::nullopt;
    const auto& written = found->second.written;
    const auto first = std::upper_bound(written.begin(), written.end(), mark.serial,
                                        [](quint64 serial, const auto& row) { return serial < row.first; });
    std::vector<qint64> rows;
    for (auto row = first; row != written.end(); ++row)
        rows.push_back(row->second);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace db
