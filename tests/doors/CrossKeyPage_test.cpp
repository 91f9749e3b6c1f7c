#include "DoorsWindowTest.h"

#include "common/ProgramState.h"
#include "common/report/ReportColors.h"
#include "doors/CrossKeyedChart.h"
#include "doors/FrmCrossKeyed.h"
#include "doors/FrmDoors.h"
#include "platform/forms/FormRegistry.h"
#include "platform/printer/QPrinterBackend.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

void choose(QListWidget* list, const QString& start)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(start)) {
            list->setCurrentRow(i);
            return;
        }
    }
    ADD_FAILURE() << "no line " << start.toStdString();
}

class CrossKeyPageTest : public DoorsWindowTest
{
protected:
    // Door D1 typed in the register, ticked for cross-keying, and its page opened.
    CrossKeyPage& openPage()
    {
        FrmDoors& doors = openRegister();
        typeInto(doors.cmbDoorLabel, QStringLiteral("D1"));
        typeInto(doors.txtDoorLocation, QStringLiteral("Hall"));
        typeInto(doors.txtDoorDescription, QStringLiteral("Plant room"));
        doors.ckCrossKeyed->setChecked(true);
        QTest::mouseClick(doors.cmdViewXK, Qt::LeftButton);
        EXPECT_FALSE(doors.isVisible());
        CrossKeyPage& page = ps().hasControlKey ? static_cast<CrossKeyPage&>(frmCrossKeyedIC()) : frmCrossKeyed();
        // The slots take the focus as the operator clicks them.
        page.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
        return page;
    }

    void addKey(CrossKeyPage& page, const QString& keyId)
    {
        choose(page.lstKeyIDs, keyId);
        QTest::mouseClick(page.cmdAssignTo, Qt::LeftButton);
    }

    void access(CrossKeyPage& page)
    {
        dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("This will take several minutes! Are you sure?"));
        QTest::mouseClick(page.cmdAccess, Qt::LeftButton);
    }
};

TEST_F(CrossKeyPageTest, SlotsAreStoredAndKeyTheDoorOnlyAtSave)
{
    CrossKeyPage& page = openPage();
    ASSERT_TRUE(page.isVisible());
    EXPECT_EQ(page.doorId(), m_firstDoor);
    EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("Crosskeyed")).toBool(), true);
    EXPECT_TRUE(page.txtDoorLabel->isReadOnly());
    EXPECT_EQ(page.txtDoorDescription->text(), QStringLiteral("Plant room"));

    // Nothing chosen: Add does nothing; Remove before any slot had the focus does nothing.
    QTest::mouseClick(page.cmdAssignTo, Qt::LeftButton);
    QTest::mouseClick(page.cmdRemoveFrom, Qt::LeftButton);
    EXPECT_EQ(page.slotTexts(), CrossKeys{});

    addKey(page, QStringLiteral("K1"));
    addKey(page, QStringLiteral("K2"));
    addKey(page, QStringLiteral("K1")); // a key already in a slot goes there again
    EXPECT_EQ(page.slotTexts(), (CrossKeys{QStringLiteral("K1          "), QStringLiteral("K2          ")}));
    EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("CutsLabel")).toString(), QString(8, u' '));

    QTest::mouseClick(page.cmdSave, Qt::LeftButton);
    QTest::mouseClick(page.cmdSave, Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("CrossKeyed"), QStringLiteral("WHERE DoorID = ?"), {m_firstDoor}), 1);
    EXPECT_EQ(ps().keyDb->scalar(QStringLiteral("SELECT KeyID2 FROM CrossKeyed"))->toString(),
              QStringLiteral("K2          "));
    EXPECT_EQ(ps().keyDb->scalar(QStringLiteral("SELECT KeyID3 FROM CrossKeyed"))->toString(), QString());
    EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("CutsLabel")).toString(), QStringLiteral("K1          "));

    // A slot emptied to blanks counts as empty; Remove on the focused slot closes the gap.
    page.txtKeyID[0]->setFocus();
    QTest::mouseClick(page.cmdRemoveFrom, Qt::LeftButton);
    EXPECT_EQ(page.slotTexts(), CrossKeys{QStringLiteral("K2          ")});
    page.txtKeyID[1]->setFocus();
    QTest::keyClicks(page.txtKeyID[1], QStringLiteral("   "));
    page.txtKeyID[0]->setFocus();
    EXPECT_EQ(page.txtKeyID[1]->text(), QString());

    // Closing with slots not saved asks; Cancel keeps the page, No leaves the stored keys alone.
    dialogs.answerMsgBox(dialogs::vbCancel, QStringLiteral("The cross keys of this door have changed. Save them?"));
    QTest::mouseClick(page.cmdDone, Qt::LeftButton);
    EXPECT_TRUE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmCrossKeyed")));
    dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("The cross keys of this door have changed. Save them?"));
    QTest::mouseClick(page.cmdDone, Qt::LeftButton);
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmCrossKeyed")));
    EXPECT_TRUE(frmDoors().isVisible());
    EXPECT_EQ(ps().keyDb->scalar(QStringLiteral("SELECT KeyID1 FROM CrossKeyed"))->toString(),
              QStringLiteral("K1          "));
}

TEST_F(CrossKeyPageTest, AccessListsEveryCombinationOnce)
{
    CrossKeyPage& page = openPage();
    addKey(page, QStringLiteral("K1"));
    addKey(page, QStringLiteral("K2"));
    dialogs.answerMsgBox(dialogs::vbCancel, QStringLiteral("This will take several minutes! Are you sure?"));
    QTest::mouseClick(page.cmdAccess, Qt::LeftButton);
    EXPECT_EQ(page.lstChanges->count(), 0);

    access(page);
    const QString k1 = cutsOf(QStringLiteral("K1"));
    const QString k2 = cutsOf(QStringLiteral("K2"));
    const QString gm = QStringLiteral("9630");
    int combinations = 1;
    QString bottom;
    for (int chamber = 0; chamber < 4; ++chamber) {
        const std::set<QChar> depths{gm.at(chamber), k1.at(chamber), k2.at(chamber)};
        combinations *= int(depths.size());
        bottom += *depths.begin();
    }
    EXPECT_EQ(page.lblBottomPins->text(), bottom);
    const QStringList changes = page.lstChanges->lines();
    const QStringList masters = page.lstMasterSort->lines();
    EXPECT_TRUE(std::any_of(changes.begin(), changes.end(), [](const QString& l) { return l.mid(10, 2) == "K1"; }));
    EXPECT_TRUE(std::any_of(changes.begin(), changes.end(), [](const QString& l) { return l.mid(10, 2) == "K2"; }));
    EXPECT_FALSE(masters.isEmpty()); // the grand master always has access
    EXPECT_EQ(page.lstAllCuts->count() + changes.size() + masters.size(), combinations);
    EXPECT_EQ(page.Label7->text(), QStringLiteral("%1 Phantom Keys").arg(page.lstAllCuts->count()));
    EXPECT_FALSE(page.Picture1->isVisible());

    // A slot edit on the standard page empties the access lists it no longer matches.
    page.txtKeyID[1]->setFocus();
    QTest::keyClick(page.txtKeyID[1], Qt::Key_Backspace);
    EXPECT_EQ(page.lstChanges->count(), 0);
    EXPECT_EQ(page.lstMasterSort->count(), 0);
}

TEST_F(CrossKeyPageTest, WithoutPinningRightsTheListsComeButNoPins)
{
    ps().permReadPrintPinning = false;
    CrossKeyPage& page = openPage();
    EXPECT_FALSE(page.cmdPinning->isEnabled());
    EXPECT_FALSE(page.cmdPrint->isEnabled());
    EXPECT_FALSE(page.lstAllCuts->isVisibleTo(&page));
    addKey(page, QStringLiteral("K1"));
    access(page);
    EXPECT_GT(page.lstChanges->count(), 0);
    EXPECT_EQ(page.lblBottomPins->text(), QString());
    QTest::mouseClick(page.cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(printer.jobs().isEmpty());
}

TEST_F(CrossKeyPageTest, TheIcPageShowsControlAndDriverPins)
{
    ps().hasControlKey = true;
    ps().controlKeyCuts = QStringLiteral("5555");
    auto& page = static_cast<FrmCrossKeyedIC&>(openPage());
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Cross Keyed Doors for IC Core 23"));
    QTest::mouseClick(page.cmdPinning, Qt::LeftButton);
    // Grand master 9630 alone: control 5 + 10 - g, driver 23 - control - g.
    const QString control = QStringLiteral("6") + QStringLiteral("9") + QStringLiteral("C") + QStringLiteral("F");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(page.XlblControlPins[i]->text(), control.at(i)) << i;
        EXPECT_EQ(page.XlblDrivePins[i]->text(), QStringLiteral("8")) << i;
    }
    EXPECT_FALSE(page.XlblControlPins[4]->isVisibleTo(&page));
}

TEST(CrossKeyedChartColors, EachCrossKeyHasItsColourAndAnEmptySlotNone)
{
    const CrossKeys keys{QString(), QStringLiteral("K2          "), QStringLiteral("K3          ")};
    EXPECT_EQ(changeKeyColor(QStringLiteral("12      - K2          Store"), keys, false), report::color::green);
    EXPECT_EQ(changeKeyColor(QStringLiteral("12      - K3          Store"), keys, true), report::color::magenta);
    EXPECT_EQ(changeKeyColor(QStringLiteral("12      - K9          Store"), keys, false), report::color::blue);
}

class CrossKeyedChartTest : public CrossKeyPageTest
{
protected:
    CrossKeyPage& computedPage()
    {
        CrossKeyPage& page = openPage();
        addKey(page, QStringLiteral("K1"));
        addKey(page, QStringLiteral("K2"));
        access(page);
        return page;
    }
};

TEST_F(CrossKeyedChartTest, PrintsHeadingPinningAndBothSections)
{
    CrossKeyPage& page = computedPage();
    QTest::mouseClick(page.cmdPrint, Qt::LeftButton);
    ASSERT_EQ(printer.endedJobs().size(), 1);
    const printer::RecordedJob job = printer.endedJobs().first();
    const QStringList first = job.pages.first().textLines();
    const QString text = first.join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("   Cross-Keyed Pinning Chart for North"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("  Door Crosskeyed - D1 Hall")));
    EXPECT_TRUE(text.contains(QStringLiteral("_Pins ___0______1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Bottom Pins     ") + page.lblBottomPins->text()));
    // Cross key 1 stands at column 56 beside the top wafer row.
    const auto keyLine = std::find_if(first.begin(), first.end(),
                                      [](const QString& l) { return l.mid(56, 12) == QLatin1String("K1          "); });
    EXPECT_NE(keyLine, first.end());
    EXPECT_TRUE(text.contains(QStringLiteral("     Master Keys with Access")));
    EXPECT_TRUE(text.contains(QStringLiteral("     Change Keys with Access")));
    // The page-number line stays on the page it ends, however short the paper.
    ASSERT_EQ(job.pages.size(), 1);
    const QStringList last = job.pages.last().textLines();
    EXPECT_TRUE(last.join(u'\n').contains(QStringLiteral("Page  %1").arg(job.pages.size())))
        << last.join(u'\n').toStdString();
    // The change key of cross key 1 prints in its colour.
    bool magentaK1 = false;
    for (const printer::RecordedPage& p : job.pages) {
        for (const printer::TextRun& run : p.texts) {
            if (run.text.mid(12, 2) == QLatin1String("K1") &&
                run.color == printer::Printer::fromWindowsColor(report::color::magenta))
                magentaK1 = true;
        }
    }
    EXPECT_TRUE(magentaK1);
}

TEST_F(CrossKeyedChartTest, PrintsToAPdf)
{
    CrossKeyPage& page = computedPage();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("crosskey.pdf"));
    auto qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    qprinter->setOutputFormat(QPrinter::PdfFormat);
    qprinter->setOutputFileName(path);
    auto previous = printer::thePrinter().setBackend(std::make_unique<printer::QPrinterBackend>(std::move(qprinter)));
    QTest::mouseClick(page.cmdPrint, Qt::LeftButton);
    printer::thePrinter().setBackend(std::move(previous));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

TEST_F(CrossKeyedChartTest, APrinterFailureAbortsTheWholeJob)
{
    CrossKeyPage& page = computedPage();
    printer.recorder().failAt(20);
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("Check Printer Connection and retry."));
    QTest::mouseClick(page.cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(printer.endedJobs().isEmpty());
}

} // namespace
