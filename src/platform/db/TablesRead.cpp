#include "platform/db/TablesRead.h"

#include <algorithm>

namespace db {

namespace {

struct Recording
{
    TablesRead* into;
    std::function<TablesRead*()> findInto;
    RecordingReads::Of of;
};

// The recordings under way, innermost last.
std::vector<Recording>& recordings()
{
    static std::vector<Recording> under;
    return under;
}

// The recordings a read goes to, from the innermost out: every keeper's and window's read under way, and the window
// at work whose event is the innermost one, unless a read of a window's is under way inside that event (a window
// handed a row reads it as its own) or the read is a step of a write (a store's check of the rows it writes is not
// what a window shows).
template <typename Note> void toRecordings(Note note, bool isInWrite = false)
{
    bool isTakenByAWindow = isInWrite;
    for (auto recording = recordings().rbegin(); recording != recordings().rend(); ++recording) {
        if (recording->of != RecordingReads::Of::WindowAtWork) {
            note(*recording->into);
            isTakenByAWindow = isTakenByAWindow || recording->of == RecordingReads::Of::Window;
            continue;
        }
        if (isTakenByAWindow)
            continue;
        isTakenByAWindow = true;
        if (TablesRead* into = recording->findInto())
            note(*into);
    }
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

RecordingReads::RecordingReads(TablesRead& into, Of of)
{
    recordings().push_back({&into, nullptr, of});
}

RecordingReads::RecordingReads(std::function<TablesRead*()> into)
{
    recordings().push_back({nullptr, std::move(into), Of::WindowAtWork});
}

RecordingReads::~RecordingReads()
{
    recordings().pop_back();
}

bool RecordingReads::isOn()
{
    return !recordings().empty();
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
