#include "common/report/PrintProgress.h"

#include <QApplication>
#include <QProgressDialog>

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
}

PrintProgress::~PrintProgress() = default;

bool PrintProgress::step()
{
    ++m_done;
    // Moving the bar and letting the window system run cost more than a line of most printouts, so after the
    // first steps they are done every few milliseconds only, which still answers a Cancel at once.
    const bool isDue = m_done <= kAlwaysShownSteps || m_done >= m_dialog->maximum() || !m_sinceShown.isValid() ||
                       m_sinceShown.elapsed() >= kShowEveryMs;
    if (isDue) {
        m_dialog->setValue(std::min(m_done, m_dialog->maximum()));
        // The dialog lets waiting events run itself only from the step after the one that shows it; a Cancel
        // pressed in a job of one or two steps counts as well.
        QCoreApplication::processEvents();
        m_sinceShown.start();
    }
    return !m_dialog->wasCanceled();
}

bool PrintProgress::wasCancelled() const
{
    return m_dialog->wasCanceled();
}
