/*
 * Tests the hardware printout window on four doors of three hardware types, using the fixture's
 * recording printer and scripted print dialog. Candidate types come from the doors, and clicking
 * one rewrites the count sentence. Printing copies pages and numbers each copy's pages from one.
 * Without report permission, every control that would choose or print stays disabled.
 */
#include "ListsFixture.h"

#include "common/ProgramState.h"
#include "common/SystemRecordsets.h"
#include "lists/FrmPrintHardware.h"
#include "support/Clicks.h"

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class HardwareTest : public ListsTest
{
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        // D-2 is added before D-1 and has a two-line description. The printout lists D-1 first and
        // shows only "Lab" of D-2.
        addDoor("D-2", "", "Lab\r\nwest wing", "Floor 2", false, 0, "Lockset");
        addDoor("D-1", "", "Office", "Floor 1", false, 0, "Lockset");
        addDoor("D-3", "", "Gate", "Yard", false, 0, "Padlock");
        // The type " none", with its leading blank, is not offered. With it, the candidate list
        // holds only Lockset and Padlock.
        addDoor("D-4", "", "Shed", "Yard", false, 0, " none");
    }

    void clickCandidate(FrmPrintHardware& window, const QString& type)
    {
        const QList<QListWidgetItem*> found = window.picker->lstAllKeys->findItems(type, Qt::MatchExactly);
        // A failed assertion returns from this helper only. The test goes on to check the labels.
        ASSERT_EQ(found.size(), 1);
        clickListItem(found.first());
    }
};

TEST_F(HardwareTest, CountsTheClickedTypeAndLeavesTheSharedDoorsAlone)
{
    const RecordsetQuery doorsBefore = ps().sqlDoors;
    FrmPrintHardware& window = frmPrintHardware();
    // Before a click the sentence counts the system's types, a number in place of a placeholder.
    EXPECT_EQ(window.lblNumber->text(), "There are 2");
    EXPECT_EQ(window.lblType->text(), "hardware types");
    ASSERT_EQ(window.picker->lstAllKeys->count(), 2);
    clickCandidate(window, "Lockset");
    EXPECT_EQ(window.lblNumber->text(), "There are 2");
    EXPECT_EQ(window.lblType->text(), "Locksets");
    clickCandidate(window, "Padlock");
    // Padlock has one door, so the sentence turns singular: "There is 1" and "Padlock" with no s.
    EXPECT_EQ(window.lblNumber->text(), "There is 1");
    EXPECT_EQ(window.lblType->text(), "Padlock");
    // Counting by type must not change the doors query that the other windows share.
    EXPECT_EQ(ps().sqlDoors, doorsBefore);
}

TEST_F(HardwareTest, CancelPrintsNothingAndEachCopyNumbersItsPagesFromOne)
{
    for (int door = 0; door < 30; ++door)
        addDoor(QStringLiteral("L-%1").arg(door, 2, 10, QLatin1Char('0')), "", "Door", "Hall", false, 0, "Lockset");
    FrmPrintHardware& window = frmPrintHardware();
    QTest::mouseClick(window.picker->cmdAddAll, Qt::LeftButton);
    // A nullopt answer stands for the print dialog cancelled, so no job may be recorded.
    dialogs.answerPrint(std::nullopt);
    clickPrint(window);
    EXPECT_TRUE(printer.jobs().isEmpty());

    dialogs::PrintChoice two;
    two.copies = 2;
    dialogs.answerPrint(two);
    clickPrint(window);
    const QList<printer::RecordedJob> jobs = printer.endedJobs();
    ASSERT_EQ(jobs.size(), 2);
    // A file is proposed under the printout's own name.
    EXPECT_EQ(dialogs.proposedPdfName(), jobs[0].name + QStringLiteral(".pdf"));
    for (const printer::RecordedJob& job : jobs) {
        ASSERT_EQ(job.pages.size(), 2);
        for (int page = 0; page < 2; ++page) {
            const QStringList lines = job.pages[page].textLines();
            EXPECT_TRUE(lines.value(4).contains(QStringLiteral("Page #  %1").arg(page + 1)))
                << lines.value(4).toStdString();
        }
    }
    const QStringList first = jobs[0].pages[0].textLines();
    EXPECT_EQ(first.value(3), QString(14, u' ') + "              Door Chart - North Campus - Hardware ");
    EXPECT_EQ(first.value(7), " Hardware     Door(s)       Description   Location    ");
    EXPECT_EQ(first.mid(8, 5), QStringList({"", "", "Lockset", QString(14, u' ') + "D-1" + QString(11, u' ') + "Office",
                                            QString(42, u' ') + "Floor 1"}));
    // Only the first line of a description with a line break.
    EXPECT_EQ(first.value(13), QString(14, u' ') + "D-2" + QString(11, u' ') + "Lab");
    const QStringList second = jobs[0].pages[1].textLines();
    // The first type that runs over onto page two is headed again, with " continued." added.
    EXPECT_EQ(second.mid(8, 3), QStringList({"", "", "Lockset  continued."}));
}

TEST_F(HardwareTest, WithoutReportPermissionNothingCanBeChosenOrPrinted)
{
    ps().permRunReports = false;
    FrmPrintHardware& window = frmPrintHardware();
    EXPECT_EQ(window.picker->lstAllKeys->count(), 0);
    for (QPushButton* button :
         {window.picker->cmdAddAll, window.picker->cmdAddTo, window.picker->cmdRemove, window.cmdPrint})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    // AddAllCandidates, called directly, still adds nothing without the permission.
    window.picker->AddAllCandidates();
    EXPECT_EQ(window.picker->lstPrintKeys->count(), 0);
}

} // namespace
