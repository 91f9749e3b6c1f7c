/*
 * Drives the pinning chart windows end to end. openPinningChart reads a key through a
 * PinningChartSource, checks the read permission and asks the master-level warning when needed. It
 * then loads either the standard chart or the IC-core chart, with the brand's lengths from the key
 * database. Before each test the fixture writes one manufacturer row and grants the read
 * permission. Derived fixtures open a real key system with the main window to test closing, open a
 * chart ready for printing, or send printing through the Qt printer backend to a PDF. Dialog
 * answers are queued on dialogs beforehand, and the printer recorder keeps each job so its pages
 * can be checked.
 */
#include "common/ProgramState.h"
#include "keysystem/CreateKeySystem.h"
#include "keysystem/FrmPinningChart.h"
#include "keysystem/FrmPinningChartIC.h"
#include "keysystem/PinningCharts.h"
#include "mainwindow/FrmMain.h"
#include "platform/forms/FormRegistry.h"
#include "platform/printer/PrintSetup.h"
#include "platform/printer/QPrinterBackend.h"
#include "shell/OpenSystem.h"
#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"
#include "support/PdfFile.h"
#include "support/PrintServer.h"
#include "support/WindowTest.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Text of the message box expected before a master-level key's chart; answerMsgBox matches the
// queued answer on it.
const QString kWarning =
    QStringLiteral(" This Key is a Master Level Key! You should not key a cylinder to this Pattern!");
const QString kPrinterMessage = QStringLiteral("Check Printer Connection and retry.");

// A key the chart reads as it is handed: the same at every read.
PinningChartSource keyAsStored(const PinningChartInput& key)
{
    // The lambda holds its own copy of key, so every call returns the same input however often the
    // chart reads it.
    return [key] { return std::optional(key); };
}

bool isLoaded(const char* name)
{
    return forms::FormRegistry::instance().isLoaded(QString::fromLatin1(name));
}

class PinningChartTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Stored in other letter case than the system names it: the brand is found all the same.
        QStringList fields{QStringLiteral("Name")};
        QVariantList values{QStringLiteral("Acme")};
        for (int v = 0; v < 10; ++v) {
            fields << QStringLiteral("Bottom%1").arg(v) << QStringLiteral("Top%1").arg(v);
            values << QStringLiteral(".1%1").arg(v) << QStringLiteral(".0%1").arg(v);
        }
        // One "?" placeholder per column keeps the statement's column and value counts equal.
        QStringList marks;
        for (int i = 0; i < fields.size(); ++i)
            marks << QStringLiteral("?");
        ASSERT_TRUE(fixture::write(
            *ps().keyDb,
            QStringLiteral("INSERT INTO Manufacturer (%1) VALUES (%2)").arg(fields.join(','), marks.join(',')),
            values));
        // Without this permission openPinningChart makes no chart at all, as
        // WithoutThePermissionToReadCutsNoChartIsMade shows.
        ps().permReadPrintPinning = true;
        ps().appTitle = QStringLiteral("Corvanta II for Test");
    }

    // Same cuts as the layout tests. The lock brand is in capitals while the stored row is not,
    // and the five-digit control key is used only when ic makes it an IC chart.
    static PinningChartInput changeKey(bool ic = false)
    {
        PinningChartInput input;
        input.keyCuts = QStringLiteral("24153 ");
        input.grandMasterCuts = QStringLiteral("51530 ");
        input.keyId = QStringLiteral("AA1");
        input.keyWay = QStringLiteral("SC1");
        input.systemName = QStringLiteral("North Campus");
        input.lockBrand = QStringLiteral("ACME");
        input.pinCount = 5;
        input.hasControlKey = ic;
        input.controlKeyCuts = QStringLiteral("91350");
        return input;
    }

    static PinningChartInput masterKey(bool ic = false)
    {
        PinningChartInput input = changeKey(ic);
        // Chamber 2 now has key and grand master cut both 1, so its top pin is 0; this is the case
        // that brings up the master-level warning.
        input.keyCuts = QStringLiteral("21153 ");
        return input;
    }
};

TEST_F(PinningChartTest, ChangeKeyShowsTheStandardChartWithoutAWarning)
{
    ASSERT_TRUE(openPinningChart(*ps().keyDb, keyAsStored(changeKey())));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(ps().isMasterLevelKey);
    EXPECT_FALSE(isLoaded("frmPinningChartIC"));

    FrmPinningChart& chart = frmPinningChart();
    ASSERT_TRUE(chart.isVisible());
    EXPECT_EQ(chart.windowTitle(), "Corvanta II - Pinning Pattern");
    EXPECT_EQ(chart.lblSystem->text(), "North Campus");
    EXPECT_EQ(chart.lblKeyID->text(), "AA1");
    EXPECT_EQ(chart.lblKeyWay->text(), "SC1");
    // The cuts keep their trailing blank as given.
    EXPECT_EQ(chart.lblCuts->text(), "24153 ");
    const char* bottomPins[] = {"2", "1", "1", "3", "0"};
    const char* topPins[] = {"3", "3", "4", "2", "3"};
    for (int j = 0; j < 5; ++j) {
        SCOPED_TRACE(j);
        EXPECT_TRUE(chart.lblBottomPins[j]->isVisible());
        EXPECT_EQ(chart.lblBottomPins[j]->text(), bottomPins[j]);
        EXPECT_EQ(chart.lblTopPins[j]->text(), topPins[j]);
        // Lengths come from the stored row by depth: bottom pin 2 shows ".12" and top pin 3 shows
        // ".03".
        EXPECT_EQ(chart.lblBot[j]->text(), QStringLiteral(".1") + bottomPins[j]);
        EXPECT_EQ(chart.lblTop[j]->text(), QStringLiteral(".0") + topPins[j]);
    }
    // Columns past the fifth pin are hidden and their length labels stay empty.
    for (int j = 5; j < kPinningChartColumns; ++j) {
        EXPECT_FALSE(chart.lblTopPins[j]->isVisible());
        EXPECT_FALSE(chart.lblBottomPins[j]->isVisible());
        EXPECT_EQ(chart.lblBot[j]->text(), "");
    }
}

TEST_F(PinningChartTest, IcChartShowsEveryPinAndTheTallLengthsOfTheBrand)
{
    ASSERT_TRUE(openPinningChart(*ps().keyDb, keyAsStored(changeKey(true))));
    EXPECT_FALSE(isLoaded("frmPinningChart"));

    FrmPinningChartIC& chart = frmPinningChartIC();
    ASSERT_TRUE(chart.isVisible());
    // The IC chart has its own title and leaves the keyway label empty.
    EXPECT_EQ(chart.windowTitle(), "Corvanta - Pinning Pattern for IC Core");
    EXPECT_EQ(chart.lblKeyID->text(), "AA1");
    EXPECT_EQ(chart.lblKeyWay->text(), "");
    // Chamber 1: key 2, grand master 5, control 9.
    EXPECT_EQ(chart.lblBottomPins[0]->text(), "2");
    EXPECT_EQ(chart.lblTopPins[0]->text(), "3");
    EXPECT_EQ(chart.lblControlPins[0]->text(), "E");
    EXPECT_EQ(chart.lblDrivePins[0]->text(), "4");
    EXPECT_EQ(chart.lblBot[0]->text(), ".12");
    EXPECT_EQ(chart.lblTop[0]->text(), ".03");
    // With five pins, chamber 6 (index 5) and beyond show no pins.
    EXPECT_FALSE(chart.lblDrivePins[5]->isVisible());
    EXPECT_FALSE(chart.lblControlPins[6]->isVisible());
    // A = Top8 + Top2, I = A + Top8.
    EXPECT_EQ(chart.lblTall[0]->text(), " .100");
    EXPECT_EQ(chart.lblTall[8]->text(), " .180");
}

// A key system opened as the chooser opens it, with the main window loaded and then hidden by the Pinning
// button once the chart is shown.
class PinningChartClosing : public PinningChartTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        PinningChartTest::SetUp();
        // A five-pin system with grand master 51530. For the IC run it becomes an IC core key type
        // with 91350 as its special cuts, the same digits as changeKey's control key.
        NewKeySystem system = typedKeySystem(QStringLiteral("North Campus"), 5, QStringLiteral("51530"));
        if (GetParam()) {
            system.params.keyType = KeyType::IcCore23;
            system.params.specialCuts = QStringLiteral("91350");
        }
        SystemNumber number = 0;
        ASSERT_TRUE(CreateKeySystem(*ps().keyDb, nullptr, system, &number));
        ASSERT_EQ(openKeySystem({number, system.systemName}), OpenSystemResult::Opened);
        ps().currentPage = 1;
        frmMain().showForm();
        ASSERT_TRUE(frmMain().isVisible());
    }
};

TEST_P(PinningChartClosing, OkAndTheCloseBoxUnloadTheChartAndShowTheMainWindow)
{
    const bool ic = GetParam();
    // Each close route is tried in turn on a freshly opened chart, since closing unloads the form.
    for (const bool byOk : {true, false}) {
        SCOPED_TRACE(byOk);
        ASSERT_TRUE(openPinningChart(*ps().keyDb, keyAsStored(changeKey(ic))));
        // Hides the main window as the Pinning button does, so the test can check that closing the
        // chart shows it again.
        frmMain().hideForm();
        // The cast picks the shared PinningChartForm base, so the same cmdOK and close calls serve
        // both charts.
        PinningChartForm& chart = ic ? static_cast<PinningChartForm&>(frmPinningChartIC()) : frmPinningChart();
        if (byOk)
            QTest::mouseClick(chart.cmdOK, Qt::LeftButton);
        else
            chart.close();
        EXPECT_FALSE(isLoaded(ic ? "frmPinningChartIC" : "frmPinningChart"));
        EXPECT_TRUE(frmMain().isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(PinningChart, PinningChartClosing, ::testing::Bool());

struct WarningCase
{
    // ic picks the IC chart; answer is the button the queued message box returns.
    bool ic;
    int answer;
};

class MasterLevelWarning : public PinningChartTest, public ::testing::WithParamInterface<WarningCase>
{
};

TEST_P(MasterLevelWarning, AskedOnceBeforeAnyChartAndCancelShowsNone)
{
    const WarningCase c = GetParam();
    dialogs.answerMsgBox(c.answer, kWarning);
    const bool shown = openPinningChart(*ps().keyDb, keyAsStored(masterKey(c.ic)));

    // The warning is asked exactly once, under the application title with OK and Cancel, whichever
    // chart follows.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Corvanta II for Test");
    EXPECT_EQ(dialogs.shown()[0].buttons, dialogs::vbOKCancel);
    const bool cancelled = c.answer == dialogs::vbCancel;
    EXPECT_EQ(shown, !cancelled);
    // After Cancel, openPinningChart returns false, the master-level flag stays set and neither
    // chart is loaded. After OK the flag is clear and the chart for the key type is shown.
    EXPECT_EQ(ps().isMasterLevelKey, cancelled);
    EXPECT_EQ(isLoaded("frmPinningChart"), !cancelled && !c.ic);
    EXPECT_EQ(isLoaded("frmPinningChartIC"), !cancelled && c.ic);
    if (!cancelled) {
        const PinningChartForm& chart = c.ic ? static_cast<PinningChartForm&>(frmPinningChartIC()) : frmPinningChart();
        EXPECT_TRUE(chart.isVisible());
        // masterKey's chamber 2 (index 1) has equal key and grand master cuts.
        EXPECT_EQ(chart.lblTopPins[1]->text(), "0") << "the shared chamber has no top pin";
    }
}

INSTANTIATE_TEST_SUITE_P(PinningChart, MasterLevelWarning,
                         ::testing::Values(WarningCase{false, dialogs::vbCancel}, WarningCase{false, dialogs::vbOK},
                                           WarningCase{true, dialogs::vbCancel}, WarningCase{true, dialogs::vbOK}));

TEST_F(PinningChartTest, WithoutThePermissionToReadCutsNoChartIsMade)
{
    ps().permReadPrintPinning = false;
    // Even a master-level key brings no warning when the read permission is missing: the
    // permission is checked before anything is asked.
    EXPECT_FALSE(openPinningChart(*ps().keyDb, keyAsStored(masterKey())));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(isLoaded("frmPinningChart"));
}

class PinningChartPrint : public PinningChartTest
{
protected:
    void SetUp() override
    {
        PinningChartTest::SetUp();
        // Printing needs the report permission, and setting it before the chart opens makes the
        // print button start enabled.
        ps().permRunReports = true;
        ASSERT_TRUE(openPinningChart(*ps().keyDb, keyAsStored(changeKey())));
    }

    FrmPinningChart& chart() { return frmPinningChart(); }

    // True only when all three buttons are shown again after printing.
    bool buttonsShown()
    {
        return chart().cmdHelp->isVisible() && chart().cmdPrint->isVisible() && chart().cmdOK->isVisible();
    }
};

TEST_F(PinningChartPrint, PrintsTheWindowsImageWithoutItsButtonsOnOnePage)
{
    QTest::mouseClick(chart().cmdPrint, Qt::LeftButton);

    const QList<printer::RecordedJob> jobs = printer.endedJobs();
    ASSERT_EQ(jobs.size(), 1);
    ASSERT_EQ(jobs[0].pages.size(), 1);
    const printer::RecordedPage& page = jobs[0].pages[0];
    // The whole window is printed as a single picture of exactly the window's size, with no
    // separate text items.
    EXPECT_TRUE(page.texts.isEmpty());
    ASSERT_EQ(page.pictures.size(), 1);
    const QImage image = page.pictures[0].image;
    EXPECT_EQ(image.size(), chart().size());
    // Where the OK button stands the printout shows the white window, and the pins are drawn.
    EXPECT_EQ(image.pixelColor(chart().cmdOK->geometry().center()), QColor(Qt::white));
    // Scans the first top pin label's rectangle for any pixel that is not white, stopping at the
    // first one found.
    bool pinDrawn = false;
    const QRect pin = chart().lblTopPins[0]->geometry();
    for (int y = pin.top(); y <= pin.bottom() && !pinDrawn; ++y)
        for (int x = pin.left(); x <= pin.right() && !pinDrawn; ++x)
            pinDrawn = image.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(pinDrawn);
    // The buttons left out of the picture must be shown again afterwards.
    EXPECT_TRUE(buttonsShown());
}

// The job, and a PDF file of it, is named after the key and the system; a key without a Key ID leaves no gap.
TEST_F(PinningChartTest, ThePrintIsNamedAfterTheKeyAndItsSystem)
{
    ps().permRunReports = true;
    for (const auto& [keyId, name] :
         {std::pair{"AA1", "Pinning Chart AA1 - North Campus"}, std::pair{"", "Pinning Chart - North Campus"}}) {
        PinningChartInput key = changeKey();
        key.keyId = QString::fromLatin1(keyId);
        ASSERT_TRUE(openPinningChart(*ps().keyDb, keyAsStored(key)));
        QTest::mouseClick(frmPinningChart().cmdPrint, Qt::LeftButton);
        ASSERT_FALSE(printer.endedJobs().isEmpty());
        EXPECT_EQ(printer.endedJobs().last().name, QString::fromLatin1(name));
        // Unloading before the next round makes the next openPinningChart load a fresh chart.
        frmPinningChart().unload();
    }
}

TEST_F(PinningChartPrint, WithoutThePermissionToRunReportsNothingPrints)
{
    // With the permission from SetUp the button is enabled; reopening after clearing it must
    // disable it.
    EXPECT_TRUE(chart().cmdPrint->isEnabled());
    ps().permRunReports = false;
    ASSERT_TRUE(openPinningChart(*ps().keyDb, keyAsStored(changeKey())));
    EXPECT_FALSE(chart().cmdPrint->isEnabled()) << "a button that would do nothing is not offered";
    // A click on the disabled button emits nothing, so no job is even started, not just none
    // ended.
    QTest::mouseClick(chart().cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(printer.jobs().isEmpty());
}

TEST_F(PinningChartPrint, PrinterFailureAbortsTheJobOnceAndTheChartCanPrintAgain)
{
    // Sets the recorder to fail during the job, so the print meets a printer error.
    printer.recorder().failAt(2);
    dialogs.answerMsgBox(dialogs::vbOK, kPrinterMessage);
    QTest::mouseClick(chart().cmdPrint, Qt::LeftButton);

    // The failure is reported in one box with OK alone. The job is dropped rather than ended, and
    // the printer's failed state is cleared so the next print starts afresh.
    ASSERT_EQ(dialogs.shown().size(), 1) << "no retry";
    EXPECT_EQ(dialogs.shown()[0].title, "Printer Not Found");
    EXPECT_EQ(dialogs.shown()[0].buttons, dialogs::vbOKOnly);
    EXPECT_TRUE(printer.endedJobs().isEmpty());
    EXPECT_FALSE(printer::thePrinter().failed());
    EXPECT_TRUE(chart().isVisible());
    EXPECT_TRUE(buttonsShown());

    // A second click prints normally and ends one job.
    QTest::mouseClick(chart().cmdPrint, Qt::LeftButton);
    EXPECT_EQ(printer.endedJobs().size(), 1);
}

TEST_F(PinningChartTest, TheKeywayShowsWholeAndTheICChartsLabelsStandOnTheFieldColour)
{
    PinningChartInput input = changeKey();
    input.keyWay = QStringLiteral("kw1     "); // as the main window holds it, padded to 8
    ASSERT_TRUE(openPinningChart(*ps().keyDb, keyAsStored(input)));
    QLabel* keyWay = frmPinningChart().lblKeyWay;
    EXPECT_EQ(keyWay->text(), QStringLiteral("kw1"));
    // The trimmed text must fit inside the label's contents width, so none of it is cut off.
    EXPECT_LE(keyWay->fontMetrics().horizontalAdvance(keyWay->text()), keyWay->contentsRect().width());
    // Closes the standard chart before the IC chart is opened.
    frmPinningChart().cmdOK->click();

    ASSERT_TRUE(openPinningChart(*ps().keyDb, keyAsStored(changeKey(true))));
    FrmPinningChartIC& ic = frmPinningChartIC();
    // grab renders the window into an image, so label backgrounds can be read pixel by pixel.
    const QImage image = ic.grab().toImage();
    const QColor field = ic.palette().color(QPalette::Base);
    // The keyway's place is empty on the IC chart: it shows just the label's own colour.
    EXPECT_EQ(image.pixelColor(ic.lblKeyWay->geometry().center()), field);
    for (QLabel* label : {ic.lblKeyID, ic.lblCuts, ic.lblSystem})
        EXPECT_EQ(image.pixelColor(label->geometry().topLeft() + QPoint(1, 1)), field) << label->text().toStdString();
}

// The bounding box of what is drawn darker than the paper.
QRect drawnArea(const QImage& image)
{
    // A default QRect is empty, and uniting it with a pixel's rectangle starts the box there. An
    // image with no dark pixel gives an empty rectangle.
    QRect drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 200)
                drawn |= QRect(x, y, 1, 1);
    return drawn;
}

// The chart printed through the program's own printer backend, on a computer without any printer (as a Linux
// desktop often is), where it goes into a PDF file whose name the operator gives, and on one with a printer
// installed: the test run's own print server, whose PDF printer hands the job back as a file.
class PinningChartPrintRoute : public PinningChartTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        // The server exists only in runs that start it. The printer case is skipped without it,
        // while the no-printer case runs either way.
        PrintServer* server = PrintServer::ofRun();
        if (withPrinter() && !server)
            GTEST_SKIP() << "needs the test run's own print server (the ctest entries labelled slow)";
        PinningChartTest::SetUp();
        if (server) {
            // With the server present, its PDF printer is added or removed so the machine has or
            // lacks a printer as the parameter asks.
            ASSERT_TRUE(withPrinter() ? server->addPdfPrinter() : server->removePdfPrinter());
        }
        ps().permRunReports = true;
        // Clears any chosen printer so the backend takes its default route.
        printer::setChosenPrinter({});
        // Keeps the backend that was in use so TearDown can put it back; m_previous stays null if
        // SetUp stopped before this line.
        m_previous = printer::thePrinter().setBackend(std::make_unique<printer::QPrinterBackend>());
        ASSERT_TRUE(openPinningChart(*ps().keyDb, keyAsStored(changeKey())));
    }
    void TearDown() override
    {
        if (m_previous)
            printer::thePrinter().setBackend(std::move(m_previous));
        PinningChartTest::TearDown();
    }

    virtual bool withPrinter() const { return GetParam(); }

    // Holds the PDF written by the no-printer route and is removed with the fixture.
    QTemporaryDir dir;
    std::unique_ptr<printer::PrinterBackend> m_previous;
};

TEST_P(PinningChartPrintRoute, EndsInAPdfFileThatHoldsTheChart)
{
    FrmPinningChart& chart = frmPinningChart();
    QString path = dir.filePath(QStringLiteral("North Campus AA1.pdf"));
    // Without a printer the backend asks for a file name, which is answered with a path in the
    // temporary directory.
    if (!withPrinter())
        dialogs.answerSaveFile(path);
    QTest::mouseClick(chart.cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
    if (withPrinter()) {
        // With a printer, the server's PDF printer writes the job to a file, and that file is
        // checked in place of the chosen path.
        const QList<PrintServer::Job> jobs = PrintServer::ofRun()->newJobs(1);
        ASSERT_EQ(jobs.size(), 1);
        path = jobs[0].file;
    }
    ASSERT_EQ(pdf::pageCount(path), 1);

    // Drawn at 96 dots an inch the page shows the chart as the screen shows it (without its buttons), 15 twips
    // to a dot: what is drawn on the page covers what is drawn in the window.
    const QImage page = pdf::firstPage(path, 96);
    ASSERT_FALSE(page.isNull());
    // The buttons are hidden before grabbing so the window image matches the printout, which
    // leaves them out.
    for (QPushButton* button : {chart.cmdHelp, chart.cmdPrint, chart.cmdOK})
        button->hide();
    const QImage window = chart.grab().toImage();
    const QRect onPage = drawnArea(page);
    const QRect inWindow = drawnArea(window);
    // Allows three dots of difference either way between the drawn area on the page and in the
    // window.
    EXPECT_NEAR(onPage.width(), inWindow.width(), 3);
    EXPECT_NEAR(onPage.height(), inWindow.height(), 3);
}

INSTANTIATE_TEST_SUITE_P(PinningChart, PinningChartPrintRoute, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ToAPrinter" : "WithoutPrinter");
                         });

class PinningChartPrintRouteWithoutPrinter : public PinningChartPrintRoute
{
protected:
    // Fixed to false so this TEST_F fixture, which has no test parameter, never calls GetParam and
    // always takes the no-printer route.
    bool withPrinter() const override { return false; }
};

TEST_F(PinningChartPrintRouteWithoutPrinter, NoFileNameGivenPrintsNothingAndSaysNothing)
{
    // An empty answer stands for the operator cancelling the file dialog.
    dialogs.answerSaveFile(QString());
    QTest::mouseClick(frmPinningChart().cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(printer::thePrinter().failed());
    // No file may appear in the temporary directory.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    // The print button is shown again after the cancelled print.
    EXPECT_TRUE(frmPinningChart().cmdPrint->isVisible());
}

} // namespace
