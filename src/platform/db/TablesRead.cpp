#include "platform/db/TablesRead.h"

#include <algorithm>

namespace db {

namespace {

struct Recording
{
    TablesRead* into;
    RecordingReads::Of of;
};

// The recordings under way, innermost last.
std::vector<Recording>& recordings()
{
    static std::vector<Recording> under;
    return under;
}

std::function<TablesRead*()>& outside()
{
    static std::function<TablesRead*()> whereTo;
    return whereTo;
}

// The recordings a read goes to: those under way, and while no window's read is, the one outside them, if any, for a
// read that is no step of a write (a store's check of the rows it writes is not what a window shows).
template <typename Note> void toRecordings(Note note, bool isInWrite = false)
{
    bool isWindowRead = false;
    for (const Recording& recording : recordings()) {
        note(*recording.into);
        isWindowRead = isWindowRead || recording.of == RecordingReads::Of::Window;
    }
    if (TablesRead* into = outside() && !isWindowRead && !isInWrite ? outside()() : nullptr)
        note(*into);
}

} // namespace

bool TablesRead::hasMoved() const
{
    std::vector<const Connection*> looked;
    for (const Table& table : m_tables) {
        const std::shared_ptr<Connection> file = table.file.lock();
        if (!file || !file->isOpen())
            return true;
        // Once a file for all its tables: another installation's writes are looked for as the read was made.
        if (std::find(looked.cbegin(), looked.cend(), file.get()) == looked.cend()) {
            file->checkForeignChanges();
            looked.push_back(file.get());
        }
        if (table.stamp.value() != table.seen)
            return true;
    }
    return false;
}

void TablesRead::add(const TablesRead& other)
{
    for (const Table& table : other.m_tables)
        add(table);
}

void TablesRead::add(const Table& table)
{
    const auto held = std::find_if(m_tables.begin(), m_tables.end(), [&table](const Table& held) {
        return held.id == table.id && held.key == table.key;
    });
    if (held == m_tables.end())
        m_tables.push_back(table);
    else
        held->seen = std::min(held->seen, table.seen);
}

QStringList TablesRead::tables() const
{
    QStringList names;
    for (const Table& table : m_tables)
        names << table.key;
    return names;
}

void TablesRead::note(const std::shared_ptr<Connection>& file, const QString& key)
{
    // A read of many rows notes its table at every row: the table noted last is the one noted again.
    if (!m_tables.empty() && m_tables.back().id == file.get() && m_tables.back().key == key)
        return;
    const ChangeStamp stamp = file->stampOf(key);
    add(Table{file, file.get(), stamp, stamp.value(), key});
}

RecordingReads::RecordingReads(TablesRead& into, Of of) : m_into(into)
{
    recordings().push_back({&m_into, of});
}

RecordingReads::~RecordingReads()
{
    recordings().pop_back();
}

bool RecordingReads::isOn()
{
    return !recordings().empty() || outside();
}

void RecordingReads::setOutside(std::function<TablesRead*()> whereTo)
{
    outside() = std::move(whereTo);
}

void RecordingReads::note(const std::shared_ptr<Connection>& file, const QString& key)
{
    toRecordings([&](TablesRead& recording) { recording.note(file, key); }, file->writeDepth() > 0);
}

void RecordingReads::note(const TablesRead& read)
{
    toRecordings([&read](TablesRead& recording) {
        if (&recording != &read)
            recording.add(read);
    });
}

} // namespace db
