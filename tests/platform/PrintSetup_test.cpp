#include "platform/printer/PrintSetup.h"
#include "platform/printer/Printer.h"
#include "platform/printer/QPrinterBackend.h"
#include "support/PdfFile.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace printer;

namespace {

// The program's own printer backend, which follows what Printer Setup and the print dialogs chose, on a
// computer without any printer installed (as a Linux desktop often is).
class PrintSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            GTEST_SKIP() << "this computer has a printer installed";
        setChosenPrinter({});
        printer.setBackend(std::make_unique<QPrinterBackend>());
    }
    void TearDown() override { setChosenPrinter({}); }

    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    ScriptedDialogs boxes;
    Printer printer;
};

TEST_F(PrintSetupTest, WithoutAPrinterAJobAsksForAPdfFileAndWritesItThere)
{
    const QString path = file("chart.pdf");
    boxes.answerSaveFile(path);
    ASSERT_TRUE(printer.print({"Corvanta II for Test"}));
    ASSERT_TRUE(printer.newPage());
    ASSERT_TRUE(printer.print({"Second page"}));
    ASSERT_TRUE(printer.endDoc());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].kind, QStringLiteral("save"));
    EXPECT_EQ(pdf::pageCount(path), 2);
    const QString text = pdf::text(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Corvanta II for Test"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Second page"))) << text.toStdString();

    // The next job proposes the file written last.
    boxes.answerSaveFile(file("again.pdf"));
    ASSERT_TRUE(printer.print({"again"}));
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(boxes.shown().last().text, path);
    EXPECT_EQ(pdf::pageCount(file("again.pdf")), 1);
}

TEST_F(PrintSetupTest, ACancelledFileNameEndsTheJobAsTheOperatorsChoice)
{
    boxes.answerSaveFile(QString());
    EXPECT_FALSE(printer.print({"text"}));
    EXPECT_TRUE(printer.failed());
    EXPECT_TRUE(printer.cancelled());
    printer.killDoc();
    EXPECT_FALSE(printer.cancelled());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(PrintSetupTest, PrinterSetupChoosesTheFileAndThePageSetUpOfLaterJobs)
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

TEST_F(PrintSetupTest, APdfFileChosenInThePrintDialogIsWrittenWithoutAskingAgain)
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

} // namespace
