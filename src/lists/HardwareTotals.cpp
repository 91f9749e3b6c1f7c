/*
 * Finds the hardware types the doors carry, counts the doors of a type for the window's sentence,
 * and prints the Hardware Totals report. printHardwareTotals runs printCopy once per copy, each
 * copy as a new ReportJob, and all copies share one progress sized types times copies. printCopy
 * walks the chosen types and, for each type, the doors of that type in the order passed. It breaks
 * pages once the line count passes kLastLine, with printHardwareHeading as the top matter. When
 * job.step() returns false the remaining types are skipped, and finishJob's result decides whether
 * the next copy prints.
 */
#include "lists/HardwareTotals.h"

#include "common/FixedText.h"
#include "common/report/PrintProgress.h"
#include "common/report/ReportColors.h"
#include "common/report/ReportItems.h"
#include "common/report/ReportJob.h"
#include "lists/ListHeading.h"

#include <QSet>

#include <cmath>

using printer::join;
using printer::zone;
namespace color = report::color;

namespace {

// Once the line count passes this, the next type or door starts a new page.
constexpr int kLastLine = 52;

void printHardwareHeading(report::ReportJob& job)
{
    printer::Printer& p = job.printer();
    job.printTitleBlock(
        {.title = QStringLiteral("              Door Chart - ") + job.systemName() + QStringLiteral(" - Hardware "),
         .titleSize = 11,
         .blankLinesBefore = 2,
         .blankLineBetween = false});
    // The page just begun: pageNumber() counts the pages already finished.
    const QString pageText =
        (QStringLiteral("Page # ") + QStringLiteral(" %1").arg(job.pageNumber() + 1)).leftJustified(20);
    job.print({zone, zone, zone, pageText, join, report::reportDate()});
    job.print({zone, zone});
    p.setFontSize(10);
    p.setFontBold(false);
    job.print({zone, QStringLiteral(" ") + QString(82, u'_')});
    job.paintLogo();
    job.print();
    p.setFontUnderline(true);
    job.print({QStringLiteral(" Hardware     Door(s)       "), join});
    p.setForeColor(color::blue);
    job.print({QStringLiteral("Description   "), join});
    p.setForeColor(color::cyan);
    job.print({QStringLiteral("Location    ")});
    p.setForeColor(color::black);
    p.setFontUnderline(false);
    // The count restarts after the heading, so kLastLine counts body lines only.
    job.setLineCount(0);
}

void newPage(report::ReportJob& job)
{
    report::PageBreak pageBreak;
    pageBreak.topMatter = printHardwareHeading;
    job.continueOnNewPage(pageBreak);
}

// A description prints up to its first line break, unless that is its first character; then whole, on one line.
QString firstDescriptionLine(const QString& description)
{
    const qsizetype end = firstLineBreak(description);
    // Example: "Oak\nSteel" prints "Oak"; a description that starts with a break gives end 0 and
    // is flattened whole.
    return end > 0 ? description.left(end) : FlattenDescription(description);
}

bool printCopy(const QStringList& types, const std::vector<Door>& doors, const QString& systemName, const QImage& logo,
               PrintProgress& progress)
{
    report::ReportJob job(QStringLiteral("Hardware Totals"), systemName, logo);
    job.setProgress(&progress);
    job.setPageNumberLine(std::nullopt);
    printer::Printer& p = job.printer();
    printHardwareHeading(job);
    for (const QString& type : types) {
        // A false step ends this copy early; the job is still finished below.
        if (!job.step())
            break;
        // Each type starts with two line ends and its name, on a new page if the current one is
        // full.
        if (job.lineCount() > kLastLine)
            newPage(job);
        job.printLineEnds(2);
        job.print({type});
        for (const Door& door : doors) {
            if (door.hardware != type)
                continue;
            // A door that overflows the page repeats its type, marked "continued.", under the new
            // heading.
            if (job.lineCount() > kLastLine) {
                newPage(job);
                job.print();
                job.addLines(1);
                job.print();
                job.print({type, join, QStringLiteral("  continued.")});
            }
            p.setForeColor(color::black);
            job.print({zone, door.label, zone});
            job.addLines(1);
            p.setForeColor(color::blue);
            // A long description goes on over the next lines under its start; the page counts them.
            const int descriptionColumn = int(std::lround(p.currentX() / p.font().columnWidth()));
            const QStringList lines =
                job.linesOnThePage(firstDescriptionLine(door.description), descriptionColumn, descriptionColumn);
            for (const QString& line : lines)
                job.print({line});
            // The first description line shares the label's line, which is already counted, so
            // only the wrapped lines are added.
            job.addLines(int(lines.size()) - 1);
            p.setForeColor(color::cyan);
            job.print({zone, zone, zone, door.location});
            job.addLines(1);
            p.setForeColor(color::black);
        }
        job.print({pageRule()});
        // The rule and the gap after each type count as four lines.
        job.addLines(4);
    }
    return job.finishJob();
}

} // namespace

bool isHardwareType(const QString& type)
{
    // Any text isBlankText accepts names no type; every other string, with its exact spelling, is
    // a type.
    return !isBlankText(type);
}

QStringList hardwareTypes(const std::vector<Door>& doors)
{
    QStringList types;
    QSet<QString> seen;
    // The first occurrence decides the order: doors with hardware A, B, A give A, B.
    for (const Door& door : doors) {
        if (isHardwareType(door.hardware) && !seen.contains(door.hardware)) {
            seen.insert(door.hardware);
            types.append(door.hardware);
        }
    }
    return types;
}

int doorCount(const std::vector<Door>& doors, const QString& type)
{
    // Exact, case-sensitive match; a blank type is still counted if one is passed.
    return int(std::count_if(doors.begin(), doors.end(), [&type](const Door& door) { return door.hardware == type; }));
}

DoorCountText doorCountText(const std::vector<Door>& doors, const QString& type)
{
    const int count = doorCount(doors, type);
    // Example: 3 doors of "Closer" give "There are 3" and "Closers"; 1 or 0 doors give "There is
    // 1" or "There is 0" and the type unchanged.
    if (count > 1)
        return {QStringLiteral("There are %1").arg(count), type + QLatin1Char('s')};
    return {QStringLiteral("There is %1").arg(count), type};
}

DoorCountText typeCountText(const QStringList& types)
{
    // Only exactly one type is singular; zero types read "There are 0" "hardware types".
    if (types.size() == 1)
        return {QStringLiteral("There is 1"), QStringLiteral("hardware type")};
    return {QStringLiteral("There are %1").arg(types.size()), QStringLiteral("hardware types")};
}

bool printHardwareTotals(const QStringList& types, const std::vector<Door>& doors, int copies,
                         const QString& systemName, const QImage& logo)
{
    // One progress step per type per copy, since each copy's job steps once per type.
    PrintProgress progress(QStringLiteral("Printing the hardware totals..."), int(types.size()) * copies);
    const printer::CopiesRun run(copies);
    for (int copy = 1; copy <= copies; ++copy) {
        // A failed copy stops the rest; copies already finished stay printed.
        if (!printCopy(types, doors, systemName, logo, progress))
            return false;
    }
    return true;
}
