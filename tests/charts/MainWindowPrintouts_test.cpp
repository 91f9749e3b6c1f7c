/*
 * Checks the main window's printouts and two helpers behind them: the pin stack computed for each
 * chamber, and the description cut that Key List charts use. The fixture opens and shows a small
 * system before each test. printPage queues the answer to the pinning-chart question and then
 * clicks Print Page, because the click itself raises that question. Each printout is read back
 * from the recorded printer jobs, as lines of text per page through pagesOf and as coloured text
 * runs through runsWith. Where stored data must change behind the open window, an
 * OtherInstallation writes to the same key database.
 */
#include "ChartTest.h"

#include "charts/KeyListChart.h"
#include "charts/PagePinning.h"
#include "common/CompanyTexts.h"
#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "common/report/ReportColors.h"
#include "common/report/ReportLogo.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/KeyEditor.h"
#include "mainwindow/PageView.h"
#include "platform/forms/FormRegistry.h"
#include "platform/printer/Printer.h"
#include "platform/vb/VbText.h"
#include "shell/FrmCompanyInfo.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <QTest>

#include <gtest/gtest.h>

using printer::RecordedJob;
using printer::TextRun;

namespace {

// Print Page asks this question after laying out the sheet; printPage passes it with the answer so
// the dialog stub answers this message.
const QString kPinningQuestion = QStringLiteral("Do you wish to print pinning charts?");

TEST(PagePinning, PinStackOfEveryChamber)
{
    // Each case gives the key cuts, grand master cuts, control cuts, the ic flag and the four
    // expected pin strings, one character per chamber. Every case with ic false expects no control
    // or driver pins.
    struct Case
    {
        const char* key;
        const char* grand;
        const char* control;
        bool ic;
        const char* bottom;
        const char* top;
        const char* controlPins;
        const char* driver;
    };
    // In the first case chamber 3 has cut 6 under grand 4, so its bottom pin is the smaller, 4,
    // and its top pin the difference, 2; in all, 2468 under 7444 gives bottom 2444 and top 5024.
    // The last case has a cut that is not a digit and a one-chamber grand master for a two-chamber
    // key, and expects bottom pins 00.
    const std::vector<Case> cases{
        {"2468", "7444", "", false, "2444", "5024", "", ""}, {"2", "7", "4", true, "2", "5", "7", "9"},
        {"0", "0", "9", true, "0", "0", "J", "4"},           {"9", "0", "0", true, "0", "9", "1", "D"},
        {"x5", "3", "", false, "00", "35", "", ""},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        // The chamber count passed is the key's own length, so for "x5" it is larger than the
        // grand master's length.
        const PagePins pins = ComputePagePinning(key, int(key.size()), QString::fromLatin1(c.grand),
                                                 QString::fromLatin1(c.control), c.ic);
        EXPECT_EQ(pins.bottom, QString::fromLatin1(c.bottom)) << c.key;
        EXPECT_EQ(pins.top, QString::fromLatin1(c.top)) << c.key;
        EXPECT_EQ(pins.control, QString::fromLatin1(c.controlPins)) << c.key;
        EXPECT_EQ(pins.driver, QString::fromLatin1(c.driver)) << c.key;
    }
}

TEST(KeyListChart, DescriptionUpToItsFirstLineBreakAndAtMostFortyCharacters)
{
    const QString sixty(60, u'd');
    for (const QString& lineBreak : {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")}) {
        EXPECT_EQ(keyListDescription(QStringLiteral("Twelve chars") + lineBreak + QStringLiteral("more")),
                  QStringLiteral("Twelve chars"));
        // With no first line to stop at, the breaks print as blanks: no two words run together.
        EXPECT_EQ(keyListDescription(lineBreak + QStringLiteral("starts with a break")),
                  QStringLiteral("  starts with a break"));
        // Here the first line is the sixty characters themselves, which are then cut to forty, the
        // same as a description with no break at all.
        EXPECT_EQ(keyListDescription(sixty + lineBreak), sixty.left(40));
    }
    EXPECT_EQ(keyListDescription(sixty), sixty.left(40));
}

class MainWindowPrintoutsTest : public ChartTest
{
protected:
    // SetUp stops the test when openAndShow returns 0, so every test starts with the system open
    // and the main window shown.
    void SetUp() override
    {
        ChartTest::SetUp();
        ASSERT_NE(openAndShow(smallSystem()), 0);
    }

    // The answer must be queued before the click. vbYes prints the pinning chart after the sheet,
    // and vbNo prints the sheet alone.
    void printPage(int answer)
    {
        dialogs.answerMsgBox(answer, kPinningQuestion);
        QTest::mouseClick(frmMain().cmdPrintPage, Qt::LeftButton);
    }
};

TEST_F(MainWindowPrintoutsTest, PrintPageLaysThePageOutAsTheGridAndThenItsPinningChart)
{
    // A change key whose cuts are all 0 is a key like any other; an empty cell keeps nothing of it.
    FrmMain& w = frmMain();
    // Cell 0 gets the all-zero cuts "0000 " and cell 41 is marked empty. Cell 20 gets a
    // ten-character label, wider than its column.
    w.pageModel().cellTag[0] = QStringLiteral("0000 ");
    w.pageModel().cellIsEmpty[41] = true;
    w.pageModel().setCellLabel(20, QStringLiteral("ABCDEFGHIJ"));
    printPage(dialogs::vbYes);
    ASSERT_EQ(printer.endedJobs().size(), 2);
    const QStringList sheet = pagesOf(printer.endedJobs()[0]).first();
    EXPECT_EQ(sheet[3], QString(14, u' ') + QStringLiteral("       Page View for Page 1"));
    EXPECT_EQ(sheet[4], QString(28, u' ') + QStringLiteral("  North    Acme ") + today());
    // The address stands in zone 3, clear of the logo over the left of the heading.
    EXPECT_EQ(sheet[5], QString(28, u' ') + QStringLiteral(" 1 Main St  "));
    // The grand master, then the page master, green, above the column masters.
    const QString grand = QStringLiteral(" ") + QString(8, u' ') + QStringLiteral(" 9630 ");
    // The grand master line is one blank, eight blanks in place of a label, then " 9630 ". indexOf
    // gives -1 when the line is missing, which fails the check.
    const int grandLine = int(sheet.indexOf(grand));
    ASSERT_GT(grandLine, 0);
    EXPECT_EQ(runsWith(printer.endedJobs()[0].pages[0], QStringLiteral(" 9630 "))[0].color,
              printer::Printer::fromWindowsColor(report::color::green));
    // The first row: cell 0 after 19 blanks, cells 20, 40 and 60 joined, then the line master.
    const auto row = std::find_if(sheet.begin(), sheet.end(), [](const QString& line) {
        // Each grid cell takes 14 columns: an eight-column label, a blank and the five-character
        // tag. The row begins at column 19, so cell 0, with no label, starts with 27 blanks and
        // then its cuts.
        return line.startsWith(QString(19, u' ') + QString(8, u' ') + QStringLiteral(" 0000 "));
    });
    ASSERT_NE(row, sheet.end());
    // The ten-character label keeps only its last eight characters, so "ABCDEFGHIJ" prints as
    // "CDEFGHIJ" in the second slot, columns 33 to 46.
    EXPECT_EQ(row->mid(19 + 14, 14), QStringLiteral("CDEFGHIJ ") + frmMain().ChgKeyTag(20));
    // Cell 41 is empty, so cell 61 follows cell 21 directly on the second row.
    const QString second = *(row + 2);
    // The second row stands two lines below the first. With cell 41 empty, the third slot, from
    // column 47, holds cell 61 with its blank label.
    EXPECT_EQ(second.mid(19 + 28, 14), QString(8, u' ') + QLatin1Char(' ') + frmMain().ChgKeyTag(61));

    // The pinning chart: Key ID and top pins green, cuts and bottom pins black, each pin after a blank.
    const QStringList chart = pagesOf(printer.endedJobs()[1]).first();
    EXPECT_EQ(chart[3], QString(14, u' ') + QStringLiteral("       Pinning Chart for Page 1"));
    EXPECT_EQ(chart[5], QString(28, u' ') + QStringLiteral(" 1 Main St  "));
    const auto zeroKey = std::find_if(chart.begin(), chart.end(),
                                      [](const QString& line) { return line.startsWith(QStringLiteral("0000    ")); });
    ASSERT_NE(zeroKey, chart.end());
    // Cuts 0000 under the grand master 9630 give bottom pins 0 0 0 0 on the key's line and top
    // pins 9 6 3 0 on the line above. As in the first test, each bottom pin is the smaller cut and
    // each top pin the difference.
    EXPECT_EQ(zeroKey->left(16), QStringLiteral("0000     0 0 0 0"));
    EXPECT_EQ((zeroKey - 1)->left(16), QString(8, u' ') + QStringLiteral(" 9 6 3 0"));
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Pinning Charts"));
}

TEST_F(MainWindowPrintoutsTest, PrintPageSavesTheEditedKeyFirstAndNoPrintsTheSheetOnly)
{
    FrmMain& w = frmMain();
    // Selecting cell 0 and typing into txtKeyID leaves an edit that is not yet saved; Print Page
    // must store it before the sheet is laid out.
    w.pageView().SelectCell(0);
    w.txtKeyID->selectAll();
    QTest::keyClicks(w.txtKeyID, QStringLiteral("FRONT"));
    printPage(dialogs::vbNo);
    ASSERT_EQ(printer.endedJobs().size(), 1);
    // The stored label is compared trimmed, so the padding of a stored Key ID does not matter.
    EXPECT_EQ(ps().keyDb
                  ->scalar(QStringLiteral("SELECT Label FROM Patterns WHERE SystemNumber = ? AND PageNumber = 1 AND "
                                          "Position = 0"),
                           {m_system})
                  ->toString()
                  .trimmed(),
              QStringLiteral("FRONT"));
    // The sheet shows the new label right-aligned in its eight columns: three blanks, then FRONT.
    EXPECT_FALSE(runsWith(printer.endedJobs()[0].pages[0], QStringLiteral("   FRONT 1")).isEmpty());
}

TEST_F(MainWindowPrintoutsTest, PrintPageNeedsPinningAndReports)
{
    // The registry is reset for each pair, so showMainWindow builds a new main window that reads
    // the permissions at that point. Print Page is enabled only when both are granted.
    for (const auto& [pinning, reports] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        ps().permReadPrintPinning = pinning;
        ps().permRunReports = reports;
        forms::FormRegistry::instance().reset();
        EXPECT_EQ(showMainWindow().cmdPrintPage->isEnabled(), pinning && reports);
    }
}

TEST_F(MainWindowPrintoutsTest, KeyListChartListsKeyIdsInOrderWithUnitsAndNumberedSheets)
{
    // K10 to K36 fill positions 0 to 26, which is 27 keys, and PAGE1 sits at position 104. That
    // makes 28 lines: 26 on the first sheet and the last two on the second.
    for (int i = 0; i < 27; ++i)
        setPattern(1, i, QStringLiteral("Label"), PadKeyID(QStringLiteral("K%1").arg(i + 10)));
    setPattern(1, 104, QStringLiteral("Label"), PadKeyID(QStringLiteral("PAGE1")));
    setPattern(1, 0, QStringLiteral("Description"), QStringLiteral("Front door\r\nsecond line"));
    setPattern(1, 0, QStringLiteral("Department"), QStringLiteral("FACILITIES"));
    // K10 gets two units, and the second unit's ID carries ***LOST!; both count toward its #Made
    // of 2.
    fixture::write(*ps().keyDb,
                   QStringLiteral("INSERT INTO KeyUnit (UnitIDNumber, UnitID, KeyID, SystemNumber) VALUES "
                                  "(1, '1', ?, ?), (2, '2***LOST!', ?, ?)"),
                   QVariantList{PadKeyID(QStringLiteral("K10")), m_system, PadKeyID(QStringLiteral("K10")), m_system});
    choose(QStringLiteral("mnuPrintKeys"));
    ASSERT_EQ(printer.endedJobs().size(), 1);
    const RecordedJob job = printer.endedJobs().first();
    ASSERT_EQ(job.pages.size(), 2);
    const QStringList first = pagesOf(job)[0];
    EXPECT_EQ(first[3], QString(14, u' ') + QStringLiteral("       Key List for North"));
    // Page after the units, the department in zone 3 (column 29), the description in zone 5 (column 57).
    EXPECT_EQ(first[8], QStringLiteral("   Key ID    #Made   Page   Department                  Description"));
    // The K10 line is three blanks, the Key ID padded to 10, the count 2 and page 1. Then come the
    // department padded to 26 and the description up to its line break.
    EXPECT_EQ(first[11], QStringLiteral("   ") + vb::padRight(QStringLiteral("K10"), 10) + QStringLiteral("  2     ") +
                             QStringLiteral(" 1 ") + QString(4, u' ') + vb::padRight(QStringLiteral("FACILITIES"), 26) +
                             QStringLiteral("  Front door"));
    const TextRun units = runsWith(job.pages[0], QStringLiteral("  2     "))[0];
    EXPECT_EQ(units.color, printer::Printer::fromWindowsColor(report::color::red));
    // A key with no units shows its count 0 in yellow, while K10's count of 2 is red.
    EXPECT_EQ(runsWith(job.pages[0], QStringLiteral("  0     "))[0].color,
              printer::Printer::fromWindowsColor(report::color::yellow));
    EXPECT_EQ(first.filter(QRegularExpression(QStringLiteral("^   K\\d\\d "))).size(), 26);
    EXPECT_EQ(first.last(), QString(45, u' ') + QStringLiteral("Page # 1 "));
    const QStringList second = pagesOf(job)[1];
    EXPECT_EQ(second.filter(QRegularExpression(QStringLiteral("^   (K36|PAGE1) "))).size(), 2);
    EXPECT_EQ(second.last(), QString(45, u' ') + QStringLiteral("Page # 2 "));
    EXPECT_EQ(runsWith(job.pages[1], QStringLiteral("PAGE1"))[0].color,
              printer::Printer::fromWindowsColor(report::color::cyan));
    for (const printer::RecordedPage& page : job.pages) {
        for (const TextRun& run : page.texts)
            EXPECT_FALSE(run.overflow);
        // The logo, in its own proportions, leaves the heading's rules whole.
        const QList<TextRun> rules = runsWith(page, QString(83, u'_'));
        ASSERT_EQ(page.pictures.size(), 1);
        ASSERT_FALSE(rules.isEmpty());
        const printer::PictureRun& logo = page.pictures[0];
        EXPECT_LE(logo.y + logo.height, rules[0].y);
        EXPECT_NEAR(logo.width / logo.height,
                    double(frmMain().picKT->pixmap().width()) / frmMain().picKT->pixmap().height(), 0.01);
    }
    // The printout leaves the shared patterns in Key ID order for later readers, whatever events come after it:
    // what was written before it (the units above) was read before it, so the operator coming back to the window
    // opens nothing again.
    EXPECT_EQ(ps().sqlPatterns.clause, QStringLiteral("WHERE SystemNumber = ? ORDER BY Label"));
    // Activating the main window and flushing posted events runs whatever it does on activation;
    // the clause must still be the same afterwards.
    frmMain().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain()));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ps().sqlPatterns.clause, QStringLiteral("WHERE SystemNumber = ? ORDER BY Label"));
}

// The company's logo cleared, in Company Info or by another installation: the main window's next printout carries the
// default picture, as after a fresh start, not the logo it printed before.
TEST_F(MainWindowPrintoutsTest, ALogoClearedInTheCompanyDataPrintsTheDefaultPicture)
{
    // A 40 by 20 red PNG in a temporary folder serves as the company's logo, so its size tells it
    // apart from the default picture.
    const QTemporaryDir folder;
    const QString logoFile = folder.filePath(QStringLiteral("logo.png"));
    QImage companyLogo(40, 20, QImage::Format_RGB888);
    companyLogo.fill(Qt::red);
    ASSERT_TRUE(companyLogo.save(logoFile));
    OtherInstallation other(ps().keyDbPath);
    // This plain widget takes the focus, so the main window is left and then activated again, as
    // when the operator switches programs.
    QWidget anotherProgram;
    anotherProgram.resize(200, 100);
    const struct
    {
        const char* clearedBy;
        std::function<void()> clear;
    } ways[] = {
        {"Company Info",
         [this] {
             choose(QStringLiteral("mnuCompanyInfo"));
             FrmCompanyInfo& company = frmCompanyInfo();
             company.txtPicPath->selectAll();
             QTest::keyClick(company.txtPicPath, Qt::Key_Delete);
             QTest::mouseClick(company.cmdSave, Qt::LeftButton);
         }},
        {"another installation, the operator back from another program",
         [&] {
             anotherProgram.show();
             anotherProgram.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&anotherProgram));
             other.exec(QStringLiteral("UPDATE CompanyInfo SET CompanyLogo = ''"));
             anotherProgram.hide();
             frmMain().activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&frmMain()));
             QCoreApplication::sendPostedEvents();
         }},
    };
    // Prints the sheet alone and returns the size of the first picture on its first page, or an
    // invalid QSize when that page has no picture.
    const auto printedLogo = [this] {
        printPage(dialogs::vbNo);
        const QList<printer::PictureRun>& pictures = printer.endedJobs().last().pages.first().pictures;
        return pictures.isEmpty() ? QSize() : pictures.first().image.size();
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.clearedBy);
        // Each way starts from a single CompanyInfo row that names the logo file.
        other.exec(QStringLiteral("DELETE FROM CompanyInfo"));
        other.exec(QStringLiteral("INSERT INTO CompanyInfo (CompanyName, CompanyLogo) VALUES ('Test', ?)"), {logoFile});
        // As the program holds the company data from its start.
        ASSERT_TRUE(holdCompanyTexts(nullptr));
        forms::FormRegistry::instance().reset();
        showMainWindow();
        ASSERT_EQ(printedLogo(), companyLogo.size());

        way.clear();
        // value_or gives "unread" when no row is found, so a missing row fails here just as a logo
        // left in place does.
        ASSERT_EQ(other.database()
                      .scalar(QStringLiteral("SELECT CompanyLogo FROM CompanyInfo"))
                      .value_or(QStringLiteral("unread"))
                      .toString(),
                  QString());
        EXPECT_EQ(printedLogo(), report::kDefaultReportLogoSize);
    }
}

} // namespace
