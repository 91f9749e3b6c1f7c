/*
 * Keeps, for each part, its show function, the tables its last read touched and its state, and
 * decides from them which parts are read again. showChanged and showAll read each part under its
 * own recording through showPart. readAll reads everything under one shared recording, while a
 * Reading alive within it records a single part's tables apart and marks that part with
 * isReadApart.
 */
#include "platform/forms/StoredParts.h"

#include <algorithm>

namespace forms {

StoredParts::StoredParts(std::vector<Show> shows)
{
    for (Show& show : shows)
        m_parts.push_back({std::move(show), {}, State::NeverShown, false});
}

bool StoredParts::hasMoved() const
{
    return std::any_of(m_parts.cbegin(), m_parts.cend(),
                       [](const Part& part) { return part.state != State::Read || part.read.hasMoved(); });
}

bool StoredParts::showPart(Part& part)
{
    db::TablesRead read;
    bool isShown = false;
    {
        // The recording lives only across the show call, so the tables gathered are this part's
        // alone.
        const db::RecordingReads recording(read, db::RecordingReads::Of::Window);
        isShown = part.show();
    }
    part.read = std::move(read);
    part.state = isShown ? State::Read : State::Failed;
    return isShown;
}

bool StoredParts::showChanged()
{
    bool isShown = true;
    for (Part& part : m_parts) {
        if (part.state == State::Read && !part.read.hasMoved())
            continue;
        // showPart comes first so that an earlier failure does not skip the later parts.
        isShown = showPart(part) && isShown;
    }
    return isShown;
}

bool StoredParts::showAll()
{
    bool isShown = true;
    for (Part& part : m_parts)
        isShown = showPart(part) && isShown;
    return isShown;
}

bool StoredParts::readAll(const std::function<bool()>& read)
{
    for (Part& part : m_parts)
        part.isReadApart = false;
    db::TablesRead tables;
    bool isRead = false;
    {
        const db::RecordingReads recording(tables, db::RecordingReads::Of::Window);
        isRead = read();
    }
    for (Part& part : m_parts) {
        // A part read within a Reading already holds its own tables. The flag is cleared again for
        // the next readAll.
        if (!part.isReadApart)
            part.read = tables;
        part.isReadApart = false;
        part.state = isRead ? State::Read : State::Failed;
    }
    return isRead;
}

StoredParts::Reading::Reading(StoredParts& parts, std::size_t part)
    : m_parts(parts), m_part(part), m_recording(m_read, db::RecordingReads::Of::Window)
{
}

StoredParts::Reading::~Reading()
{
    Part& part = m_parts.m_parts.at(m_part);
    part.read = std::move(m_read);
    part.isReadApart = true;
}

void StoredParts::noteReads() const
{
    for (const Part& part : m_parts)
        db::RecordingReads::note(part.read);
}

void StoredParts::adopt(const db::TablesRead& read)
{
    for (Part& part : m_parts) {
        if (part.state == State::NeverShown) {
            part.read = read;
            part.state = State::Read;
        }
    }
}

} // namespace forms
