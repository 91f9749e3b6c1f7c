#include "keyusers/KeyUserList.h"

#include "platform/db/Database.h"

#include <algorithm>

namespace {

const QString kTable = QStringLiteral("KeyUsers");

// More rows written than this since the last read (a personnel import) are read faster with the whole table.
constexpr size_t kRowsReadOneByOne = 200;

} // namespace

bool KeyUserList::refresh(const ActiveSystem& system, QString* error)
{
    const db::Database& keyDb = system.keyDb;
    std::optional<std::vector<qint64>> written;
    if (m_mark && m_file == keyDb.path() && m_system == system.number)
        written = keyDb.rowsWrittenSince(kTable, *m_mark);
    // Taken before the read, so that a row written while it runs is read again next time.
    const db::RowMark mark = keyDb.watchRows(kTable);
    m_changedInPlace.reset();
    const bool read = written && written->size() <= kRowsReadOneByOne
                          ? readRows(system, *written, error) || readAll(system, error)
                          : readAll(system, error);
    ++m_version;
    if (!read) {
        // What was read in part is listed again whole.
        m_changedInPlace.reset();
        return false;
    }
    m_file = keyDb.path();
    m_system = system.number;
    m_mark = mark;
    // The IDs stand as they stood while every key user stayed in place under its ID.
    if (!m_changedInPlace)
        indexIds();
    return true;
}

const KeyUser* KeyUserList::withId(const QString& userIdNumber) const
{
    const auto found = m_index.constFind(userIdNumber);
    return found == m_index.cend() ? nullptr : &m_users[size_t(*found)];
}

bool KeyUserList::readAll(const ActiveSystem& system, QString* error)
{
    std::vector<qint64> rowids;
    std::vector<KeyUser> users;
    const bool read = system.keyDb.forEachRow(
        QStringLiteral("SELECT rowid, %1 FROM KeyUsers WHERE SystemNumber = ? ORDER BY rowid").arg(keyUserColumns()),
        {system.number},
        [&](const QVariantList& v) {
            rowids.push_back(v.at(0).toLongLong());
            users.push_back(keyUserOf(v.mid(1)));
            return true;
        },
        error);
    if (!read)
        return false;
    m_rowids = std::move(rowids);
    m_users = std::move(users);
    return true;
}

bool KeyUserList::readRows(const ActiveSystem& system, const std::vector<qint64>& rowids, QString* error)
{
    const db::Database& keyDb = system.keyDb;
    const QString select =
        QStringLiteral("SELECT SystemNumber, %1 FROM KeyUsers WHERE rowid = ?").arg(keyUserColumns());
    std::vector<std::size_t> inPlace;
    bool isInPlace = true;
    for (const qint64 rowid : rowids) {
        std::optional<KeyUser> stored;
        const bool read = keyDb.forEachRow(
            select, {rowid},
            [&](const QVariantList& v) {
                if (v.at(0).toLongLong() == system.number)
                    stored = keyUserOf(v.mid(1));
                return false;
            },
            error);
        if (!read)
            return false;
        // A row gone, or moved to another system, leaves the list; one added or changed in it takes its place.
        const auto at = std::lower_bound(m_rowids.begin(), m_rowids.end(), rowid);
        const auto index = at - m_rowids.begin();
        const bool listed = at != m_rowids.end() && *at == rowid;
        if (listed && stored) {
            isInPlace = isInPlace && stored->userIdNumber == m_users[size_t(index)].userIdNumber;
            inPlace.push_back(size_t(index));
            m_users[size_t(index)] = std::move(*stored);
        } else if (listed) {
            isInPlace = false;
            m_rowids.erase(at);
            m_users.erase(m_users.begin() + index);
        } else if (stored) {
            isInPlace = false;
            m_rowids.insert(at, rowid);
            m_users.insert(m_users.begin() + index, std::move(*stored));
        }
    }
    // SQLite does not tell of every row it removes (a table emptied at once, a row replaced on a conflict): a count
    // that differs from the list's means a row went unseen.
    const std::optional<QVariant> count =
        keyDb.scalar(QStringLiteral("SELECT COUNT(*) FROM KeyUsers WHERE SystemNumber = ?"), {system.number}, error);
    if (!count || count->toLongLong() != qint64(m_users.size()))
        return false;
    if (isInPlace)
        m_changedInPlace = std::move(inPlace);
    return true;
}

void KeyUserList::indexIds()
{
    m_index.clear();
    m_index.reserve(qsizetype(m_users.size()));
    // The first of a repeated ID stands for it, as the saves edit the first.
    for (int i = int(m_users.size()) - 1; i >= 0; --i)
        m_index.insert(m_users[size_t(i)].userIdNumber, i);
}
