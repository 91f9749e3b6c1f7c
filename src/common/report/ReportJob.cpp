#include "common/report/ReportJob.h"

#include "common/PrintErrors.h"
#include "common/ProgramState.h"
#include "common/report/ReportColors.h"
#include "common/report/ReportItems.h"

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
    const QString system = m_systemName.trimmed();
    m_printer.setDocumentName(system.isEmpty() ? printout : printout + QStringLiteral(" - ") + system);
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

bool ReportJob::print(std::initializer_list<PrintItem> items)
{
    return print(std::span(items.begin(), items.size()));
}

bool ReportJob::print(std::span<const PrintItem> items)
{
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

bool ReportJob::PrintReportHeading(const ReportHeading& heading)
{
    m_printer.setFontName(kFontName);
    m_printer.setFontBold(true);
    m_printer.setFontSize(heading.size);
    print();
    print({zone, QStringLiteral("       ") + ps().appTitle});
    print();

    std::vector<PrintItem> title = zoneMoves(heading.titleZone - 1);
    title.emplace_back(heading.titleText + m_systemName);
    print(title);
    print({zone, zone, reportDate() + heading.dateTail});
    for (const std::vector<PrintItem>& line : heading.extraLines)
        print(line);

    m_printer.setFontSize(kBodySize);
    m_printer.setFontBold(false);
    return print({QString(kRuleLength, QLatin1Char('_'))});
}

bool ReportJob::paintLogo()
{
    return m_printer.paintPicture(m_logo, 0, 0);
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

bool ReportJob::finishJob()
{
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
