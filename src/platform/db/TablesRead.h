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
    enum class Of
    {
        // The read of what a part of the program keeps to answer from (a page, a list, a text): whoever reads through
        // it depends on what it read.
        Keeper,
        // A window's read of what it shows, or of what it was handed to show: its own, whichever window is in use.
        Window,
        // What a window's code reads as the operator works in it (a line picked, a row shown by a click), while an
        // event of the window is handled: it goes to the window only when no read of another window's, or event of
        // another's, is under way inside it, and never from a write's own checks.
        WindowAtWork,
    };
    explicit RecordingReads(TablesRead& into, Of of = Of::Keeper);
    // A window at work, found again at each read: the window may go while its event is handled (nothing, then).
    explicit RecordingReads(std::function<TablesRead*()> into);
    ~RecordingReads();
    RecordingReads(const RecordingReads&) = delete;
    RecordingReads& operator=(const RecordingReads&) = delete;

    static bool isOn();
    // A read of the table (its key in lower case) of the file, in every recording under way.
    static void note(const std::shared_ptr<Connection>& file, const QString& key);
    // What an earlier read touched, now read again from what it left (a text the program holds, a copy of rows), in
    // every recording under way: who reads it depends on those tables as they stood when it was read.
    static void note(const TablesRead& read);
};

} // namespace db
