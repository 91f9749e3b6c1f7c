#include "platform/db/Refusal.h"

#include "platform/db/WritePath.h"

#include <deque>

namespace db {

namespace {

std::vector<HearingRefusals*>& hearings()
{
    static std::vector<HearingRefusals*> under;
    return under;
}

struct Made
{
    QString reason;
    Refusal kind = Refusal::Other;
};

// The refusals made last, the newest first: a window may meet another refusal (a refill refused) before it answers
// the one its store met.
std::deque<Made>& lastMade()
{
    static std::deque<Made> made;
    return made;
}

} // namespace

bool refuse(QString* error, const QString& reason, Refusal kind)
{
    lastMade().push_front({reason, kind});
    if (lastMade().size() > 8)
        lastMade().pop_back();
    for (HearingRefusals* hearing : hearings())
        hearing->m_heard.push_back(kind);
    return refuse(error, reason);
}

Refusal refusalOf(const QString& error)
{
    for (const Made& made : lastMade()) {
        if (made.reason == error)
            return made.kind;
    }
    return Refusal::Other;
}

HearingRefusals::HearingRefusals()
{
    hearings().push_back(this);
}

HearingRefusals::~HearingRefusals()
{
    std::erase(hearings(), this);
}

} // namespace db
