/*
 * Drives the Print Key Issue Charts and Print Pinning Chart windows, opened from the main window's
 * menu. Each is a ReportPickerWindow holding a TwoListPicker: txtSearch filters the labelled
 * patterns shown in lstAllKeys, cmdAddTo, cmdAddAll and cmdRemove fill the chosen list, and
 * cmdPrint prints the chosen keys. SetUp labels positions 0, 1, 2 and 104 of page 1 and reloads
 * the main window's page before any picker opens. The helpers write units, key users and issue
 * records straight to the key database, and each printout is read back line by line from the
 * recorded printer jobs.
 */
#include "ChartTest.h"

#include "charts/FrmPrintKeyPages.h"
#include "charts/FrmPrintPinning.h"
#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "common/report/ReportColors.h"
#include "mainwindow/FrmMain.h"
#include "platform/forms/FormRegistry.h"
#include "platform/printer/Printer.h"
#include "platform/vb/VbText.h"
#include "support/Clicks.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using printer::RecordedJob;

namespace {

// Returns every row's text in list order, so a whole list can be compared at once.
QStringList texts(const QListWidget* list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines.append(list->item(row)->text());
    return lines;
}

void click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

class PickerWindowsTest : public ChartTest
{
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        ASSERT_NE(openAndShow(smallSystem()), 0);
        // Change keys at Positions 0 to 2 of page 1 and the page master get Key IDs.
        label(0, QStringLiteral("AB1"), QStringLiteral("Front door\r\nmain entrance"));
        label(1, QStringLiteral("ABC"), QStringLiteral("Back door"));
        label(2, QStringLiteral("B7"), QStringLiteral("Store"));
        label(104, QStringLiteral("PM1"), QStringLiteral("Page master"));
        // The main window's page load leaves the patterns in serial order for the windows that read them.
        frmMain().pageView().LoadPage();
    }

    // Writes both fields to the pattern at page 1; the Key ID is stored padded through PadKeyID.
    void label(int position, const QString& keyId, const QString& description)
    {
        setPattern(1, position, QStringLiteral("Label"), PadKeyID(keyId));
        setPattern(1, position, QStringLiteral("Description"), description);
    }

    void addUnit(int number, const QString& keyId, const QString& unitId)
    {
        // A failed insert ends only this helper, because gtest's ASSERT returns from the function
        // it is in; the test goes on with the failure recorded.
        ASSERT_TRUE(ps().keyDb->exec(
            QStringLiteral("INSERT INTO KeyUnit (UnitIDNumber, UnitID, KeyID, SystemNumber) VALUES (?, ?, ?, ?)"),
            {number, unitId, PadKeyID(keyId), m_system}));
    }
    void assign(const QString& keyId, const QString& unitId, const QString& userId, int date)
    {
        // The date is an integer of the form YYYYMMDD stored in the KeyUsersID column; 20061225
        // prints as 12/25/2006 in the chart below.
        ASSERT_TRUE(ps().keyDb->exec(QStringLiteral("INSERT INTO UsertoUnit (KeyID, UnitID, UserID, SystemNumber, "
                                                    "KeyUsersID) VALUES (?, ?, ?, ?, ?)"),
                                     {PadKeyID(keyId), unitId, userId, m_system, date}));
    }
    void addKeyUser(const QString& userId, const QString& last, const QString& first)
    {
        ASSERT_TRUE(ps().keyDb->exec(QStringLiteral("INSERT INTO KeyUsers (UserIDNumber, Lastname, Firstname, "
                                                    "SystemNumber) VALUES (?, ?, ?, ?)"),
                                     {userId, last, first, m_system}));
    }
};

TEST_F(PickerWindowsTest, KeyIssueWindowListsLabelledPatternsAndPicks)
{
    // Stored padded, as the key editor stores it.
    label(2, QStringLiteral("B7"), QStringLiteral("Store").leftJustified(250));
    choose(QStringLiteral("mnuPrintKeyChart"));
    FrmPrintKeyPages& w = frmPrintKeyPages();
    ASSERT_TRUE(w.isVisible());
    EXPECT_TRUE(frmMain().isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Corvanta II - Print Key Issue Charts"));
    TwoListPicker& p = *w.picker;
    // Each item is the Key ID padded to 12 columns followed by the description. The line break
    // shows as two blanks and trailing padding is dropped, so B7's 250-character description shows
    // as "Store".
    EXPECT_EQ(
        texts(p.lstAllKeys),
        (QStringList{QStringLiteral("AB1         Front door  main entrance"), QStringLiteral("ABC         Back door"),
                     QStringLiteral("B7          Store"), QStringLiteral("PM1         Page master")}));
    EXPECT_TRUE(QFontInfo(p.lstAllKeys->font()).fixedPitch()) << "so that the descriptions stand in one column";
    EXPECT_FALSE(w.cmdPrint->isEnabled());

    // "ab" lists AB1 and ABC; "AB " the key labelled AB alone, here none.
    QTest::keyClicks(p.txtSearch, QStringLiteral("ab"));
    EXPECT_EQ(p.lstAllKeys->count(), 2);
    QTest::keyClick(p.txtSearch, Qt::Key_Space);
    EXPECT_EQ(p.lstAllKeys->count(), 0);
    p.txtSearch->clear();
    // Once the search is cleared, row 1 is ABC again. Adding it twice still leaves it in the
    // chosen list only once.
    clickListItem(p.lstAllKeys->item(1));
    click(p.cmdAddTo);
    click(p.cmdAddTo);
    EXPECT_EQ(p.entryIds(), QStringList{PadKeyID(QStringLiteral("ABC"))});
    EXPECT_TRUE(w.cmdPrint->isEnabled());

    click(w.cmdCancel);
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmPrintKeyPages")));
    EXPECT_TRUE(frmMain().isVisible());
}

TEST_F(PickerWindowsTest, PickersCheckTheirPermissionsOnEveryButton)
{
    struct Case
    {
        bool reports;
        bool pinning;
        bool keyIssue;
        bool pinningWindow;
    };
    // The permissions are set after the main window is shown, so each picker must check them when
    // it is shown and on each button. By these cases, the key issue window needs only the reports
    // permission, and the pinning window is refused when either permission is missing.
    for (const Case& c : {Case{false, true, false, false}, Case{true, false, true, false}}) {
        forms::FormRegistry::instance().reset();
        showMainWindow();
        ps().permRunReports = c.reports;
        ps().permReadPrintPinning = c.pinning;
        for (auto* w : std::initializer_list<ReportPickerWindow*>{&frmPrintKeyPages(), &frmPrintPinning()}) {
            // Each window takes its own expected answer from the case. A refused window lists
            // nothing, Add All adds nothing to it, and Print stays disabled.
            const bool permitted = w == &frmPrintKeyPages() ? c.keyIssue : c.pinningWindow;
            w->showForm();
            EXPECT_EQ(w->picker->lstAllKeys->count() > 0, permitted);
            click(w->picker->cmdAddAll);
            EXPECT_EQ(w->picker->entryIds().isEmpty(), !permitted);
            EXPECT_EQ(w->cmdPrint->isEnabled(), permitted);
        }
    }
}

TEST_F(PickerWindowsTest, KeyIssueChartPrintsEachKeysUnitsWithTheirHoldersInCopies)
{
    // AB1 gets units 10, 9 and A. ABC gets unit 1 and a unit whose ID carries ***LOST!. Unit 9 of
    // AB1 is issued to user 501 on 20061225, and unit 1 of ABC to user 999, who has no KeyUsers
    // row.
    addKeyUser(QStringLiteral("501"), QStringLiteral("Smith"), QStringLiteral("Ann"));
    addUnit(1, QStringLiteral("AB1"), QStringLiteral("10"));
    addUnit(2, QStringLiteral("AB1"), QStringLiteral("9"));
    addUnit(3, QStringLiteral("AB1"), QStringLiteral("A"));
    addUnit(4, QStringLiteral("ABC"), QStringLiteral("1"));
    addUnit(5, QStringLiteral("ABC"), QStringLiteral("2***LOST!"));
    assign(QStringLiteral("AB1"), QStringLiteral("9"), QStringLiteral("501"), 20061225);
    // A holder that is not found shows blanks, not the holder printed before.
    assign(QStringLiteral("ABC"), QStringLiteral("1"), QStringLiteral("999"), 0);
    choose(QStringLiteral("mnuPrintKeyChart"));
    FrmPrintKeyPages& w = frmPrintKeyPages();
    click(w.picker->cmdAddAll);
    // Two copies end as two recorded jobs; only the first is checked below.
    dialogs::PrintChoice two;
    two.copies = 2;
    dialogs.answerPrint(two);
    click(w.cmdPrint);
    ASSERT_EQ(printer.endedJobs().size(), 2);
    const RecordedJob job = printer.endedJobs().first();
    EXPECT_EQ(dialogs.proposedPdfName(), job.name + QStringLiteral(".pdf"));
    // B7 and PM1 have no units, so no sheet.
    ASSERT_EQ(job.pages.size(), 2);
    const QStringList ab1 = pagesOf(job)[0];
    EXPECT_EQ(ab1[3], QString(14, u' ') + QString(13, u' ') + QStringLiteral("Key Issue Chart - North - Key AB1") +
                          QString(9, u' '));
    EXPECT_EQ(ab1[4], QString(27, u' ') + vb::padRight(QStringLiteral("Front door  main entrance"), 30) +
                          QString(19, u' ') + today());
    EXPECT_EQ(ab1[7].left(78), QStringLiteral(" Key Unit      TM ID       Print Name             Date Issued        "
                                              "Signature"));
    // Blank lines are dropped and the rest trimmed, so only the unit rows remain to compare.
    QStringList rows;
    for (const QString& line : ab1.mid(8)) {
        if (!line.trimmed().isEmpty())
            rows.append(line.trimmed());
    }
    // The expected rows run A, 9, 10, the units of AB1 in the reverse of the order they were
    // added. Only unit 9 has a holder, shown with the TM ID 501, the name and the issue date.
    EXPECT_EQ(rows.mid(0, 3), (QStringList{QStringLiteral("A"),
                                           QStringLiteral("9          501        Smith Ann            - 12/25/2006"),
                                           QStringLiteral("10")}));
    const QStringList abc = pagesOf(job)[1];
    const auto assigned = std::find_if(abc.begin() + 8, abc.end(),
                                       [](const QString& line) { return line.startsWith(QLatin1String("     1 ")); });
    ASSERT_NE(assigned, abc.end());
    // The unit's 42 columns hold its ID alone: holder 999 is not found, so no name from an earlier
    // row is carried over.
    EXPECT_EQ(assigned->mid(5, 42).trimmed(), QStringLiteral("1"));
    EXPECT_TRUE(abc.filter(QStringLiteral(" 2***LOST!")).size() == 1);

    // When the print dialog is answered with no choice, nothing prints, and the count of ended
    // jobs stays at 2.
    dialogs.answerPrint(std::nullopt);
    click(w.cmdPrint);
    EXPECT_EQ(printer.endedJobs().size(), 2);
}

TEST_F(PickerWindowsTest, KeysWithoutUnitsAreSaidToHaveNothingToPrintBeforeThePrintDialog)
{
    // Only AB1 has a unit; B7, found here by a lower-case search, has none.
    addUnit(1, QStringLiteral("AB1"), QStringLiteral("1"));
    choose(QStringLiteral("mnuPrintKeyChart"));
    FrmPrintKeyPages& w = frmPrintKeyPages();
    QTest::keyClicks(w.picker->txtSearch, QStringLiteral("b7"));
    clickListItem(w.picker->lstAllKeys->item(0));
    click(w.picker->cmdAddTo);
    dialogs.answerMsgBox(dialogs::vbOK,
                         QStringLiteral("None of the chosen keys has units issued, so there is nothing to print."));
    click(w.cmdPrint);
    EXPECT_EQ(dialogs.pending(), 0);
    // The message comes before the print dialog, so with no units the dialog never opens and no
    // job starts.
    ASSERT_EQ(dialogs.shown().size(), 1); // the message, no print dialog and so no file name
    EXPECT_EQ(dialogs.shown()[0].title, w.windowTitle());
    EXPECT_TRUE(printer.jobs().isEmpty());
}

TEST_F(PickerWindowsTest, TheKeyIssueChartCanBeCancelledWhilePrinting)
{
    addUnit(1, QStringLiteral("AB1"), QStringLiteral("1"));
    addUnit(2, QStringLiteral("ABC"), QStringLiteral("1"));
    choose(QStringLiteral("mnuPrintKeyChart"));
    FrmPrintKeyPages& w = frmPrintKeyPages();
    click(w.picker->cmdAddAll);
    dialogs::PrintChoice three;
    three.copies = 3;
    dialogs.answerPrint(three);
    // cancel is created before the click so that it is in place when printing starts. One
    // cancellation ends the whole run of three copies: no job ends and no message follows.
    const CancelPrintProgress cancel;
    click(w.cmdPrint);
    EXPECT_EQ(cancel.cancelled(), 1);
    EXPECT_TRUE(printer.endedJobs().isEmpty());
    EXPECT_EQ(dialogs.shown().size(), 1); // the print dialog; no message
}

TEST_F(PickerWindowsTest, AKeyOfManyUnitsContinuesUnderTheColumnTitles)
{
    // Thirty units of B7 are each issued to user 501. The KeyUsers row is inserted after the issue
    // rows, and every row still prints that user's name.
    for (int unit = 1; unit <= 30; ++unit) {
        addUnit(unit, QStringLiteral("B7"), QString::number(unit));
        assign(QStringLiteral("B7"), QString::number(unit), QStringLiteral("501"), 20240305);
    }
    addKeyUser(QStringLiteral("501"), QStringLiteral("Smith"), QStringLiteral("Ann"));
    choose(QStringLiteral("mnuPrintKeyChart"));
    FrmPrintKeyPages& w = frmPrintKeyPages();
    QTest::keyClicks(w.picker->txtSearch, QStringLiteral("b7"));
    clickListItem(w.picker->lstAllKeys->item(0));
    click(w.picker->cmdAddTo);
    dialogs.answerPrint(dialogs::PrintChoice());
    click(w.cmdPrint);
    ASSERT_EQ(printer.endedJobs().size(), 1);
    const QList<QStringList> pages = pagesOf(printer.endedJobs().first());
    // The first sheet fills with 28 unit rows and ends with a rule of 93 underscores. The other 2
    // rows go on the second sheet, under the same heading and column titles.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].filter(QStringLiteral("Smith Ann")).size(), 28);
    EXPECT_EQ(pages[0].last(), QStringLiteral(" ") + QString(93, u'_'));
    EXPECT_EQ(pages[1][3].mid(14, 26), QStringLiteral("        Key Issue Chart - "));
    EXPECT_EQ(pages[1][7], pages[0][7]);
    EXPECT_EQ(pages[1].filter(QStringLiteral("Smith Ann")).size(), 2);
    for (const printer::RecordedPage& page : printer.endedJobs().first().pages) {
        for (const printer::TextRun& run : page.texts)
            EXPECT_FALSE(run.overflow);
    }
}

TEST_F(PickerWindowsTest, PinningChartsPrintChosenChangeKeysThreeToABlockInTheOrderChosen)
{
    choose(QStringLiteral("mnuPrintChart"));
    FrmPrintPinning& w = frmPrintPinning();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Corvanta II - Print Pinning Chart"));
    // The list's caption shows whole in its place, beside the search box.
    const QLabel* caption = w.picker->Label1;
    EXPECT_TRUE(caption->wordWrap());
    EXPECT_LE(caption->fontMetrics()
                  .boundingRect(QRect(0, 0, caption->width(), 1000), Qt::TextWordWrap, caption->text())
                  .height(),
              caption->height());
    TwoListPicker& p = *w.picker;
    // Change keys only, their descriptions cut to 20.
    EXPECT_EQ(texts(p.lstAllKeys),
              (QStringList{QStringLiteral("AB1         Front door  main ent"), QStringLiteral("ABC         Back door"),
                           QStringLiteral("B7          Store")}));
    clickListItem(p.lstAllKeys->item(2));
    click(p.cmdAddTo);
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    // A refill holds Print until the next addition.
    QTest::keyClicks(p.txtSearch, QStringLiteral("a"));
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    clickListItem(p.lstAllKeys->item(0));
    click(p.cmdAddTo);
    EXPECT_TRUE(w.cmdPrint->isEnabled());

    click(w.cmdPrint);
    ASSERT_EQ(printer.endedJobs().size(), 1);
    const RecordedJob job = printer.endedJobs().first();
    ASSERT_EQ(job.pages.size(), 1);
    const QStringList page = pagesOf(job).first();
    EXPECT_EQ(page[3], QString(14, u' ') + QStringLiteral("     Pinning Chart for North"));
    EXPECT_EQ(page[6],
              QString(14, u' ') +
                  QStringLiteral("_Pins ___0______1______2______3______4______5______6______7______8______9______"));
    // B7 was chosen first, so it stands in the first column; the third column is blank.
    const int keyRow =
        int(std::find_if(page.begin(), page.end(),
                         [](const QString& line) { return line.startsWith(QLatin1String("Key ID-Cuts  ")); }) -
            page.begin());
    ASSERT_LT(keyRow, page.size());
    const QString b7 = vb::padRight(QStringLiteral("B7"), 12) + QStringLiteral("- ") + frmMain().ChgKeyTag(2).left(4);
    const QString ab1 = vb::padRight(QStringLiteral("AB1"), 12) + QStringLiteral("- ") + frmMain().ChgKeyTag(0).left(4);
    EXPECT_TRUE(page[keyRow].startsWith(QStringLiteral("Key ID-Cuts  ") + vb::padRight(b7, 26) + QStringLiteral("  ") +
                                        vb::padRight(ab1, 26) + QStringLiteral("  ")));
    // The padding of the blank third column runs past the edge of the sheet, where it is left off.
    EXPECT_EQ(vb::rtrim(page[keyRow - 1]), QStringLiteral("Description  ") + vb::padRight(QStringLiteral("Store"), 28) +
                                               QStringLiteral("Front door  main entrance"));
    EXPECT_EQ(runsWith(job.pages[0], QStringLiteral("Top Pins"))[0].color,
              printer::Printer::fromWindowsColor(report::color::blue));
    EXPECT_EQ(page.last(), QString(44, u' ') + QStringLiteral("Page # 1 "));
}

TEST_F(PickerWindowsTest, PinningChartsOfTwentyEightKeysTakeTwoNumberedSheets)
{
    // Positions 3 to 39 are labelled except those where position % 5 is 4 (4, 9, ..., 39). That
    // gives 29 keys, and with AB1, ABC and B7 the 32 that Add All chooses.
    for (int position = 3; position < 40; ++position) {
        if (position % 5 != 4)
            setPattern(1, position, QStringLiteral("Label"),
                       PadKeyID(QStringLiteral("K%1").arg(position, 2, 10, QLatin1Char('0'))));
    }
    frmMain().pageView().LoadPage();
    choose(QStringLiteral("mnuPrintChart"));
    FrmPrintPinning& w = frmPrintPinning();
    click(w.picker->cmdAddAll);
    ASSERT_EQ(w.picker->entryIds().size(), 32);
    // Removing the first chosen key four times leaves 28. At three to a block that is 9 full
    // blocks and one block of a single key: 9 blocks on the first sheet and 1 on the second.
    for (int remove = 0; remove < 4; ++remove) {
        clickListItem(w.picker->lstPrintKeys->item(0));
        click(w.picker->cmdRemove);
    }
    click(w.cmdPrint);
    ASSERT_EQ(printer.endedJobs().size(), 1);
    const QList<QStringList> pages = pagesOf(printer.endedJobs().first());
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].filter(QRegularExpression(QStringLiteral("^Key ID-Cuts"))).size(), 9);
    EXPECT_EQ(pages[0].last(), QString(44, u' ') + QStringLiteral("Page # 1 "));
    EXPECT_EQ(pages[1].filter(QRegularExpression(QStringLiteral("^Key ID-Cuts"))).size(), 1);
    EXPECT_EQ(pages[1].last(), QString(44, u' ') + QStringLiteral("Page # 2 "));
}

} // namespace
