/*
 * Drives Printer over a QPrinterBackend that writes a PDF into a temporary folder, then inspects
 * the file on disk. usePdf must be called before any output, so that the job opens on the PDF
 * backend. pageCount counts the page objects in the written file. The tests cover the page count,
 * a killed job and a path that cannot be opened.
 */
#include "platform/printer/Printer.h"
#include "platform/printer/QPrinterBackend.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace printer;

namespace {

class PrinterPdfTest : public ::testing::Test
{
protected:
    // A printer writing a PDF file, set up as the print dialog leaves a QPrinter when a file is chosen.
    void usePdf(const QString& path)
    {
        auto qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        qprinter->setOutputFormat(QPrinter::PdfFormat);
        qprinter->setOutputFileName(path);
        printer.setBackend(std::make_unique<QPrinterBackend>(std::move(qprinter)));
    }

    static int pageCount(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        // The \b after Page keeps the page-tree objects, marked /Type /Pages, out of the count.
        // The -1 above tells an unreadable file apart from one with zero pages.
        return int(QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
    }

    QTemporaryDir dir;
    Printer printer;
};

TEST_F(PrinterPdfTest, WritesOnePdfPageForEachPageDrawn)
{
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    usePdf(path);
    EXPECT_GT(printer.scaleWidth(), 10000);
    EXPECT_GT(printer.scaleHeight(), 14000);
    QImage logo(50, 30, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(printer.print({zone, "Page", join, 1}));
    ASSERT_TRUE(printer.paintPicture(logo, 0, 0));
    ASSERT_TRUE(printer.newPage());
    ASSERT_TRUE(printer.line(0, 0, 5000, 0));
    ASSERT_TRUE(printer.newPage());
    ASSERT_TRUE(printer.print({"last"}));
    // This last new page stays blank, so the three drawn pages give three PDF pages.
    ASSERT_TRUE(printer.newPage());
    EXPECT_FALSE(QFile::exists(path)); // nothing replaces the chosen file before the job ends
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(pageCount(path), 3);
}

TEST_F(PrinterPdfTest, AKilledJobLeavesNoFile)
{
    const QString path = dir.filePath(QStringLiteral("killed.pdf"));
    usePdf(path);
    ASSERT_TRUE(printer.print({"text"}));
    printer.killDoc();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(dir.isValid());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(PrinterPdfTest, AFileThatCannotBeWrittenFailsThePrinter)
{
    // These folders do not exist, so the first output fails, and the error text names the path.
    const QString path = dir.filePath(QStringLiteral("missing/folder/chart.pdf"));
    usePdf(path);
    EXPECT_FALSE(printer.print({"text"}));
    EXPECT_TRUE(printer.failed());
    EXPECT_TRUE(printer.errorText().contains(path));
    EXPECT_FALSE(printer.endDoc());
    printer.killDoc();
    EXPECT_FALSE(printer.failed());
}

} // namespace
