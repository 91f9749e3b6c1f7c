/*
 * Tests how a report job prints headings, pages, page-number lines and logos, and how it ends, is
 * abandoned, or fails. Each test builds a ReportJob in its own scope, so the job is finished or
 * destroyed before the checks run. The checks then read what the RecordingPrinter captured: ended
 * jobs hold pages of text runs and pictures, while killed jobs appear only in jobs(). The fixture
 * fixes the clock and the program title, so each heading's date and title lines can be compared
 * exactly. ps() and the one printer are shared across tests, so anything a test changes there is
 * put back afterwards.
 */
#include "common/ProgramState.h"
#include "common/report/ReportColors.h"
#include "common/report/ReportItems.h"
#include "common/report/ReportJob.h"
#include "common/report/ReportLogo.h"
#include "platform/clock/Clock.h"
#include "platform/vb/VbDate.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

#include <vector>

using namespace report;
using printer::PrintItem;
using printer::RecordedJob;
using printer::RecordedPage;
using printer::TextRun;
using printer::zone;

namespace {

// The expected lines show text in zone n after 14 × (n − 1) blanks, so these prefixes stand for
// zones 2, 3 and 4.
const QString kZone2(14, u' ');
const QString kZone3(28, u' ');
const QString kZone4(42, u' ');
// The rule the headings print under themselves: 92 underscores starting at column 0.
const QString kRule(92, u'_');

// Small enough that the job draws it at full size, so its width in twips is exactly 20 pixels
// times kTwipsPerPixel.
QImage smallLogo()
{
    QImage logo(20, 10, QImage::Format_RGB888);
    logo.fill(Qt::red);
    return logo;
}

// The runs of a page on one line, in the order drawn.
QList<TextRun> runsOnLine(const RecordedPage& page, int line)
{
    // Keeps the page's draw order, so value(0) is the first run on that line, or a default run if
    // the line has none.
    QList<TextRun> runs;
    for (const TextRun& run : page.texts) {
        if (run.line == line)
            runs.append(run);
    }
    return runs;
}

class ReportJobTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed clock makes the date line of every heading equal today().
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        // The heading prints this title on its second line, in zone 2.
        ps().appTitle = QStringLiteral("Corvanta II for Test");
    }
    void TearDown() override
    {
        // ps() and the clock outlive the test, so everything SetUp or a test sets on them is
        // cleared here.
        Clock::reset();
        ps().appTitle.clear();
        ps().companyLogoPath.clear();
    }

    // Built with the same short-date form the heading uses, so expectations don't depend on the
    // locale format.
    static QString today() { return vb::shortDate(QDate(2024, 3, 5)); }

    // The heading the cross-keyed chart prints on its first page.
    static ReportHeading chartHeading()
    {
        ReportHeading heading;
        heading.size = 12;
        heading.titleText = QStringLiteral("   Cross-Keyed Pinning Chart for ");
        // Zone 3 gives the title 28 leading blanks; the report name passed to the job is appended
        // to titleText.
        heading.titleZone = 3;
        // Printed right after the date on the line below the title.
        heading.dateTail = QStringLiteral("  Door Crosskeyed - D101 Lobby");
        // The leading zone item moves this text to zone 2, as the expected page shows.
        heading.extraLines = {{zone, QStringLiteral("       Front door")}};
        return heading;
    }

    RecordingPrinter recorder;
};

TEST_F(ReportJobTest, HeadingPrintsItsLinesInTheirZonesAndLeavesTheBodyFontUnderTheRule)
{
    {
        ReportJob job(QStringLiteral("Report"), QStringLiteral("North Campus"), smallLogo());
        // After the heading, the printer is back in the 10-point plain body font at column 0, so
        // the body starts under the rule.
        ASSERT_TRUE(job.PrintReportHeading(chartHeading()));
        const printer::Printer& p = printer::thePrinter();
        EXPECT_EQ(p.fontName(), "Courier New");
        EXPECT_EQ(p.fontSize(), 10);
        EXPECT_FALSE(p.fontBold());
        EXPECT_EQ(p.currentX(), 0);
        // Painted after the heading, yet the next print still lands on the line after the rule.
        ASSERT_TRUE(job.paintLogo());
        ASSERT_TRUE(job.print({QStringLiteral("Body")}));
        ASSERT_TRUE(job.finishJob());
    }

    ASSERT_EQ(recorder.endedJobs().size(), 1);
    const RecordedPage page = recorder.endedJobs()[0].pages[0];
    EXPECT_EQ(page.textLines(), QStringList({
                                    QString(),
                                    kZone2 + "       Corvanta II for Test",
                                    QString(),
                                    kZone3 + "   Cross-Keyed Pinning Chart for North Campus",
                                    kZone3 + today() + "  Door Crosskeyed - D101 Lobby",
                                    kZone2 + "       Front door",
                                    kRule,
                                    // The logo does not move the print position.
                                    "Body",
                                }));
    for (int line = 1; line <= 5; line += 2) {
        SCOPED_TRACE(line);
        const TextRun run = runsOnLine(page, line).value(0);
        EXPECT_TRUE(run.font.bold);
        EXPECT_EQ(run.font.size, 12);
    }
    const TextRun rule = runsOnLine(page, 6).value(0);
    EXPECT_FALSE(rule.font.bold);
    EXPECT_EQ(rule.font.size, 10);
    EXPECT_EQ(rule.column, 0);

    // The logo sits at the page origin, unscaled.
    ASSERT_EQ(page.pictures.size(), 1);
    EXPECT_EQ(page.pictures[0].x, 0);
    EXPECT_EQ(page.pictures[0].y, 0);
    EXPECT_EQ(page.pictures[0].width, 20 * printer::Printer::kTwipsPerPixel);
}

TEST_F(ReportJobTest, TitleLineBeginsInTheZoneThePrintoutChooses)
{
    ReportHeading heading;
    heading.titleText = QStringLiteral("Key List for ");
    // Zone 2 puts the title 14 blanks in, while the date line below keeps zone 3 and has no tail.
    // With no extra lines, the rule follows the date directly.
    heading.titleZone = 2;
    {
        // A null QImage: the job runs without a logo.
        ReportJob job(QStringLiteral("Report"), QStringLiteral("North"), QImage());
        job.PrintReportHeading(heading);
        ASSERT_TRUE(job.finishJob());
    }
    const QStringList lines = recorder.endedJobs()[0].pages[0].textLines();
    EXPECT_EQ(lines.value(3), kZone2 + "Key List for North");
    EXPECT_EQ(lines.value(4), kZone3 + today());
    EXPECT_EQ(lines.value(5), kRule);
}

// A printout of numbered entries, one counted line each, on pages that end when the count passes 4.
struct PagingCase
{
    const char* name;
    int entries;
    // Whether the page end is looked at before each entry (a page closed only when another line follows)
    // rather than after it.
    bool breakBeforeEntry;
    int pages;
};

TEST_F(ReportJobTest, PagesEndAtTheirLineLimitAndContinuationPagesRepeatTheHeading)
{
    const std::vector<PagingCase> cases{
        {"one short page", 3, false, 1},
        {"a second page takes what passes the limit", 7, false, 2},
        {"the entry that ends a page leaves an empty continuation page", 5, false, 2},
        {"looked at before the next entry no empty page is left", 5, true, 1},
        {"three pages", 12, true, 3},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype jobsBefore = recorder.endedJobs().size();
        ReportHeading heading;
        heading.titleText = QStringLiteral("Door List for ");
        {
            ReportJob job(QStringLiteral("Report"), QStringLiteral("North"), smallLogo());
            PageBreak pageBreak;
            pageBreak.bottomLine = 6;
            pageBreak.extraLineEnds = 1;
            pageBreak.restartCount = 1;
            // Each continuation page repeats the heading and logo and then prints "Continued" in
            // place of the first entry.
            pageBreak.topMatter = [&heading](ReportJob& j) {
                j.PrintReportHeading(heading);
                j.paintLogo();
                j.print({QStringLiteral("Continued")});
            };
            job.PrintReportHeading(heading);
            job.paintLogo();
            // Traced for 12 entries checked before each one: entry 6 finds the count at 5 and
            // breaks, the count restarts at 1, and entry 10 finds 5 again, giving 3 pages. Checked
            // after each entry, entry 5 itself passes the limit, which is why 5 entries leave an
            // empty continuation page.
            for (int i = 1; i <= c.entries; ++i) {
                if (c.breakBeforeEntry)
                    job.breakPageIfOver(4, pageBreak);
                job.print({QStringLiteral("Entry %1").arg(i)});
                job.addLines();
                if (!c.breakBeforeEntry)
                    job.breakPageIfOver(4, pageBreak);
            }
            job.FinishReportPage(6, 0);
            EXPECT_EQ(job.pageNumber(), c.pages);
            ASSERT_TRUE(job.finishJob());
        }

        ASSERT_EQ(recorder.endedJobs().size(), jobsBefore + 1);
        const QList<RecordedPage> pages = recorder.endedJobs().last().pages;
        ASSERT_EQ(pages.size(), c.pages);
        int next = 1;
        for (int n = 0; n < pages.size(); ++n) {
            SCOPED_TRACE(n + 1);
            const QStringList lines = pages[n].textLines();
            EXPECT_EQ(lines.value(3), kZone3 + "Door List for North");
            EXPECT_EQ(lines.value(6), n == 0 ? QStringLiteral("Entry 1") : QStringLiteral("Continued"));
            EXPECT_EQ(pages[n].pictures.size(), 1);
            // Counted from the top matter's start value, the page-number line stands where the padding leaves
            // it: line 13 after a break (one extra line end), line 12 at the end of the report.
            const bool last = n == pages.size() - 1;
            // The one extra line end after a break makes a continuation-closed page one line
            // longer than the last page.
            EXPECT_EQ(lines.size(), last ? 13 : 14);
            // The default form puts "Page  " in zone 4 and follows the number with a blank.
            EXPECT_EQ(lines.last(), kZone4 + "Page  " + QString::number(n + 1) + " ");
            // Counting matches in page order proves that no entry is lost, repeated or reordered
            // across the breaks.
            for (const QString& line : lines) {
                if (line == QStringLiteral("Entry %1").arg(next))
                    ++next;
            }
        }
        EXPECT_EQ(next, c.entries + 1) << "every entry once, in order";
    }
}

struct FootCase
{
    const char* name;
    std::optional<PageNumberLine> form;
    QString foot; // the page-number line of page 1; empty: none
};

TEST_F(ReportJobTest, PageNumberLineTakesThePrintoutsFormAndTheColourInForce)
{
    const std::vector<FootCase> cases{
        {"the usual form in zone 4", PageNumberLine(), kZone4 + "Page  1 "},
        {"a form of its own", PageNumberLine{0, QString(45, u' ') + "Page #"}, QString(45, u' ') + "Page # 1 "},
        {"pages without a number", std::nullopt, QString()},
    };
    for (const FootCase& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype jobsBefore = recorder.endedJobs().size();
        {
            ReportJob job(QStringLiteral("Report"), QStringLiteral("North"), QImage());
            // With nullopt, the page closes with no page-number line and no blank line before it.
            job.setPageNumberLine(c.form);
            job.print({QStringLiteral("Only line")});
            // Set after the body line and before the break, so only the page-number line shows
            // whether the colour in force is used.
            job.printer().setForeColor(color::cyan);
            // Without a bottom line nothing pads the page; the extra line end is a blank line.
            PageBreak pageBreak;
            pageBreak.extraLineEnds = 1;
            pageBreak.topMatter = [](ReportJob& j) { j.print({QStringLiteral("Next page")}); };
            // Closes page 1 with its page-number line and starts page 2 with the topMatter.
            job.continueOnNewPage(pageBreak);
            EXPECT_EQ(job.pageNumber(), 1);
            ASSERT_TRUE(job.finishJob());
        }
        ASSERT_EQ(recorder.endedJobs().size(), jobsBefore + 1);
        const QList<RecordedPage> pages = recorder.endedJobs().last().pages;
        ASSERT_EQ(pages.size(), 2);
        const QStringList firstPage =
            c.foot.isEmpty() ? QStringList({"Only line"}) : QStringList({"Only line", "", c.foot});
        EXPECT_EQ(pages[0].textLines(), firstPage);
        if (!c.foot.isEmpty()) {
            EXPECT_EQ(runsOnLine(pages[0], 2).value(0).color, QColor(0, 255, 255));
        }
        EXPECT_EQ(pages[1].textLines(), QStringList({"Next page"}));
    }
}

TEST_F(ReportJobTest, JobStartsInCourierNewBlackWithoutUnderlineAndKeepsTheSizeTheLastPrintoutLeft)
{
    // A single printer serves every job in the run, so a job must not rely on what the previous
    // one left set.
    printer::Printer& p = printer::thePrinter();
    // What another printout may have left on the one printer of the run.
    p.setFontName(QStringLiteral("Arial"));
    p.setForeColor(color::magenta);
    p.setFontUnderline(true);
    p.setFontSize(15);
    p.setFontBold(true);
    {
        ReportJob job(QStringLiteral("Report"), QStringLiteral("North"), QImage());
        // The job has reset the font name, colour and underline, but the size and bold carried
        // over, as the run shows.
        job.print({zone, QStringLiteral("First line")});
        ASSERT_TRUE(job.finishJob());
    }
    const TextRun run = recorder.endedJobs()[0].pages[0].texts.value(0);
    EXPECT_EQ(run.font.name, "Courier New");
    EXPECT_EQ(run.color, QColor(Qt::black));
    EXPECT_FALSE(run.font.underline);
    EXPECT_EQ(run.font.size, 15);
    EXPECT_TRUE(run.font.bold);
    // Put back by hand because the job keeps these values, and later tests expect a plain 10-point
    // printer.
    p.setFontSize(10);
    p.setFontBold(false);
}

TEST_F(ReportJobTest, PrinterFailureAbortsTheWholeJobWithOneMessageAndTheNextJobPrints)
{
    ScriptedDialogs dialogs;
    // The scripted answer closes the one message the failure raises; shown() then proves it was
    // raised only once.
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("Check Printer Connection and retry."));
    // The recorder fails at its fourth operation, while the heading is being printed, so every
    // later call on the job returns false.
    recorder.recorder().failAt(4);
    {
        ReportJob job(QStringLiteral("Report"), QStringLiteral("North"), smallLogo());
        job.PrintReportHeading(chartHeading());
        EXPECT_FALSE(job.print({QStringLiteral("after the failure")}));
        EXPECT_FALSE(job.finishJob());
    }
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Printer Not Found");
    EXPECT_EQ(dialogs.shown()[0].buttons, dialogs::vbOKOnly);
    // The failed job is killed, not ended, so nothing reaches the printed jobs.
    EXPECT_TRUE(recorder.endedJobs().isEmpty());
    ASSERT_EQ(recorder.jobs().size(), 1);
    EXPECT_EQ(recorder.jobs()[0].state, RecordedJob::State::Killed);

    {
        // A new job on the same printer prints normally, so the failure does not stick.
        ReportJob job(QStringLiteral("Report"), QStringLiteral("North"), smallLogo());
        job.PrintReportHeading(chartHeading());
        EXPECT_TRUE(job.finishJob());
    }
    EXPECT_EQ(recorder.endedJobs().size(), 1);
}

TEST_F(ReportJobTest, DiscardedOrAbandonedJobPrintsNothingAndShowsNoMessage)
{
    ScriptedDialogs dialogs;
    {
        ReportJob job(QStringLiteral("Report"), QStringLiteral("North"), QImage());
        job.print({QStringLiteral("before a database error")});
        // After discard, finishJob returns false and kills the job without any message.
        job.discard();
        EXPECT_FALSE(job.finishJob());
    }
    {
        // Destroyed without finishJob: the destructor also kills the job.
        ReportJob job(QStringLiteral("Report"), QStringLiteral("North"), QImage());
        job.print({QStringLiteral("left on an early return")});
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(recorder.endedJobs().isEmpty());
    ASSERT_EQ(recorder.jobs().size(), 2);
    EXPECT_EQ(recorder.jobs()[0].state, RecordedJob::State::Killed);
    EXPECT_EQ(recorder.jobs()[1].state, RecordedJob::State::Killed);
}

struct ValueCase
{
    const char* name;
    QVariant value;
    QString printed;
};

// The two shapes of heading the printouts share: a rule from the left edge under it, with the body from the left
// edge after it (the key receipt, the cross-keyed chart, the map), and a heading not as tall as the default
// picture, whose body goes on below the logo (the masters pages). A logo of any shape stays in the box the
// heading leaves it, and the default picture keeps its own size beside the masters heading.
TEST_F(ReportJobTest, TheLogoStaysInTheBoxTheHeadingLeavesIt)
{
    // The wide, tall and huge shapes test scaling to fit in each direction.
    const struct
    {
        const char* name;
        QImage picture;
    } logos[] = {{"default", defaultReportLogo()},
                 {"wide", plainPicture({800, 60})},
                 {"tall", plainPicture({60, 800})},
                 {"huge", plainPicture({3000, 2000})}};
    for (const auto& logo : logos) {
        SCOPED_TRACE(logo.name);
        {
            ReportJob job(QStringLiteral("Key Receipt"), QStringLiteral("Plant"), logo.picture);
            job.printTitleBlock({.title = QStringLiteral("       Key Receipt for Plant"), .dateLine = today()});
            job.printer().setFontSize(10);
            job.printer().setFontBold(false);
            // The key-receipt shape: a 96-character rule and a blank line, then the logo, with the
            // body continuing from the left edge.
            job.print({QString(96, u'_')});
            job.print();
            job.paintLogo();
            job.print({QStringLiteral("Name - Pat Keyholder")});
            job.printer().newPage();
            job.printTitleBlock({.title = QStringLiteral("       Complete Chart for Plant"), .dateLine = today()});
            job.paintLogo();
            // The masters shape: the heading is shorter than the default picture, so the body is
            // moved to below the logo.
            job.printBelowLogo();
            job.print({QStringLiteral("Grand Master")});
            ASSERT_TRUE(job.finishJob());
        }
        const RecordedJob printed = recorder.endedJobs().last();
        ASSERT_EQ(printed.pages.size(), 2);
        for (const RecordedPage& page : printed.pages)
            ASSERT_EQ(page.pictures.size(), 1);
        // An empty list means no picture on any page reaches past the letter-size printable area.
        EXPECT_EQ(logosOutOfTheirBox({printed}, printer::RecordingBackend::kLetterPrintable), QStringList());
        if (QLatin1String(logo.name) == QLatin1String("default")) {
            // The default picture is drawn at its own pixel height, not shrunk, beside the masters
            // heading.
            EXPECT_EQ(printed.pages[1].pictures[0].height,
                      kDefaultReportLogoSize.height() * printer::Printer::kTwipsPerPixel);
        }
    }
}

TEST(ReportItems, ValueItemsPrintAsTheirKind)
{
    const std::vector<ValueCase> cases{
        {"text as it stands", QStringLiteral(" AB "), " AB "},
        {"a 16-bit field as a number item", QVariant::fromValue<qint16>(7), " 7 "},
        {"a negative whole number", -3, "-3 "},
        {"a single", 1.5f, " 1.5 "},
        {"a double field", 12.0, " 12 "},
        {"a fraction without its zero", 0.25, " .25 "},
        {"a date in the short form", QDate(2024, 3, 5), vb::shortDate(QDate(2024, 3, 5))},
        {"no value", QVariant(), ""},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(valueItem(c.value).text(), c.printed);
    }
}

struct LogoCase
{
    const char* name;
    QString path;
    bool replaced;
};

TEST(ReportLogo, TheCompanyLogoWhereItsFileHoldsOneElseTheDefaultPicture)
{
    TempFolder folder;
    const QImage company = smallLogo();
    ASSERT_TRUE(company.save(folder.filePath(QStringLiteral("logo.png"))));
    ASSERT_TRUE(company.save(folder.filePath(QStringLiteral("ab.png"))));
    folder.writeFile(QStringLiteral("notes.png"), "not a picture");
    const QString previous = QDir::currentPath();
    // With the current directory set to the folder, the relative "ab.png" resolves to a real
    // picture, so its refusal comes from its length alone.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));

    const QImage byDefault = defaultReportLogo();
    // The size any refused path falls back to.
    EXPECT_EQ(byDefault.size(), QSize(187, 119));
    const std::vector<LogoCase> cases{
        {"a picture file", folder.filePath(QStringLiteral("logo.png")), true},
        {"no path", QString(), false},
        {"a path of six characters, though the file exists", QStringLiteral("ab.png"), false},
        {"a missing file", folder.filePath(QStringLiteral("gone.png")), false},
        {"a file that is no picture", folder.filePath(QStringLiteral("notes.png")), false},
    };
    for (const LogoCase& c : cases) {
        SCOPED_TRACE(c.name);
        ps().companyLogoPath = c.path;
        // The 20 × 10 company picture and the default picture differ in size, so the size alone
        // tells which was loaded.
        EXPECT_EQ(LoadReportLogo().size(), c.replaced ? company.size() : byDefault.size());
    }
    ps().companyLogoPath.clear();
    // The current directory is process-wide and is restored for later tests.
    QDir::setCurrent(previous);
}

} // namespace
