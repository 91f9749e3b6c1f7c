#pragma once

#include "keyusers/KeyUserStore.h"
#include "platform/db/RowLog.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// The key users of a system as stored, in stored order, kept for a window that shows them all and lists them
// again whenever something may have been written: read whole once, then only the rows written since, so that a
// key user saved costs a read of that key user rather than of every key user.
class KeyUserList
{
public:
    // The key users as stored now: the rows written since the last read, or all of them on the first read, for
    // another system or file, or when what was written is not known (another installation wrote). False with the
    // reason when they could not be read; what was read before is kept then.
    bool refresh(const ActiveSystem& system, QString* error);

    const std::vector<KeyUser>& users() const { return m_users; }
    // Counts the refreshes that found something written: what is listed from the key users is listed again when it
    // changes.
    quint64 version() const { return m_version; }
    // The key users (by index) the refresh that made the version changed where they stand, when it changed nothing
    // else: no key user added, removed or given another ID. None when it changed more, or read them all.
    const std::optional<std::vector<std::size_t>>& changedInPlace() const { return m_changedInPlace; }
    // The key user with that visible ID; the first stored where the ID repeats, as the saves edit the first.
    const KeyUser* withId(const QString& userIdNumber) const;

private:
    bool readAll(const ActiveSystem& system, QString* error);
    // Reads the rows again; false when they could not be read, or the list does not come out as stored. Notes the key
    // users changed in place.
    bool readRows(const ActiveSystem& system, const std::vector<qint64>& rowids, QString* error);
    void indexIds();

    // In stored order: row ids ascending, each key user at the index of its row id.
    std::vector<qint64> m_rowids;
    std::vector<KeyUser> m_users;
    QHash<QString, int> m_index; // UserIDNumber -> index in m_users
    // What the list was read from, and where the log of rows written stood before that read.
    QString m_file;
    SystemNumber m_system = 0;
    std::optional<db::RowMark> m_mark;
    quint64 m_version = 0;
    std::optional<std::vector<std::size_t>> m_changedInPlace;
};
