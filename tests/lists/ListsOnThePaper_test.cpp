#include "ListsFixture.h"

#include "common/ProgramState.h"
#include "lists/FrmDoorsDepList.h"
#include "lists/FrmDoorsList.h"
#include "lists/FrmKeysbyDepartment.h"
#include "lists/FrmKeysbyUsers.h"
#include "lists/FrmPrintHardware.h"
#include "lists/FrmUKDoorsList.h"
#include "support/Clicks.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kDepartment(34, u'D');

// Keys, doors, key users and units whose texts fill their fields: 12-character Key IDs, departments of 34,
// descriptions of 250 characters and names of 50.
class ListsOnThePaperTest : public ListsTest
{
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        const QString description = QStringLiteral("Main entrance, east wing\r\n") + QString(224, u'x');
        labelKey(0, "WWWWWWWWWW00", description, kDepartment);
        labelKey(4, "WWWWWWWWWW04", description, kDepartment);
        labelKey(105, "WWWWWWWWWGM", description, kDepartment);
        for (const char* keyId : {"WWWWWWWWWW00", "WWWWWWWWWW04"}) {
            addDoor(QStringLiteral("DOOR-%1-0123456").arg(QLatin1String(keyId).right(2)), keyId, QString(250, u'd'),
                    QString(50, u'l'), true, 0, QString(50, u'h'));
        }
        addDoor("UNKEYED-01234567", QString(), QString(250, u'd'), QString(50, u'l'), false, 0, QString(50, u'h'));
        addDepartment(kDepartment);
        addDepartment("STORES");
        addDoor("SHED-1", QString(), "Shed", "Yard", false, 0, "Padlock");
        addKeyUser("TM-123456789", QString(50, u'L'), QString(50, u'F'), kDepartment);
        for (const char* keyId : {"WWWWWWWWWW00", "WWWWWWWWWW04", "WWWWWWWWWGM"})
            addUnit("TM-123456789", keyId, "U123456789012");
    }

    // Every list report, each of all its candidates.
    void printEveryList()
    {
        for (ListReportForm* window : std::initializer_list<ListReportForm*>{
                 &frmDoorsList(), &frmUKDoorsList(), &frmDoorsDepList(), &frmKeysbyUsers(), &frmKeysbyDepartment()}) {
            window->picker->FillCandidates();
            QTest::mouseClick(window->picker->cmdAddAll, Qt::LeftButton);
            clickPrint(*window);
        }
        FrmPrintHardware& hardware = frmPrintHardware();
        QTest::mouseClick(hardware.picker->cmdAddAll, Qt::LeftButton);
        dialogs.answerPrint(dialogs::PrintChoice());
        clickPrint(hardware);
    }
};

TEST_F(ListsOnThePaperTest, EveryListKeepsEveryCharacterOnLetterAndA4)
{
    for (const QSizeF printable :
         {printer::RecordingBackend::kLetterPrintable, printer::RecordingBackend::kA4Printable}) {
        RecordingPrinter sheets(printable);
        printEveryList();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(sheets.endedJobs().size(), 6);
        EXPECT_EQ(pastTheRightEdge(sheets.endedJobs(), printable.width()), QStringList()) << printable.width();
    }
}

// A company logo far wider, far taller or far larger than the default picture stays in the box each heading leaves
// it, in its own proportions, on every page of every list.
TEST_F(ListsOnThePaperTest, EveryListKeepsItsLogoInTheBoxItsHeadingLeavesIt)
{
    const QTemporaryDir folder;
    for (const OddLogo& logo : kOddLogos) {
        SCOPED_TRACE(logo.name);
        ps().companyLogoPath = folder.filePath(QLatin1String(logo.name) + QStringLiteral(".png"));
        ASSERT_TRUE(plainPicture(logo.size).save(ps().companyLogoPath));
        RecordingPrinter sheets;
        printEveryList();
        ASSERT_EQ(sheets.endedJobs().size(), 6);
        EXPECT_EQ(jobsNotShowingOnly(sheets.endedJobs(), logo.size), QStringList());
        EXPECT_EQ(logosOutOfTheirBox(sheets.endedJobs(), printer::RecordingBackend::kLetterPrintable), QStringList());
        // Each list takes the logo when it loads again.
        for (QWidget* window :
             std::initializer_list<QWidget*>{&frmDoorsList(), &frmUKDoorsList(), &frmDoorsDepList(), &frmKeysbyUsers(),
                                             &frmKeysbyDepartment(), &frmPrintHardware()})
            window->close();
    }
}

// Cancel in the progress of a list throws its job away without a word.
TEST_F(ListsOnThePaperTest, EveryListCanBeCancelledWhilePrinting)
{
    const CancelPrintProgress cancel;
    printEveryList();
    EXPECT_EQ(cancel.cancelled(), 6);
    EXPECT_TRUE(printer.endedJobs().isEmpty());
    EXPECT_EQ(dialogs.shown().size(), 1); // the hardware totals' print dialog
}

// The windows answer from the moment a list's progress shows, before its rows are read: what waits then runs
// before anything is printed. A Cancel pressed as soon as it shows stops the read, without a word and with
// nothing begun on the printer.
TEST_F(ListsOnThePaperTest, TheWindowsAnswerBeforeTheReadAndCancelThereStopsTheList)
{
    FrmDoorsList& window = frmDoorsList();
    window.picker->FillCandidates();
    QTest::mouseClick(window.picker->cmdAddAll, Qt::LeftButton);
    bool ranWhileShown = false;
    qsizetype jobsWhenRun = -1;
    QTimer::singleShot(0, [this, &ranWhileShown, &jobsWhenRun] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            ranWhileShown =
                ranWhileShown || (widget->objectName() == QLatin1String("printProgress") && widget->isVisible());
        jobsWhenRun = printer.jobs().size();
    });
    clickPrint(window);
    EXPECT_TRUE(ranWhileShown);
    EXPECT_EQ(jobsWhenRun, 0);
    ASSERT_EQ(printer.endedJobs().size(), 1);

    const CancelPrintProgress cancel;
    clickPrint(window);
    EXPECT_EQ(cancel.cancelled(), 1);
    EXPECT_EQ(printer.jobs().size(), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

} // namespace
