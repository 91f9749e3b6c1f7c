#include "maps/MapPrint.h"

#include "common/CompanyTexts.h"
#include "common/ProgramState.h"
#include "common/report/ReportItems.h"
#include "common/report/ReportJob.h"
#include "maps/MapView.h"
#include "platform/vb/VbText.h"

#include <QPainter>

#include <algorithm>

using printer::join;
using printer::zone;

namespace {

// The view's box is 7560 x 5990 twips; the print enlarges it by one half, or less on a page too narrow or too
// short for that (a landscape sheet), keeping its proportions.
constexpr double kViewBoxWidth = 7560;
constexpr double kViewBoxHeight = 5990;
constexpr double kViewLeft = 200;
constexpr double kViewTop = 4000;
constexpr double kEnlargement = 1.5;

double viewEnlargement(const printer::Printer& printer)
{
    const double acrossTheWidth = (printer.scaleWidth() - kViewLeft) / kViewBoxWidth;
    const double downTheHeight = (printer.scaleHeight() - kViewTop) / kViewBoxHeight;
    return std::min({kEnlargement, acrossTheWidth, downTheHeight});
}

// The view as its box shows it: the cut at the top left of a white 500 x 400 box.
QImage viewBox(const QImage& picture)
{
    QImage box(MapView::kWidth, MapView::kHeight, QImage::Format_RGB32);
    box.fill(Qt::white);
    if (!picture.isNull()) {
        QPainter painter(&box);
        painter.drawImage(0, 0, picture);
    }
    return box;
}

bool printCopy(const MapPrintout& p)
{
    report::ReportJob job(mapPrintoutName(p), p.systemName, mapPrintLogo());
    printer::Printer& printer = job.printer();
    printer.setFontBold(true);
    printer.setFontSize(15);
    job.print();
    job.print({zone, QStringLiteral("  ") + appTitle()});
    job.print();
    job.print({zone, QStringLiteral("  Location Map ") + p.systemName});
    // The label and the map name are stored padded; the padding would push what follows off the page.
    job.print({zone, QStringLiteral("  "), join, vb::rtrim(p.doorLabel), zone, p.keyId});
    job.print({zone, QStringLiteral("  "), join, vb::rtrim(p.mapName), zone, report::reportDate()});
    printer.setFontSize(10);
    printer.setFontBold(false);
    for (const QString& caption : {p.location, p.description, p.hardware, p.hardwareDetails})
        job.print({zone, QStringLiteral("    "), join, caption});
    job.print({QString(92, QLatin1Char('_'))});
    job.paintLogo();
    const double enlargement = viewEnlargement(printer);
    printer.paintPicture(viewBox(p.view), kViewLeft, kViewTop, kViewBoxWidth * enlargement,
                         kViewBoxHeight * enlargement);
    // The marker's top left, from the door's point in the view; the scales are those of the printed layout,
    // reduced with the view.
    const double reduction = enlargement / kEnlargement;
    const double markerX = kViewLeft + (p.targetX - p.scrollLeft) * 15 * 1.52 * reduction - 120;
    const double markerY = 4100 + (p.targetY - p.scrollTop) * 15 * 1.505 * reduction - 120;
    printer.paintPicture(mapPrintMarker(), markerX, markerY);
    const bool printed = job.finishJob();
    printer.setFontUnderline(false);
    return printed;
}

} // namespace

QImage mapPrintLogo()
{
    QImage logo(137, 25, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setPen(QColor(0, 0, 128));
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(16);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("Corvanta II"));
    return logo;
}

QImage mapPrintMarker()
{
    QImage marker(25, 25, QImage::Format_ARGB32);
    marker.fill(Qt::transparent);
    QPainter painter(&marker);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::red, 3));
    painter.drawEllipse(QRectF(2, 2, 21, 21));
    painter.drawLine(QPointF(7, 7), QPointF(18, 18));
    painter.drawLine(QPointF(18, 7), QPointF(7, 18));
    return marker;
}

QString mapPrintoutName(const MapPrintout& printout)
{
    return QStringLiteral("Map ") + printout.mapName.trimmed();
}

bool printMap(const MapPrintout& printout, int copies)
{
    const printer::CopiesRun run(copies);
    for (int copy = 1; copy <= copies; ++copy) {
        if (!printCopy(printout))
            return false;
    }
    return true;
}
