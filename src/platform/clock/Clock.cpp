/*
 * Gives the system time unless a process-wide fixed time is set, which wins until reset.
 */
#include "platform/clock/Clock.h"

#include <optional>

namespace Clock {

namespace {

std::optional<QDateTime>& fixedTime()
{
    static std::optional<QDateTime> value;
    return value;
}

} // namespace

QDate currentDate()
{
    // Goes through currentDateTime, so a fixed time fixes the date too.
    return currentDateTime().date();
}

QDateTime currentDateTime()
{
    return fixedTime().value_or(QDateTime::currentDateTime());
}

void setFixed(const QDateTime& dateTime)
{
    fixedTime() = dateTime;
}

void reset()
{
    fixedTime().reset();
}

} // namespace Clock
