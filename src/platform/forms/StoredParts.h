#pragma once

#include "platform/db/TablesRead.h"

#include <functional>
#include <vector>

namespace forms {

// What a window shows of the files, in parts: each part depends on the tables its last read touched, and is read again
// alone when one of them moved, so that a key user saved does not read a large system's patterns again. A window that
// is one part depends on what its load and its last read again touched. What the window reads as the operator works
// in it (a line picked, a key selected) is what its last part shows again: the key, door or key user chosen and what
// is listed of it.
class StoredParts
{
public:
    // Reads a part and shows it; false when it could not be read, which it has said.
    using Show = std::function<bool()>;

    explicit StoredParts(std::vector<Show> shows);

    // Whether a part was never read, or read what moved since.
    bool hasMoved() const;
    // Reads, in their order, the parts never read and those whose tables moved; false when one could not be read (the
    // others are read all the same). A part that could not be read is read at the next look.
    bool showChanged();
    // Reads every part, each on its own.
    bool showAll();
    // Runs a read of every part at once, the window's own way (a refresh after its own store): a part it reads within
    // a Reading of it depends on what that read, every other part on all it read; failed, every part is read at the
    // next look.
    bool readAll(const std::function<bool()>& read);
    // While it lives, what is read is the part's own (within readAll, or a handler that reads what the part shows).
    class Reading
    {
    public:
        Reading(StoredParts& parts, std::size_t part);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        StoredParts& m_parts;
        std::size_t m_part;
        db::TablesRead m_read;
        db::RecordingReads m_recording;
    };
    // A part not read yet takes what read touched as its tables (a window's load, which read it its own way).
    void adopt(const db::TablesRead& read);
    // What every part read, noted in the recordings under way.
    void noteReads() const;
    // Where what the window reads outside its parts' reads goes: its last part's tables.
    db::TablesRead& outside() { return m_parts.back().read; }

private:
    enum class State
    {
        NeverShown,
        Read,
        // Its last show could not read it: it is read at the next look.
        Failed,
    };
    struct Part
    {
        Show show;
        db::TablesRead read;
        State state = State::NeverShown;
        // Read within the readAll under way, by a Reading of its own.
        bool isReadApart = false;
    };
    bool showPart(Part& part);

    std::vector<Part> m_parts;
};

} // namespace forms
