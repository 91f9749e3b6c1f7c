/*
 * Prints the pinning charts of a list of keys in blocks of three, side by side. The texts of every
 * key are computed first. Each block then prints one row per kind of text across its three keys
 * and closes with a rule. The job's line count decides where a new sheet begins, and that sheet
 * repeats the pin-length heading. The same heading function serves the first sheet and the
 * PageBreak callback. The body of each sheet restarts at line kFirstBodyLine, and the page number
 * stands at kFootLine.
 */
#include "charts/PinningChartsPrintout.h"

#include "charts/PagePinning.h"
#include "common/FixedText.h"
#include "common/report/ReportColors.h"
#include "common/report/ReportJob.h"
#include "platform/vb/VbText.h"

#include <array>

using printer::zone;
using vb::padRight;

namespace {

constexpr int kKeysPerBlock = 3;
constexpr int kColumnWidth = 26;
constexpr int kFirstBodyLine = 14;
constexpr int kLastBlockLine = 58;
constexpr int kFootLine = 65;
const QString kRule(92, u'_');

// Pads each length with underscores and cuts it to 7 characters, matching the 7-character steps of
// the Pins line. For example, "12" becomes "12_____", and a length longer than 7 is cut.
QString lengthsLine(const QString& start, const std::array<QString, 10>& lengths)
{
    QString line = start;
    for (const QString& length : lengths)
        line += (length + QStringLiteral("________")).left(7);
    return line;
}

// Prints the digits 0 to 9 with the top and bottom lengths beneath them, then a 92-underscore
// rule, an empty line and the logo.
void printHeading(report::ReportJob& job, const PinLengths& lengths)
{
    job.PrintReportHeading({.size = 15, .titleText = QStringLiteral("     Pinning Chart for "), .titleZone = 2});
    job.print(
        {zone, QStringLiteral("_Pins ___0______1______2______3______4______5______6______7______8______9______")});
    job.print({zone, lengthsLine(QStringLiteral("__T____"), lengths.top)});
    job.print({zone, lengthsLine(QStringLiteral("__B____"), lengths.bottom)});
    job.print({kRule});
    job.print();
    job.paintLogo();
}

} // namespace

void printPinningCharts(report::ReportJob& job, const QList<PinningEntry>& keys, const PinningChartsInput& input)
{
    struct KeyTexts
    {
        QString description;
        QString entry;
        QString bottom;
        QString top;
        QString control;
        QString driver;
    };
    // Every key is worked out before anything is printed.
    std::vector<KeyTexts> texts;
    texts.reserve(keys.size());
    for (const PinningEntry& key : keys) {
        // The cuts are the last pinCount characters of the entry; the whole entry is printed in
        // the Key ID-Cuts row.
        const QString cuts = key.entry.right(input.pinCount);
        const PagePins pins =
            ComputePagePinning(cuts, input.pinCount, input.grandMasterCuts, input.controlKeyCuts, true);
        texts.push_back({FlattenDescription(key.description), key.entry, spacedPins(pins.bottom), spacedPins(pins.top),
                         spacedPins(pins.control), spacedPins(pins.driver)});
    }

    printer::Printer& p = job.printer();
    // Sets the page number line, 44 blanks followed by "Page #", for the sheets of this job.
    job.setPageNumberLine(report::PageNumberLine{0, QString(44, u' ') + QStringLiteral("Page #")});
    printHeading(job, input.lengths);
    // The line count restarts at kFirstBodyLine after the heading, the same value newSheet gives
    // continuation sheets.
    job.setLineCount(kFirstBodyLine);
    const report::PageBreak newSheet{kFootLine, 0,
                                     [&](report::ReportJob& j) {
                                         j.printer().setFontUnderline(false);
                                         printHeading(j, input.lengths);
                                     },
                                     kFirstBodyLine};
    // A block has description, Key ID-Cuts, top and bottom rows and the rule, which makes 5 lines.
    // The driver and control rows raise it to 7.
    const int blockLines = input.hasControlKey ? 7 : 5;
    for (size_t first = 0; first < texts.size(); first += kKeysPerBlock) {
        // A sheet is closed only when another block follows.
        job.breakPageIfOver(kLastBlockLine, newSheet);
        // A block also starts a new sheet when its lines plus one more would not fit.
        job.breakPageUnlessRoomFor(blockLines + 1, newSheet);
        // Pads each of the three columns to kColumnWidth and adds two blanks. The last column is
        // left unpadded unless padLast is set. Columns past the end of texts print as empty text,
        // so the final block may be short. The member pointer selects which text of KeyTexts the
        // row prints.
        const auto row = [&](int color, const QString& title, QString KeyTexts::*text, bool padLast) {
            QString line = title;
            for (size_t k = first; k < first + kKeysPerBlock; ++k) {
                const QString value = k < texts.size() ? texts[k].*text : QString();
                const bool last = k == first + kKeysPerBlock - 1;
                line += last && !padLast ? value : padRight(value, kColumnWidth) + QStringLiteral("  ");
            }
            p.setForeColor(color);
            job.print({line});
        };
        row(report::color::red, QStringLiteral("Description  "), &KeyTexts::description, true);
        row(report::color::black, QStringLiteral("Key ID-Cuts  "), &KeyTexts::entry, false);
        if (input.hasControlKey) {
            row(report::color::magenta, QStringLiteral("Driver Pins  "), &KeyTexts::driver, false);
            row(report::color::cyan, QStringLiteral("Control Pins "), &KeyTexts::control, false);
        }
        row(report::color::blue, QStringLiteral("Top Pins     "), &KeyTexts::top, false);
        row(report::color::green, QStringLiteral("Bottom Pins  "), &KeyTexts::bottom, false);
        p.setForeColor(report::color::black);
        job.print({kRule});
        job.addLines(blockLines);
    }
    job.FinishReportPage(kFootLine, 0);
    p.setFontUnderline(false);
}
