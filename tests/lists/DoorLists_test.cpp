/*
 * Tests the door reports (Doors by Key, UnKeyed Doors by Key and Doors by Department) by driving
 * their report windows. The fixture labels keys and adds doors; each test puts candidates on the
 * print list, clicks Print and checks the recorded page lines, the colour and font of text runs,
 * and the message boxes. Message-box answers are queued before the click that raises them. Two
 * tests go further: one has the main window's key editor store a department, and one checks that a
 * report window brought back shows what another installation wrote meanwhile.
 */
#include "ListsFixture.h"

#include "common/ProgramState.h"
#include "lists/FrmDoorsDepList.h"
#include "lists/FrmDoorsList.h"
#include "lists/FrmUKDoorsList.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/PageView.h"
#include "platform/dialogs/Dialogs.h"
#include "support/OtherInstallation.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Indents of 14 and 28 spaces that begin the heading lines in the expected page text.
const QString kZone2(14, u' ');
const QString kZone3(28, u' ');

// K1 and K2 sit under block master BM1 (position 4); K5 belongs to the next block; GM is the grand master.
class DoorListTest : public ListsTest
{
protected:
    // K2 gets an empty description, and D-101 is the door passed true, which prints with a star
    // after its label.
    void SetUp() override
    {
        ListsTest::SetUp();
        labelKey(0, "K1", "Front offices", "ADMIN");
        labelKey(1, "K2", "", "ADMIN");
        labelKey(4, "BM1", "Block one", "FACILITIES");
        labelKey(5, "K5", "Stores", "STORES");
        labelKey(105, "GM", "Grand master of the campus", "FACILITIES");
        addDoor("D-100", "K1", "Office", "Floor 1");
        addDoor("D-101", "K1", "Copy room", "Floor 1", true);
        addDoor("D-200", "K2", "Lab", "Floor 2");
        addDoor("D-500", "K5", "Stores", "Basement");
    }
};

TEST_F(DoorListTest, ChangeKeyAndMasterPrintTheirHeadersAndDoors)
{
    FrmDoorsList& window = frmDoorsList();
    EXPECT_FALSE(window.cmdPrint->isEnabled());
    // A candidate is named by its list text: the Key ID padded to twelve characters, then the
    // description. Print stays disabled until the print list holds an entry.
    addCandidate(window, "K1          Front offices");
    addCandidate(window, "BM1");
    ASSERT_TRUE(window.cmdPrint->isEnabled());
    clickPrint(window);

    // Six heading lines come first. The master BM1 then lists the doors of both its keys, each
    // with the key it is keyed to, and the change key K1 lists only its own doors.
    EXPECT_EQ(pageLines(),
              QStringList({
                  kZone2 + " ",
                  kZone2 + "       Corvanta II for Test",
                  kZone2 + " ",
                  kZone3 + " Door List Chart - North Campus",
                  kZone3 + " " + today(),
                  onTheSheet(kZone3 + " " + QString(77, u'_')),
                  "",
                  // Print-list order is by Key ID: BM1 before K1.
                  "    BM1       Block one" + QString(47, u' ') + "FACILITIES",
                  "       is a Master Level Key and opens the following doors",
                  "      D-100......... Office ................................. assigned to key K1          ",
                  "      D-101* ....... Copy room .............................. assigned to key K1          ",
                  "      D-200......... Lab .................................... assigned to key K2          ",
                  " ",
                  "    Doors for Key - K1      Front offices" + QString(29, u' ') + "ADMIN",
                  "    D-100 Office Floor 1",
                  "    D-101*Copy room Floor 1",
              }));
    // The master's header is cyan, bold and italic, the title is 11 point and door lines are
    // black. The first page carries one picture.
    const printer::TextRun* masterLine = runStarting("BM1");
    ASSERT_TRUE(masterLine);
    EXPECT_EQ(masterLine->color, QColor(Qt::cyan));
    EXPECT_TRUE(masterLine->font.bold && masterLine->font.italic);
    const printer::TextRun* title = runStarting(" Door List Chart");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->font.size, 11);
    EXPECT_EQ(runStarting("    D-100 Office")->color, QColor(Qt::black));
    EXPECT_EQ(m_job.pages[0].pictures.size(), 1);
}

// Sixty extra doors under K5 make the grand master's list run onto a second page.
TEST_F(DoorListTest, GrandMasterListsEveryDoorInGreenAndContinuesAcrossPages)
{
    // The label is zero-padded to three digits, so door 7 becomes E-007.
    for (int door = 0; door < 60; ++door)
        addDoor(QStringLiteral("E-%1").arg(door, 3, 10, QLatin1Char('0')), "K5");
    FrmDoorsList& window = frmDoorsList();
    addCandidate(window, "GM");
    clickPrint(window);

    printedJob();
    ASSERT_EQ(m_job.pages.size(), 2);
    const printer::TextRun* key = runStarting("GM");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->color, QColor(Qt::green));
    EXPECT_EQ(runStarting("       is the Grand Master")->color, QColor(Qt::green));
    const QStringList first = pageLines(0);
    // Six heading lines and the master's three; the count runs from 7 + 3 through 52 door lines past 61; the rule.
    EXPECT_EQ(first.size(), 6 + 3 + 52 + 1);
    // The first page closes with a rule of 93 underscores.
    EXPECT_EQ(first.last(), " " + QString(93, u'_'));
    const QStringList second = pageLines(1);
    // The continuation page has a different title and repeats the grand master's header with
    // "Continued . . . " after the department.
    EXPECT_EQ(second.value(3), kZone3 + " Doors by Key List - North Campus");
    EXPECT_TRUE(second.value(7).startsWith("    GM        Grand master of the campus"));
    EXPECT_TRUE(second.value(7).endsWith("FACILITIES  Continued . . . ")) << second.value(7).toStdString();
    EXPECT_EQ(second.value(9), " ");
    // Every door of the system is under the grand master, each once.
    const QString all = (first + second).join(u'\n');
    for (const char* label : {"D-100", "D-101", "D-200", "D-500", "E-000", "E-059"})
        EXPECT_EQ(all.count(QString::fromLatin1(label)), 1) << label;
}

TEST_F(DoorListTest, AnEntryWhoseKeyIsGoneShowsItsIdAloneWithTheDoorsStillKeyedToIt)
{
    FrmDoorsList& window = frmDoorsList();
    // Both entries go on the print list before K2's label is blanked, so the list still holds K2
    // when printing.
    addCandidate(window, "K1 ");
    addCandidate(window, "K2 ");
    // Nineteen spaces make the label blank, so K2 stops being a Key ID while D-200 is still keyed
    // to it.
    exec("UPDATE Patterns SET Label = ? WHERE SystemNumber = ? AND Label = ?",
         {QString(19, u' '), system, stored("K2")});
    clickPrint(window);

    const QStringList lines = pageLines();
    // The gone entry shows its ID alone, with "(no longer a Key ID)" padded by 20 spaces.
    const qsizetype gone = lines.indexOf("    Doors for Key - K2      (no longer a Key ID)" + QString(20, u' '));
    ASSERT_NE(gone, -1) << lines.join(u'\n').toStdString();
    // Not K1's description or department, and the door still keyed to K2 follows.
    EXPECT_EQ(lines.value(gone + 1), "    D-200 Lab Floor 2");
}

TEST_F(DoorListTest, PrinterFailureAbortsAndDatabaseFailureIsSaidAsSuch)
{
    FrmDoorsList& window = frmDoorsList();
    addCandidate(window, "K1 ");
    // The recorder fails partway through the job. The retry message is answered with 1, and the
    // job never ends.
    printer.recorder().failAt(5);
    dialogs.answerMsgBox(1, "Check Printer Connection and retry.");
    clickPrint(window);
    EXPECT_TRUE(printer.endedJobs().isEmpty());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Printer Not Found");

    // Renaming the Doors table makes the report's query fail.
    exec("ALTER TABLE Doors RENAME TO DoorsGone", {});
    dialogs.answerMsgBox(1);
    clickPrint(window);
    ASSERT_EQ(dialogs.shown().size(), 2);
    // The database failure shows its own message under the program title rather than the printer
    // message. Only one job is recorded across both clicks.
    EXPECT_NE(dialogs.shown()[1].text, "Check Printer Connection and retry.");
    EXPECT_EQ(dialogs.shown()[1].title, "Corvanta II for Test");
    EXPECT_EQ(printer.jobs().size(), 1);
}

TEST_F(DoorListTest, UnkeyedListTakesOnlyUnkeyedDoorsAndTheUnassignedOnes)
{
    // A door whose sixth argument is 1 stays off the unkeyed list whether it has a key or not,
    // while U-1, passed a null, is listed as unassigned.
    addDoor("D-102", "K1", "Keyed office", "Floor 1", false, 1);
    addDoor("U-1", QString(), "Shed", "Yard", false, QVariant());
    addDoor("U-2", QString(), "Gate", "Yard", false, 1);
    FrmUKDoorsList& window = frmUKDoorsList();
    // "Unassigned" is offered even though it does not begin with the searched "k".
    QTest::keyClicks(window.picker->txtSearch, "k");
    QStringList candidates;
    for (int row = 0; row < window.picker->lstAllKeys->count(); ++row)
        candidates.append(window.picker->lstAllKeys->item(row)->text());
    // Change keys only, and "Unassigned" whatever the search box holds.
    EXPECT_EQ(candidates,
              QStringList({"K1          Front offices", "K2          ", "K5          Stores", "Unassigned"}));
    addCandidate(window, "K1 ");
    addCandidate(window, "Unassigned");
    clickPrint(window);

    const QStringList lines = pageLines();
    EXPECT_EQ(lines.value(3), kZone3 + " UnKeyed Doors by Key List - North Campus");
    // Each entry's header follows a blank line. The Unassigned header carries its own description
    // instead of the previous entry's department.
    EXPECT_EQ(lines.mid(6),
              QStringList({
                  " ",
                  "    UnKeyed Doors - K1      Front offices" + QString(29, u' ') + "ADMIN",
                  "    D-100 Office Floor 1",
                  "    D-101*Copy room Floor 1",
                  " ",
                  // No department of the entry before.
                  "    UnKeyed Doors - Unassigned" + QString(12, u' ') + "Doors not yet assigned to a Key I.D.    ",
                  "    U-1 Shed Yard",
              }));
    // Unassigned door lines print in blue.
    EXPECT_EQ(runStarting("    U-1")->color, QColor(Qt::blue));
}

// The apostrophe in O'BRIEN HALL shows that departments are looked up by bound value.
TEST_F(DoorListTest, DepartmentsAreFoundByBoundValueAndSearchedByPrefix)
{
    labelKey(2, "K3", "Kitchen", "O'BRIEN HALL");
    labelKey(6, "K6", "Pantry", "O'BRIEN HALL");
    addDoor("H-1", "K6", "Pantry door", "Hall");
    addDoor("H-2", "K3", "Kitchen door", "Hall");
    for (const char* name : {"ADMIN", "O'BRIEN HALL", "STORES"})
        addDepartment(QString::fromLatin1(name));
    FrmDoorsDepList& window = frmDoorsDepList();
    // The search matches by prefix, so "o" leaves only O'BRIEN HALL; STORES holds an O but does
    // not begin with one.
    QTest::keyClicks(window.picker->txtSearch, "o");
    ASSERT_EQ(window.picker->lstAllKeys->count(), 1);
    addCandidate(window, "O'BRIEN HALL");
    // Clearing the search brings ADMIN back among the candidates.
    window.picker->txtSearch->clear();
    addCandidate(window, "ADMIN");
    clickPrint(window);

    const QStringList lines = pageLines();
    EXPECT_EQ(lines.value(3), kZone3 + " Doors by Department List - North Campus");
    QStringList headers;
    for (const QString& line : lines) {
        // The 20 characters of "    Doors for Key - " are skipped, and the next four hold the Key
        // ID, such as "K1  ".
        if (line.startsWith("    Doors for Key - "))
            headers.append(line.mid(20, 4));
    }
    // Departments in print-list order; within one, keys by page and position (K3 at 2 before K6 at 6).
    EXPECT_EQ(headers, QStringList({"K1  ", "K2  ", "K3  ", "K6  "}));
}

// A department typed into the key editor in mixed case and stored by a click on another cell is the department
// the list offers: the key and its door are printed under it.
TEST_F(DoorListTest, ADepartmentTypedInMixedCaseIsStoredUpperAndItsKeysArePrinted)
{
    // K4 is labelled at position 3 with no department.
    labelKey(3, "K4", "Guard house");
    addDoor("G-1", "K4", "Gate", "Entrance");
    FrmMain& main = showMainWindow();
    // The key labelled is on the system's last page.
    main.pageView().setPage(
        ps().keyDb->scalar("SELECT PageNumber FROM Patterns WHERE Label = ?", {stored("K4")})->toInt());
    main.pageView().SelectCell(3);
    QLineEdit* department = main.cmbDepartment->lineEdit();
    // The department is typed in mixed case and only stored once the click on cell 4 is answered
    // yes to the save question.
    QTest::mouseClick(department, Qt::LeftButton);
    QTest::keyClicks(department, "Security");
    dialogs.answerMsgBox(dialogs::vbYes, "Are you sure you want to save changes to this record?");
    main.pageView().SelectCell(4);
    EXPECT_EQ(
        ps().keyDb
            ->scalar("SELECT Department FROM Patterns WHERE SystemNumber = ? AND Label = ?", {system, stored("K4")})
            ->toString(),
        "SECURITY");

    FrmDoorsDepList& window = frmDoorsDepList();
    addCandidate(window, "SECURITY");
    clickPrint(window);
    QStringList headers;
    for (const QString& line : pageLines()) {
        if (line.startsWith("    Doors for Key - "))
            headers.append(line.mid(20, 4));
    }
    EXPECT_EQ(headers, QStringList{"K4  "});
}

// A department with no door keyed to its keys printed nothing and said nothing.
TEST_F(DoorListTest, DepartmentsWithoutDoorsSaySoAndPrintNothing)
{
    // K4 belongs to SECURITY, but no door is keyed to it.
    labelKey(3, "K4", "Guard house", "SECURITY");
    addDepartment("SECURITY");
    FrmDoorsDepList& window = frmDoorsDepList();
    addCandidate(window, "SECURITY");
    dialogs.answerMsgBox(dialogs::vbOK,
                         "None of the chosen departments has a key that a door is keyed to, so there is nothing to "
                         "print.");
    clickPrint(window);
    // No queued answer is left over, so the message was shown. No job ends.
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(printer.endedJobs().isEmpty());
}

// The operator is in another program while another installation writes; the report window is brought back.
void writeElsewhereAndComeBack(QWidget& window, const QString& sql, const QVariantList& values)
{
    // Activating a second window takes focus from the report window before the other installation
    // writes, so bringing the report window back is a real return.
    QWidget anotherProgram;
    anotherProgram.resize(200, 100);
    anotherProgram.show();
    anotherProgram.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&anotherProgram));
    OtherInstallation(ps().keyDb->path()).exec(sql, values);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Delivering the queued events lets the window's reload run before the test checks the
    // candidates.
    QCoreApplication::sendPostedEvents();
}

QStringList candidateLines(const ListReportForm& window)
{
    QStringList texts;
    // The candidate texts are trimmed, so a padded Key ID compares equal to its bare form, such as
    // "K3".
    for (int row = 0; row < window.picker->lstAllKeys->count(); ++row)
        texts << window.picker->lstAllKeys->item(row)->text().trimmed();
    return texts;
}

// A report window kept open lists, when brought back, a key labelled and a department added by another
// installation meanwhile; the search text and the print list stay as the operator left them.
TEST_F(DoorListTest, ABroughtBackReportWindowListsWhatAnotherInstallationWrote)
{
    FrmDoorsList& byKey = frmDoorsList();
    byKey.showForm();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&byKey));
    addCandidate(byKey, "K2");
    QTest::keyClicks(byKey.picker->txtSearch, QStringLiteral("K"));
    // K3 must be absent before the write for the later check to show a reload.
    ASSERT_FALSE(candidateLines(byKey).contains(QStringLiteral("K3")));
    // The other installation labels K3 on the last-page pattern at position 2.
    writeElsewhereAndComeBack(
        byKey,
        QStringLiteral("UPDATE Patterns SET Label = ? WHERE rowid = (SELECT rowid FROM Patterns "
                       "WHERE SystemNumber = ? AND Position = 2 ORDER BY PageNumber DESC LIMIT 1)"),
        {stored("K3"), system});
    EXPECT_TRUE(candidateLines(byKey).contains(QStringLiteral("K3")));
    EXPECT_EQ(byKey.picker->txtSearch->text(), QStringLiteral("K"));
    // The print list still holds only the K2 added before the window was left.
    EXPECT_EQ(byKey.picker->entryIds(), QStringList{stored("K2")});
    byKey.close();

    FrmDoorsDepList& byDepartment = frmDoorsDepList();
    byDepartment.showForm();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&byDepartment));
    // The department window reloads a department that another installation added.
    writeElsewhereAndComeBack(
        byDepartment, QStringLiteral("INSERT INTO Department (Department, SystemNumber) VALUES ('YARD', ?)"), {system});
    EXPECT_TRUE(candidateLines(byDepartment).contains(QStringLiteral("YARD")));
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
