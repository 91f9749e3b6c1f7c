/*
 * Drives the key users window through the print-signature button to check which receipt questions
 * are asked, and in what order, after each sequence of clicks. It also checks the pages, job names
 * and PDF names that are printed, and what happens when printing is cancelled or fails. Each test
 * queues its message-box and print-dialog answers before the click that asks for them, and many
 * then check through pending() that every queued answer was taken. A recording printer keeps the
 * ended jobs and their text lines for inspection. The last three tests check the filler-row rule,
 * the personnel look-up's matching and name splitting, and the look-up on save against a real
 * Access table.
 */
#include "KeyUsersFixture.h"

#include "keyusers/KeyReceipt.h"
#include "keyusers/PersonnelLookup.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/personnel/AccessTable.h"
#include "platform/vb/VbDate.h"
#include "support/AccessFiles.h"
#include "support/Clicks.h"

namespace {

using KeyReceipts = KeyUsersTest;

// Only the copy count is set; every other print choice keeps its default, so the print dialog
// answer differs between tests by copies alone.
dialogs::PrintChoice copies(int count)
{
    dialogs::PrintChoice choice;
    choice.copies = count;
    return choice;
}

TEST_F(KeyReceipts, FirstPressOffersOnlyTheBlankReceipt)
{
    // A one-line policy, so the page can be searched for it as a single line.
    ps().keyPolicyText = QStringLiteral("Keys stay company property.");
    FrmKeyUsers& w = open();
    // With nothing chosen in any list, the blank receipt is the only question, so one Yes and one
    // print answer cover the whole press.
    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Would you like to print BLANK key receipts?"))
        .answerPrint(copies(1));
    click(w.cmdPrintKeySignature);
    ASSERT_EQ(printer.endedJobs().size(), 1);
    const QStringList page = printer.endedJobs()[0].pages.value(0).textLines();
    // The date field sits 28 spaces in; the full page is streamed on failure to show where it
    // landed instead.
    EXPECT_TRUE(page.contains(QString(28, u' ') + QStringLiteral("Date:___/___/_____")))
        << page.join('\n').toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Keys stay company property.")));
    // One row of blanks and 19 filler rows.
    EXPECT_EQ(page.filter(QString(14, u' ') + QString(30, u'_')).size(), 19);
    // A blank receipt is for nobody and no key.
    EXPECT_EQ(dialogs.proposedPdfName(), QStringLiteral("Key Receipt - North.pdf"));

    // Cancel in the print dialog prints nothing.
    dialogs.answerMsgBox(dialogs::vbYes).answerPrint(std::nullopt);
    click(w.cmdPrintKeySignature);
    // jobs() rather than endedJobs() shows that Cancel does not even start a job.
    EXPECT_EQ(printer.jobs().size(), 1);
}

TEST_F(KeyReceipts, OffersFollowTheLatestActionsAndTheKeyUserReceiptNamesTheVisibleId)
{
    addKeyUser(12, QStringLiteral("1234"), QStringLiteral("SMITH"), QStringLiteral("JOHN"), QStringLiteral("SALES"));
    addUnit(100001, QStringLiteral("A1"), QStringLiteral("1234"));
    // Unit 5 has no assignment while unit 1234 is assigned below, so the key's unassigned-units
    // question counts 1 page.
    addUnit(100002, QStringLiteral("A1"), QStringLiteral("5"));
    // The date 20250314 is expected back on the receipt as 03/14/2025.
    addAssignment(QStringLiteral("A1"), QStringLiteral("1234"), QStringLiteral("1234"), 1, 20250314);
    FrmKeyUsers& w = open();
    chooseHolder(w, QStringLiteral("1234"));
    chooseKey(w, QStringLiteral("A1"));
    clickListItem(line(w.lstUnitID, QStringLiteral("5")));
    // The unit line clicked last is offered first, then its key's unassigned units, then the key
    // user chosen earlier, so the three No and Yes answers must come in this order.
    dialogs
        .answerMsgBox(dialogs::vbNo, QStringLiteral("Would you like to print a receipt for A1          -  Front  "
                                                    "door  Unit 5 ?"))
        .answerMsgBox(dialogs::vbNo, QStringLiteral("Would you like to print a receipt for A1          -  Front  "
                                                    "door's all unassigned Units? It prints 1 page."))
        .answerMsgBox(dialogs::vbYes, QStringLiteral("Would you like to print a receipt for all keys assigned to JOHN, "
                                                     "SMITH ?"))
        .answerPrint(copies(2));
    click(w.cmdPrintKeySignature);
    // Two copies give two separate ended jobs, not one job with two pages.
    ASSERT_EQ(printer.endedJobs().size(), 2);
    // Each copy is a job of its own, named after the key user it is for and the system.
    for (const printer::RecordedJob& job : printer.endedJobs())
        EXPECT_EQ(job.name, QStringLiteral("Key Receipt SMITH JOHN - North"));
    EXPECT_EQ(dialogs.proposedPdfName(), QStringLiteral("Key Receipt SMITH JOHN - North.pdf"));
    // The second copy is read, to show it carries the same content as the first.
    const QStringList page = printer.endedJobs()[1].pages.value(0).textLines();
    // First and last names are each padded to 24 characters with a space between, so the line has
    // a fixed start whatever the name lengths.
    const QString nameLine = QStringLiteral("Name - ") + QStringLiteral("JOHN").leftJustified(24) + u' ' +
                             QStringLiteral("SMITH").leftJustified(24);
    const QStringList named = page.filter(QStringLiteral("User ID - "));
    ASSERT_EQ(named.size(), 1);
    EXPECT_TRUE(named[0].startsWith(nameLine));
    EXPECT_TRUE(named[0].endsWith(QStringLiteral("User ID - 1234"))) << named[0].toStdString();
    // The date stays whole beside a four-character unit ID.
    EXPECT_TRUE(page.contains(QString(14, u' ') + QStringLiteral("A1            1234     - 03/14/2025 ") +
                              QString(6, u' ') + QString(26, u'_')))
        << page.join('\n').toStdString();
}

TEST_F(KeyReceipts, AfterAnAssignmentNoReceiptIsOfferedForAUnitNoLongerChosen)
{
    addKeyUser(12, QStringLiteral("1234"), QStringLiteral("SMITH"), QStringLiteral("JOHN"), QStringLiteral("SALES"));
    addUnit(100001, QStringLiteral("A1"), QStringLiteral("6"));
    addUnit(100002, QStringLiteral("A1"), QStringLiteral("7"));
    addUnit(100003, QStringLiteral("A1"), QStringLiteral("8"));
    FrmKeyUsers& w = open();
    // Real mouse events are sent below, so the window has to be shown and active first.
    w.showForm();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    chooseKey(w, QStringLiteral("A1"));
    chooseHolder(w, QStringLiteral("1234"));
    // The mouse as it is: the double click's second press, then its release over the list refilled.
    QListWidgetItem* seven = line(w.lstUnitID, QStringLiteral("7"));
    const QPoint at = w.lstUnitID->visualItemRect(seven).center();
    clickListItem(seven);
    // The double click on unit 7 assigns it to the chosen key user and refills the unit list; the
    // release then lands on whatever line now sits under the pointer.
    QTest::mousePress(w.lstUnitID->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w.lstUnitID->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(w.lstUnitID->viewport(), Qt::LeftButton, {}, at);
    // One key user line shows the assignment was made.
    ASSERT_EQ(w.lstKeyUsers->count(), 1);
    // Only units 6 and 8 are still unassigned, hence 2 pages, and no question names unit 7 even
    // though it was the line clicked last.
    dialogs
        .answerMsgBox(dialogs::vbNo, QStringLiteral("Would you like to print a receipt for all keys assigned to JOHN, "
                                                    "SMITH ?"))
        .answerMsgBox(dialogs::vbNo,
                      QStringLiteral("Would you like to print a receipt for A1          -  Front  "
                                     "door's all unassigned Units? It prints 2 pages, one for each unit."))
        .answerMsgBox(dialogs::vbNo, QStringLiteral("Would you like to print BLANK key receipts?"));
    click(w.cmdPrintKeySignature);
    // None of the three queued answers is left unused, so no other question was asked.
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(printer.endedJobs().isEmpty());
}

// The unit issued last is offered in words of its own, beside the unit chosen in the list, and only while its key
// is the current key.
TEST_F(KeyReceipts, TheUnitIssuedLastIsOfferedAsSuchAndOnlyForItsKey)
{
    addUnit(100001, QStringLiteral("A1"), QStringLiteral("3"));
    FrmKeyUsers& w = open();
    chooseKey(w, QStringLiteral("A1"));
    clickListItem(line(w.lstUnitID, QStringLiteral("3")));
    // Typing unit 5 and issuing the key records it as the unit issued last, separate from unit 3
    // chosen afterwards in the list.
    type(w.txtUnitID, QStringLiteral("5"));
    click(w.cmdIssueKey);
    clickListItem(line(w.lstUnitID, QStringLiteral("3")));
    const QString a1 = QStringLiteral("A1          -  Front  door");
    // Both the chosen unit 3 and the unit issued last, 5, get questions of their own, before the
    // key's unassigned units.
    dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("Would you like to print a receipt for %1  Unit 3 ?").arg(a1))
        .answerMsgBox(
            dialogs::vbNo,
            QStringLiteral("Would you like to print a receipt for the unit issued last, %1  Unit 5 ?").arg(a1))
        .answerMsgBox(dialogs::vbNo,
                      QStringLiteral("Would you like to print a receipt for %1's all unassigned Units? It prints 2 "
                                     "pages, one for each unit.")
                          .arg(a1))
        .answerMsgBox(dialogs::vbNo, QStringLiteral("Would you like to print BLANK key receipts?"));
    click(w.cmdPrintKeySignature);
    EXPECT_EQ(dialogs.pending(), 0);

    // Unit 5 is A1's: with B2 chosen it is not offered as a unit of B2.
    chooseKey(w, QStringLiteral("B2"));
    dialogs
        .answerMsgBox(dialogs::vbNo, QStringLiteral("Would you like to print a receipt for B2          -  Yard's all "
                                                    "unassigned Units? It prints 0 pages, one for each unit."))
        .answerMsgBox(dialogs::vbNo, QStringLiteral("Would you like to print BLANK key receipts?"));
    click(w.cmdPrintKeySignature);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(printer.endedJobs().isEmpty());
}

// A deleted key user is no longer in the boxes, so no receipt is offered for them and no save brings them back.
TEST_F(KeyReceipts, AfterDeleteUserTheBoxesAreEmptyAndNoReceiptIsOfferedForTheDeletedUser)
{
    addKeyUser(12, QStringLiteral("1234"), QStringLiteral("SMITH"), QStringLiteral("JOHN"), QStringLiteral("SALES"));
    addKeyUser(13, QStringLiteral("55"), QStringLiteral("LEE"), QStringLiteral("ANN"));
    FrmKeyUsers& w = open();
    chooseHolder(w, QStringLiteral("1234"));
    // Showing the user's keys opens the user list, which the delete must hide again.
    click(w.cmdShowKeys);
    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Are you sure you want to delete 1234 SMITH JOHN - SALES?"));
    click(w.cmdDeleteUser);
    // Only the row for user 55 remains in the KeyUsers table.
    EXPECT_EQ(count(QStringLiteral("KeyUsers")), 1);
    // User 55 has no department, so the line ends with the dash and a space.
    EXPECT_EQ(lines(w.lstKeyHolders), QStringList{QStringLiteral("55 LEE ANN - ")});
    for (const QLineEdit* box : {w.txtUserNumber, w.txtFirstName, w.txtLastName, w.txtTitle})
        EXPECT_EQ(box->text(), QString()) << box->objectName().toStdString();
    EXPECT_EQ(w.cmbDepartment->currentText(), QString());
    EXPECT_TRUE(w.lstUserList->isHidden());

    // With the boxes emptied, only the blank receipt is offered.
    dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("Would you like to print BLANK key receipts?"));
    click(w.cmdPrintKeySignature);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(printer.endedJobs().isEmpty());
}

// The receipt of every unassigned unit takes a page each: the question says how many, and the printing can be
// cancelled, which prints nothing.
TEST_F(KeyReceipts, AReceiptOfManyPagesSaysItsPagesAndCanBeCancelled)
{
    // Twelve unassigned units of A1 make the question count 12 pages.
    for (int unit = 1; unit <= 12; ++unit)
        addUnit(100000 + unit, QStringLiteral("A1"), QString::number(unit));
    FrmKeyUsers& w = open();
    chooseKey(w, QStringLiteral("A1"));
    const QString question = QStringLiteral("Would you like to print a receipt for A1          -  Front  door's all "
                                            "unassigned Units? It prints 12 pages, one for each unit.");
    {
        // While this object lives, the print progress is cancelled; it goes out of scope before
        // the second print, which then runs normally.
        const CancelPrintProgress cancel;
        dialogs.answerMsgBox(dialogs::vbYes, question).answerPrint(copies(1));
        click(w.cmdPrintKeySignature);
        EXPECT_EQ(cancel.cancelled(), 1);
        EXPECT_TRUE(printer.endedJobs().isEmpty());
        // Cancelling the progress shows no message of its own, only the question and the print
        // dialog.
        EXPECT_EQ(dialogs.shown().size(), 2); // the question and the print dialog; no message
    }
    dialogs.answerMsgBox(dialogs::vbYes, question).answerPrint(copies(1));
    click(w.cmdPrintKeySignature);
    ASSERT_EQ(printer.endedJobs().size(), 1);
    // One job holds all 12 pages, one per unit.
    EXPECT_EQ(printer.endedJobs()[0].pages.size(), 12);
    // Named after the key whose units it lists.
    EXPECT_EQ(printer.endedJobs()[0].name, QStringLiteral("Key Receipt A1 - North"));
    EXPECT_EQ(dialogs.proposedPdfName(), QStringLiteral("Key Receipt A1 - North.pdf"));
}

// A key user whose fields are filled to their width, with units of long IDs, and the key policy as the company
// window takes it (lines as long as its box holds), print every character on letter and A4 sheets.
TEST_F(KeyReceipts, EveryReceiptKeepsEveryCharacterOnLetterAndA4)
{
    // The first policy line is as long as its box takes and must wrap on paper; the CRLF starts a
    // second paragraph.
    ps().keyPolicyText = QStringLiteral("Keys remain the property of the company and must be returned when you leave; "
                                        "a lost key is reported at once to the locksmith, who rekeys what it opens.\r\n"
                                        "Never copy a key.");
    // Last and first names of 24 characters and a department of 34 fill those fields to their
    // width.
    addKeyUser(12, QStringLiteral("TM-123456789"), QString(24, u'L'), QString(24, u'F'), QString(34, u'D'));
    addUnit(100001, QStringLiteral("A12"), QStringLiteral("U1234567890"));
    addAssignment(QStringLiteral("A12"), QStringLiteral("U1234567890"), QStringLiteral("TM-123456789"), 1, 20250314);
    FrmKeyUsers& w = open();
    chooseHolder(w, QStringLiteral("TM-123456789"));
    for (const QSizeF printable :
         {printer::RecordingBackend::kLetterPrintable, printer::RecordingBackend::kA4Printable}) {
        // A printer recording at this printable size receives both jobs of the pass.
        RecordingPrinter sheets(printable);
        dialogs
            .answerMsgBox(dialogs::vbYes, QStringLiteral("Would you like to print a receipt for all keys assigned "
                                                         "to FFFFFFFFFFFFFFFFFFFFFFFF, LLLLLLLLLLLLLLLLLLLLLLLL ?"))
            .answerPrint(copies(1));
        click(w.cmdPrintKeySignature);
        // The second press turns down the first question and accepts the next, so a second kind of
        // receipt goes through the same width check.
        dialogs.answerMsgBox(dialogs::vbNo).answerMsgBox(dialogs::vbYes).answerPrint(copies(1));
        click(w.cmdPrintKeySignature);
        EXPECT_EQ(dialogs.pending(), 0);
        ASSERT_EQ(sheets.endedJobs().size(), 2);
        // pastTheRightEdge lists any text beyond the printable width; an empty list means nothing
        // was clipped on this sheet size.
        EXPECT_EQ(pastTheRightEdge(sheets.endedJobs(), printable.width()), QStringList()) << printable.width();
        // The policy is printed whole, its long line carried on over the next.
        const QString page = sheets.endedJobs()[0].pages.value(0).textLines().join(u' ').simplified();
        EXPECT_TRUE(page.contains(QString(ps().keyPolicyText).replace(QStringLiteral("\r\n"), QStringLiteral(" "))))
            << page.toStdString();
    }
}

TEST_F(KeyReceipts, AClickOnTheLineAlreadyChosenCountsAsAClick)
{
    addKeyUser(12, QStringLiteral("1234"), QStringLiteral("SMITH"), QStringLiteral("JOHN"));
    addUnit(100001, QStringLiteral("A1"), QStringLiteral("5"));
    FrmKeyUsers& w = open();
    chooseKey(w, QStringLiteral("A1"));
    clickListItem(line(w.lstUnitID, QStringLiteral("5")));
    chooseHolder(w, QStringLiteral("1234"));
    // Each click chose once.
    const auto& queue = ps().receiptOfferQueue;
    // Three clicks put 0, 1 and 2 at the head of the queue, one entry per click, so no click was
    // counted twice.
    EXPECT_EQ((std::vector<qint16>(queue.begin(), queue.begin() + 3)), (std::vector<qint16>{0, 1, 2}));

    // The key user's line clicked again asks about what was typed, and No reads the record afresh.
    type(w.txtFirstName, QStringLiteral("JO"));
    // Clicking the key user's line again with unsaved typing asks to save; No reloads the record,
    // undoing "JO".
    dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("Save the changes typed in Key Users?"));
    chooseHolder(w, QStringLiteral("1234"));
    EXPECT_EQ(w.txtFirstName->text(), "JOHN");

    // Clicked again, each line's receipt is the first offered.
    struct Case
    {
        // A pointer to a list member, so one loop can click each of the window's three lists.
        QListWidget* FrmKeyUsers::*list;
        QString line;
        QString question;
    };
    const QList<Case> cases{
        {&FrmKeyUsers::lstUnitID, "5", "Would you like to print a receipt for A1          -  Front  door  Unit 5 ?"},
        {&FrmKeyUsers::lstKeyHolders, "1234 ",
         "Would you like to print a receipt for all keys assigned to JOHN, SMITH ?"},
        {&FrmKeyUsers::lstKeyIDs, "A1 ",
         "Would you like to print a receipt for A1          -  Front  door's all "
         "unassigned Units? It prints 1 page."},
    };
    for (const Case& c : cases) {
        QListWidgetItem* item = line(w.*c.list, c.line);
        // The line must already be selected, so the click lands on the line already chosen.
        ASSERT_TRUE(item && item->isSelected()) << c.line.toStdString();
        // Clicking the chosen line again moves its receipt to the front of the offers.
        clickListItem(item);
        // Cancelling the print dialog keeps each pass from printing, so only the order of
        // questions is checked.
        dialogs.answerMsgBox(dialogs::vbYes, c.question).answerPrint(std::nullopt);
        click(w.cmdPrintKeySignature);
    }
}

TEST_F(KeyReceipts, APrinterFailureIsReportedAndTheJobDropped)
{
    FrmKeyUsers& w = open();
    // The recorder is set to fail partway through the job.
    printer.recorder().failAt(3);
    // The OK answers the printer error message, which must appear for the queue to empty.
    dialogs.answerMsgBox(dialogs::vbYes)
        .answerPrint(copies(1))
        .answerMsgBox(dialogs::vbOK, QStringLiteral("Check Printer Connection and retry."));
    click(w.cmdPrintKeySignature);
    // The failed job is not counted among the ended jobs.
    EXPECT_TRUE(printer.endedJobs().isEmpty());
}

TEST(ReceiptRules, FillerRowsShrinkWithThePolicy)
{
    // An empty policy leaves 19 filler rows, and a six-line policy 16.
    EXPECT_EQ(fillerRowCount(QString(), 1), 19);
    EXPECT_EQ(fillerRowCount(QStringLiteral("a\r\nb\r\nc\r\nd\r\ne\r\nf"), 1), 16);
    // With a second argument of 20 the count reaches 0 rather than going negative.
    EXPECT_EQ(fillerRowCount(QStringLiteral("a\r\nb\r\nc\r\nd\r\ne\r\nf"), 20), 0);
}

TEST(PersonnelLookup, MatchesByNumberOrTextAndSplitsNames)
{
    // TM numbers are held as a double, as text with leading zeros, as text that is not a number,
    // and as Null.
    const std::vector<EmployeeRow> staff{
        {123.0, "123", "SMITH, ANN", "SALES", "Clerk", "Active", "555-1", "12", "555-2"},
        {QStringLiteral("00123"), "00123", "LEE,BOB", "", "", "", "", "", ""},
        {QStringLiteral("12AB"), "12AB", "NOCOMMA", "", "", "", "", "", ""},
        {QVariant(), "", "NULL, TM", "", "", "", "", "", ""},
    };
    struct Case
    {
        QString typed;
        LookupRun run;
        std::optional<QString> last;
        std::optional<QString> first;
    };
    const QList<Case> cases{
        {"00123", LookupRun::FirstName, "LEE", "BOB"}, // both 123 and "00123" read 123: the last wins
        {"123", LookupRun::Save, "SMITH", " ANN"},
        {"00123", LookupRun::Save, "LEE", "BOB"},
        {"12AB", LookupRun::FirstName, std::nullopt, std::nullopt}, // no number as a whole
        {"12AB", LookupRun::Save, "NOCOMMA", ""},
        {"0", LookupRun::FirstName, std::nullopt, std::nullopt}, // a Null TM never matches
        {"", LookupRun::Save, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<EmployeeDetails> found = findEmployee(staff, c.typed, c.run);
        ASSERT_EQ(found.has_value(), c.last.has_value()) << c.typed.toStdString();
        if (found) {
            EXPECT_EQ(found->lastName, *c.last);
            EXPECT_EQ(found->firstName, *c.first);
            // Only the save look-up fills the work phone.
            EXPECT_EQ(found->workPhone.has_value(), c.run == LookupRun::Save);
        }
    }
}

TEST_F(KeyReceipts, PersonnelFillsTheRecordOnSave)
{
    // The test is skipped when the Access sample files are not present.
    SKIP_WITHOUT_ACCESS_TEST_FILES();
    const std::optional<personnel::AccessTable> table =
        personnel::AccessTable::open(accessTestFile("nwind.mdb"), QStringLiteral("Employees"), nullptr);
    ASSERT_TRUE(table);
    // A personnel table without the look-up's columns fills nothing and fails nothing.
    ps().rsPersonnel = table;
    ps().isPersonnelDbOpen = true;
    FrmKeyUsers& w = open();
    type(w.txtUserNumber, QStringLiteral("1"));
    // Moving focus from the user number starts the first-name look-up, which finds nothing to fill
    // in this table.
    w.txtFirstName->setFocus();
    EXPECT_TRUE(w.txtLastName->text().isEmpty());
    type(w.txtLastName, QStringLiteral("Davolio"));
    click(w.cmdAddUser);
    // Adding the user saves what was typed, and the look-up on save neither overwrites it nor
    // stops the save.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Lastname FROM KeyUsers")).toString(), "Davolio");
}

} // namespace
