/*
 * Keeps each backend call as data in RecordedJob and RecordedPage lists instead of printing it.
 * Every recording call first passes a countdown that failAt can set, so a chosen call fails. A job
 * joins m_jobs when it begins and is copied into m_endedJobs when it ends.
 */
#include "platform/printer/RecordingBackend.h"

namespace printer {

QStringList RecordedPage::textLines() const
{
    QStringList lines;
    for (const TextRun& run : texts) {
        // Lines are added up to run.line, and a line is widened with blanks to the run's end
        // before the run overwrites its columns: "AB" at column 3 of an empty line gives "   AB".
        while (lines.size() <= run.line)
            lines.append(QString());
        QString& line = lines[run.line];
        if (line.size() < run.column + run.text.size())
            line = line.leftJustified(run.column + run.text.size(), QLatin1Char(' '));
        line.replace(run.column, run.text.size(), run.text);
    }
    return lines;
}

RecordingBackend::RecordingBackend(QSizeF printableSize) : m_printableSize(printableSize) {}

void RecordingBackend::failAt(int operation, const QString& error)
{
    m_operationsUntilFailure = operation;
    m_failureText = error;
}

bool RecordingBackend::beginJob(const JobStart& job)
{
    if (!operationSucceeds())
        return false;
    // Each job begins with one empty page, so currentPage is valid before any newPage.
    m_jobs.append(RecordedJob{job.copies, job.name, RecordedJob::State::Open, {RecordedPage()}});
    return true;
}

bool RecordingBackend::newPage()
{
    if (!operationSucceeds())
        return false;
    m_jobs.last().pages.append(RecordedPage());
    return true;
}

bool RecordingBackend::drawText(const TextRun& run)
{
    if (!operationSucceeds())
        return false;
    currentPage().texts.append(run);
    return true;
}

bool RecordingBackend::drawLine(const LineRun& run)
{
    if (!operationSucceeds())
        return false;
    currentPage().lines.append(run);
    return true;
}

bool RecordingBackend::drawPicture(const PictureRun& run)
{
    if (!operationSucceeds())
        return false;
    currentPage().pictures.append(run);
    return true;
}

bool RecordingBackend::endJob()
{
    if (!operationSucceeds())
        return false;
    m_jobs.last().state = RecordedJob::State::Ended;
    // A copy, so later changes to m_jobs leave it as it was.
    m_endedJobs.append(m_jobs.last());
    return true;
}

void RecordingBackend::abortJob()
{
    // An ended job keeps its state.
    if (!m_jobs.isEmpty() && m_jobs.last().state == RecordedJob::State::Open)
        m_jobs.last().state = RecordedJob::State::Killed;
}

bool RecordingBackend::operationSucceeds()
{
    // 0 means no failure is set. After failAt(3), the first two calls count down to 1, the third
    // reaches 0 and fails, and later calls, at 0, succeed.
    if (m_operationsUntilFailure <= 0 || --m_operationsUntilFailure > 0)
        return true;
    m_error = m_failureText;
    return false;
}

} // namespace printer
