/*
 * Drives one QPrinter through the PrinterBackend calls, or a QPdfWriter over a QSaveFile when the
 * output is PDF. beginJob picks the device and begins one painter scaled to twips, the draw calls
 * paint through that painter, and endJob or abortJob end it. followChoice copies the run's chosen
 * printer and page layout onto the QPrinter only when the choice has moved on. A PDF job that asks
 * for several copies keeps its drawings and draws them again at endJob, and within a run a PDF
 * file stays open across jobs until the last one ends or endRun.
 */
#include "platform/printer/QPrinterBackend.h"

#include "platform/printer/PrintSetup.h"

#include <QPdfWriter>
#include <QSaveFile>

#include <utility>

namespace printer {

namespace {

// printableSize turns the paint rectangle from points into twips with this: 540 points wide gives
// 10800 twips.
constexpr double kTwipsPerPoint = 20.0;
// The painter is scaled by dpi / 1440 so that one painter unit is one twip; at 600 dpi one unit is
// about 0.417 device pixels.
constexpr double kTwipsPerInch = 1440.0;

// Merges the given lambdas into one visitor for std::visit, so each kept Drawing reaches the draw
// call for its type.
template <class... Calls> struct Overloaded : Calls...
{
    using Calls::operator()...;
};

} // namespace

// m_followsChoice is read from the argument before m_printer takes it over, which holds because it
// is declared first. Only a backend made without a printer follows the run's choice.
QPrinterBackend::QPrinterBackend(std::unique_ptr<QPrinter> printer)
    : m_followsChoice(!printer),
      m_printer(printer ? std::move(printer) : std::make_unique<QPrinter>(QPrinter::HighResolution))
{
}

void QPrinterBackend::followChoice() const
{
    // The generation last applied is kept, so a call with no new choice returns at once; a
    // caller's own printer is never changed here.
    if (!m_followsChoice || m_followedGeneration == choiceGeneration())
        return;
    m_followedGeneration = choiceGeneration();
    const JobTarget target = jobTarget();
    // Kept so that beginJob knows to ask for a file name.
    m_toPdf = target.toPdf;
    if (m_toPdf) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        m_printer->setOutputFormat(QPrinter::NativeFormat);
        // A QPrinter that still holds the file of an earlier PDF job prints into that file, not on the printer.
        m_printer->setOutputFileName(QString());
        m_printer->setPrinterName(target.printerName);
    }
    // An invalid layout leaves the QPrinter's current one in place.
    const QPageLayout& layout = chosenPrinter().pageLayout;
    if (layout.isValid())
        m_printer->setPageLayout(layout);
}

QPrinterBackend::~QPrinterBackend()
{
    // Ending mid-job aborts it, so an unfinished PDF's temporary file is dropped, not committed.
    abortJob();
}

QSizeF QPrinterBackend::printableSize() const
{
    // This const call may still update the printer, which is why the generation and m_toPdf are
    // mutable.
    followChoice();
    return m_printer->pageLayout().paintRect(QPageLayout::Point).size() * kTwipsPerPoint;
}

void QPrinterBackend::beginRun(int jobs)
{
    // endJob counts this down, and while jobs remain, a PDF file is held open for the next one.
    m_runJobsLeft = jobs;
}

void QPrinterBackend::endRun()
{
    // Ending the run early commits a held PDF file.
    m_runJobsLeft = 0;
    if (m_holdingRunFile)
        finishJob();
}

bool QPrinterBackend::beginJob(const JobStart& job)
{
    m_error.clear();
    m_cancelled = false;
    if (m_holdingRunFile) {
        // The next copy of the run, in the same file.
        m_holdingRunFile = false;
        // The page break keeps this job's pages apart from the previous job's in the shared file.
        return newPage();
    }
    // The installed printers are looked at again for every job: one may have come or gone since.
    m_followedGeneration = -1;
    followChoice();
    if (m_followsChoice && m_toPdf) {
        const QString file = pdfFileForJob(job.name);
        if (file.isEmpty()) {
            // Reported as cancelled as well as failed, so that callers can tell a dismissed file
            // prompt from an error.
            m_cancelled = true;
            return fail(QStringLiteral("No file was chosen for the printout."));
        }
        m_printer->setOutputFileName(file);
    }
    m_printer->setDocName(job.name);
    // Tests the QPrinter's format, not m_toPdf, so a caller's own printer set to PDF also goes
    // through QPdfWriter.
    if (m_printer->outputFormat() == QPrinter::PdfFormat) {
        // Copies come from drawing the pages again, since the PDF device takes no copy count.
        m_pdfCopies = job.copies;
        return beginPdf();
    }
    if (!m_printer->isValid())
        return fail(QStringLiteral("No printer is available."));
    m_printer->setCopyCount(job.copies);
    m_device = m_printer.get();
    if (!m_painter.begin(m_device))
        return fail(QStringLiteral("The printer %1 cannot print.").arg(m_printer->printerName()));
    // At 1200 dpi, a run at x = 1440 lands 1200 pixels in.
    m_painter.scale(m_device->logicalDpiX() / kTwipsPerInch, m_device->logicalDpiY() / kTwipsPerInch);
    return true;
}

bool QPrinterBackend::beginPdf()
{
    const QString path = m_printer->outputFileName();
    // Qt falls back to PDF without a file when the system has no printer at all.
    if (path.isEmpty())
        return fail(QStringLiteral("No printer is available."));
    // The QSaveFile writes into a temporary file that replaces path only when finishJob commits
    // it.
    m_pdfFile = std::make_unique<QSaveFile>(path);
    if (!m_pdfFile->open(QIODevice::WriteOnly))
        return fail(QStringLiteral("The file %1 cannot be written: %2").arg(path, m_pdfFile->errorString()));
    m_pdfWriter = std::make_unique<QPdfWriter>(m_pdfFile.get());
    // The writer takes the printer's layout, resolution, title and creator, so the PDF lays out as
    // the printer would.
    m_pdfWriter->setPageLayout(m_printer->pageLayout());
    m_pdfWriter->setResolution(m_printer->resolution());
    m_pdfWriter->setTitle(m_printer->docName());
    m_pdfWriter->setCreator(m_printer->creator());
    m_device = m_pdfWriter.get();
    if (!m_painter.begin(m_device))
        return fail(QStringLiteral("The file %1 cannot be written.").arg(path));
    m_painter.scale(m_device->logicalDpiX() / kTwipsPerInch, m_device->logicalDpiY() / kTwipsPerInch);
    return true;
}

void QPrinterBackend::keep(const Drawing& drawing)
{
    // A single copy keeps nothing.
    if (m_pdfCopies > 1)
        m_drawn.push_back(drawing);
}

bool QPrinterBackend::newPage()
{
    keep(PageStart());
    return m_device->newPage() || fail(QStringLiteral("The printer cannot start a new page."));
}

bool QPrinterBackend::drawText(const TextRun& run)
{
    keep(run);
    // Runs come in long stretches of one font and colour; setting them again would be written into the page
    // each time.
    if (!m_textFont || !(*m_textFont == run.font)) {
        m_painter.setFont(run.font.qtFont());
        m_textFont = run.font;
    }
    if (const QPen pen(run.color); m_painter.pen() != pen)
        m_painter.setPen(pen);
    // The painter places text by its baseline while the run's y is the top of its line, so the
    // ascent is added: y = 2000 with an ascent of 180 draws at 2180.
    m_painter.drawText(QPointF(run.x, run.y + run.font.ascent()), run.text);
    return true;
}

bool QPrinterBackend::drawLine(const LineRun& run)
{
    keep(run);
    // Width 0 is Qt's cosmetic pen, one device pixel at any scale rather than one twip.
    m_painter.setPen(QPen(run.color, 0));
    m_painter.setBrush(Qt::NoBrush);
    // normalized lets a box be given by any two opposite corners.
    if (run.box)
        m_painter.drawRect(QRectF(QPointF(run.x1, run.y1), QPointF(run.x2, run.y2)).normalized());
    else
        m_painter.drawLine(QPointF(run.x1, run.y1), QPointF(run.x2, run.y2));
    return true;
}

bool QPrinterBackend::drawPicture(const PictureRun& run)
{
    keep(run);
    m_painter.drawImage(QRectF(run.x, run.y, run.width, run.height), run.image);
    return true;
}

bool QPrinterBackend::drawFurtherCopies()
{
    // A PDF file knows no copy count, so each copy is the job's pages once more.
    const int copies = std::exchange(m_pdfCopies, 1);
    const std::vector<Drawing> drawn = std::exchange(m_drawn, {});
    const Overloaded drawAgain{[this](const PageStart&) { return newPage(); },
                               [this](const TextRun& run) { return drawText(run); },
                               [this](const LineRun& run) { return drawLine(run); },
                               [this](const PictureRun& run) { return drawPicture(run); }};
    // With 3 copies this runs for copies 2 and 3, each starting on a new page after the last one
    // drawn.
    for (int copy = 2; copy <= copies; ++copy) {
        if (!newPage())
            return false;
        for (const Drawing& drawing : drawn) {
            // The first failing call ends the replay and leaves its error.
            if (!std::visit(drawAgain, drawing))
                return false;
        }
    }
    return true;
}

bool QPrinterBackend::endJob()
{
    // Copies are drawn before the run counts down, so a held file receives all of this job's
    // copies.
    if (m_pdfWriter && !drawFurtherCopies())
        return false;
    if (m_runJobsLeft > 0)
        --m_runJobsLeft;
    // The next beginJob continues this file on a new page.
    if (m_pdfWriter && m_runJobsLeft > 0) {
        m_holdingRunFile = true;
        return true;
    }
    return finishJob();
}

bool QPrinterBackend::finishJob()
{
    m_holdingRunFile = false;
    // The painter is ended and the file committed whatever the printer reports, and closeJob then
    // releases everything.
    const bool painted = m_painter.end();
    const bool printed = painted && m_printer->printerState() != QPrinter::Error;
    const bool saved = !m_pdfFile || m_pdfFile->commit();
    const QString path = m_printer->outputFileName();
    closeJob();
    // A printer failure is reported ahead of a file failure.
    if (!printed)
        return fail(QStringLiteral("The printer did not accept the job."));
    return saved || fail(QStringLiteral("The file %1 cannot be written.").arg(path));
}

void QPrinterBackend::abortJob()
{
    if (m_painter.isActive()) {
        // Only a printer job is aborted on the QPrinter; a PDF is abandoned when closeJob drops
        // its QSaveFile uncommitted.
        if (m_device == m_printer.get())
            m_printer->abort();
        m_painter.end();
    }
    closeJob();
}

bool QPrinterBackend::fail(const QString& error)
{
    // Each failure returns through here, so errorText holds the latest reason.
    m_error = error;
    return false;
}

void QPrinterBackend::closeJob()
{
    // Clears every per-job state, so the next beginJob starts alike whether this job ended or was
    // aborted.
    m_holdingRunFile = false;
    m_textFont.reset();
    m_pdfCopies = 1;
    m_drawn.clear();
    // The writer goes before the file it writes into.
    m_pdfWriter.reset();
    m_pdfFile.reset(); // uncommitted: its temporary file is removed
    m_device = nullptr;
}

} // namespace printer
