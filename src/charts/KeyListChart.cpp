/*
 * Prints the key list chart. printKeyListChart re-opens the shared Patterns set in Label order and
 * the KeyUnit set in unit-number order, and counts the units of each padded Key ID. It then prints
 * one coloured line for each labelled pattern, starting a new sheet with the heading repeated when
 * the line count runs out. Page numbers come from the job's page number line, and FinishReportPage
 * closes the last sheet. keyListDescription cuts each description to its first line within the
 * column width.
 */
#include "charts/KeyListChart.h"

#include "common/FixedText.h"
#include "common/KeyId.h"
#include "common/PatternRow.h"
#include "common/ProgramState.h"
#include "common/RecordsetQuery.h"
#include "common/report/ReportColors.h"
#include "common/report/ReportItems.h"
#include "common/report/ReportJob.h"
#include "platform/vb/VbNumber.h"
#include "platform/vb/VbText.h"

#include <QHash>

using printer::join;
using printer::zone;
using vb::padRight;

namespace {

// Lines each key adds to the job's line count; a key needs one more than this to start on the
// sheet.
constexpr int kLinesPerKey = 2;
// Once the line count is past this, the next key opens a new sheet.
constexpr int kLastKeyLine = 50;
// The foot line handed both to the page break and to the final FinishReportPage.
constexpr int kFootLine = 54;
constexpr int kDescriptionWidth = 40;

void printHeading(report::ReportJob& job)
{
    printer::Printer& p = job.printer();
    job.print({zone, QStringLiteral(" ")});
    job.print({zone, QStringLiteral(" ")});
    job.printTitleBlock({.title = QStringLiteral("       Key List for ") + job.systemName(),
                         .blankLinesBefore = 0,
                         .blankLineBetween = false});
    p.setFontSize(10);
    job.print({zone, zone, report::reportDate()});
    p.setFontBold(false);
    // The top of the rules is kept so that the logo can be painted above it.
    const double ruleTop = p.currentY();
    job.print({zone, QString(83, u'_')});
    job.print({zone, QString(83, u'_')});
    p.setFontBold(true);
    job.print({zone, QStringLiteral(" ")});
    // The column titles print in the colours their columns use on the key lines.
    p.setForeColor(report::color::cyan);
    job.print({QStringLiteral("   Key ID    "), join});
    p.setForeColor(report::color::red);
    job.print({QStringLiteral("#Made   "), join});
    p.setForeColor(report::color::blue);
    job.print({QStringLiteral("Page "), zone});
    p.setForeColor(report::color::green);
    job.print({QStringLiteral("Department                  "), join});
    p.setForeColor(report::color::black);
    job.print({QStringLiteral("Description")});
    job.print({QStringLiteral("   ") + QString(94, u'_')});
    job.print({QStringLiteral("    ")});
    p.setFontBold(false);
    // A logo as tall as the heading would cover the start of the rules.
    job.paintLogoAbove(ruleTop);
}

} // namespace

QString keyListDescription(const QString& description)
{
    // A break after the first character keeps at most 40 characters before it; for example, a
    // break at 55 keeps 40 and a break at 12 keeps 12. Any other n falls through to the flattened
    // text.
    const qsizetype n = firstLineBreak(description);
    if (n > 0)
        return description.left(qMin(n, qsizetype(kDescriptionWidth)));
    // Beginning with a break, the description has no first line to stop at: its breaks print as blanks.
    return FlattenDescription(description).left(kDescriptionWidth);
}

bool printKeyListChart(report::ReportJob& job, const ActiveSystem& system, const QString& grandMasterTag,
                       QString* error)
{
    // The shared sets are re-opened, not read privately: later readers find them in these orders.
    ProgramState& s = ps();
    const RecordsetQuery byLabel{
        QStringLiteral("Patterns"), QStringLiteral("WHERE SystemNumber = ? ORDER BY Label"), {system.number}};
    if (!openRecordset(s.rsPatterns, system.keyDb, byLabel, &s.sqlPatterns, error))
        return false;
    const RecordsetQuery units{
        QStringLiteral("KeyUnit"), QStringLiteral("WHERE SystemNumber = ? ORDER BY UnitIDNumber"), {system.number}};
    if (!openRecordset(s.rsKeyUnit, system.keyDb, units, &s.sqlKeyUnit, error))
        return false;
    // Every unit counts, returned and lost ones too; a unit's Key ID is compared in its 12-character form.
    QHash<QString, int> unitCounts;
    db::Recordset& rsUnits = s.rsKeyUnit;
    for (rsUnits.moveFirst(); !rsUnits.eof(); rsUnits.moveNext())
        ++unitCounts[padRight(rsUnits.text(QStringLiteral("KeyID")), kKeyIdWidth)];

    const int n = system.pinCount;
    printer::Printer& p = job.printer();
    // The page number line is set before the heading so that every sheet carries it.
    job.setPageNumberLine(report::PageNumberLine{0, QString(45, u' ') + QStringLiteral("Page #")});
    printHeading(job);
    // The heading's lines are not counted, so the count starts from zero after it.
    job.setLineCount(0);
    // The heading of each new sheet is printed with underline turned off.
    const report::PageBreak newSheet{kFootLine, 0,
                                     [](report::ReportJob& j) {
                                         j.printer().setFontUnderline(false);
                                         printHeading(j);
                                     },
                                     0};
    db::Recordset& rs = s.rsPatterns;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString label = rs.text(QStringLiteral("Label"));
        // Empty labels and labels beginning with a blank are skipped and take no lines.
        if (label.isEmpty() || label.front() == u' ')
            continue;
        // A sheet is closed only when a key follows, so a full last sheet gets no empty sheet after it.
        job.breakPageIfOver(kLastKeyLine, newSheet);
        job.breakPageUnlessRoomFor(kLinesPerKey + 1, newSheet);
        const QString cuts = patternCutsOf(rs);
        int keyColor = report::color::black;
        if (rs.boolean(QStringLiteral("Master")))
            keyColor = cuts.left(n) == grandMasterTag.left(n) ? report::color::green : report::color::cyan;
        // The special rows carry marker labels of accented letters and print no line.
        if (label.front().unicode() < 123) {
            const int count = unitCounts.value(padRight(label, kKeyIdWidth));
            p.setForeColor(keyColor);
            job.print({QStringLiteral("   ") + padRight(label.left(10), 10), join});
            // The count is red when any unit was made and yellow when none was.
            p.setForeColor(count > 0 ? report::color::red : report::color::yellow);
            job.print({QLatin1Char(' ') + padRight(vb::str(count), 7), join});
            p.setForeColor(report::color::blue);
            job.print({report::valueItem(rs.value(QStringLiteral("PageNumber"))), zone});
            p.setForeColor(report::color::green);
            job.print({padRight(rs.text(QStringLiteral("Department")), 26), zone});
            p.setForeColor(report::color::black);
            job.print({keyListDescription(rs.text(QStringLiteral("Description")))});
        }
        // Special rows still print this blank line and take their two lines in the count.
        job.print({QStringLiteral("   ")});
        job.addLines(kLinesPerKey);
        // A recordset error stops the chart and is copied to error, if one was given; the caller
        // discards the job.
        if (!rs.lastError().isEmpty()) {
            if (error)
                *error = rs.lastError();
            return false;
        }
    }
    // Closes the last sheet at the foot line before the final new page.
    job.FinishReportPage(kFootLine, 0);
    p.newPage();
    p.setFontUnderline(false);
    return true;
}
