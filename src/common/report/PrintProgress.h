#pragma once

#include "platform/db/ReadPulse.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;

// The progress of a long printout, shown at once with a Cancel button. Each step lets the window system run,
// so the operator can press Cancel while the job is being built, and the work between steps lets it run too
// (see keepAlive), so that the windows stay painted through a long step or a long read.
class PrintProgress
{
public:
    // Without steps the dialog shows that work goes on until setSteps tells how much there is, e.g. while the
    // rows of the printout are read.
    explicit PrintProgress(const QString& text, int steps = 0);
    ~PrintProgress();
    PrintProgress(const PrintProgress&) = delete;
    PrintProgress& operator=(const PrintProgress&) = delete;

    void setSteps(int steps);
    // One more step done; false once the operator has cancelled.
    bool step();
    // Lets waiting events run when they have not run for a few hundredths of a second, so that work between
    // steps can call it as often as it likes; false once the operator has cancelled.
    bool keepAlive();
    bool wasCancelled() const;
    // Takes the dialog away before the job ends, e.g. for a message that the job cannot go on.
    void close();

    // Runs read (database reads of many rows) with the dialog answering between rows; a Cancel stops the reads,
    // which then fail: the caller asks wasCancelled() before it reports a failed read.
    template <class Read> auto whileReading(Read read)
    {
        const db::ReadPulse pulse([this] { return keepAlive(); });
        return read();
    }

private:
    std::unique_ptr<QProgressDialog> m_dialog;
    int m_done = 0;
    QElapsedTimer m_sinceEvents;
};

// Lets the windows paint and the timers run, taking no input, when they have not for a few hundredths of a second
// (since is when they last did, and is restarted then).
void paintIfDue(QElapsedTimer& since);

// Runs read (database reads of many rows) with the windows painted between its rows: for a read before the print
// dialog, when no progress stands yet whose Cancel could stop it, so that the windows take no input meanwhile.
template <class Read> auto readKeepingPainted(Read read)
{
    QElapsedTimer since;
    since.start();
    const db::ReadPulse pulse([&since] {
        paintIfDue(since);
        return true;
    });
    return read();
}
