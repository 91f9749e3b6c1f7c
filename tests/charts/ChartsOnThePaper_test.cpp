#include "ChartTest.h"

#include "charts/FrmPrintKeyPages.h"
#include "charts/FrmPrintPinning.h"
#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/PageView.h"
#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"
#include "support/RecordingPrinter.h"

#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <tuple>

#include <gtest/gtest.h>

namespace {

struct Paper
{
    const char* name;
    QSizeF printable;
};

const Paper kPapers[] = {{"letter", printer::RecordingBackend::kLetterPrintable},
                         {"A4", printer::RecordingBackend::kA4Printable}};

// A standard and an IC-core system whose texts fill their fields: 12-character Key IDs, 8-character keyways,
// descriptions of 250 characters and departments of 34; each printed on each paper.
class ChartsOnThePaperTest : public ChartTest, public ::testing::WithParamInterface<std::tuple<bool, Paper>>
{
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        const bool icCore = std::get<0>(GetParam());
        NewKeySystem system = typedKeySystem(QStringLiteral("North Campus Hospital"), icCore ? 7 : 6,
                                             icCore ? QStringLiteral("5153535") : QStringLiteral("515353"));
        system.address = QStringLiteral("1200 Harbour View Road");
        if (icCore) {
            system.params.keyType = KeyType::IcCore23;
            // Depths up to 5, not 9: seven pins of every depth make the largest system, whose key list alone runs to
            // hundreds of sheets, and the widest text of a chart is the same on a system of a few hundred keys.
            system.params.maximumPin = 5;
            system.maximumPinText = QStringLiteral("5");
            system.params.specialCuts = QStringLiteral("5135024");
        }
        ASSERT_NE(openAndShow(system), 0);
        const QString description = QStringLiteral("Main entrance, east wing\r\n") + QString(224, u'x');
        const QString department(34, u'D');
        for (int position : {0, 1, 4, 49, 50, 80, 84, 100, 104}) {
            setPattern(1, position, QStringLiteral("Label"), QStringLiteral("WWWWWWWWWW%1").arg(position, 2));
            setPattern(1, position, QStringLiteral("Description"), description);
            setPattern(1, position, QStringLiteral("Department"), department);
            setPattern(1, position, QStringLiteral("KeyWay"), QStringLiteral("KW-12345"));
        }
        for (int unit = 1; unit <= 3; ++unit) {
            const QString unitId = QStringLiteral("U%1").arg(unit) + QString(9, u'9');
            ASSERT_TRUE(fixture::write(
                *ps().keyDb,
                QStringLiteral("INSERT INTO KeyUnit (UnitIDNumber, UnitID, KeyID, SystemNumber) VALUES (?, ?, ?, ?)"),
                {unit, unitId, PadKeyID(QStringLiteral("WWWWWWWWWW 0")), m_system}));
            ASSERT_TRUE(fixture::write(
                *ps().keyDb,
                QStringLiteral("INSERT INTO UsertoUnit (KeyID, UnitID, UserID, SystemNumber, KeyUsersID) VALUES "
                               "(?, ?, ?, ?, ?)"),
                {PadKeyID(QStringLiteral("WWWWWWWWWW 0")), unitId, QStringLiteral("TM-12345678"), m_system, 20241231}));
        }
        ASSERT_TRUE(fixture::write(*ps().keyDb,
                                   QStringLiteral("INSERT INTO KeyUsers (UserIDNumber, Lastname, Firstname, "
                                                  "SystemNumber) VALUES (?, ?, ?, ?)"),
                                   {QStringLiteral("TM-12345678"), QString(50, u'L'), QString(50, u'F'), m_system}));
        frmMain().pageView().LoadPage();
    }

    void printEveryChart()
    {
        dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Would you like to print the Masters Pages? Y/N"));
        dialogs::PrintChoice firstPage;
        firstPage.pageRange = true;
        dialogs.answerPrint(firstPage);
        choose(QStringLiteral("mnuPrintAll"));

        dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Do you wish to print pinning charts?"));
        QTest::mouseClick(frmMain().cmdPrintPage, Qt::LeftButton);

        choose(QStringLiteral("mnuPrintKeys"));

        choose(QStringLiteral("mnuPrintKeyChart"));
        FrmPrintKeyPages& issue = frmPrintKeyPages();
        QTest::mouseClick(issue.picker->cmdAddAll, Qt::LeftButton);
        dialogs.answerPrint(dialogs::PrintChoice());
        QTest::mouseClick(issue.cmdPrint, Qt::LeftButton);
        issue.close();

        choose(QStringLiteral("mnuPrintChart"));
        FrmPrintPinning& pinning = frmPrintPinning();
        QTest::mouseClick(pinning.picker->cmdAddAll, Qt::LeftButton);
        QTest::mouseClick(pinning.cmdPrint, Qt::LeftButton);
        pinning.close();
    }
};

TEST_P(ChartsOnThePaperTest, EveryChartKeepsEveryCharacter)
{
    const Paper& paper = std::get<1>(GetParam());
    RecordingPrinter sheets(paper.printable);
    printEveryChart();
    EXPECT_EQ(dialogs.pending(), 0);
    // The complete chart, the Page View sheet and its pinning chart, the key list, the key issue chart and the
    // pinning charts of the chosen keys.
    EXPECT_EQ(sheets.endedJobs().size(), 6);
    EXPECT_EQ(pastTheRightEdge(sheets.endedJobs(), paper.printable.width()), QStringList());
}

// A company logo far wider, far taller or far larger than the default picture stays in the box each heading leaves
// it, in its own proportions, on every page of every chart that shows it.
TEST_P(ChartsOnThePaperTest, EveryChartKeepsItsLogoInTheBoxItsHeadingLeavesIt)
{
    const Paper& paper = std::get<1>(GetParam());
    const QTemporaryDir folder;
    for (const OddLogo& logo : kOddLogos) {
        SCOPED_TRACE(logo.name);
        ps().companyLogoPath = folder.filePath(QLatin1String(logo.name) + QStringLiteral(".png"));
        ASSERT_TRUE(plainPicture(logo.size).save(ps().companyLogoPath));
        // As the main window takes it when it becomes active again; the report windows take it as they load.
        frmMain().picKT->setPixmap(QPixmap::fromImage(plainPicture(logo.size)));
        RecordingPrinter sheets(paper.printable);
        printEveryChart();
        ASSERT_EQ(sheets.endedJobs().size(), 6);
        EXPECT_EQ(jobsNotShowingOnly(sheets.endedJobs(), logo.size), QStringList());
        EXPECT_EQ(logosOutOfTheirBox(sheets.endedJobs(), paper.printable), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(SystemsOnPapers, ChartsOnThePaperTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kPapers)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, Paper>>& info) {
                             return std::string(std::get<0>(info.param) ? "IcCore_" : "Standard_") +
                                    std::get<1>(info.param).name;
                         });

} // namespace
