/*
 * Decides which key receipt to offer and prints it. PushReceiptOffer records each action of the
 * window as the newest entry of a queue kept in the program state, and offerReceipt later walks
 * that queue from the newest entry, asking one question per receipt kind. The row builders make
 * the fixed-width texts of a receipt's table. printKeyReceipt wraps the typed policy, then runs
 * one ReportJob per copy, printing each page through printPage with the filler rows that
 * fillerRowCount leaves room for.
 */
#include "keyusers/KeyReceipt.h"

#include "common/ProgramState.h"
#include "common/report/PrintProgress.h"
#include "common/report/ReportItems.h"
#include "common/report/ReportJob.h"
#include "platform/vb/VbNumber.h"
#include "platform/vb/VbText.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

using printer::zone;

namespace {

constexpr int kQueueLength = 11; // slots 0 to 10; slot 11 is never used
// Slot 9 is always the blank receipt and slot 10 always ends the offer, so the queue remembers at
// most nine actions (slots 0 to 8).
constexpr int kBlankSlot = 9;
constexpr int kEndSlot = 10;
constexpr int kNameWidth = 24;
constexpr int kRowWidth = 30;
constexpr int kBlankPersonField = 22;
constexpr size_t kPagesWithoutProgress = 3;

QString fixed(const QString& text, int width)
{
    return vb::padRight(text, width);
}

QString underscores(int count)
{
    return QString(count, u'_');
}

// Underlining is turned on for the table header and stays on through the rows, fillers and
// signature lines until the end of the page.
void printPage(report::ReportJob& job, const KeyReceipt& receipt, const std::vector<ReceiptRow>& rows,
               const QStringList& policyLines, int fillers)
{
    printer::Printer& p = job.printer();
    const ReceiptPerson& person = receipt.person;
    job.printTitleBlock({.title = QStringLiteral("       Key Receipt for ") + job.systemName(),
                         .dateLine = receipt.blankDate ? QStringLiteral("Date:___/___/_____") : report::reportDate()});
    p.setFontSize(10);
    p.setFontBold(false);
    job.print({underscores(96)});
    job.print();
    job.paintLogo();
    p.setFontBold(true);
    job.print(
        {QStringLiteral("Name - ") + fixed(person.firstName, kNameWidth) + u' ' + fixed(person.lastName, kNameWidth),
         zone, QStringLiteral("User ID - ") + person.userNumber});
    job.print();
    job.print({QStringLiteral("Title   - ") + fixed(person.title, kNameWidth) + QStringLiteral("  Department - ") +
               fixed(person.department, kNameWidth)});
    p.setFontSize(10);
    p.setFontBold(false);
    job.print({underscores(96)});
    for (const QString& line : policyLines)
        job.print({line});
    job.print({underscores(96)});
    job.print({QStringLiteral("       ")});
    job.print({zone, QStringLiteral("    ___ Issuing Key(s)               ___Returning Key(s)")});
    job.print({QStringLiteral("       ")});
    p.setFontUnderline(true);
    // The header text is cut to the row width so that its columns line up with the 30-character
    // row texts.
    job.print({zone, QStringLiteral("Key ID        Unit              ").left(kRowWidth), zone,
               QStringLiteral("Initial Reciept of Key")});
    job.print();
    for (const ReceiptRow& row : rows) {
        job.print({zone, row.text, zone, underscores(row.underscores)});
        job.print();
    }
    for (int i = 0; i < fillers; ++i) {
        job.print({zone, underscores(kRowWidth), zone, underscores(28)});
        job.print();
    }
    job.print();
    // With underlining on, the 88 blanks after the words print as a line to sign on.
    job.print({QStringLiteral("Signed by: ") + person.firstName + u' ' + person.lastName + QString(88, u' ')});
    job.printLineEnds(2);
    job.print({QStringLiteral("Locksmith") + QString(88, u' ')});
    p.setFontUnderline(false);
}

} // namespace

void PushReceiptOffer(ReceiptCode code)
{
    auto& queue = ps().receiptOfferQueue;
    // Shifts each slot one place older, from the end down, so no slot is overwritten before it is
    // copied; the oldest action, in slot 8, is then covered by the blank at slot 9.
    for (int i = kEndSlot; i > 0; --i)
        queue[i] = queue[i - 1];
    queue[0] = code;
    queue[kBlankSlot] = ReceiptBlank;
}

std::optional<ReceiptCode> offerReceipt(const ReceiptOfferContext& context,
                                        const std::function<bool(const QString& question)>& ask)
{
    auto& queue = ps().receiptOfferQueue;
    // Resetting both fixed slots here keeps the walk bounded whatever the queue held: it stops at
    // the latest at slot 10.
    queue[kBlankSlot] = ReceiptBlank;
    queue[kEndSlot] = ReceiptNone;
    // Indexed by code 0 to 4; each receipt kind is asked at most once even if the queue repeats
    // it. For example, slots KeyUser, Unit, KeyUser, ..., Blank ask about the key user, the unit
    // and the blank receipt, once each.
    bool asked[5] = {false, false, false, false, false};
    if (!context.keyLine)
        asked[ReceiptUnit] = asked[ReceiptKey] = asked[ReceiptIssued] = true;
    const QString key = context.keyLine.value_or(QString());
    for (int i = 0; i < kQueueLength; ++i) {
        const qint16 code = queue[i];
        // Any code outside 0 to 4, including ReceiptNone, ends the offer with no receipt chosen;
        // this check also keeps asked[code] in range.
        if (code < ReceiptKeyUser || code > ReceiptBlank)
            return std::nullopt;
        if (asked[code])
            continue;
        QString question;
        switch (code) {
        case ReceiptKeyUser:
            // Skipped without being marked asked, so a later slot with this code is skipped the
            // same way.
            if ((context.firstName + context.lastName).isEmpty())
                continue;
            question = QStringLiteral("Would you like to print a receipt for all keys assigned to ") +
                       context.firstName + QStringLiteral(", ") + context.lastName + QStringLiteral(" ?");
            break;
        case ReceiptUnit:
            // With no unit chosen (an assignment has just taken it from the list) there is no unit to print.
            if (context.selectedUnit.isEmpty())
                continue;
            question = QStringLiteral("Would you like to print a receipt for ") + key + QStringLiteral("  Unit ") +
                       context.selectedUnit + QStringLiteral(" ?");
            break;
        case ReceiptKey:
            // A key may have thousands of units, and this receipt prints a page for each.
            question = QStringLiteral("Would you like to print a receipt for ") + key +
                       QStringLiteral("'s all unassigned Units?") +
                       (context.unassignedUnitCount == 1
                            ? QStringLiteral(" It prints 1 page.")
                            : QStringLiteral(" It prints %1 pages, one for each unit.")
                                  .arg(QLocale(QLocale::English).toString(context.unassignedUnitCount)));
            break;
        case ReceiptIssued:
            if (context.lastIssuedUnit.isEmpty())
                continue;
            // Worded apart from the chosen unit's question, which may come just before it.
            question = QStringLiteral("Would you like to print a receipt for the unit issued last, ") + key +
                       QStringLiteral("  Unit ") + context.lastIssuedUnit + QStringLiteral(" ?");
            break;
        default:
            question = QStringLiteral("Would you like to print BLANK key receipts?");
            break;
        }
        asked[code] = true;
        if (ask(question))
            return ReceiptCode(code);
    }
    return std::nullopt;
}

ReceiptPerson ReceiptPerson::nobody()
{
    // The 22 blanks fill the name, title and department fields of the printed page in place of a
    // person's text.
    const QString blanks(kBlankPersonField, u' ');
    return {blanks, blanks, blanks, blanks, blanks};
}

QString receiptPrintoutName(const KeyReceipt& receipt)
{
    const ReceiptPerson& person = receipt.person;
    // Trimmed, so a person from nobody() gives an empty subject and the name falls back to the
    // user number, then to the Key ID; "SMITH" with an empty first name gives "Key Receipt SMITH".
    QString subject = (person.lastName.trimmed() + u' ' + person.firstName.trimmed()).trimmed();
    if (subject.isEmpty())
        subject = person.userNumber.trimmed();
    if (subject.isEmpty())
        subject = receipt.keyId.trimmed();
    return subject.isEmpty() ? QStringLiteral("Key Receipt") : QStringLiteral("Key Receipt ") + subject;
}

ReceiptRow keyUserRow(const QString& keyId, const QString& unitId, const QString& datePart)
{
    // The date keeps its 14 characters whole after the Key ID and unit, however long the unit ID.
    const int keyAndUnit = kRowWidth - 8;
    // The key and unit are padded to 22 columns and the date part follows them; this row's box
    // gets 26 underscores in place of 28.
    return {fixed(keyId + QStringLiteral("  ") + unitId, keyAndUnit) + datePart, 26};
}

ReceiptRow unitRow(const QString& keyId, const QString& unitId)
{
    return {fixed(vb::padRight(keyId, 12) + QStringLiteral("    ") + unitId, kRowWidth), 28};
}

ReceiptRow keyPageRow(const QString& keyId, const QString& unitId)
{
    // 12 columns of Key ID, 2 blanks and 16 of unit make up the 30-column row.
    return {fixed(vb::padRight(keyId, 12) + QStringLiteral("  ") + fixed(unitId, 16), kRowWidth), 28};
}

ReceiptRow blankRow()
{
    return {QString(kRowWidth, u' '), 28};
}

int fillerRowCount(const QString& keyPolicy, int rowCount)
{
    const int lineFeeds = int(keyPolicy.count(u'\n'));
    // Each two line feeds of the policy take one row. For example, 5 line feeds give floor(4 / 2)
    // = 2, last = 16, and 10 rows leave 16 - 10 + 1 = 7 fillers. With no line feed, floor(-0.5) =
    // -1 gives last = 19.
    const int last = 18 - int(std::floor((lineFeeds - 1) / 2.0));
    // Never negative: a page with more rows than room gets no fillers.
    return std::max(0, last - rowCount + 1);
}

bool printKeyReceipt(const KeyReceipt& receipt, const QString& systemName, const QImage& logo, int copies)
{
    // CRLF is tried first, so that a Windows line end counts as one break and not two.
    const QStringList typedPolicy = receipt.keyPolicy.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A receipt of a few pages is printed before a progress could be read.
    std::optional<PrintProgress> progress;
    if (receipt.pages.size() > kPagesWithoutProgress)
        progress.emplace(QStringLiteral("Printing the key receipt..."), int(receipt.pages.size()) * copies);
    const printer::CopiesRun run(copies);
    for (int copy = 0; copy < copies; ++copy) {
        report::ReportJob job(receiptPrintoutName(receipt), systemName, logo);
        job.setProgress(progress ? &*progress : nullptr);
        // The policy is typed in a box that wraps its lines; on paper they wrap too, and take filler rows' room.
        job.printer().setFontSize(10);
        QStringList policyLines;
        for (const QString& line : typedPolicy)
            policyLines += job.linesOnThePage(line);
        // Joined back from the wrapped lines, so that fillerRowCount counts each wrapped line as a
        // line feed.
        const QString policy = policyLines.join(u'\n');
        bool first = true;
        for (const std::vector<ReceiptRow>& rows : receipt.pages) {
            if (!job.step())
                break;
            if (!first)
                job.printer().newPage();
            first = false;
            printPage(job, receipt, rows, policyLines, fillerRowCount(policy, int(rows.size())));
        }
        // A receipt with no pages prints nothing and counts as printed.
        if (receipt.pages.empty()) {
            job.discard();
            continue;
        }
        job.printer().newPage();
        if (!job.finishJob())
            return false;
    }
    return true;
}
