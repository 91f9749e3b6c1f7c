/*
 * Swaps a recording backend in behind the program's printer for a test's life and restores the
 * previous backend afterwards. Free functions then inspect the recorded jobs page by page for
 * text, lines or pictures past the right edge, jobs with unexpected pictures, and logos that cover
 * text, overflow the page or are distorted.
 */
#include "support/RecordingPrinter.h"

#include <cmath>

RecordingPrinter::RecordingPrinter(QSizeF printableSize)
{
    auto recorder = std::make_unique<printer::RecordingBackend>(printableSize);
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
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
    // Pages are numbered across all jobs, so the first page of a second job after a three-page job
    // is page 4.
    int pageNumber = 0;
    for (const printer::RecordedJob& job : jobs) {
        for (const printer::RecordedPage& page : job.pages) {
            ++pageNumber;
            const QString where = QStringLiteral("page %1: ").arg(pageNumber);
            for (const printer::TextRun& run : page.texts) {
                // A text ends at its start plus the width of its characters in its own font.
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

QImage plainPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    return picture;
}

QStringList jobsNotShowingOnly(const QList<printer::RecordedJob>& jobs, QSize logo)
{
    QStringList faults;
    for (const printer::RecordedJob& job : jobs) {
        QList<QSize> pictures;
        for (const printer::RecordedPage& page : job.pages) {
            for (const printer::PictureRun& picture : page.pictures)
                pictures.append(picture.image.size());
        }
        // A job is listed if it has no pictures or any picture of another size; with logo 800x60,
        // pictures 800x60 and 120x40 list the job.
        if (pictures.isEmpty() || pictures.count(logo) != pictures.size())
            faults.append(job.name);
    }
    return faults;
}

QStringList logosOutOfTheirBox(const QList<printer::RecordedJob>& jobs, QSizeF printableSize)
{
    // Positions add up in binary fractions of a twip.
    constexpr double kEpsilon = 1e-6;
    QStringList found;
    int pageNumber = 0;
    for (const printer::RecordedJob& job : jobs) {
        for (const printer::RecordedPage& page : job.pages) {
            ++pageNumber;
            const QString where = QStringLiteral("page %1: the logo ").arg(pageNumber);
            for (const printer::PictureRun& logo : page.pictures) {
                // Only pictures drawn at the exact top-left corner are taken as logos.
                if (logo.x != 0 || logo.y != 0)
                    continue;
                const QRectF box(0, 0, logo.width, logo.height);
                if (box.width() > printableSize.width() + kEpsilon || box.height() > printableSize.height() + kEpsilon)
                    found.append(where + QStringLiteral("reaches past the page"));
                const double proportions = double(logo.image.width()) / logo.image.height();
                // A tolerance of one percent of the image's ratio: an 800x60 image has a ratio of
                // about 13.33, so a 400x30 box passes and a 400x40 box, with a ratio of 10, fails.
                if (std::abs(box.width() / box.height() - proportions) > 0.01 * proportions)
                    found.append(where + QStringLiteral("is out of its proportions"));
                for (const printer::TextRun& run : page.texts) {
                    const QString inked = run.text.trimmed();
                    if (inked.isEmpty())
                        continue;
                    // The offset skips the leading blanks, whose width comes before the first
                    // character that is not blank.
                    const double left = run.x + run.font.textWidth(run.text.left(run.text.indexOf(inked)));
                    const QRectF text(QPointF(left, run.y), QSizeF(run.font.textWidth(inked), run.font.lineHeight()));
                    // Both overlap dimensions must exceed the tolerance, so a text merely touching
                    // the box's edge is not reported.
                    if (box.intersected(text).width() > kEpsilon && box.intersected(text).height() > kEpsilon)
                        found.append(where + QStringLiteral("covers \"%1\"").arg(inked));
                }
            }
        }
    }
    return found;
}
