#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

// The longest stretch of a job in which the window could not be painted: a timer asks for the event loop every
// 10 ms, and the largest gap between two of its ticks (the start and the end of the job counted as ticks) is
// the time the window stood still.
class UnpaintedStretch
{
public:
    UnpaintedStretch()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }

    // Runs job, measuring it with the others measured before.
    template <class Job> auto measure(Job job)
    {
        m_clock.start();
        m_last = 0;
        m_timer.start();
        auto result = job();
        tick();
        m_timer.stop();
        return result;
    }

    double longestMs() const { return double(m_longest) / 1e6; }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};
