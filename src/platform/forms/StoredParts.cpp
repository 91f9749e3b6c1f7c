#include "platform/forms/StoredParts.h"

#include <algorithm>

namespace forms {

StoredParts::StoredParts(std::vector<Show> shows)
{
    for (Show& show : shows)
        m_parts.push_back({std::move(show), {}, State::NeverShown, false});
}

bool StoredParts::isOutsideMoved() const
{
    // A table a part reads is read again with that part.
    std::vector<const db::TablesRead*> parts;
    for (const Part& part : m_parts)
        parts.push_back(&part.read);
    return m_outside.hasMovedBeyond(parts);
}

bool StoredParts::hasMoved() const
{
    return isOutsideMoved() || std::any_of(m_parts.cbegin(), m_parts.cend(), [](const Part& part) {
               return part.state != State::Read || part.read.hasMoved();
           });
}

bool StoredParts::showPart(Part& part)
{
    db::TablesRead read;
    bool isShown = false;
    {
        const db::RecordingReads recording(read);
        isShown = part.show();
    }
    part.read = std::move(read);
    part.state = isShown ? State::Read : State::Failed;
    return isShown;
}

bool StoredParts::showChanged()
{
    if (isOutsideMoved())
        return showAll();
    bool isShown = true;
    for (Part& part : m_parts) {
        if (part.state == State::Read && !part.read.hasMoved())
            continue;
        isShown = showPart(part) && isShown;
    }
    return isShown;
}

bool StoredParts::showAll()
{
    m_outside = {};
    bool isShown = true;
    for (Part& part : m_parts)
        isShown = showPart(part) && isShown;
    return isShown;
}

bool StoredParts::readAll(const std::function<bool()>& read)
{
    m_outside = {};
    for (Part& part : m_parts)
        part.isReadApart = false;
    db::TablesRead tables;
    bool isRead = false;
    {
        const db::RecordingReads recording(tables);
        isRead = read();
    }
    for (Part& part : m_parts) {
        if (!part.isReadApart)
            part.read = tables;
        part.isReadApart = false;
        part.state = isRead ? State::Read : State::Failed;
    }
    return isRead;
}

StoredParts::Reading::Reading(StoredParts& parts, std::size_t part) : m_parts(parts), m_part(part), m_recording(m_read)
{
}

StoredParts::Reading::~Reading()
{
    Part& part = m_parts.m_parts.at(m_part);
    part.read = std::move(m_read);
    part.isReadApart = true;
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
