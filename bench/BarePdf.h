#pragma once

#include "platform/printer/Printer.h"
#include "platform/printer/RecordingBackend.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <memory>
#include <utility>
#include <vector>

// The baseline of a printout: its pages as the program's printer hands them over, drawn again with bare
// QPainter calls into a QPdfWriter of the PDF printer's page, with no page model between. The same runs,
// fonts, colours, lines and pictures land on the same pages; what the printout takes above this is what the
// program adds.

namespace bare {

constexpr double kTwipsPerPoint = 20.0;
constexpr double kTwipsPerInch = 1440.0;

// The page the benchmarks' PDF printer prints on.
inline QPrinter& pdfPage()
{
    static QPrinter page(QPrinter::HighResolution);
    return page;
}

// The pages print() leaves, recorded on the PDF printer's printable area instead of printed.
template <class Print> QList<printer::RecordedPage> recordPages(Print print)
{
    const QSizeF printable = pdfPage().pageLayout().paintRect(QPageLayout::Point).size() * kTwipsPerPoint;
    auto owned = std::make_unique<printer::RecordingBackend>(printable);
    printer::RecordingBackend* recorder = owned.get();
    auto previous = printer::thePrinter().setBackend(std::move(owned));
    print();
    QList<printer::RecordedPage> pages;
    for (const printer::RecordedJob& job : recorder->endedJobs())
        pages.append(job.pages);
    printer::thePrinter().setBackend(std::move(previous));
    return pages;
}

inline int textRuns(const QList<printer::RecordedPage>& pages)
{
    int runs = 0;
    for (const printer::RecordedPage& page : pages)
        runs += int(page.texts.size());
    return runs;
}

// Each font made once, its ascent with it, as a bare drawing loop would hold them.
class Fonts
{
public:
    const std::pair<QFont, double>& of(const printer::PrinterFont& font)
    {
        for (const auto& [settings, made] : m_fonts) {
            if (settings == font)
                return made;
        }
        const QFont qfont = font.qtFont();
        m_fonts.emplace_back(font, std::pair(qfont, QFontMetricsF(qfont).ascent()));
        return m_fonts.back().second;
    }

private:
    std::vector<std::pair<printer::PrinterFont, std::pair<QFont, double>>> m_fonts;
};

// Draws the pages into a PDF file at path; false when it cannot be written.
inline bool drawPages(const QList<printer::RecordedPage>& pages, const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageLayout(pdfPage().pageLayout());
    writer.setResolution(pdfPage().resolution());
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.scale(writer.logicalDpiX() / kTwipsPerInch, writer.logicalDpiY() / kTwipsPerInch);
    Fonts fonts;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        const printer::RecordedPage& page = pages[p];
        for (const printer::PictureRun& picture : page.pictures)
            painter.drawImage(QRectF(picture.x, picture.y, picture.width, picture.height), picture.image);
        painter.setBrush(Qt::NoBrush);
        for (const printer::LineRun& line : page.lines) {
            painter.setPen(QPen(line.color, 0));
            if (line.box)
                painter.drawRect(QRectF(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2)).normalized());
            else
                painter.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
        }
        const printer::PrinterFont* font = nullptr;
        double ascent = 0;
        painter.setPen(Qt::black);
        QColor color = Qt::black;
        for (const printer::TextRun& run : page.texts) {
            if (!font || !(*font == run.font)) {
                const auto& [qfont, fontAscent] = fonts.of(run.font);
                painter.setFont(qfont);
                ascent = fontAscent;
                font = &run.font;
            }
            if (run.color != color) {
                color = run.color;
                painter.setPen(color);
            }
            painter.drawText(QPointF(run.x, run.y + ascent), run.text);
        }
    }
    return painter.end();
}

} // namespace bare
