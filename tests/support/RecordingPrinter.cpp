#include "support/RecordingPrinter.h"

RecordingPrinter::RecordingPrinter(QSizeF printableSize)
{
    auto recorder = std::make_unique<printer::RecordingBackend>(printableSize);
    m_recorder = recorder.get();
    m_previous = printer::thePrinter().setBackend(std::move(recorder));
}

RecordingPrinter::~RecordingPrinter()
{
    printer::thePrinter().setBackend(std::move(m_previous));
}

QStringList pastTheRightEdge(const QList<printer::RecordedJob>& jobs, double printableWidth)
{
    // Widths add up in binary fractions of a twip.
    const double edge = printableWidth + 1e-6;
    QStringList found;
    int pageNumber = 0;
    for (const printer::RecordedJob& job : jobs) {
        for (const printer::RecordedPage& page : job.pages) {
            ++pageNumber;
            const QString where = QStringLiteral("page %1: ").arg(pageNumber);
            for (const printer::TextRun& run : page.texts) {
                if (run.x + run.font.textWidth(run.text) > edge)
                    found.append(where + QStringLiteral("text \"%1\" at column %2").arg(run.text).arg(run.column));
            }
            for (const printer::LineRun& line : page.lines) {
                if (std::max(line.x1, line.x2) > edge)
                    found.append(where + QStringLiteral("line to %1").arg(std::max(line.x1, line.x2)));
            }
            for (const printer::PictureRun& picture : page.pictures) {
                if (picture.x + picture.width > edge)
                    found.append(where + QStringLiteral("picture to %1").arg(picture.x + picture.width));
            }
        }
    }
    return found;
}
