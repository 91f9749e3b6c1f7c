#include "common/AppSettings.h"
#include "platform/printer/PrintSetup.h"
#include "platform/printer/Printer.h"
#include "platform/printer/QPrinterBackend.h"
#include "platform/printer/SavedPageSetup.h"
#include "support/PdfFile.h"
#include "support/PrintServer.h"
#include "support/ScriptedDialogs.h"
#include "support/WrittenSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace printer;

namespace {

// The program's own printer backend, which follows what Printer Setup and the print dialogs chose, on a
// computer without any printer installed (as a Linux desktop often is): also where a print server answers.
class PrintRouteWithoutPrinter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (PrintServer* server = PrintServer::ofRun()) {
            ASSERT_TRUE(server->removePdfPrinter());
        }
        ASSERT_EQ(QPrinterInfo::availablePrinterNames(), QStringList());
        setChosenPrinter({});
        printer.setBackend(std::make_unique<QPrinterBackend>());
    }
    void TearDown() override { setChosenPrinter({}); }

    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    ScriptedDialogs boxes;
    Printer printer;
};

TEST_F(PrintRouteWithoutPrinter, WithoutAPrinterAJobAsksForAPdfFileAndWritesItThere)
{
    const QString path = file("chart.pdf");
    boxes.answerSaveFile(path);
    printer.setDocumentName(QStringLiteral("Complete System - Plant"));
    ASSERT_TRUE(printer.print({"Corvanta II for Test"}));
    ASSERT_TRUE(printer.newPage());
    ASSERT_TRUE(printer.print({"Second page"}));
    ASSERT_TRUE(printer.endDoc());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].kind, QStringLiteral("save"));
    EXPECT_EQ(QFileInfo(boxes.shown()[0].text).fileName(), QStringLiteral("Complete System - Plant.pdf"));
    EXPECT_EQ(pdf::pageCount(path), 2);
    const QString text = pdf::text(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Corvanta II for Test"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Second page"))) << text.toStdString();

    // The next printouts propose their own names, in the folder written last, whatever their names hold.
    const struct
    {
        QString job;
        QString proposed;
    } next[] = {
        {QStringLiteral("Key List Chart - Plant"), QStringLiteral("Key List Chart - Plant.pdf")},
        {QStringLiteral("Map Lobby/West - A:B"), QStringLiteral("Map Lobby_West - A_B.pdf")},
    };
    for (const auto& job : next) {
        boxes.answerSaveFile(file("again.pdf"));
        printer.setDocumentName(job.job);
        ASSERT_TRUE(printer.print({"again"}));
        ASSERT_TRUE(printer.endDoc());
        EXPECT_EQ(boxes.shown().last().text, dir.filePath(job.proposed));
        EXPECT_EQ(pdf::pageCount(file("again.pdf")), 1);
    }
}

// The copies of one Print are jobs of their own, which into a PDF go together: one question, one file written
// when the last copy ends. A copy that fails takes the file with it, so that no copy is left half-written.
TEST_F(PrintRouteWithoutPrinter, TheCopiesOfOnePrintGoIntoOneFile)
{
    for (const bool secondFails : {false, true}) {
        const QString path = file(secondFails ? "failed.pdf" : "receipt.pdf");
        boxes.answerSaveFile(path);
        {
            const CopiesRun run(3, printer);
            for (int copy = 1; copy <= 3; ++copy) {
                printer.setDocumentName(QStringLiteral("Key Receipt - Plant"));
                ASSERT_TRUE(printer.print({QStringLiteral("Receipt copy %1").arg(copy)}));
                if (secondFails && copy == 2) {
                    printer.killDoc();
                    break;
                }
                ASSERT_TRUE(printer.endDoc());
                EXPECT_EQ(QFile::exists(path), copy == 3) << copy;
            }
        }
        EXPECT_EQ(boxes.shown().size(), secondFails ? 2 : 1);
        if (secondFails) {
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        EXPECT_EQ(pdf::pageCount(path), 3);
        const QString text = pdf::text(path);
        for (const char* copy : {"Receipt copy 1", "Receipt copy 2", "Receipt copy 3"})
            EXPECT_TRUE(text.contains(QLatin1String(copy))) << copy;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("receipt.pdf")});
}

TEST_F(PrintRouteWithoutPrinter, ACancelledFileNameEndsTheJobAsTheOperatorsChoice)
{
    boxes.answerSaveFile(QString());
    EXPECT_FALSE(printer.print({"text"}));
    EXPECT_TRUE(printer.failed());
    EXPECT_TRUE(printer.cancelled());
    printer.killDoc();
    EXPECT_FALSE(printer.cancelled());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(PrintRouteWithoutPrinter, PrinterSetupChoosesTheFileAndThePageSetUpOfLaterJobs)
{
    dialogs::PrinterChoice chosen;
    chosen.pdfFile = file("setup.pdf");
    chosen.pageLayout = QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
    boxes.answerPrinterSetup(chosen);
    ASSERT_TRUE(PrinterSetup());
    EXPECT_GT(printer.scaleWidth(), printer.scaleHeight());

    boxes.answerSaveFile(file("setup.pdf"));
    ASSERT_TRUE(printer.print({"landscape"}));
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(boxes.shown().last().text, file("setup.pdf")); // proposed as chosen
    EXPECT_EQ(pdf::pageSize(file("setup.pdf")), QStringLiteral("595 x 420"));

    // Cancelled, Printer Setup keeps what was chosen before.
    boxes.answerPrinterSetup(std::nullopt);
    EXPECT_FALSE(PrinterSetup());
    EXPECT_EQ(chosenPrinter().pdfFile, file("setup.pdf"));
}

TEST_F(PrintRouteWithoutPrinter, APdfFileChosenInThePrintDialogIsWrittenWithoutAskingAgain)
{
    dialogs::PrintChoice chosen;
    chosen.copies = 2;
    chosen.outputFile = file("receipt.pdf");
    boxes.answerPrint(chosen);
    const std::optional<dialogs::PrintChoice> asked = PrintDialog();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->copies, 2);
    ASSERT_TRUE(printer.print({"receipt"}));
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(boxes.shown().size(), 1); // the print dialog only
    EXPECT_EQ(pdf::pageCount(file("receipt.pdf")), 1);
}

// The file of a print dialog whose printout printed nothing is not the file of a job chosen after it.
TEST_F(PrintRouteWithoutPrinter, AFileChosenInAPrintDialogBelongsToItsOwnJobAlone)
{
    dialogs::PrintChoice inDialog;
    inDialog.outputFile = file("dialog.pdf");
    boxes.answerPrint(inDialog);
    ASSERT_TRUE(PrintDialog());
    dialogs::PrinterChoice inSetup;
    inSetup.pdfFile = file("setup.pdf");
    boxes.answerPrinterSetup(inSetup).answerSaveFile(file("asked.pdf"));
    ASSERT_TRUE(PrinterSetup());
    ASSERT_TRUE(printer.print({"later"}));
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(boxes.shown().last().kind, QStringLiteral("save"));
    EXPECT_FALSE(QFile::exists(file("dialog.pdf")));
    EXPECT_EQ(pdf::pageCount(file("asked.pdf")), 1);
}

// A PDF file has no copy count: a job of several copies holds its pages once for each, in order.
TEST_F(PrintRouteWithoutPrinter, AJobOfSeveralCopiesWritesEachCopyIntoThePdf)
{
    boxes.answerSaveFile(file("chart.pdf"));
    printer.setCopies(2);
    ASSERT_TRUE(printer.print({"First page"}));
    ASSERT_TRUE(printer.newPage());
    ASSERT_TRUE(printer.print({"Second page"}));
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(pdf::pageCount(file("chart.pdf")), 4);
    const QString text = pdf::text(file("chart.pdf"));
    EXPECT_EQ(text.count(QStringLiteral("First page")), 2) << text.toStdString();
    const qsizetype firstCopyEnds = text.indexOf(QStringLiteral("Second page"));
    EXPECT_GT(text.indexOf(QStringLiteral("First page"), firstCopyEnds), firstCopyEnds) << text.toStdString();

    // The next job is one copy again.
    boxes.answerSaveFile(file("receipt.pdf"));
    ASSERT_TRUE(printer.print({"receipt"}));
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(pdf::pageCount(file("receipt.pdf")), 1);
}

// Qt's own print dialog, where the computer has no printer: it offers the printout's own file in the folder
// written last, never the file of the printout before.
TEST_F(PrintRouteWithoutPrinter, TheRealPrintDialogProposesTheFileOfThePrintoutItPrints)
{
    dialogs::setDriver(nullptr);
    dialogs::PrinterChoice written;
    written.pdfFile = file("Key List Chart - Plant.pdf");
    setChosenPrinter(written);
    QString proposed;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        proposed = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->text();
        for (auto* buttons : dialog->findChildren<QDialogButtonBox*>()) {
            if (QPushButton* print = buttons->button(QDialogButtonBox::Ok))
                QTest::mouseClick(print, Qt::LeftButton);
        }
    });
    dialogs::PrintRequest request;
    request.jobName = jobName(QStringLiteral("Complete System"), QStringLiteral(" Plant "));
    const std::optional<dialogs::PrintChoice> chosen = PrintDialog(request);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(proposed, file("Complete System - Plant.pdf"));
    EXPECT_EQ(chosen->outputFile, file("Complete System - Plant.pdf"));
}

// The page set-up goes into the settings file as the operator would read it, and comes back whole.
TEST(SavedPageSetup, ThePaperOrientationAndMarginsComeBackFromTheSettingsFile)
{
    const WrittenSettings none("");
    EXPECT_FALSE(savedPageLayout().isValid());
    const QPageLayout layouts[] = {
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18)),
        QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(10, 20, 30, 40.5)),
        QPageLayout(QPageSize(QSizeF(300, 500), QPageSize::Point), QPageLayout::Portrait, QMarginsF()),
    };
    for (const QPageLayout& layout : layouts) {
        savePageLayout(layout);
        const QPageLayout saved = savedPageLayout();
        EXPECT_TRUE(saved.pageSize().isEquivalentTo(layout.pageSize())) << saved.pageSize().key().toStdString();
        EXPECT_EQ(saved.orientation(), layout.orientation());
        EXPECT_EQ(saved.margins(QPageLayout::Point), layout.margins(QPageLayout::Point));
    }
    QFile settings(AppSettings::settingsFile());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = settings.readAll().split('\n');
    EXPECT_TRUE(lines.contains("[Printer]"));
    EXPECT_TRUE(lines.contains("paper=300x500"));
    EXPECT_TRUE(lines.contains("orientation=portrait"));

    // A paper the file does not name is no page set-up: the printer's own is used.
    const WrittenSettings typo("[Printer]\npaper=Lettr\norientation=portrait\n");
    EXPECT_FALSE(savedPageLayout().isValid());
    EXPECT_FALSE(startingChoice().pageLayout.isValid());
}

// The same backend where a printer is installed: the run's own print server with its PDF printer, whose jobs
// come back as PDF files.
class PrintRouteWithPrinter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = PrintServer::ofRun();
        if (!server)
            GTEST_SKIP() << "needs the test run's own print server (the ctest entries labelled slow)";
        ASSERT_TRUE(server->addPdfPrinter());
        setChosenPrinter({});
        printer.setBackend(std::make_unique<QPrinterBackend>());
    }
    void TearDown() override
    {
        setChosenPrinter({});
        if (server)
            server->removePdfPrinter();
    }

    PrintServer* server = nullptr;
    Printer printer;
};

// Printer Setup as the operator sees it: the real box lists the server's printer, its Page Setup offers the
// printer's paper, and the job printed afterwards comes back from the printer with its copies and that paper.
TEST_F(PrintRouteWithPrinter, PrinterSetupListsThePrinterAndAJobComesBackWithItsCopiesAndPaper)
{
    QStringList listed;
    QStringList papers;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        auto* destination = box->findChild<QComboBox*>();
        for (int i = 0; i < destination->count(); ++i)
            listed.append(destination->itemText(i));
        QTimer::singleShot(0, [&] {
            QWidget* pageSetup = QApplication::activeModalWidget();
            ASSERT_NE(pageSetup, nullptr);
            auto* paper = pageSetup->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
            ASSERT_NE(paper, nullptr);
            for (int i = 0; i < paper->count(); ++i)
                papers.append(paper->itemText(i));
            paper->setFocus();
            while (paper->currentText() != QStringLiteral("US Letter") && paper->currentIndex() + 1 < paper->count())
                QTest::keyClick(paper, Qt::Key_Down);
            QTest::mouseClick(pageSetup->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        for (QPushButton* button : box->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Page &Setup..."))
                QTest::mouseClick(button, Qt::LeftButton);
        }
        QTest::mouseClick(box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    ASSERT_TRUE(PrinterSetup());
    EXPECT_EQ(listed,
              QStringList({PrintServer::pdfPrinterName() + QStringLiteral(" (default)"), QStringLiteral("PDF file")}));
    EXPECT_TRUE(papers.contains(QStringLiteral("US Letter"))) << papers.join('|').toStdString();
    EXPECT_EQ(chosenPrinter().printerName, PrintServer::pdfPrinterName());

    printer.setCopies(2);
    printer.setDocumentName(QStringLiteral("Complete System - Plant"));
    ASSERT_TRUE(printer.print({"Corvanta II for Test"}));
    ASSERT_TRUE(printer.newPage());
    ASSERT_TRUE(printer.print({"Second page"}));
    ASSERT_TRUE(printer.endDoc());
    const QList<PrintServer::Job> jobs = server->newJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].copies, 2);
    EXPECT_EQ(jobs[0].title, QStringLiteral("Complete System - Plant"));
    EXPECT_EQ(pdf::pageCount(jobs[0].file), 4); // the server makes the copies for this printer
    EXPECT_EQ(pdf::pageSize(jobs[0].file), QStringLiteral("612 x 792"));
    const QString text = pdf::text(jobs[0].file);
    EXPECT_TRUE(text.contains(QStringLiteral("Corvanta II for Test"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Second page"))) << text.toStdString();
}

// The button of a dialog that shows this caption, leaving its mnemonic aside; null when none is on the screen.
QPushButton* visibleButton(QWidget& dialog, const QString& caption)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->isVisible() && button->text().remove(u'&') == caption)
            return button;
    }
    return nullptr;
}

void pressPrint(QWidget& dialog)
{
    for (auto* buttons : dialog.findChildren<QDialogButtonBox*>()) {
        if (QPushButton* print = buttons->button(QDialogButtonBox::Ok))
            QTest::mouseClick(print, Qt::LeftButton);
    }
}

// The print dialog as the operator sees it, printing with what it opens on. The operator may open its
// Properties, see the paper there and close them with Escape, or choose another paper there with OK.
enum class Properties
{
    Untouched,
    LookedAt,
    ChangedToA5
};

// What the Properties showed as the paper when opened; empty when left alone.
QString printThroughTheRealDialog(Printer& printer, Properties properties)
{
    QString paperShown;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        QPushButton* shown = visibleButton(*dialog, QStringLiteral("Properties"));
        if (properties != Properties::Untouched && !shown)
            ADD_FAILURE() << "the print dialog shows no Properties button";
        if (properties != Properties::Untouched && shown) {
            QTimer::singleShot(0, [&] {
                QWidget* box = QApplication::activeModalWidget();
                ASSERT_NE(box, nullptr);
                auto* paper = box->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
                paperShown = paper->currentText();
                if (properties == Properties::LookedAt) {
                    QTest::keyClick(box, Qt::Key_Escape);
                    return;
                }
                paper->setCurrentIndex(paper->findText(QStringLiteral("A5")));
                QTest::mouseClick(box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
            QTest::mouseClick(shown, Qt::LeftButton);
        }
        pressPrint(*dialog);
    });
    EXPECT_TRUE(PrintDialog());
    EXPECT_TRUE(printer.print({"Corvanta II for Test"}));
    EXPECT_TRUE(printer.endDoc());
    return paperShown;
}

// The paper chosen in Printer Setup holds through every print dialog that leaves it alone, shows in the
// dialog's Properties, and is the paper of the next run too; a paper chosen in the Properties takes its place.
TEST_F(PrintRouteWithPrinter, ThePaperChosenHoldsThroughThePrintDialogsAndIntoTheNextRun)
{
    const WrittenSettings none("");
    {
        dialogs::PrinterChoice letter;
        letter.printerName = PrintServer::pdfPrinterName();
        letter.pageLayout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18));
        ScriptedDialogs boxes;
        boxes.answerPrinterSetup(letter);
        ASSERT_TRUE(PrinterSetup());
    }
    EXPECT_EQ(printThroughTheRealDialog(printer, Properties::Untouched), QString());
    EXPECT_EQ(printThroughTheRealDialog(printer, Properties::LookedAt), QStringLiteral("US Letter"));
    setChosenPrinter(startingChoice()); // as the next run starts
    printer.setBackend(std::make_unique<QPrinterBackend>());
    printThroughTheRealDialog(printer, Properties::Untouched);
    EXPECT_EQ(printThroughTheRealDialog(printer, Properties::ChangedToA5), QStringLiteral("US Letter"));
    EXPECT_EQ(savedPageLayout().pageSize().id(), QPageSize::A5);

    const QList<PrintServer::Job> jobs = server->newJobs(4);
    ASSERT_EQ(jobs.size(), 4);
    const QString papers[] = {QStringLiteral("612 x 792"), QStringLiteral("612 x 792"), QStringLiteral("612 x 792"),
                              QStringLiteral("421 x 595")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pdf::pageSize(jobs[i].file), papers[i]) << i;
}

// On paper the copies of one Print stay jobs of their own, each named after the printout.
TEST_F(PrintRouteWithPrinter, TheCopiesOfOnePrintAreJobsOfTheirOwn)
{
    {
        const CopiesRun run(2, printer);
        for (int copy = 1; copy <= 2; ++copy) {
            printer.setDocumentName(QStringLiteral("Key Receipt - Plant"));
            ASSERT_TRUE(printer.print({QStringLiteral("Receipt copy %1").arg(copy)}));
            ASSERT_TRUE(printer.endDoc());
        }
    }
    const QList<PrintServer::Job> jobs = server->newJobs(2);
    ASSERT_EQ(jobs.size(), 2);
    for (int copy = 1; copy <= 2; ++copy) {
        const PrintServer::Job& job = jobs[copy - 1];
        EXPECT_EQ(job.title, QStringLiteral("Key Receipt - Plant"));
        EXPECT_EQ(job.copies, 1);
        EXPECT_EQ(pdf::pageCount(job.file), 1);
        EXPECT_TRUE(pdf::text(job.file).contains(QStringLiteral("Receipt copy %1").arg(copy))) << copy;
    }
}

// A printout saved as a PDF file, then the next ones sent to the printer: they reach the printer, and the file
// saved before stays as it was. The file and then the printer are chosen in a print dialog, or in Printer Setup.
TEST_F(PrintRouteWithPrinter, PrinterJobsAfterAPdfJobReachThePrinterAndLeaveThePdfAlone)
{
    QTemporaryDir dir;
    for (const bool inPrinterSetup : {false, true}) {
        SCOPED_TRACE(inPrinterSetup ? "Printer Setup" : "print dialog");
        const QString path = dir.filePath(inPrinterSetup ? QStringLiteral("setup.pdf") : QStringLiteral("dialog.pdf"));
        ScriptedDialogs boxes;
        if (inPrinterSetup) {
            dialogs::PrinterChoice toFile;
            toFile.pdfFile = path;
            boxes.answerPrinterSetup(toFile).answerSaveFile(path);
            ASSERT_TRUE(PrinterSetup());
        } else {
            dialogs::PrintChoice toFile;
            toFile.outputFile = path;
            boxes.answerPrint(toFile);
            ASSERT_TRUE(PrintDialog());
        }
        printer.setDocumentName(QStringLiteral("Key List Chart - Plant"));
        ASSERT_TRUE(printer.print({"Saved as a file"}));
        ASSERT_TRUE(printer.endDoc());
        ASSERT_TRUE(pdf::text(path).contains(QStringLiteral("Saved as a file")));
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray savedBytes = saved.readAll();
        saved.close();

        if (inPrinterSetup) {
            dialogs::PrinterChoice onPaper;
            onPaper.printerName = PrintServer::pdfPrinterName();
            boxes.answerPrinterSetup(onPaper);
            ASSERT_TRUE(PrinterSetup());
        } else {
            dialogs::PrintChoice onPaper;
            onPaper.printerName = PrintServer::pdfPrinterName();
            boxes.answerPrint(onPaper);
            ASSERT_TRUE(PrintDialog());
        }
        const QStringList printed = {QStringLiteral("On paper"), QStringLiteral("On paper again")};
        for (const QString& text : printed) {
            printer.setDocumentName(QStringLiteral("Complete System - Plant"));
            ASSERT_TRUE(printer.print({text}));
            ASSERT_TRUE(printer.endDoc());
        }
        const QList<PrintServer::Job> jobs = server->newJobs(2);
        ASSERT_EQ(jobs.size(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(pdf::text(jobs[i].file).contains(printed[i])) << i;
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), savedBytes);
        EXPECT_EQ(boxes.pending(), 0);
    }
}

// Page Setup in Printer Setup opens on the paper and orientation chosen before, and OK on it untouched keeps them.
TEST_F(PrintRouteWithPrinter, PrinterSetupsPageSetupOpensOnTheChosenPaperAndKeepsIt)
{
    const WrittenSettings none("");
    dialogs::PrinterChoice letter;
    letter.printerName = PrintServer::pdfPrinterName();
    letter.pageLayout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(18, 18, 18, 18));
    setChosenPrinter(letter);
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        QString paperShown;
        bool landscapeShown = false;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QTimer::singleShot(0, [&] {
                QWidget* pageSetup = QApplication::activeModalWidget();
                ASSERT_NE(pageSetup, nullptr);
                paperShown = pageSetup->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))->currentText();
                landscapeShown = pageSetup->findChild<QAbstractButton*>(QStringLiteral("landscape"))->isChecked();
                QTest::mouseClick(pageSetup->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                                  Qt::LeftButton);
            });
            QPushButton* pageSetupButton = visibleButton(*box, QStringLiteral("Page Setup..."));
            ASSERT_NE(pageSetupButton, nullptr);
            QTest::mouseClick(pageSetupButton, Qt::LeftButton);
            QTest::mouseClick(box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        ASSERT_TRUE(PrinterSetup());
        EXPECT_EQ(paperShown, QStringLiteral("US Letter"));
        EXPECT_TRUE(landscapeShown);
        EXPECT_EQ(chosenPrinter().pageLayout.pageSize().id(), QPageSize::Letter);
        EXPECT_EQ(chosenPrinter().pageLayout.orientation(), QPageLayout::Landscape);
        EXPECT_EQ(savedPageLayout().pageSize().id(), QPageSize::Letter);
    }
}

// "PDF file" chosen in Printer Setup is where the print dialog starts, though a printer is installed: on "Print
// to File (PDF)", proposing the printout's own file, which Print then writes.
TEST_F(PrintRouteWithPrinter, APdfFileChosenInPrinterSetupIsWhereThePrintDialogStarts)
{
    QTemporaryDir dir;
    dialogs::PrinterChoice toFile;
    toFile.pdfFile = dir.filePath(QStringLiteral("Key List Chart - Plant.pdf"));
    {
        ScriptedDialogs boxes;
        boxes.answerPrinterSetup(toFile);
        ASSERT_TRUE(PrinterSetup());
    }
    QString destination;
    QString proposed;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        destination = dialog->findChild<QComboBox*>(QStringLiteral("printers"))->currentText();
        proposed = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->text();
        pressPrint(*dialog);
    });
    dialogs::PrintRequest request;
    request.jobName = jobName(QStringLiteral("Complete System"), QStringLiteral("Plant"));
    const std::optional<dialogs::PrintChoice> chosen = PrintDialog(request);
    ASSERT_TRUE(chosen);
    const QString file = dir.filePath(QStringLiteral("Complete System - Plant.pdf"));
    EXPECT_EQ(destination, QStringLiteral("Print to File (PDF)"));
    EXPECT_EQ(proposed, file);
    EXPECT_EQ(chosen->outputFile, file);
    printer.setDocumentName(request.jobName);
    ASSERT_TRUE(printer.print({"Corvanta II for Test"}));
    ASSERT_TRUE(printer.endDoc());
    EXPECT_TRUE(pdf::text(file).contains(QStringLiteral("Corvanta II for Test")));
}

} // namespace
