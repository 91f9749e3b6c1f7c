#pragma once

#include "platform/printer/PrinterFont.h"

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

namespace printer {

// A text drawn by one print item. Positions are twips from the top left of the printable area; column and line
// count in the run's own font from the left edge and in line ends from the top of the page, both from 0.
struct TextRun
{
    QString text;
    int column = 0;
    int line = 0;
    double x = 0;
    double y = 0;
    PrinterFont font;
    QColor color;
    // The text would have run past the bottom of the page, so the printer carried it to a new page.
    bool overflow = false;
};

struct LineRun
{
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    QColor color;
    bool box = false;
};

struct PictureRun
{
    QImage image;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// A job as the printer knows it when the job begins.
struct JobStart
{
    int copies = 1;
    // The printout and its system, e.g. "Complete System - Plant": the job's title on a printer and the name a
    // PDF file of it is proposed under. Empty when the printout gave none.
    QString name;
};

// Where the pages of a print job go. The printer calls beginJob before the first drawing of a job and newPage
// only when something is drawn on the next page; any call but abortJob may fail and then explains why in
// errorText(). After a failure the printer calls abortJob and nothing else of that job.
class PrinterBackend
{
public:
    virtual ~PrinterBackend() = default;

    // Printable area of a page in twips.
    virtual QSizeF printableSize() const = 0;
    virtual bool beginJob(const JobStart& job) = 0;
    virtual bool newPage() = 0;
    virtual bool drawText(const TextRun& run) = 0;
    virtual bool drawLine(const LineRun& run) = 0;
    virtual bool drawPicture(const PictureRun& run) = 0;
    virtual bool endJob() = 0;
    // Discards the job so that nothing of it prints.
    virtual void abortJob() = 0;
    virtual QString errorText() const = 0;
    // The last failure was the operator's choice (a cancelled file name), not a fault of the printer.
    virtual bool cancelled() const { return false; }
    // The next `jobs` jobs are the copies of one Print, each a job of its own. A backend that writes a file puts
    // them into one, asking for its name once and writing it when the last of them ends; endRun writes what the
    // run's ended jobs hold when fewer began. A failed or aborted job discards the run's file.
    virtual void beginRun(int jobs) { Q_UNUSED(jobs); }
    virtual void endRun() {}
};

} // namespace printer
