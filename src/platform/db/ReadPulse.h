#pragma once

#include <QString>

#include <functional>

namespace db {

// While one stands, every read of many rows on this thread (Database::forEachRow) calls pulse between its rows,
// e.g. to keep the windows painted through a long read; pulse returns false to stop the read, which then fails
// with the text "The read was cancelled.". The innermost one counts.
class ReadPulse
{
public:
    explicit ReadPulse(std::function<bool()> pulse);
    ~ReadPulse();
    ReadPulse(const ReadPulse&) = delete;
    ReadPulse& operator=(const ReadPulse&) = delete;

    // The pulse in force, called by the reads between their rows; true when there is none. When it says stop,
    // error gets the text of a cancelled read.
    static bool beat(QString* error = nullptr);

private:
    std::function<bool()> m_pulse;
    ReadPulse* m_outer;
};

} // namespace db
