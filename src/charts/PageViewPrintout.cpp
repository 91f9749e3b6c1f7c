/*
 * Prints the Page View of the current page and its pinning chart from the main window's state,
 * reading each cell by its index into cellLabel, cellTag and cellIsEmpty. printSheet prints the
 * masters above the page, highest Position first, and then the column masters. It then prints
 * twenty rows of four change-key columns, with the area, line and block masters beside them.
 * printPinningChart prints the pins of the four change keys of each row from cellPins, which calls
 * ComputePagePinning. Both start with printHeading and give the job a PageBreak whose callback
 * repeats the heading, so every sheet the job opens begins like the first.
 */
#include "charts/PageViewPrintout.h"

#include "charts/PagePinning.h"
#include "common/report/ReportColors.h"
#include "common/report/ReportItems.h"
#include "common/report/ReportJob.h"
#include "keysystem/KeyLevels.h"
#include "platform/vb/VbText.h"

using printer::join;
using printer::PrintItem;
using printer::zone;

namespace {

const QString kThreeBlanks = QStringLiteral("   ");
const QString kNineteenBlanks(19, u' ');
// Twenty rows per page. The cell of a row in a column is row + 20 * column for columns 0 to 3, so
// the change keys are cells 0 to 79.
constexpr int kSheetRows = 20;
constexpr int kColumnStep = 20;

// Rows 4, 9, 14 and 19 are block master rows. On the sheet their cells keep the cyan set for the
// area master, they get no line master, and except for row 19 two blank lines follow them. The
// pinning chart skips them.
bool isBlockMasterRow(int row)
{
    return row % 5 == 4;
}

} // namespace

PageViewPrintout::PageViewPrintout(const MainWindowState& window, int pinCount, bool hasControlKey,
                                   QString controlKeyCuts)
    : m_window(window), m_pinCount(pinCount), m_hasControlKey(hasControlKey),
      m_controlKeyCuts(std::move(controlKeyCuts))
{
}

// Puts eight blanks before the trimmed label and keeps the rightmost eight characters. A
// 3-character label ends up after 5 blanks, and a label longer than 8 loses its leading
// characters.
QString PageViewPrintout::id8(int cell) const
{
    return (QString(8, u' ') + m_window.cellLabel.at(cell).trimmed()).right(8);
}

QString PageViewPrintout::entry(int cell) const
{
    return id8(cell) + QLatin1Char(' ') + m_window.cellTag.at(cell);
}

// An empty cell yields a CellPins of empty strings, so printChartRow still emits its join and zone
// items but prints nothing for it. The tag is the cut string passed to ComputePagePinning. The
// control and driver pins are printed only when m_hasControlKey is set.
PageViewPrintout::CellPins PageViewPrintout::cellPins(int cell) const
{
    if (isEmpty(cell))
        return {};
    const QString& tag = m_window.cellTag.at(cell);
    const PagePins pins = ComputePagePinning(tag, m_pinCount, m_window.grandMasterTag, m_controlKeyCuts, true);
    // cuts8 is the tag padded on the right to eight. spacedPins puts a blank before each pin
    // character.
    return {id8(cell),
            vb::padRight(tag, 8),
            spacedPins(pins.bottom),
            spacedPins(pins.top),
            spacedPins(pins.control),
            spacedPins(pins.driver)};
}

// Two one-blank lines come before the title block. The system line and the address line print at
// 12 points, and the address line ends with lineSixTail. Bold is switched off before the
// 83-underscore rule that closes the heading.
void PageViewPrintout::printHeading(report::ReportJob& job, const QString& title, const QString& lineSixTail) const
{
    printer::Printer& p = job.printer();
    job.print({zone, QStringLiteral(" ")});
    job.print({zone, QStringLiteral(" ")});
    job.printTitleBlock({.title = title, .blankLinesBefore = 0, .blankLineBetween = false});
    p.setFontSize(12);
    job.print({zone, zone,
               QStringLiteral("  ") + m_window.systemName + QStringLiteral("    ") + m_window.lockBrand +
                   QLatin1Char(' ') + report::reportDate()});
    job.print({zone, zone, QLatin1Char(' ') + m_window.address + QLatin1Char(' '), join, lineSixTail});
    p.setFontBold(false);
    job.print({zone, QString(83, u'_')});
}

void PageViewPrintout::printSheet(report::ReportJob& job) const
{
    printer::Printer& p = job.printer();
    const QString title = QStringLiteral("       Page View for Page ") + m_window.currentPageCaption;
    const QString controlTail =
        m_hasControlKey ? QStringLiteral("  Control Key ") + m_window.controlKey : QStringLiteral(" ");
    // The largest pin count prints the body at 8 points; every other count prints at 9.
    const double bodySize = m_pinCount == kMaxPinCount ? 8 : 9;
    // Used for the first sheet and, through newSheet, for every continuation sheet, so colour,
    // heading, body size and logo are set again after each break.
    const auto topMatter = [&](report::ReportJob& j) {
        j.printer().setForeColor(report::color::black);
        printHeading(j, title, controlTail);
        j.printer().setFontSize(bodySize);
        j.paintLogo();
    };
    // These sheets print no page number line.
    job.setPageNumberLine(std::nullopt);
    topMatter(job);
    for (int i = 0; i < 3; ++i)
        job.print({kThreeBlanks});
    p.setForeColor(report::color::green);
    job.print({kThreeBlanks});

    // The masters above the page are printed from the highest Position down, so the page master
    // prints last. Each of them except the page master is followed by a three-blank line.
    for (int cell = kPageMasterPosition + 4; cell >= kPageMasterPosition; --cell) {
        if (isEmpty(cell))
            continue;
        job.print({QLatin1Char(' ') + entry(cell)});
        if (cell > kPageMasterPosition)
            job.print({kThreeBlanks});
    }

    p.setForeColor(report::color::cyan);
    // The column masters lie between kFirstColumnMasterPosition and the page master and are joined
    // into one printed line. The first is indented 19 blanks to line up with column 0 of the grid,
    // and the one just below the page master ends the line. If that cell is empty, the line stays
    // open for the next print.
    for (int cell = kFirstColumnMasterPosition; cell < kPageMasterPosition; ++cell) {
        if (isEmpty(cell))
            continue;
        const QString text = cell == kFirstColumnMasterPosition ? kNineteenBlanks + entry(cell) : entry(cell);
        if (cell == kPageMasterPosition - 1)
            job.print({text});
        else
            job.print({text, join});
    }
    job.print({kThreeBlanks});

    // Each row with what follows it stays on one sheet; a sheet that cannot hold it ends, and the next one
    // begins with the heading again.
    const report::PageBreak newSheet{std::nullopt, 0, topMatter, 0};
    for (int row = 0; row < kSheetRows; ++row) {
        const bool areaRow = row % 5 == 0;
        // Lines the row takes, counting what follows it: 2 for the grid line and its blank line, 1
        // for an area master on rows 0, 5, 10 and 15, 1 for the extra blank after rows 3, 8, 13
        // and 18, and 2 for a block master row. For example, row 0 needs 3 lines and row 4 needs
        // 4.
        const int lines = 2 + (areaRow ? 1 : 0) + (row % 5 == 3 ? 1 : 0) + (isBlockMasterRow(row) ? 2 : 0);
        job.breakPageUnlessRoomFor(lines, newSheet);
        p.setForeColor(report::color::cyan);
        // Area masters are cells 84 onward, one per row. Only rows divisible by 5 print one, so
        // only cells 84, 89, 94 and 99 appear.
        const int areaMaster = 84 + row;
        if (areaRow && !isEmpty(areaMaster))
            job.print({QStringLiteral("  ") + entry(areaMaster)});
        if (!isBlockMasterRow(row))
            p.setForeColor(report::color::black);
        for (int column = 0; column < 4; ++column) {
            const int cell = row + kColumnStep * column;
            if (!isEmpty(cell))
                job.print({column == 0 ? kNineteenBlanks + entry(cell) : entry(cell), join});
        }
        p.setForeColor(report::color::blue);
        // The line master of the row is printed in blue after the grid entries. On a block master
        // row, or when the cell is empty, an empty print ends the joined line instead.
        const int lineMaster = kFirstLineMasterPosition + row;
        if (!isBlockMasterRow(row) && !isEmpty(lineMaster))
            job.print({QStringLiteral("    ") + entry(lineMaster)});
        else
            job.print();
        job.print({kThreeBlanks});
        if (row % 5 == 3)
            job.print({kThreeBlanks});
        // Row 19 is the last row of the sheet, so it gets no blank lines after it.
        if (isBlockMasterRow(row) && row < kSheetRows - 1) {
            job.print({kThreeBlanks});
            job.print({kThreeBlanks});
        }
    }
}

// Each printed line holds the row's four cells: row, row + 20, row + 40 and row + 60. Each cell is
// a first text joined to a second, with a zone between columns. With a control key, driver (blue)
// and control (red) lines come first, with eight blanks standing in for the 8-character Key ID so
// their pins line up. Then come the green Key ID line with the top pins and the black cuts line
// with the bottom pins.
void PageViewPrintout::printChartRow(report::ReportJob& job, int row) const
{
    printer::Printer& p = job.printer();
    const auto printLine = [&](int color, const auto& first, const auto& second) {
        p.setForeColor(color);
        std::vector<PrintItem> items;
        for (int column = 0; column < 4; ++column) {
            const CellPins pins = cellPins(row + kColumnStep * column);
            items.emplace_back(first(pins));
            items.emplace_back(join);
            items.emplace_back(second(pins));
            if (column < 3)
                items.emplace_back(zone);
        }
        job.print(items);
    };
    const QString eightBlanks(8, u' ');
    job.print();
    if (m_hasControlKey) {
        printLine(
            report::color::blue, [&](const CellPins&) { return eightBlanks; },
            [](const CellPins& c) { return c.driver; });
        printLine(
            report::color::red, [&](const CellPins&) { return eightBlanks; },
            [](const CellPins& c) { return c.control; });
    }
    printLine(
        report::color::green, [](const CellPins& c) { return c.id8; }, [](const CellPins& c) { return c.top; });
    printLine(
        report::color::black, [](const CellPins& c) { return c.cuts8; }, [](const CellPins& c) { return c.bottom; });
    if (m_hasControlKey)
        job.print();
}

void PageViewPrintout::printPinningChart(report::ReportJob& job) const
{
    printer::Printer& p = job.printer();
    const QString title = QStringLiteral("       Pinning Chart for Page ") + m_window.currentPageCaption;
    // Every sheet heading appends the part to the title, sets the body to 9 points and leaves
    // three line ends before the first row.
    const auto heading = [&](report::ReportJob& j, const QString& part, const QString& tail) {
        j.printer().setForeColor(report::color::black);
        printHeading(j, title + part, tail);
        j.printer().setFontSize(9);
        j.paintLogo();
        j.printLineEnds(3);
    };
    const QString controlTail =
        m_hasControlKey ? QStringLiteral("  Control Key ") + m_window.controlKey : QStringLiteral(" ");
    job.setPageNumberLine(std::nullopt);
    heading(job, m_hasControlKey ? QStringLiteral("    Part 1") : QString(), controlTail);

    // A sheet that cannot hold the next row ends there; the next begins with the heading of its part.
    const int rowLines = m_hasControlKey ? 6 : 3;
    // Set when row 10 begins Part 2, so later breaks repeat the Part 2 heading, which has no
    // control key tail.
    bool secondPart = false;
    const auto continuation = [&](report::ReportJob& j) {
        if (!m_hasControlKey)
            heading(j, QString(), controlTail);
        else if (secondPart)
            heading(j, QStringLiteral("    Part 2"), QString());
        else
            heading(j, QStringLiteral("    Part 1"), controlTail);
    };
    const report::PageBreak newSheet{std::nullopt, 0, continuation, 0};
    // Runs over rows 0 to 18 and skips the block master rows 4, 9 and 14, which leaves 16
    // change-key rows.
    for (int row = 0; row < kSheetRows - 1; ++row) {
        if (isBlockMasterRow(row))
            continue;
        // With a control key, rows from 10 onward go on a fresh sheet. The empty print closes the
        // current line, newPage ends the sheet, and the Part 2 heading is printed directly rather
        // than through a break.
        if (m_hasControlKey && row == 10) {
            job.print();
            p.newPage();
            secondPart = true;
            continuation(job);
        }
        // Two line ends separate each group of four rows from the group before it.
        if (row == 5 || row == 10 || row == 15)
            job.printLineEnds(2);
        // rowLines matches printChartRow. With a control key it is 6: a blank line, four pin lines
        // and a closing blank. Without one it is 3: a blank line and two pin lines.
        job.breakPageUnlessRoomFor(rowLines, newSheet);
        printChartRow(job, row);
    }
}
