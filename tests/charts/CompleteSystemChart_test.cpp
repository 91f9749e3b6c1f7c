/*
 * Tests the Complete System printout against a print recorder. Answers are queued for the masters
 * question and the print dialog, the menu item is chosen, and then the recorded jobs are checked:
 * sheet order, column contents, colours and styles, what each dialog answer prints, a printer
 * failure, a cancel, and order independent of how the shared patterns were opened. A second
 * fixture prints the largest system to check sheet feet and a real PDF read back with pdftotext.
 */
#include "ChartTest.h"

#include "../../bench/LargestSystem.h"
#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "common/SystemRecordsets.h"
#include "common/report/ReportColors.h"
#include "mainwindow/FrmMain.h"
#include "platform/printer/Printer.h"
#include "platform/printer/QPrinterBackend.h"
#include "platform/vb/VbText.h"
#include "support/Clicks.h"
#include "support/KeySystemFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using printer::RecordedJob;
using printer::TextRun;

namespace {

// The exact text of the masters question; the queued answer is given to the message box that asks
// it.
const QString kQuestion = QStringLiteral("Would you like to print the Masters Pages? Y/N");

// A dialog choice for a page range; from and to are the system page numbers asked for.
dialogs::PrintChoice pageRange(int from, int to, int copies = 1)
{
    dialogs::PrintChoice choice;
    choice.copies = copies;
    choice.pageRange = true;
    choice.fromPage = from;
    choice.toPage = to;
    return choice;
}

// Expected colours go through the same conversion the printer uses, so they compare equal to the
// recorded run colours.
QColor colour(int windowsColor)
{
    return printer::Printer::fromWindowsColor(windowsColor);
}

class CompleteSystemChartTest : public ChartTest
{
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        ASSERT_NE(openAndShow(smallSystem()), 0);
        // The highest page number stored for the system, used to check every page's master and to
        // print the whole range.
        m_lastPage =
            ps().keyDb
                ->scalar(QStringLiteral("SELECT MAX(PageNumber) FROM Patterns WHERE SystemNumber = ?"), {m_system})
                ->toInt();
    }

    // Chooses Complete System with the answer to the masters question and the print dialog's choice.
    void print(int answer, const std::optional<dialogs::PrintChoice>& choice)
    {
        // Both answers are queued before the item is chosen, so they are waiting when the chart
        // asks. A nullopt choice cancels the print dialog.
        dialogs.answerMsgBox(answer, kQuestion);
        dialogs.answerPrint(choice);
        choose(QStringLiteral("mnuPrintAll"));
    }

    // The third heading line of every key sheet, and the masters headings, in printed order.
    static QStringList sheetTitles(const RecordedJob& job)
    {
        QStringList titles;
        for (const QStringList& page : pagesOf(job)) {
            // Key sheets are found by their third line and masters sheets by their fourth; a page
            // of three lines or fewer is counted as neither.
            if (page.size() > 3 && page[2].contains(QLatin1String("System Page Number")))
                titles.append(page[2].trimmed());
            else if (page.size() > 3 && page[3].contains(QLatin1String("Complete Chart for")))
                titles.append(QStringLiteral("Masters"));
        }
        return titles;
    }

    int m_lastPage = 0;
};

TEST_F(CompleteSystemChartTest, RangePrintsHighestPageFirstPartTwoBeforePartOneThenMastersOfEveryPage)
{
    // Pages 2 and 3 must both exist for the range to cover two pages.
    ASSERT_GE(m_lastPage, 3);
    print(dialogs::vbYes, pageRange(2, 3));
    ASSERT_EQ(printer.endedJobs().size(), 1);
    const RecordedJob job = printer.endedJobs().first();
    EXPECT_EQ(job.name, QStringLiteral("Complete System - North"));
    EXPECT_EQ(sheetTitles(job),
              (QStringList{QStringLiteral("North - System Page Number  3   Part II"),
                           QStringLiteral("North - System Page Number  3   Part I"),
                           QStringLiteral("North - System Page Number  2   Part II"),
                           QStringLiteral("North - System Page Number  2   Part I"), QStringLiteral("Masters")}));

    // The masters sheet is the last page of the job.
    const QStringList masters = pagesOf(job).last();
    EXPECT_EQ(masters[1], QString(14, u' ') + QStringLiteral("       Corvanta II for Test"));
    EXPECT_EQ(masters[4], QString(28, u' ') + today());
    // The logo, as tall as the heading and more, ends above the first master line.
    const printer::RecordedPage& mastersPage = job.pages.last();
    ASSERT_EQ(mastersPage.pictures.size(), 1);
    const QList<TextRun> first = runsWith(mastersPage, QStringLiteral("Pg1 Mstr"));
    ASSERT_EQ(first.size(), 1);
    // The first master line's top must lie at or below the picture's bottom edge.
    EXPECT_GE(first[0].y, mastersPage.pictures[0].y + mastersPage.pictures[0].height);
    for (int page = 1; page <= m_lastPage; ++page) {
        // "Pg1 Mstr " is padded to 12 characters. Every page's master must appear exactly once,
        // including pages outside the printed range.
        const QString name = vb::padRight(QStringLiteral("Pg%1 Mstr ").arg(page), 12);
        EXPECT_EQ(masters.filter(QStringLiteral("    ") + QString(8, u' ') + name).size(), 1) << page;
    }
    // The grand master prints its level name whole, bold and green, its cuts after it, then an empty line.
    const QList<TextRun> grand = runsWith(job.pages.last(), QStringLiteral("Grand Master"));
    ASSERT_EQ(grand.size(), 1);
    // Twelve blanks, the level name, then the cuts 9630 with no gap between them.
    EXPECT_TRUE(grand[0].text.startsWith(QString(12, u' ') + QStringLiteral("Grand Master9630      ")));
    EXPECT_EQ(grand[0].color, colour(report::color::green));
    EXPECT_TRUE(grand[0].font.bold);
    EXPECT_TRUE(masters.value(grand[0].line + 1).isEmpty());
}

TEST_F(CompleteSystemChartTest, KeySheetLinesHoldTheirColumnsCodesAndStyles)
{
    // Position 81 gets a 12-character label, and position 0 gets a two-line description, a
    // department and a keyway.
    setPattern(1, 81, QStringLiteral("Label"), QStringLiteral("ABCDEFGHIJKL"));
    setPattern(1, 0, QStringLiteral("Description"), QStringLiteral("Front\r\ndoor"));
    setPattern(1, 0, QStringLiteral("Department"), QStringLiteral("FACILITIES"));
    setPattern(1, 0, QStringLiteral("KeyWay"), QStringLiteral("KW1"));
    print(dialogs::vbNo, pageRange(1, 1));
    ASSERT_EQ(printer.endedJobs().size(), 1);
    const RecordedJob job = printer.endedJobs().first();
    // One page printed without masters gives two sheets: Part II first, then Part I.
    ASSERT_EQ(job.pages.size(), 2);
    const QStringList partTwo = pagesOf(job)[0];
    const QStringList partOne = pagesOf(job)[1];
    EXPECT_EQ(partTwo[4],
              QStringLiteral(" Keyway  Label      Serial Cuts    Bottom  Top     Description") + QString(36, u' '));
    EXPECT_TRUE(runsWith(job.pages[0], QStringLiteral("Keyway"))[0].font.underline);

    // Line masters without ID count on, the labelled one shows the first ten characters of its Key ID.
    QStringList lineMasters;
    for (const QString& line : partTwo) {
        // Columns 9..18 of each line master are collected. The expected list puts the labelled
        // master, cut to its first ten characters, between L01 and L02.
        if (line.size() > 20 && (line.mid(9, 7) == QLatin1String("______L") || line.mid(9, 3) == QLatin1String("ABC")))
            lineMasters.append(line.mid(9, 10));
    }
    EXPECT_EQ(lineMasters.mid(0, 3),
              (QStringList{QStringLiteral("______L01-"), QStringLiteral("ABCDEFGHIJ"), QStringLiteral("______L02-")}));

    // The first change key: keyway, ten underscores, serial, cuts, flags, pins, description, department.
    const QString first = partOne[6];
    EXPECT_EQ(first.left(9), QStringLiteral(" KW1     "));
    EXPECT_EQ(first.mid(9, 10), QString(10, u'_'));
    EXPECT_EQ(first.mid(19, 8), QStringLiteral(" 1      "));
    // Columns 51..95 hold the description: its CR LF becomes two blanks and the rest is padded to
    // 45 characters. The department starts at column 97.
    EXPECT_EQ(first.mid(51, 45), vb::padRight(QStringLiteral("Front  door"), 45));
    EXPECT_EQ(first.mid(97), QStringLiteral("FACILITIES"));
    const QList<TextRun> firstRuns = runsWith(job.pages[1], QStringLiteral(" KW1 "));
    EXPECT_EQ(firstRuns[0].color, colour(report::color::black));
    EXPECT_FALSE(firstRuns[0].font.bold);

    // An unlabelled block master: its code, "-" twice, bold cyan, then an empty line.
    const QList<TextRun> block = runsWith(job.pages[1], QStringLiteral("______B01- "));
    ASSERT_EQ(block.size(), 1);
    EXPECT_EQ(block[0].color, colour(report::color::cyan));
    EXPECT_TRUE(block[0].font.bold);
    // Columns 27..32 of a block master's line end in "--", and the line after it is blank.
    EXPECT_TRUE(partOne[block[0].line].mid(27, 6).endsWith(QLatin1String("--")));
    EXPECT_TRUE(partOne[block[0].line + 1].isEmpty());

    // A key that is not recommended prints "*" twice, not bold, blue and underlined.
    for (const TextRun& run : job.pages[1].texts) {
        // run.column is subtracted so that page column 27 becomes an offset into the run's own
        // text. Block master runs are left out by their "B0" code.
        if (run.text.mid(27 - run.column, 6).endsWith(QLatin1String("**")) && !run.text.contains(QLatin1String("B0"))) {
            EXPECT_EQ(run.color, colour(report::color::blue));
            EXPECT_TRUE(run.font.underline);
            EXPECT_FALSE(run.font.bold);
        }
    }
}

// A description's line break prints as the printouts show one: two blanks on the key sheets, the end of what the
// key list prints; whichever kind of break the stored row holds, no two words run together.
TEST_F(CompleteSystemChartTest, ADescriptionsLinesPrintApartWhicheverBreakTheRowHolds)
{
    setPattern(1, 0, QStringLiteral("Label"), PadKeyID(QStringLiteral("K1")));
    qsizetype jobs = 0;
    // Each pass prints a chart and a key list, so jobs grows by two and jobs - 2 and jobs - 1 are
    // this pass's jobs.
    for (const QString& lineBreak : {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")}) {
        SCOPED_TRACE(lineBreak.toStdString());
        setPattern(1, 0, QStringLiteral("Description"),
                   QStringLiteral("line one") + lineBreak + QStringLiteral("line two"));
        print(dialogs::vbNo, pageRange(1, 1));
        choose(QStringLiteral("mnuPrintKeys"));
        ASSERT_EQ(printer.endedJobs().size(), jobs += 2);
        const QStringList partOne = pagesOf(printer.endedJobs()[jobs - 2])[1];
        // Whichever break the row holds, it prints as two blanks between the two lines.
        EXPECT_EQ(partOne[6].mid(51, 45), vb::padRight(QStringLiteral("line one  line two"), 45));
        const QStringList keyList =
            pagesOf(printer.endedJobs()[jobs - 1])[0].filter(QRegularExpression(QStringLiteral("^   K1 ")));
        ASSERT_EQ(keyList.size(), 1);
        // The key list line ends at the break, so only the first line of the description shows.
        EXPECT_TRUE(keyList[0].endsWith(QStringLiteral("  line one"))) << keyList[0].toStdString();
    }
}

TEST_F(CompleteSystemChartTest, TheDialogDecidesWhatPrints)
{
    struct Case
    {
        const char* what;
        int answer;
        std::optional<dialogs::PrintChoice> choice;
        int jobs;
        int keySheets;
        bool masters;
        int copies;
    };
    // From 1 and to 0 prints nothing. From 2 and to 1 prints the masters with no key sheets. One
    // page with three copies prints both parts once, and the copy count is recorded on the job.
    const std::vector<Case> cases{
        {"cancel prints nothing", dialogs::vbYes, std::nullopt, 0, 0, false, 1},
        {"no masters", dialogs::vbNo, pageRange(1, 2), 1, 4, false, 1},
        {"to below from 1", dialogs::vbYes, pageRange(1, 0), 0, 0, false, 1},
        {"to below from 2", dialogs::vbYes, pageRange(2, 1), 1, 0, true, 1},
        {"copies", dialogs::vbYes, pageRange(1, 1, 3), 1, 2, true, 3},
    };
    for (const Case& c : cases) {
        // The recorder is reset for each case, so endedJobs holds only that case's job.
        printer.recorder() = printer::RecordingBackend();
        print(c.answer, c.choice);
        ASSERT_EQ(printer.endedJobs().size(), c.jobs) << c.what;
        if (c.jobs == 0)
            continue;
        const RecordedJob job = printer.endedJobs().first();
        const QStringList titles = sheetTitles(job);
        EXPECT_EQ(titles.filter(QStringLiteral("System Page Number")).size(), c.keySheets) << c.what;
        EXPECT_EQ(titles.contains(QStringLiteral("Masters")), c.masters) << c.what;
        EXPECT_EQ(job.copies, c.copies) << c.what;
        EXPECT_EQ(dialogs.proposedPdfName(), QStringLiteral("Complete System - North.pdf")) << c.what;
    }
    // Every queued answer was used: none is left over.
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(CompleteSystemChartTest, APrinterFailureAbortsTheJobWithThePrinterMessage)
{
    // The recorder is set to fail partway through the job. The OK answer for the printer message
    // is queued with the others.
    printer.recorder().failAt(40);
    dialogs.answerMsgBox(dialogs::vbYes, kQuestion);
    dialogs.answerPrint(pageRange(1, 2));
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("Check Printer Connection and retry."));
    choose(QStringLiteral("mnuPrintAll"));
    EXPECT_TRUE(printer.endedJobs().isEmpty());
    // No job ends, and the last dialog shown is the printer message.
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Printer Not Found"));
}

TEST_F(CompleteSystemChartTest, CancelInTheProgressDialogPrintsNothing)
{
    // The operator presses Cancel as soon as the progress shows.
    const CancelPrintProgress cancel;
    print(dialogs::vbYes, pageRange(1, m_lastPage));
    EXPECT_EQ(cancel.cancelled(), 1);
    EXPECT_TRUE(printer.endedJobs().isEmpty());
    // Only two dialogs were shown: the question and the print dialog.
    EXPECT_EQ(dialogs.shown().size(), 2); // the question and the print dialog; no message
}

TEST_F(CompleteSystemChartTest, KeysOnOnePlaceKeepTheChartsOrderWhoeverOpenedThePatternsLast)
{
    // A second key at the place of page 1's first change key, with a lower serial number: by serial it comes
    // first, in table order second.
    QString error;
    // The row at page 1, position 0 is copied with serial 0 and the label TWIN, so ordering by
    // serial and ordering by table give different orders for that place.
    ASSERT_TRUE(fixture::write(
        *ps().keyDb,
        QStringLiteral("INSERT INTO Patterns (SystemNumber, PageNumber, Position, Master, Cuts, Serial, Label, KeyWay, "
                       "Department, Description, AlphaCode) SELECT SystemNumber, PageNumber, Position, Master, Cuts, "
                       "0, 'TWIN', KeyWay, Department, Description, AlphaCode FROM Patterns "
                       "WHERE SystemNumber = ? AND PageNumber = 1 AND Position = 0"),
        {m_system}, &error))
        << error.toStdString();
    // The page load leaves the shared patterns by serial number; another opener may leave them by place.
    ASSERT_TRUE(openRecordset(ps().rsPatterns, *ps().keyDb, patternsInSerialOrder(m_system), &ps().sqlPatterns));
    print(dialogs::vbNo, pageRange(1, 1));
    const RecordsetQuery byPlace{
        QStringLiteral("Patterns"), QStringLiteral("WHERE SystemNumber = ? ORDER BY Position"), {m_system}};
    // The same page is printed again with the shared recordset reopened in Position order; both
    // jobs must come out the same.
    ASSERT_TRUE(openRecordset(ps().rsPatterns, *ps().keyDb, byPlace, &ps().sqlPatterns));
    print(dialogs::vbNo, pageRange(1, 1));

    ASSERT_EQ(printer.endedJobs().size(), 2);
    for (const RecordedJob& job : printer.endedJobs()) {
        // value() gives an empty list or string when a page or line is missing, so a short job
        // fails the comparison instead of crashing.
        const QStringList partOne = pagesOf(job).value(1);
        EXPECT_EQ(partOne.value(6).mid(9, 10), vb::padRight(QStringLiteral("TWIN"), 10));
        EXPECT_EQ(partOne.value(7).mid(9, 10), QString(10, u'_'));
    }
    EXPECT_TRUE(pagesOf(printer.endedJobs()[0]) == pagesOf(printer.endedJobs()[1]));
}

class LargestSystemChartTest : public ChartTest
{
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        ASSERT_NE(openAndShow(largestKeySystem()), 0);
    }
};

TEST_F(LargestSystemChartTest, EverySheetEndsAtItsFootAndContinuesUnderItsHeading)
{
    dialogs.answerMsgBox(dialogs::vbYes, kQuestion);
    dialogs.answerPrint(pageRange(1, 3));
    choose(QStringLiteral("mnuPrintAll"));
    ASSERT_EQ(printer.endedJobs().size(), 1);
    const RecordedJob job = printer.endedJobs().first();
    int mastersSheets = 0;
    for (const printer::RecordedPage& page : job.pages) {
        for (const TextRun& run : page.texts)
            ASSERT_FALSE(run.overflow) << run.text.toStdString();
        const QStringList lines = page.textLines();
        if (lines.value(3).contains(QLatin1String("Complete Chart for")))
            ++mastersSheets;
        else
            EXPECT_TRUE(lines.value(4).startsWith(QLatin1String(" Keyway  Label"))) << lines.value(2).toStdString();
    }
    // Some 257 pages of masters with their higher masters need more than two masters sheets.
    EXPECT_GT(mastersSheets, 2);
}

TEST_F(LargestSystemChartTest, WrittenToAPdfItReadsBackWithItsHeadingsAndKeys)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils, installed by ./test) is needed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    auto qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    qprinter->setOutputFormat(QPrinter::PdfFormat);
    qprinter->setOutputFileName(path);
    // setBackend returns the backend it replaces, and that backend is put back once the chart has
    // printed.
    std::unique_ptr<printer::PrinterBackend> previous =
        printer::thePrinter().setBackend(std::make_unique<printer::QPrinterBackend>(std::move(qprinter)));
    dialogs.answerMsgBox(dialogs::vbNo, kQuestion);
    dialogs.answerPrint(pageRange(1, 1));
    choose(QStringLiteral("mnuPrintAll"));
    printer::thePrinter().setBackend(std::move(previous));

    QProcess reader;
    // -layout keeps each word's place on the sheet, and "-" sends the text to standard output.
    reader.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    // The reader spaces the words by their places on the sheet, so they are compared one blank apart.
    const QString words = text.simplified();
    EXPECT_TRUE(words.contains(QLatin1String("Largest - System Page Number 1 Part II")));
    // The trailing blank after "Part I" keeps "Part II" from matching.
    EXPECT_TRUE(words.contains(QLatin1String("Largest - System Page Number 1 Part I ")));
    EXPECT_TRUE(text.contains(QLatin1String("______B01-")));
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2);
}

} // namespace
