#include "common/StoredParts.h"

#include <algorithm>

namespace {

void addMissing(QStringList& into, const QStringList& tables)
{
    for (const QString& table : tables) {
        if (!into.contains(table))
            into << table;
    }
}

} // namespace

StoredParts::StoredParts(std::vector<Part> parts) : m_parts(std::move(parts)), m_read(m_parts.size()) {}

std::optional<forms::StoredStamp> StoredParts::stamp() const
{
    QStringList tables;
    for (const Part& part : m_parts)
        addMissing(tables, part.tables);
    return keyFileStamp(activeSystem(), tables);
}

bool StoredParts::showChanged()
{
    const std::optional<ActiveSystem> system = activeSystem();
    bool isRead = true;
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        const Part& part = m_parts[i];
        // Taken before the part is read, so that a write made while it reads is read the next time.
        const std::optional<forms::StoredStamp> stamp = keyFileStamp(system, part.tables);
        if (stamp && stamp == m_read[i])
            continue;
        if (part.show())
            m_read[i] = stamp;
        else
            isRead = false;
    }
    return isRead;
}

bool StoredParts::showAll(const std::function<bool()>& read)
{
    const std::optional<ActiveSystem> system = activeSystem();
    std::vector<std::optional<forms::StoredStamp>> stamps;
    for (const Part& part : m_parts)
        stamps.push_back(keyFileStamp(system, part.tables));
    // Failed, it may have left any part half shown: every part is read at the next showChanged.
    const bool isRead = read();
    if (!isRead)
        std::fill(stamps.begin(), stamps.end(), std::nullopt);
    m_read = std::move(stamps);
    return isRead;
}
