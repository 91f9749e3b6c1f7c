#pragma once

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;

// The progress of a long printout, shown at once with a Cancel button. Each step lets the window system run,
// so the operator can press Cancel while the job is being built.
class PrintProgress
{
public:
    PrintProgress(const QString& text, int steps);
    ~PrintProgress();
    PrintProgress(const PrintProgress&) = delete;
    PrintProgress& operator=(const PrintProgress&) = delete;

    // One more step done; false once the operator has cancelled.
    bool step();
    bool wasCancelled() const;

private:
    static constexpr int kAlwaysShownSteps = 2;
    static constexpr qint64 kShowEveryMs = 15;

    std::unique_ptr<QProgressDialog> m_dialog;
    int m_done = 0;
    QElapsedTimer m_sinceShown;
};
