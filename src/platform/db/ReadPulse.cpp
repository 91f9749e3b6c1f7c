/*
 * Keeps a per-thread chain of ReadPulse objects through m_outer: each constructor pushes itself,
 * each destructor restores the outer one, and beat asks only the innermost.
 */
#include "platform/db/ReadPulse.h"

namespace db {

namespace {

thread_local ReadPulse* current = nullptr;

} // namespace

ReadPulse::ReadPulse(std::function<bool()> pulse) : m_pulse(std::move(pulse)), m_outer(current)
{
    current = this;
}

ReadPulse::~ReadPulse()
{
    current = m_outer;
}

bool ReadPulse::beat(QString* error)
{
    if (!current || current->m_pulse())
        return true;
    if (error)
        *error = QStringLiteral("The read was cancelled.");
    return false;
}

} // namespace db
