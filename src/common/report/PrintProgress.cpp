#include "common/report/PrintProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace {

// Often enough that the windows look alive, rarely enough that the work is hardly slowed.
constexpr qint64 kEventsEveryMs = 20;
// The first steps are always shown, so that a short job's bar moves and its Cancel is seen at once.
constexpr int kAlwaysShownSteps = 2;

} // namespace

PrintProgress::PrintProgress(const QString& text, int steps)
    : m_dialog(
          std::make_unique<QProgressDialog>(text, QStringLiteral("Cancel"), 0, steps, QApplication::activeWindow()))
{
    m_dialog->setObjectName(QStringLiteral("printProgress"));
    m_dialog->setWindowTitle(QStringLiteral("Printing"));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_dialog->setMinimumDuration(0);
    m_dialog->setValue(0);
    // Shown and painted at once, before the job reads or builds anything.
    m_dialog->show();
    QCoreApplication::processEvents();
    m_sinceEvents.start();
}

PrintProgress::~PrintProgress() = default;

void PrintProgress::setSteps(int steps)
{
    m_dialog->setMaximum(steps);
}

bool PrintProgress::step()
{
    ++m_done;
    // Moving the bar and letting the window system run cost more than a line of most printouts, so after the
    // first steps they are done every few milliseconds only, which still answers a Cancel at once.
    const bool isDue =
        m_done <= kAlwaysShownSteps || m_done >= m_dialog->maximum() || m_sinceEvents.elapsed() >= kEventsEveryMs;
    if (isDue) {
        m_dialog->setValue(std::min(m_done, m_dialog->maximum()));
        // The dialog lets waiting events run itself only from the step after the one that shows it; a Cancel
        // pressed in a job of one or two steps counts as well.
        QCoreApplication::processEvents();
        m_sinceEvents.restart();
    }
    return !m_dialog->wasCanceled();
}

bool PrintProgress::keepAlive()
{
    if (m_sinceEvents.elapsed() >= kEventsEveryMs) {
        QCoreApplication::processEvents();
        m_sinceEvents.restart();
    }
    return !m_dialog->wasCanceled();
}

void paintIfDue(QElapsedTimer& since)
{
    if (since.elapsed() >= kEventsEveryMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        since.restart();
    }
}

bool PrintProgress::wasCancelled() const
{
    return m_dialog->wasCanceled();
}

void PrintProgress::close()
{
    m_dialog->hide();
}
