#include "platform/printer/PrintSetup.h"

#include "platform/dialogs/PrinterSetupBox.h"
#include "platform/printer/SavedPageSetup.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace printer {

namespace {

struct Choice
{
    dialogs::PrinterChoice printer;
    int generation = 0;
    // The file chosen in the print dialog of the job about to begin.
    QString nextJobFile;
    // The folder of the file last written, where the next one is proposed.
    QString lastPdfFolder;
};

Choice& choice()
{
    static Choice instance{startingChoice(), 0, {}, {}};
    return instance;
}

// A job's name as a file name: the characters that a file name cannot hold here or on a Windows share are
// replaced.
QString fileName(const QString& jobName)
{
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    return QString(jobName).replace(unsafe, QStringLiteral("_")).trimmed() + QStringLiteral(".pdf");
}

void remember(const dialogs::PrinterChoice& printer)
{
    choice().printer = printer;
    // A file chosen in a print dialog belongs to the job of that dialog alone, never to a job of a later choice.
    choice().nextJobFile.clear();
    // The folder of a file chosen now is proposed before the one written last.
    choice().lastPdfFolder.clear();
    ++choice().generation;
}

// A job's PDF file as proposed: named after the job, in the folder of the PDF file written or chosen last.
QString proposedFile(const QString& jobName)
{
    const Choice& c = choice();
    const QString lastFile = c.printer.isPdf() ? c.printer.pdfFile : dialogs::proposedPdfFile();
    const QDir folder = !c.lastPdfFolder.isEmpty() ? QDir(c.lastPdfFolder) : QFileInfo(lastFile).dir();
    return folder.filePath(jobName.isEmpty() ? QFileInfo(lastFile).fileName() : fileName(jobName));
}

} // namespace

QString jobName(const QString& printout, const QString& systemName)
{
    const QString system = systemName.trimmed();
    return system.isEmpty() ? printout : printout + QStringLiteral(" - ") + system;
}

dialogs::PrinterChoice startingChoice()
{
    dialogs::PrinterChoice start;
    start.pageLayout = savedPageLayout();
    return start;
}

bool PrinterSetup()
{
    const std::optional<dialogs::PrinterChoice> chosen = dialogs::ShowPrinterSetupDialog(choice().printer);
    if (!chosen)
        return false;
    remember(*chosen);
    savePageLayout(chosen->pageLayout);
    return true;
}

std::optional<dialogs::PrintChoice> PrintDialog(const dialogs::PrintRequest& request)
{
    dialogs::PrintRequest asked = request;
    asked.pdfFile = proposedFile(request.jobName);
    const std::optional<dialogs::PrintChoice> chosen = dialogs::ShowPrintDialog(asked, choice().printer);
    if (!chosen)
        return std::nullopt;
    dialogs::PrinterChoice printer = choice().printer;
    if (!chosen->outputFile.isEmpty()) {
        printer.printerName.clear();
        printer.pdfFile = chosen->outputFile;
    } else {
        printer.printerName = chosen->printerName;
        printer.pdfFile.clear();
    }
    if (chosen->pageLayout.isValid()) {
        printer.pageLayout = chosen->pageLayout;
        savePageLayout(chosen->pageLayout);
    }
    remember(printer);
    choice().nextJobFile = chosen->outputFile;
    return chosen;
}

const dialogs::PrinterChoice& chosenPrinter()
{
    return choice().printer;
}

void setChosenPrinter(const dialogs::PrinterChoice& printer)
{
    remember(printer);
}

int choiceGeneration()
{
    return choice().generation;
}

JobTarget jobTarget()
{
    const dialogs::PrinterChoice& chosen = choice().printer;
    if (chosen.isPdf())
        return {QString(), true};
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    // A chosen printer that has gone since gives way to the default one; with none installed, a PDF file.
    if (!chosen.printerName.isEmpty() && installed.contains(chosen.printerName))
        return {chosen.printerName, false};
    if (installed.isEmpty())
        return {QString(), true};
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    return {defaultPrinter.isEmpty() ? installed.first() : defaultPrinter, false};
}

QString pdfFileForJob(const QString& jobName)
{
    Choice& c = choice();
    QString file = std::exchange(c.nextJobFile, QString());
    if (file.isEmpty()) {
        file = dialogs::SaveFileDialog(QStringLiteral("Save the Printout as a PDF File"),
                                       QStringLiteral("PDF files (*.pdf)|*.pdf"), proposedFile(jobName));
    }
    if (!file.isEmpty())
        c.lastPdfFolder = QFileInfo(file).absolutePath();
    return file;
}

} // namespace printer
