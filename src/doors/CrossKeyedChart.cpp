/*
 * Prints one door's cross-keyed pinning chart as a single ReportJob. ChartPrinter runs in a fixed
 * order: first-page heading, pin-length table and logo; pinning block; master keys with access;
 * change keys; then the last page's foot and the job's end. The standard and IC Core charts share
 * the code and differ only in the Variant tables. Each SectionBreak in them becomes the PageBreak
 * that closes a full page and reprints heading, logo, section header and rule on the next. Access
 * lines go two to a printed line, and the job's line count decides the breaks.
 */
#include "doors/CrossKeyedChart.h"

#include "common/KeyId.h"
#include "common/report/ReportColors.h"
#include "common/report/ReportJob.h"

#include <array>

using printer::join;
using printer::PrintItem;
using printer::zone;
using report::ReportJob;
namespace color = report::color;

namespace {

const QString kMastersHeader = QStringLiteral("     Master Keys with Access ");
const QString kChangesHeader = QStringLiteral("     Change Keys with Access ");
const QString kSectionRule = QStringLiteral("   ") + QString(87, u'_');

// Where the access lines of an entry stand: the Key ID follows the serial and "- ".
constexpr int kKeyIdColumn = 10;

// Pads or cuts an access line to exactly 42 columns. With two blanks before and two after, an
// entry takes 46 columns, so a pair fills the 92 columns of the first page's underline.
QString entryText(const QString& entry)
{
    return (entry + QString(49, u' ')).left(42);
}

// A pin length is padded with underscores or cut to 7 columns, e.g. "0.15" becomes "0.15___", so
// the T and B rows are 7 + 10 x 7 = 77 columns.
QString lengthCell(const QString& length)
{
    return (length + QString(7, u'_')).left(7);
}

// One section's page end and the top of its continuation page.
struct SectionBreak
{
    int bottomLine = 66;
    // With hasBottomLine false the page is not padded before its number. restartCount is the line
    // count the continuation page begins with.
    bool hasBottomLine = true;
    int extraLineEnds = 0;
    int pageNumberColor = color::black;
    double headingSize = 12;
    bool blankAfterLogo = true;
    QString header;
    int headerColor = color::black;
    int ruleColor = color::black;
    int restartCount = 12;
};

// What the standard and the IC chart do differently.
struct Variant
{
    QString firstTitle;
    int firstDescriptionZoneMoves;
    QString firstDescriptionLead;
    bool blankAfterFirstLogo;
    int mastersColorAfterHeader; // the colour of the rule under the masters header
    int mastersBlankLines;
    int mastersStartCount;
    QString masterLead;
    // lineLimit is the count above which a section breaks the page. changeHeaderLimit is the
    // highest count at which the change-keys header still goes on the current page, where
    // changeHeaderLines more are counted.
    int lineLimit;
    int changeHeaderLimit;
    int changeHeaderLines;
    SectionBreak mastersBreak;
    SectionBreak changeHeaderBreak;
    SectionBreak changesBreak;
    int lastBottomLine;
    // The colour each cross-key slot gives its change keys; in the standard chart these match the
    // pinning-block lines that print the slots' IDs.
    std::array<int, kCrossKeySlots> keyColors;
};

const Variant kStandard{
    QStringLiteral("   Cross-Keyed Pinning Chart for "),
    1,
    QStringLiteral("       "),
    false,
    color::black,
    1,
    26,
    QString(),
    61,
    55,
    3,
    {66, true, 0, color::cyan, 12, true, kMastersHeader, color::cyan, color::black, 12},
    {66, true, 0, color::black, 12, true, kChangesHeader, color::black, color::black, 12},
    {66, true, 1, color::black, 12, true, kChangesHeader, color::black, color::black, 13},
    66,
    {color::magenta, color::green, color::red, color::cyan, color::magenta, color::green},
};

const Variant kIcCore{
    QStringLiteral("Cross-Keyed Pinning Chart for "),
    2,
    QString(),
    true,
    color::cyan,
    2,
    30,
    QStringLiteral("  "),
    64,
    56,
    2,
    {68, true, 1, color::black, 12, true, QStringLiteral("     Master Keys with Access . . . continued"), color::cyan,
     color::cyan, 15},
    {66, true, 2, color::black, 12, true, kChangesHeader, color::black, color::black, 18},
    {0, false, 1, color::black, 16, false, QStringLiteral("     Change Keys with Access . . . continued"), color::black,
     color::black, 12},
    64,
    {color::red, color::cyan, color::magenta, color::green, color::red, color::cyan},
};

class ChartPrinter
{
public:
    ChartPrinter(const CrossKeyedChart& chart)
        : m_chart(chart), m_variant(chart.isIcCore ? kIcCore : kStandard),
          m_job(QStringLiteral("Cross Keyed Chart"), chart.systemName, chart.logo)
    {
    }

    // Results are not checked along the way: once the printer fails, the job draws nothing more
    // and finishJob returns false. The closing print() ends the last entry's joined line.
    bool print()
    {
        printFirstPage();
        printPinningBlock();
        printMasters();
        printChangeKeys();
        m_job.print();
        m_job.FinishReportPage(m_variant.lastBottomLine, 0);
        return m_job.finishJob();
    }

private:
    printer::Printer& p() { return m_job.printer(); }

    void setColor(int windowsColor)
    {
        p().setForeColor(windowsColor);
        p().setFontUnderline(false);
    }

    QString dateTail() const
    {
        return QStringLiteral("  Door Crosskeyed - ") + m_chart.doorLabel + u' ' + m_chart.doorLocation;
    }

    report::ReportHeading heading(const QString& title, double size, int descriptionZoneMoves,
                                  const QString& descriptionLead) const
    {
        report::ReportHeading h;
        h.size = size;
        h.titleText = title;
        h.titleZone = 3;
        h.dateTail = dateTail();
        // E.g. the standard first page moves one zone and prints seven blanks before the
        // description. The IC chart and every continuation page move two zones with no lead.
        std::vector<PrintItem> description(descriptionZoneMoves, PrintItem(zone));
        description.emplace_back(descriptionLead + m_chart.doorDescription);
        h.extraLines = {description};
        return h;
    }

    void printFirstPage()
    {
        m_job.PrintReportHeading(
            heading(m_variant.firstTitle, 12, m_variant.firstDescriptionZoneMoves, m_variant.firstDescriptionLead));
        m_job.print({zone, QStringLiteral("_Pins ___0______1______2______3______4______5______6______7______8______9_"
                                          "_____")});
        QString tops = QStringLiteral("__T____");
        QString bottoms = QStringLiteral("__B____");
        for (int i = 0; i < 10; ++i) {
            tops += lengthCell(m_chart.pinLengths.top[i]);
            bottoms += lengthCell(m_chart.pinLengths.bottom[i]);
        }
        m_job.print({zone, tops});
        m_job.print({zone, bottoms});
        m_job.print({QString(92, u'_')});
        m_job.print();
        // The logo is painted only after the heading and pin-length table stand, so its size fits
        // the room they leave at the top left.
        m_job.paintLogo();
        if (m_variant.blankAfterFirstLogo)
            m_job.print();
    }

    // A line of the pinning block: its left text, the pin row, and the cross key after zoneMoves moves.
    void pinLine(int windowsColor, const QString& left, const QString& pins, int crossKey = -1, int zoneMoves = 3)
    {
        setColor(windowsColor);
        std::vector<PrintItem> items{left + pins};
        if (crossKey >= 0) {
            items.insert(items.end(), zoneMoves, PrintItem(zone));
            items.emplace_back(m_chart.crossKeys[crossKey]);
        }
        m_job.print(items);
    }

    void printPinningBlock()
    {
        const QString blank16(16, u' ');
        const auto& rows = m_chart.waferRows;
        // Standard: wafer rows 5 down to 0 carry cross keys 0 to 5, and the dashed line carries
        // none. IC Core: driver and control pins come first, rows 4 down to 0 carry keys 0 to 4,
        // and the dashed line carries key 5 after two moves.
        if (!m_chart.isIcCore) {
            p().setForeColor(color::blue);
            m_job.print({QStringLiteral("                 Pinning                               Crosskeyed IDs")});
            pinLine(color::magenta, blank16, rows[5], 0);
            pinLine(color::green, blank16, rows[4], 1);
            pinLine(color::red, blank16, rows[3], 2);
            pinLine(color::cyan, blank16, rows[2], 3);
            pinLine(color::magenta, QStringLiteral("Wafer or Master "), rows[1], 4);
            pinLine(color::green, QStringLiteral("Stack           "), rows[0], 5);
            pinLine(color::black, blank16, QStringLiteral("--------"));
            p().setForeColor(color::red);
            m_job.print({QStringLiteral("Bottom Pins     ") + m_chart.bottomPins});
            return;
        }
        setColor(color::blue);
        m_job.print({QStringLiteral("                  Pinning                   Crosskeyed IDs")});
        pinLine(color::magenta, QStringLiteral("   Driver Pins  "), m_chart.driverPins);
        pinLine(color::green, QStringLiteral("   Control Pins "), m_chart.controlPins);
        pinLine(color::red, blank16, rows[4], 0);
        pinLine(color::cyan, blank16, rows[3], 1);
        pinLine(color::magenta, blank16, rows[2], 2);
        pinLine(color::green, QStringLiteral("Wafer or Master "), rows[1], 3);
        pinLine(color::red, QStringLiteral("Stack           "), rows[0], 4);
        pinLine(color::black, blank16, QStringLiteral("--------"), 5, 2);
        pinLine(color::red, QStringLiteral("Bottom Pins     "), m_chart.bottomPins);
    }

    report::PageBreak pageBreak(const SectionBreak& section)
    {
        report::PageBreak pageBreak;
        if (section.hasBottomLine)
            pageBreak.bottomLine = section.bottomLine;
        pageBreak.extraLineEnds = section.extraLineEnds;
        pageBreak.restartCount = section.restartCount;
        // section is captured by copy, so the top matter does not depend on the SectionBreak it
        // came from. It resets underline, font and colour, since the page before may end in any
        // entry colour. It always uses the continuation title with two zone moves and no lead.
        pageBreak.topMatter = [this, section](ReportJob& job) {
            p().setFontUnderline(false);
            p().setFontName(QStringLiteral("Courier New"));
            p().setForeColor(color::black);
            job.PrintReportHeading(
                heading(QStringLiteral("Cross-Keyed Pinning Chart for "), section.headingSize, 2, QString()));
            job.print();
            job.paintLogo();
            if (section.blankAfterLogo)
                job.print();
            p().setForeColor(section.headerColor);
            job.print({section.header});
            p().setForeColor(section.ruleColor);
            job.print({kSectionRule});
        };
        return pageBreak;
    }

    void breakPage(const SectionBreak& section)
    {
        // The closing page's number prints in this colour, because FinishReportPage uses the
        // colour in force.
        p().setForeColor(section.pageNumberColor);
        m_job.continueOnNewPage(pageBreak(section));
    }

    void printMasters()
    {
        if (m_chart.isIcCore)
            setColor(color::cyan);
        m_job.printLineEnds(m_variant.mastersBlankLines);
        p().setForeColor(color::cyan);
        m_job.print({kMastersHeader});
        p().setForeColor(m_variant.mastersColorAfterHeader);
        m_job.print({kSectionRule});
        // The start count stands for the lines already on the first page. E.g. standard starts at
        // 26 with limit 61, so its 36th master line (count 62, entries 70 and 71) exceeds the
        // limit. The page breaks after entry 70, and entry 71 follows on the continuation page.
        m_job.setLineCount(m_variant.mastersStartCount);
        for (qsizetype i = 0; i < m_chart.masterKeys.size(); ++i) {
            // An even index ends the previous pair's line and counts one line. Each entry is
            // printed joined, so its partner follows on the same line.
            if (i % 2 == 0) {
                m_job.print();
                m_job.addLines();
            }
            p().setForeColor(color::cyan);
            m_job.print({m_variant.masterLead + entryText(m_chart.masterKeys.at(i)) + QStringLiteral("  "), join});
            if (m_job.lineCount() > m_variant.lineLimit)
                breakPage(m_variant.mastersBreak);
        }
    }

    void printChangeKeys()
    {
        // The first call ends the last master line and the second leaves a blank line; neither is
        // counted.
        m_job.print();
        m_job.print();
        if (m_job.lineCount() <= m_variant.changeHeaderLimit) {
            p().setForeColor(color::black);
            m_job.print({kChangesHeader});
            m_job.print({kSectionRule});
            m_job.addLines(m_variant.changeHeaderLines);
        } else {
            // This break's top matter prints the change-keys header itself, so the header goes to
            // the top of the next page.
            breakPage(m_variant.changeHeaderBreak);
        }
        for (qsizetype i = 0; i < m_chart.changeKeys.size(); ++i) {
            if (i % 2 == 0) {
                m_job.print();
                m_job.addLines();
            }
            const QString& entry = m_chart.changeKeys.at(i);
            setColor(changeKeyColor(entry, m_chart.crossKeys, m_chart.isIcCore));
            m_job.print({QStringLiteral("  ") + entryText(entry) + QStringLiteral("  "), join});
            if (m_job.lineCount() > m_variant.lineLimit)
                breakPage(m_variant.changesBreak);
        }
    }

    const CrossKeyedChart& m_chart;
    const Variant& m_variant;
    ReportJob m_job;
};

} // namespace

// The Key ID is read from column 10 of the access line. The first non-empty slot that names it
// picks the colour, e.g. slot 2 gives red in the standard chart. A key in no slot prints blue.
int changeKeyColor(const QString& accessLine, const CrossKeys& crossKeys, bool isIcCore)
{
    const QString keyId = accessLine.mid(kKeyIdColumn, kKeyIdWidth);
    const Variant& variant = isIcCore ? kIcCore : kStandard;
    for (int k = 0; k < kCrossKeySlots; ++k) {
        if (!isEmptyCrossKey(crossKeys[k]) && namesKeyId(crossKeys[k], keyId))
            return variant.keyColors[k];
    }
    return color::blue;
}

bool printCrossKeyedChart(const CrossKeyedChart& chart)
{
    return ChartPrinter(chart).print();
}
