/*
 * Reads the key users and unit assignments for a key-issue chart and prints the chart grouped by
 * key user or by department. Both printers index units by holder ID, colour each unit by its key's
 * pattern through levelColor, and run a single ReportJob with progress and line counting. Each
 * pads the end of the last page with rules before finishing. By user, one text entry per unit is
 * built at fixed columns, sorted, then cut apart again by position, so the widths in unitEntry and
 * the mid() offsets in printKeyIssueByUser must change together. By department, the units print
 * under each matching key user, and page breaks repeat the heading and a continued banner.
 */
#include "lists/KeyIssueCharts.h"

#include "common/FixedText.h"
#include "common/KeyId.h"
#include "common/SearchPrefix.h"
#include "common/report/PrintProgress.h"
#include "common/report/ReportColors.h"
#include "common/report/ReportJob.h"
#include "lists/ListHeading.h"
#include "lists/ListSource.h"
#include "platform/vb/VbText.h"

#include <QHash>

#include <algorithm>

using printer::join;
namespace color = report::color;

namespace {

// After a unit line pushes the count above this, the heading repeats or a new page begins.
constexpr int kLastUnitLine = 58;
// The closing rules fill the page until the line count passes this.
constexpr int kLastRuleLine = 60;
// Where the further lines of a long name or unit line begin.
constexpr int kContinuedIndent = 16;

// The colour of a unit line whose key is this pattern.
int levelColor(const PatternRow& pattern, const ReportSystem& system)
{
    // Non-master patterns print black; a master prints green when its first pinCount cuts match
    // the grand master's, cyan otherwise. Example: with 5 pins, cuts "12345x" against "12345y"
    // compare "12345" with "12345" and give green.
    if (!pattern.master)
        return color::black;
    const int pins = system.pinCount;
    return pattern.cuts.left(pins) == system.grandMaster.left(pins) ? color::green : color::cyan;
}

// Each key user's units, by the holder's key user ID, in stored order.
QHash<QString, QList<const UnitAssignment*>> unitsByHolder(const std::vector<UnitAssignment>& units)
{
    QHash<QString, QList<const UnitAssignment*>> unitsOf;
    for (const UnitAssignment& unit : units)
        unitsOf[unit.userId].append(&unit);
    return unitsOf;
}

// --- by key user

// The print entry of one unit: key user ID, name, Key ID and unit ID at fixed places.
QString unitEntry(const QString& userId, const QString& name, const UnitAssignment& unit)
{
    // With each field padded to its width, the ID takes columns 0–11, the name 12–47, a blank 48,
    // the Key ID 49–62, a blank 63, and the unit ID starts at 64; printKeyIssueByUser reads the
    // fields back at these offsets.
    return vb::padRight(userId, 12) + vb::padRight(name, 36) + QLatin1Char(' ') + vb::padRight(unit.keyId, 14) +
           QLatin1Char(' ') + unit.unitId;
}

void printUserChartHeading(report::ReportJob& job)
{
    printer::Printer& p = job.printer();
    p.setForeColor(color::black);
    printTitleBlock(job, TitleStyle::KeyIssueChart, QStringLiteral("  Key Issue by User Chart for "));
    p.setForeColor(color::red);
    job.print();
    job.print({QStringLiteral("    TMID        "), join, QStringLiteral("TM Name                            "), join});
    p.setForeColor(color::cyan);
    job.print({QStringLiteral("Key ID               "), join});
    p.setForeColor(color::blue);
    job.print({QStringLiteral("Unit ID ")});
    p.setForeColor(color::black);
}

// --- by department

void printDepartmentBanner(report::ReportJob& job, const QString& name)
{
    // The banner is three lines: the name between two rules of 93 '=' characters, each indented
    // four spaces.
    const QString bar = QStringLiteral("    ") + QString(93, u'=');
    job.printer().setForeColor(color::blue);
    job.print({bar});
    job.print({QStringLiteral("    ") + name});
    job.print({bar});
    job.printer().setForeColor(color::black);
}

QString chartDescription(const QString& stored)
{
    const QString flat = FlattenDescription(vb::rtrim(stored));
    // Trailing blanks are trimmed and the description is flattened; if it then starts with three
    // spaces, it prints as a 63-character line to fill in.
    return flat.startsWith(QLatin1String("   ")) ? QString(63, u'_') : flat;
}

} // namespace

std::optional<KeyIssueSource> readKeyIssueSource(const ActiveSystem& system, QString* error)
{
    // Key users and unit assignments are read through the shared readListSource for the active
    // system.
    return readListSource<KeyIssueSource>(system, error, readKeyUsers, readUnitAssignments);
}

bool printKeyIssueByUser(const QStringList& userIds, const KeyIssueSource& source, const QImage& logo,
                         PrintProgress& progress)
{
    // An empty choice prints nothing and reports failure.
    if (userIds.isEmpty())
        return false;
    const QHash<QString, QList<const UnitAssignment*>> unitsOf = unitsByHolder(source.units);
    QHash<QString, const KeyUser*> userOf;
    // Users are found by ID; with a duplicate ID the later user wins, because QHash::insert
    // replaces.
    for (const KeyUser& user : source.keyUsers)
        userOf.insert(user.userIdNumber, &user);
    // The last pattern of a Key ID decides its colour; one no pattern carries prints cyan.
    QHash<QString, int> colorOf;
    // The keys are labels padded to 14, matching the Key ID column of each entry, so colorOf can
    // be read with entry.mid(49, 14).
    for (const PatternRow& pattern : source.patterns)
        colorOf.insert(vb::padRight(pattern.label, 14), levelColor(pattern, source.system));

    QStringList entries;
    for (const QString& id : userIds) {
        const KeyUser* user = userOf.value(id);
        // Chosen IDs with no user are skipped; a user with no units adds no entry.
        if (!user)
            continue;
        for (const UnitAssignment* unit : unitsOf.value(id))
            entries.append(unitEntry(id, user->name(), *unit));
    }
    // Sorting the whole entries orders them by user ID, then name, Key ID and unit, since those
    // fields lead each entry; stable_sort keeps equal entries in their list order.
    std::stable_sort(entries.begin(), entries.end(), listTextLess);

    report::ReportJob job(QStringLiteral("Keys by Users"), source.system.name, logo);
    progress.setSteps(int(entries.size()));
    job.setProgress(&progress);
    job.setPageNumberLine(std::nullopt);
    printer::Printer& p = job.printer();
    printUserChartHeading(job);
    // The heading takes seven lines, so counting starts at 7.
    job.setLineCount(7);
    QString previous;
    for (const QString& entry : entries) {
        if (!job.step())
            break;
        p.setForeColor(color::black);
        // When the first 20 characters (the ID and the start of the name) match the previous
        // entry, 51 spaces stand in for the indent, the ID, the 34 name characters and the blank,
        // and only the unit part prints.
        if (entry.left(20) == previous.left(20)) {
            job.print({QString(51, u' '), join});
        } else {
            job.print({pageRule()});
            p.setForeColor(color::red);
            // The name keeps a blank before the Key ID however long it is.
            job.print({QStringLiteral("    ") + entry.left(12), join, entry.mid(12, 34) + QLatin1Char(' '), join});
        }
        previous = entry;
        p.setFontBold(true);
        // A Key ID that no pattern carries prints cyan through the default.
        p.setForeColor(colorOf.value(entry.mid(49, 14), color::cyan));
        // The Key ID is padded to 21 characters, followed by the unit ID from column 64 onward.
        job.print({vb::padRight(entry.mid(49, 14), 21), join, entry.mid(64)});
        p.setFontBold(false);
        job.addLines(1);
        // The chart starts no sheet of its own: the heading repeats where printing stands.
        if (job.lineCount() > kLastUnitLine) {
            printUserChartHeading(job);
            job.setLineCount(7);
        }
    }
    p.setForeColor(color::black);
    // Each pass prints a rule and a blank line and adds two. Example: ending at 55 prints three
    // rules and leaves the count at 61.
    while (job.lineCount() < kLastRuleLine + 1) {
        job.print({pageRule()});
        job.print();
        job.addLines(2);
    }
    return job.finishJob();
}

bool printKeyIssueByDepartment(const QStringList& departments, const KeyIssueSource& source, const QImage& logo,
                               PrintProgress& progress)
{
    if (departments.isEmpty())
        return false;
    const QHash<QString, QList<const UnitAssignment*>> unitsOf = unitsByHolder(source.units);
    // The first pattern of a Key ID gives the unit its colour and description.
    QHash<QString, const PatternRow*> patternOf;
    // Walking backwards makes the first pattern's insert come last, so it wins because insert
    // replaces; patterns with no Key ID are skipped.
    for (auto pattern = source.patterns.rbegin(); pattern != source.patterns.rend(); ++pattern) {
        if (!isNoKeyId(pattern->label))
            patternOf.insert(PadKeyID(pattern->label), &*pattern);
    }

    report::ReportJob job(QStringLiteral("Keys by Department"), source.system.name, logo);
    progress.setSteps(int(departments.size()));
    job.setProgress(&progress);
    job.setPageNumberLine(std::nullopt);
    printer::Printer& p = job.printer();
    const QString title = QStringLiteral("  Key Issue by Department Chart for ");
    // A lambda, so the continued-page top matter below can repeat the same heading.
    const auto heading = [&title](report::ReportJob& on) {
        printTitleBlock(on, TitleStyle::KeyIssueChart, title);
        on.print({QString(6, u' ')});
    };
    heading(job);
    // The count starts at 0 here, so the heading's lines are not counted, unlike in the by-user
    // chart.
    job.setLineCount(0);
    for (const QString& department : departments) {
        if (!job.step())
            break;
        printDepartmentBanner(job, department);
        // The banner's three lines and one more are counted.
        job.addLines(4);
        for (const KeyUser& user : source.keyUsers) {
            // Users match on exact department text and print in stored order; a department with no
            // users prints only its banner.
            if (user.department != department)
                continue;
            p.setForeColor(color::black);
            job.print({QStringLiteral("     ") + QString(93, u'_')});
            p.setForeColor(color::red);
            // Long names and descriptions go on over the next lines, which the page counts as its own.
            const QStringList userLines =
                job.linesOnThePage(QString(8, u' ') + vb::padRight(user.userIdNumber, 12) + QLatin1Char(' ') +
                                       user.lastName + QLatin1Char(' ') + user.firstName,
                                   0, kContinuedIndent);
            for (const QString& line : userLines)
                job.print({line});
            // The rule line and the name lines are counted together: 1 plus the number of name
            // lines.
            job.addLines(1 + int(userLines.size()));
            for (const UnitAssignment* unit : unitsOf.value(user.userIdNumber)) {
                // A unit whose Key ID no labelled pattern carries prints black with no
                // description.
                const PatternRow* pattern = patternOf.value(PadKeyID(unit->keyId));
                p.setForeColor(pattern ? levelColor(*pattern, source.system) : color::black);
                const QStringList unitLines = job.linesOnThePage(
                    QString(12, u' ') + unit->keyId + QStringLiteral("  ") + unit->unitId + QStringLiteral(" - ") +
                        (pattern ? chartDescription(pattern->description) : QString()),
                    0, kContinuedIndent);
                for (const QString& line : unitLines)
                    job.print({line});
                job.addLines(int(unitLines.size()));
            }
            // The break is checked once per user, after all of that user's units, so one user's
            // units can run past kLastUnitLine; no break is taken when there are no units at all.
            if (!source.units.empty() && job.lineCount() > kLastUnitLine) {
                p.setForeColor(color::black);
                job.print({pageRule()});
                report::PageBreak pageBreak;
                // The continued page turns underline off, then repeats the heading and the
                // department banner marked " . . . Continued".
                pageBreak.topMatter = [&heading, &department](report::ReportJob& on) {
                    on.printer().setFontUnderline(false);
                    heading(on);
                    printDepartmentBanner(on, department + QStringLiteral(" . . . Continued"));
                };
                pageBreak.restartCount = 4;
                job.continueOnNewPage(pageBreak);
            }
        }
    }
    p.setForeColor(color::black);
    // The count is not updated inside this loop; it prints one rule per two remaining lines.
    // Example: ending at 54 leaves 6, so g runs 1, 3, 5 and prints three rules.
    for (int g = 1; g <= kLastRuleLine - job.lineCount(); g += 2) {
        job.print({QStringLiteral("     ") + QString(93, u'_')});
        job.print();
    }
    return job.finishJob();
}
