/*
 * Prints the key issue sign-out charts. load re-opens three shared recordsets and reads them,
 * together with the system's patterns, into four lookup tables; sectionCount and print then work
 * from those tables alone. Units are keyed by the padded Key ID, and assignments by the padded Key
 * ID followed by the padded unit ID, so every lookup must pad the same way. Each section sorts a
 * key's units by number and prints assigned rows with the holder and date, plus a bare row for
 * each unassigned unit. Pages break with the heading repeated, and the last page is filled with
 * ruled blank rows.
 */
#include "charts/KeyIssueChart.h"

#include "charts/ChartPatterns.h"
#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "common/RecordsetQuery.h"
#include "common/report/ReportItems.h"
#include "common/report/ReportJob.h"
#include "platform/vb/VbNumber.h"
#include "platform/vb/VbText.h"

#include <algorithm>

using printer::join;
using printer::zone;
using vb::padRight;

namespace {

// Rows, assigned and bare alike, that fit on a page before the heading is printed again.
constexpr int kRowsPerPage = 28;
// The run of blanks that ends a bare unit row and each filler row.
const QString kRowTail(96, u' ');

QString assignmentKey(const QString& keyId, const QString& unitId)
{
    // Both parts are padded to the Key ID width, so the key "A1" with unit "7" gives two padded
    // fields joined together, the same form load stores.
    return padRight(keyId, kKeyIdWidth) + padRight(unitId, kKeyIdWidth);
}

QString columnTitles()
{
    return QStringLiteral(" Key Unit") + QString(6, u' ') + QStringLiteral("TM ID") + QString(7, u' ') +
           QStringLiteral("Print Name") + QString(13, u' ') + QStringLiteral("Date Issued") + QString(8, u' ') +
           QStringLiteral("Signature") + QString(45, u' ');
}

} // namespace

QString KeyIssueChart::dateText(qint64 dateNumber)
{
    // Zero means no date issued, so nothing follows the name.
    if (dateNumber == 0)
        return QString();
    const QString digits = QString::number(dateNumber);
    // The digits are read as year-month-day: digits 4–5 give the month, 6–7 the day and 0–3 the
    // year. A number with fewer than eight digits gives short or empty parts.
    return QStringLiteral(" - ") + digits.mid(4, 2) + QLatin1Char('/') + digits.mid(6, 2) + QLatin1Char('/') +
           digits.left(4);
}

bool KeyIssueChart::load(const ActiveSystem& system, QString* error)
{
    // The shared sets are re-opened, not read privately: later readers find them in these orders.
    ProgramState& s = ps();
    // The system number binds the one placeholder in each of the three queries.
    const QVariantList number{system.number};
    if (!openRecordset(s.rsUsertoUnit, system.keyDb,
                       {QStringLiteral("UsertoUnit"), QStringLiteral("WHERE SystemNumber = ? ORDER BY UnitID"), number},
                       &s.sqlUsertoUnit, error) ||
        !openRecordset(
            s.rsKeyUnit, system.keyDb,
            {QStringLiteral("KeyUnit"), QStringLiteral("WHERE SystemNumber = ? ORDER BY UnitIDNumber"), number},
            &s.sqlKeyUnit, error) ||
        !openRecordset(s.rsKeyUsers, system.keyDb,
                       {QStringLiteral("KeyUsers"), QStringLiteral("WHERE SystemNumber = ?"), number}, &s.sqlKeyUsers,
                       error))
        return false;

    // After each row, a recordset error copies its text to error, if one was given, and makes the
    // load fail.
    const auto failed = [error](const db::Recordset& rs) {
        if (rs.lastError().isEmpty())
            return false;
        if (error)
            *error = rs.lastError();
        return true;
    };
    // The patterns supply the description and department shown in each section's heading.
    const std::optional<std::vector<PatternRow>> patterns = readSystemPatterns(system, error);
    if (!patterns)
        return false;
    // The last row of a label counts.
    for (const PatternRow& pattern : *patterns)
        m_details.insert(pattern.label, {chartDescription(pattern.description), pattern.department});
    db::Recordset& units = s.rsKeyUnit;
    for (units.moveFirst(); !units.eof(); units.moveNext()) {
        // Units are appended in the set's UnitIDNumber order, under the padded Key ID that
        // sectionCount and print look up.
        m_units[padRight(units.text(QStringLiteral("KeyID")), kKeyIdWidth)].append(
            units.text(QStringLiteral("UnitID")));
        if (failed(units))
            return false;
    }
    db::Recordset& assignments = s.rsUsertoUnit;
    for (assignments.moveFirst(); !assignments.eof(); assignments.moveNext()) {
        const QString unitId = assignments.text(QStringLiteral("UnitID"));
        // The row's KeyUsersID integer is stored as the date number that dateText prints.
        m_assignments[assignmentKey(assignments.text(QStringLiteral("KeyID")), unitId)].append(
            {unitId, assignments.text(QStringLiteral("UserID")), assignments.integer(QStringLiteral("KeyUsersID"))});
        if (failed(assignments))
            return false;
    }
    db::Recordset& users = s.rsKeyUsers;
    for (users.moveFirst(); !users.eof(); users.moveNext()) {
        const QString tmId = users.text(QStringLiteral("UserIDNumber"));
        // The first key user of an ID counts.
        if (!m_holders.contains(tmId)) {
            // The name is stored as last name, a blank, then first name.
            m_holders.insert(tmId, {tmId, users.text(QStringLiteral("Lastname")) + QLatin1Char(' ') +
                                              users.text(QStringLiteral("Firstname"))});
        }
        if (failed(users))
            return false;
    }
    return true;
}

int KeyIssueChart::sectionCount(const QStringList& keyIds) const
{
    return int(std::count_if(keyIds.begin(), keyIds.end(), [this](const QString& keyId) {
        // Only keys with at least one unit are counted, the same test print uses to skip a key.
        return !m_units.value(padRight(keyId, kKeyIdWidth)).isEmpty();
    }));
}

void KeyIssueChart::print(report::ReportJob& job, const QStringList& keyIds) const
{
    // This chart prints no page number line.
    job.setPageNumberLine(std::nullopt);
    job.printer().setFontUnderline(false);
    for (const QString& keyId : keyIds) {
        if (m_units.value(padRight(keyId, kKeyIdWidth)).isEmpty())
            continue;
        // A false step ends this copy and prints none of the remaining keys.
        if (!job.step())
            return;
        printKeySection(job, keyId);
        // Every section, the last one included, ends with a new page.
        job.printer().newPage();
        job.printer().setFontUnderline(false);
    }
}

void KeyIssueChart::printHeading(report::ReportJob& job, const QString& keyId, bool continuation) const
{
    printer::Printer& p = job.printer();
    // A key whose Key ID labels no pattern any more shows blanks, never the details of the key before it.
    const KeyDetails details = m_details.value(keyId);
    // A continuation heading indents the title by 8 blanks instead of 13, and its rule below is 82
    // underscores instead of 80.
    job.printTitleBlock({.title = QString(continuation ? 8 : 13, u' ') + QStringLiteral("Key Issue Chart - ") +
                                  job.systemName() + QStringLiteral(" - Key ") + padRight(keyId, kKeyIdWidth),
                         .titleSize = 11,
                         .blankLinesBefore = 2,
                         .blankLineBetween = false});
    job.print(
        {zone,
         QString(13, u' ') + padRight(details.description, 30) + QLatin1Char(' ') + padRight(details.department, 17),
         join, QStringLiteral(" "), join, report::reportDate()});
    p.setFontBold(false);
    p.setFontSize(10);
    job.print({zone, QLatin1Char(' ') + QString(continuation ? 82 : 80, u'_')});
    job.paintLogo();
    job.print();
    p.setFontUnderline(true);
    job.print({columnTitles()});
    p.setFontUnderline(false);
}

void KeyIssueChart::printKeySection(report::ReportJob& job, const QString& keyId) const
{
    printer::Printer& p = job.printer();
    QStringList units = m_units.value(padRight(keyId, kKeyIdWidth));
    // vb::val orders units by numeric value, so "10" follows "9"; the stable sort keeps the set's
    // order for equal values.
    std::stable_sort(units.begin(), units.end(),
                     [](const QString& a, const QString& b) { return vb::val(a) < vb::val(b); });
    printHeading(job, keyId, false);
    int rows = 0;
    // A page is closed only when another row follows: a full page gets the closing rule, and the next one
    // the heading again with its column titles.
    const auto beforeRow = [&] {
        if (rows < kRowsPerPage && job.hasRoomFor(3))
            return;
        job.print({QLatin1Char(' ') + QString(93, u'_')});
        p.setFontUnderline(false);
        rows = 0;
        p.newPage();
        printHeading(job, keyId, true);
    };
    QString lastUnit;
    for (const QString& unit : units) {
        // A unit with no assignments finds an empty list and prints only its bare row below.
        for (const Assignment& assignment : m_assignments.value(assignmentKey(keyId, unit))) {
            beforeRow();
            job.print();
            // A holder that is not found shows blanks, never the holder of the row before.
            const Holder holder = m_holders.value(assignment.userId);
            p.setFontUnderline(true);
            job.print({QStringLiteral("     "), join,
                       padRight(assignment.unitId, 8) + QStringLiteral("   ") + padRight(holder.tmId, 8) +
                           QStringLiteral("   ") + padRight(holder.name, 20),
                       join, dateText(assignment.dateNumber), join, QString(64, u' ')});
            ++rows;
            lastUnit = assignment.unitId;
        }
        // lastUnit still differs from the unit only when no assignment was printed for it. The
        // padded comparison keeps trailing blanks from making a difference.
        if (padRight(unit, kKeyIdWidth) != padRight(lastUnit, kKeyIdWidth)) {
            beforeRow();
            p.setFontUnderline(false);
            job.print({zone, kRowTail});
            p.setFontUnderline(true);
            job.print({QStringLiteral(" "), join, unit, join, kRowTail});
            ++rows;
            lastUnit = unit;
        }
    }
    // Blank rows fill the page up to 28 while two lines still fit; for example, 5 rows printed
    // leaves room for 23 more.
    for (; rows < kRowsPerPage && job.hasRoomFor(2); ++rows) {
        job.print();
        job.print({kRowTail});
    }
}
