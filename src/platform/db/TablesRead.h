#pragma once

#include "platform/db/Connection.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace db {

// The tables of the files a read touched, each with its change stamp as it stood when the read first touched it: what
// the read shows is what is stored for as long as none of them moves. So what a window shows again, or when a text the
// program holds is read again, follows from what was read, never from a list of tables kept beside the read.
class TablesRead
{
public:
    bool isEmpty() const { return m_tables.empty(); }
    // Whether a table moved since it was read (a write of this process, or another installation's, looked for now),
    // or its file was closed since.
    bool hasMoved() const;
    // The other's tables too; a table both read keeps the older stamp, so that a move after either read shows.
    void add(const TablesRead& other);
    // The names of the tables read, in lower case, in the order they were first read.
    QStringList tables() const;

private:
    friend class RecordingReads;
    struct Table
    {
        std::weak_ptr<Connection> file;
        // The file told apart without locking it, while it is held.
        const Connection* id = nullptr;
        ChangeStamp stamp;
        quint64 seen = 0;
        QString key;
    };
    void note(const std::shared_ptr<Connection>& file, const QString& key);
    void add(const Table& table);

    std::vector<Table> m_tables;
};

// While it lives, every table a statement of this process reads, and every table a recordset reads from the rows it
// holds, is noted in `into`, and in every recording around it: a part of a window that reads through another part of
// the program depends on what that read.
class RecordingReads
{
public:
    // A window's read of what it shows, or the read of what a part of the program keeps to answer from (a page, a list,
    // a text): what the keeper reads is also the window's in use, when no window's read is under way.
    enum class Of
    {
        Keeper,
        Window,
    };
    explicit RecordingReads(TablesRead& into, Of of = Of::Keeper);
    ~RecordingReads();
    RecordingReads(const RecordingReads&) = delete;
    RecordingReads& operator=(const RecordingReads&) = delete;

    static bool isOn();
    // Where a read goes that no window's read is under way for: what the window in use reads as the operator works in
    // it.
    static void setOutside(std::function<TablesRead*()> whereTo);
    // A read of the table (its key in lower case) of the file, in every recording under way.
    static void note(const std::shared_ptr<Connection>& file, const QString& key);
    // What an earlier read touched, now read again from what it left (a text the program holds, a copy of rows), in
    // every recording under way: who reads it depends on those tables as they stood when it was read.
    static void note(const TablesRead& read);

private:
    TablesRead& m_into;
};

} // namespace db
