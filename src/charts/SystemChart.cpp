/*
 * Prints the complete system chart from the pattern rows of a system. The constructor finds the
 * last page and the longest department and builds m_byPage, the row indices of each page sorted by
 * Position, which every printing method walks. printRange prints the key sheets of pages from to
 * down to from, each page as Part II before Part I, then the masters pages, which list the page
 * master Positions of every page under one title block. Every line checks the room left through
 * breakPageUnlessRoomFor with a PageBreak that reprints its heading. Each method returns false as
 * soon as a break or the printer fails.
 */
#include "charts/SystemChart.h"

#include "charts/PagePinning.h"
#include "common/CompanyTexts.h"
#include "common/ProgramState.h"
#include "common/report/ReportColors.h"
#include "common/report/ReportItems.h"
#include "common/report/ReportJob.h"
#include "keysystem/CutsText.h"
#include "keysystem/KeyLevels.h"
#include "platform/vb/VbNumber.h"
#include "platform/vb/VbText.h"

#include <algorithm>

using printer::join;
using printer::PrintItem;
using printer::zone;
using vb::padRight;

namespace {

const QString kEightBlanks(8, u' ');
const QString kStandardHeader = QStringLiteral(
    " Keyway  Label      Serial Cuts    Bottom  Top     Description                                    ");
const QString kControlHeader = QStringLiteral(" Keyway  Label      Serial Cuts    Bottom  Top     Control Driver "
                                              "Description                                    ");
constexpr int kPartTwoFirst = 50;
constexpr int kPartTwoLast = 103;
constexpr int kPartOneLast = 49;
constexpr int kKeyTextWidth = 26;
constexpr int kPinsWidth = 8;
constexpr int kDescriptionWidth = 45;
// A level name such as "Grand Master" is as long as a stored Key ID, so the masters pages give the ID the
// width of one and keep the cuts (at most 7 digits and a blank) in the rest of their column.
constexpr int kMasterIdWidth = 12;
constexpr int kMasterCutsWidth = 10;
constexpr int kMastersBreakPage = 33;
constexpr double kBodySize = 10;
// What comes before the department on a key sheet line and a masters line.
constexpr int kKeySheetLead = 1 + 8 + kKeyTextWidth + 2 * kPinsWidth + kDescriptionWidth + 1;
// Adds up to 80 columns: the indent (4), keyway (8), ID (12), cuts (10), description (45) and the
// blank before the department (1). The key sheet lead adds up the same way to 97, and to 113 with
// control and driver.
constexpr int kMastersLead = 4 + 8 + kMasterIdWidth + kMasterCutsWidth + kDescriptionWidth + 1;

// Builds six underscores, the letter, a two-digit number and a dash. For example, masterCode('L',
// 3) gives "______L03-", ten characters, the width of a padded label.
QString masterCode(QChar letter, int number)
{
    return QStringLiteral("______") + letter + QStringLiteral("%1-").arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace

// A row whose page is below 1 gets no slot in m_byPage and is never printed. m_byPage has
// m_lastPage + 1 entries, so a page number indexes it directly and slot 0 stays empty. Department
// widths are measured after trailing blanks are removed.
SystemChart::SystemChart(report::ReportJob& job, SystemChartInput input) : m_job(job), m_input(std::move(input))
{
    for (const PatternRow& row : m_input.patterns) {
        m_lastPage = std::max(m_lastPage, row.pageNumber);
        m_departmentWidth = std::max(m_departmentWidth, int(vb::rtrim(row.department).size()));
    }
    m_byPage.resize(m_lastPage + 1);
    for (int i = 0; i < int(m_input.patterns.size()); ++i) {
        const int page = m_input.patterns[i].pageNumber;
        if (page >= 1)
            m_byPage[page].push_back(i);
    }
    for (std::vector<int>& rows : m_byPage) {
        std::stable_sort(rows.begin(), rows.end(),
                         [this](int a, int b) { return m_input.patterns[a].position < m_input.patterns[b].position; });
    }
    m_job.setPageNumberLine(std::nullopt);
}

// Part II prints first. One SheetCounts spans both parts, so the line, area and column master
// numbers continue from Part II into Part I, and they start again at 1 for each page.
bool SystemChart::printKeySheets(int page)
{
    SheetCounts counts;
    if (!printKeySheet(page, kPartTwoFirst, kPartTwoLast, QStringLiteral("  Part II"), counts))
        return false;
    return printKeySheet(page, 0, kPartOneLast, QStringLiteral("  Part I"), counts);
}

bool SystemChart::printKeySheet(int page, int first, int last, const QString& part, SheetCounts& counts)
{
    printer::Printer& p = m_job.printer();
    p.setFontName(QStringLiteral("Courier New"));
    // The fitting width is the key sheet lead, widened by the control and driver columns when the
    // system has a control key.
    p.setFontSize(fittingSize(kKeySheetLead + (m_input.hasControlKey ? 2 * kPinsWidth : 0)));
    printKeySheetHeading(page, part);
    // A page outside 1 to the last page still gets its heading and an empty sheet.
    if (page >= 1 && page < int(m_byPage.size())) {
        for (int index : m_byPage[page]) {
            const PatternRow& row = m_input.patterns[index];
            if (row.position < first || row.position > last)
                continue;
            if (!printKeySheetLine(row, counts, page, part))
                return false;
        }
    }
    // The sheet ends here even when no line matched, so each part takes at least one sheet of its
    // own.
    p.newPage();
    p.setFontUnderline(false);
    return !p.failed();
}

void SystemChart::printKeySheetHeading(int page, const QString& part)
{
    printer::Printer& p = m_job.printer();
    p.setFontBold(true);
    m_job.print({QStringLiteral(" ")});
    m_job.print({kEightBlanks + appTitle()});
    m_job.print({kEightBlanks + m_job.systemName() + QStringLiteral(" - System Page Number "), join, page, join, part});
    m_job.print();
    p.setFontUnderline(true);
    m_job.print({m_input.hasControlKey ? kControlHeader : kStandardHeader});
    p.setFontUnderline(false);
    m_job.print();
}

bool SystemChart::printKeySheetLine(const PatternRow& row, SheetCounts& counts, int page, const QString& part)
{
    const int n = m_input.pinCount;
    const std::optional<KeyLevel> level = keyLevelOf(row.position, n);
    const bool endsBlock = level == KeyLevel::BlockMaster;
    const report::PageBreak newSheet{std::nullopt, 0, [&](report::ReportJob&) { printKeySheetHeading(page, part); }, 0};
    // A line, and the empty line that closes a key block, stand on one sheet.
    if (!m_job.breakPageUnlessRoomFor(endsBlock ? 2 : 1, newSheet))
        return false;

    const QString cuts = cutsOfText(row.cuts, n);
    // The flag is printed twice after the cuts: '-' for a master and a blank otherwise.
    // kNotRecommendedMarker overrides both.
    QChar flag = row.master ? u'-' : u' ';
    if (isMarkedNotRecommended(row.cuts, n))
        flag = kNotRecommendedMarker;

    // A label is cut or padded to 10 characters, and an unlabelled change key gets ten
    // underscores. An unlabelled block master takes its number from its Position: Position 4 gives
    // B01 and 9 gives B02. Unlabelled line, area and column masters are numbered by counters that
    // rise with each use.
    QString keyIdPart;
    if (!isUnlabelled(row)) {
        keyIdPart = padRight(row.label.left(10), 10);
    } else if (!row.master) {
        keyIdPart = QString(10, u'_');
    } else if (level == KeyLevel::BlockMaster) {
        keyIdPart = masterCode(u'B', (row.position + 1) / 5);
    } else if (level == KeyLevel::LineMaster) {
        keyIdPart = masterCode(u'L', counts.line++);
    } else if (level == KeyLevel::AreaMaster) {
        keyIdPart = masterCode(u'A', counts.area++);
    } else if (level == KeyLevel::ColumnMaster) {
        keyIdPart = masterCode(u'C', counts.column++);
    } else {
        keyIdPart = QString(10, u'_');
    }
    // A row without a serial prints the text of 0.
    const QString serialText = padRight(vb::str(row.serial.value_or(0)), 8);
    const QString keyText = keyIdPart + serialText + cuts + flag + flag;

    const PagePins pins =
        ComputePagePinning(cuts, n, m_input.grandMasterCuts, m_input.controlKeyCuts, m_input.hasControlKey);
    // first and second are joined into one printed line, which the unpadded department ends.
    QString first = QStringLiteral(" ") + padRight(row.keyWay, 8) + padRight(keyText, kKeyTextWidth) +
                    padRight(pins.bottom, kPinsWidth) + padRight(pins.top, kPinsWidth);
    if (m_input.hasControlKey)
        first += padRight(pins.control, kPinsWidth) + padRight(pins.driver, kPinsWidth);
    const QString second =
        padRight(chartDescription(row.description), kDescriptionWidth) + QStringLiteral(" ") + row.department;

    printer::Printer& p = m_job.printer();
    // Not-recommended cuts print underlined, blue and not bold, even on a master. Masters print
    // bold cyan, and everything else plain black. The style is reset after the line so the next
    // line or heading starts plain.
    if (flag == kNotRecommendedMarker) {
        p.setFontBold(false);
        p.setForeColor(report::color::blue);
        p.setFontUnderline(true);
    } else if (row.master) {
        p.setFontBold(true);
        p.setForeColor(report::color::cyan);
    } else {
        p.setFontBold(false);
        p.setForeColor(report::color::black);
    }
    m_job.print({first, join, second});
    p.setFontBold(false);
    p.setForeColor(report::color::black);
    p.setFontUnderline(false);
    // This is the empty line that closes a key block, which the break check counted as the second
    // line.
    if (endsBlock)
        m_job.print();
    return !p.failed();
}

// For example, printRange(1, 0, true, step) prints nothing, while printRange(3, 2, true, step)
// prints only the masters pages.
bool SystemChart::printRange(int from, int to, bool withMasters, const std::function<bool()>& step)
{
    for (int page = to; page >= from; --page) {
        if (!printKeySheets(page) || !step())
            return false;
    }
    if (withMasters && (to >= from || from != 1))
        return printMastersPages() && step();
    return true;
}

double SystemChart::fittingSize(int lead) const
{
    // A sheet too narrow for the widest line at the chart's own size takes a narrower pitch, so that the
    // department stays on the page and the sheet keeps its lines. The blanks that pad the lines and the
    // column titles print nothing that the page must hold.
    const int columns = m_departmentWidth > 0 ? lead + m_departmentWidth : lead - 1;
    return m_job.sizeToFit(columns, kBodySize);
}

void SystemChart::printMastersHeading()
{
    printer::Printer& p = m_job.printer();
    m_job.printTitleBlock(
        {.title = QStringLiteral("       Complete Chart for ") + m_job.systemName(), .dateLine = report::reportDate()});
    // The body size comes from the masters lead, and the title block above it carries the date.
    p.setFontSize(fittingSize(kMastersLead));
    p.setFontBold(false);
    m_job.paintLogo();
    // The heading is not as tall as the logo: the first master line stands below it.
    m_job.printBelowLogo();
}

bool SystemChart::printMastersPages()
{
    printer::Printer& p = m_job.printer();
    printMastersHeading();
    // Serves both the breaks and the forced new sheet at page kMastersBreakPage. The extra empty
    // print sets the first line of a continuation sheet apart from the heading.
    const auto continueSheet = [this](report::ReportJob& job) {
        job.printer().setFontUnderline(false);
        printMastersHeading();
        job.print();
    };
    const report::PageBreak newSheet{std::nullopt, 0, continueSheet, 0};
    // The base, group and system numbers run on across all pages, unlike the per-page counts of
    // the key sheets.
    int base = 1;
    int group = 1;
    int system = 1;
    for (int page = 1; page <= m_lastPage; ++page) {
        // Page kMastersBreakPage always starts a fresh sheet, whatever room is left, with the
        // colour and bold reset before the break.
        if (page == kMastersBreakPage) {
            p.setForeColor(report::color::black);
            p.setFontBold(false);
            p.newPage();
            continueSheet(m_job);
        }
        for (int index : m_byPage[page]) {
            const PatternRow& row = m_input.patterns[index];
            // Only Positions kPageMasterPosition to kPageMasterPosition + 4 make master lines; the
            // page's other rows are skipped.
            if (row.position < kPageMasterPosition || row.position > kPageMasterPosition + 4)
                continue;
            // A master above the page master is followed by a blank line, so it needs room for two
            // lines.
            if (!m_job.breakPageUnlessRoomFor(row.position > kPageMasterPosition ? 2 : 1, newSheet))
                return false;
            if (!printMasterLine(row, base, group, system))
                return false;
        }
    }
    return !p.failed();
}

bool SystemChart::printMasterLine(const PatternRow& row, int& base, int& group, int& system)
{
    const int n = m_input.pinCount;
    QString levelName;
    int color = report::color::cyan;
    // A Position with no level falls to the default branch, as does the page master and any other
    // level not named. Their name comes from the page number, for example "Pg7 Mstr ".
    switch (keyLevelOf(row.position, n).value_or(KeyLevel::PageMaster)) {
    case KeyLevel::GrandMaster:
        levelName = QStringLiteral("Grand Master");
        color = report::color::green;
        break;
    case KeyLevel::BaseMaster:
        levelName = QStringLiteral("Base ") + QString::number(base++);
        break;
    case KeyLevel::GroupMaster:
        levelName = QStringLiteral("Group ") + QString::number(group++);
        break;
    case KeyLevel::SystemMaster:
        levelName = QStringLiteral("System ") + QString::number(system++);
        break;
    default:
        levelName = QStringLiteral("Pg") + QString::number(row.pageNumber) + QStringLiteral(" Mstr ");
        break;
    }
    // A label, when present, replaces the level name.
    const QString id = isUnlabelled(row) ? levelName : row.label;
    printer::Printer& p = m_job.printer();
    p.setFontBold(true);
    p.setForeColor(color);
    // The cuts column takes the first pinCount + 1 characters of the stored cuts, padded to 10.
    m_job.print({QStringLiteral("    ") + padRight(row.keyWay, 8) + padRight(id, kMasterIdWidth) +
                 padRight(row.cuts.left(n + 1), kMasterCutsWidth) +
                 padRight(chartDescription(row.description), kDescriptionWidth) + QStringLiteral(" ") +
                 row.department});
    if (row.position > kPageMasterPosition)
        m_job.print();
    p.setFontBold(false);
    p.setForeColor(report::color::black);
    return !p.failed();
}
