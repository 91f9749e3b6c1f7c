#include "common/report/ReportJob.h"

#include "common/CompanyTexts.h"
#include "common/PrintErrors.h"
#include "common/ProgramState.h"
#include "common/report/PrintProgress.h"
#include "common/report/ReportColors.h"
#include "common/report/ReportItems.h"
#include "common/report/ReportLogo.h"
#include "platform/printer/PrintSetup.h"
#include "platform/vb/VbText.h"

#include <algorithm>

using printer::join;
using printer::PrintItem;
using printer::zone;

namespace report {

namespace {

const QString kFontName = QStringLiteral("Courier New");
constexpr double kBodySize = 10;
constexpr int kRuleLength = 92;

// count zone moves from column 0: a line that begins in zone k starts with k - 1 of them.
std::vector<PrintItem> zoneMoves(int count)
{
    return std::vector<PrintItem>(std::max(count, 0), PrintItem(zone));
}

} // namespace

ReportJob::ReportJob(const QString& printout, QString systemName, QImage logo)
    : m_printer(printer::thePrinter()), m_systemName(std::move(systemName)), m_logo(std::move(logo))
{
    m_printer.setDocumentName(printer::jobName(printout, m_systemName));
    m_printer.setFontName(kFontName);
    m_printer.setForeColor(color::black);
    m_printer.setFontUnderline(false);
}

ReportJob::~ReportJob()
{
    discard();
}

bool ReportJob::hasRoomFor(int count) const
{
    // Widths and heights add up in binary fractions of a twip.
    constexpr double kEpsilon = 1e-6;
    return m_printer.currentY() + count * m_printer.font().lineHeight() <= m_printer.scaleHeight() + kEpsilon;
}

double ReportJob::sizeToFit(int columns, double size) const
{
    constexpr double kSmallest = 5;
    constexpr double kEpsilon = 1e-6;
    printer::PrinterFont font = m_printer.font();
    for (font.size = size; font.size > kSmallest; font.size -= 0.5) {
        if (columns * font.columnWidth() <= m_printer.scaleWidth() + kEpsilon)
            break;
    }
    return font.size;
}

QStringList ReportJob::linesOnThePage(const QString& text, int from, int indent) const
{
    constexpr double kEpsilon = 1e-6;
    const int columns = int((m_printer.scaleWidth() + kEpsilon) / m_printer.font().columnWidth());
    // A page too narrow for the indent and a few characters takes the text from the left edge.
    const int continued = columns - indent >= 8 ? indent : 0;
    qsizetype room = std::max(columns - from, 1);
    if (text.size() <= room)
        return {text};
    QStringList printed;
    QString rest = vb::rtrim(text);
    while (rest.size() > room) {
        // A break in the blanks that begin the line would leave it as it was.
        qsizetype lead = 0;
        while (rest.at(lead) == u' ')
            ++lead;
        const qsizetype blank = rest.lastIndexOf(u' ', room);
        const qsizetype end = blank > lead ? blank : room;
        printed.append(vb::rtrim(rest.left(end)));
        rest = rest.mid(end);
        while (rest.startsWith(u' '))
            rest.remove(0, 1);
        rest.prepend(QString(continued, u' '));
        room = columns;
    }
    printed.append(rest);
    return printed;
}

bool ReportJob::print(std::initializer_list<PrintItem> items)
{
    return print(std::span(items.begin(), items.size()));
}

bool ReportJob::print(std::span<const PrintItem> items)
{
    // A step of many lines (a master with thousands of doors) keeps the windows painted as it goes; a Cancel
    // pressed meanwhile ends the job at its next step.
    if (m_progress && !m_progress->keepAlive())
        m_cancelled = true;
    if (m_sincePainted.isValid())
        paintIfDue(m_sincePainted);
    return m_printer.print(items);
}

bool ReportJob::printLineEnds(int count)
{
    for (int i = 0; i < count; ++i) {
        if (!print())
            return false;
    }
    return !m_printer.failed();
}

bool ReportJob::printTitleBlock(const TitleBlock& block)
{
    m_printer.setFontName(kFontName);
    m_printer.setFontBold(true);
    m_printer.setFontSize(block.size);
    printLineEnds(block.blankLinesBefore);
    print({zone, QStringLiteral("       ") + appTitle()});
    if (block.blankLineBetween)
        print();
    if (block.titleSize)
        m_printer.setFontSize(*block.titleSize);

    std::vector<PrintItem> title = zoneMoves(block.titleZone - 1);
    title.emplace_back(block.title);
    print(title);
    if (block.dateLine)
        print({zone, zone, *block.dateLine});
    return !m_printer.failed();
}

bool ReportJob::PrintReportHeading(const ReportHeading& heading)
{
    printTitleBlock({.title = heading.titleText + m_systemName,
                     .titleZone = heading.titleZone,
                     .size = heading.size,
                     .dateLine = reportDate() + heading.dateTail});
    for (const std::vector<PrintItem>& line : heading.extraLines)
        print(line);

    m_printer.setFontSize(kBodySize);
    m_printer.setFontBold(false);
    return print({QString(kRuleLength, QLatin1Char('_'))});
}

bool ReportJob::paintLogo()
{
    // A heading shorter than the default picture (the masters pages) leaves a logo as much room as that picture
    // takes, and the page's body goes on below it (printBelowLogo).
    const double defaultHeight = kDefaultReportLogoSize.height() * printer::Printer::kTwipsPerPixel;
    return paintLogoAbove(std::max(m_printer.currentY(), defaultHeight));
}

bool ReportJob::paintLogoAbove(double y)
{
    const QSizeF size =
        logoSizeInBox(m_logo.deviceIndependentSize() * printer::Printer::kTwipsPerPixel, m_printer.inkedTextBoxes(),
                      QSizeF(m_printer.scaleWidth(), m_printer.scaleHeight()), y);
    m_logoBottom = size.height();
    if (size.isEmpty())
        return !m_printer.failed();
    return m_printer.paintPicture(m_logo, 0, 0, size.width(), size.height());
}

bool ReportJob::printBelowLogo()
{
    while (!m_printer.failed() && m_printer.currentY() < m_logoBottom)
        print();
    return !m_printer.failed();
}

bool ReportJob::FinishReportPage(std::optional<int> bottomLine, int extraLineEnds)
{
    if (bottomLine) {
        // The count is the printout's own budget, not the paper's: on a page shorter than the budget the
        // padding stops where the page-number line would no longer fit, so it never goes onto a page of its
        // own; a line already begun is still ended.
        const int footLines = extraLineEnds + (m_pageNumberLine ? 1 : 0);
        for (; m_lineCount < *bottomLine && (hasRoomFor(footLines + 1) || m_printer.currentX() > 0); ++m_lineCount)
            print();
    }
    printLineEnds(extraLineEnds);
    ++m_pageNumber;
    if (!m_pageNumberLine)
        return !m_printer.failed();
    std::vector<PrintItem> line = zoneMoves(m_pageNumberLine->zoneMoves);
    line.insert(line.end(), {m_pageNumberLine->label, join, m_pageNumber});
    return print(line);
}

bool ReportJob::continueOnNewPage(const PageBreak& pageBreak)
{
    FinishReportPage(pageBreak.bottomLine, pageBreak.extraLineEnds);
    m_printer.newPage();
    if (pageBreak.topMatter)
        pageBreak.topMatter(*this);
    m_lineCount = pageBreak.restartCount;
    return !m_printer.failed();
}

bool ReportJob::breakPageIfOver(int lineLimit, const PageBreak& pageBreak)
{
    if (m_lineCount > lineLimit)
        return continueOnNewPage(pageBreak);
    return !m_printer.failed();
}

bool ReportJob::breakPageUnlessRoomFor(int count, const PageBreak& pageBreak)
{
    if (!hasRoomFor(count))
        return continueOnNewPage(pageBreak);
    return !m_printer.failed();
}

bool ReportJob::step()
{
    if (m_progress && !m_cancelled && !m_progress->step())
        m_cancelled = true;
    return !m_cancelled;
}

bool ReportJob::finishJob()
{
    if (m_cancelled) {
        discard();
        return false;
    }
    if (!m_open)
        return false;
    m_open = false;
    if (m_printer.endDoc())
        return true;
    AbortPrintJob();
    return false;
}

void ReportJob::discard()
{
    if (!m_open)
        return;
    m_open = false;
    m_printer.killDoc();
}

} // namespace report
