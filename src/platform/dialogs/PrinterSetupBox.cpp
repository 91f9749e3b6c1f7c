/*
 * Builds the Printer Setup dialog: a combo of installed printers, each holding its real name as
 * item data, plus a PDF entry; a file row enabled only for that entry; and a Page Setup button.
 * The page layout starts from the current choice and changes only when Qt's page set-up dialog is
 * accepted. choice() reads the combo, file field and layout back into a PrinterChoice.
 */
#include "platform/dialogs/PrinterSetupBox.h"

#include "platform/dialogs/ChosenPage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>

namespace dialogs {

namespace {

// The PDF entry carries no item data, unlike the printers, so it is told apart by its text alone.
const QString kPdfEntry = QStringLiteral("PDF file");

} // namespace

QString proposedPdfFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("Corvanta II.pdf"));
}

PrinterSetupBox::PrinterSetupBox(const PrinterChoice& current, QWidget* parent)
    : QDialog(parent), m_destination(new QComboBox(this)), m_pdfFile(new QLineEdit(this)),
      m_browse(new QPushButton(QStringLiteral("&Browse..."), this)), m_pageLayout(current.pageLayout)
{
    setWindowTitle(QStringLiteral("Printer Setup"));
    // F1 here opens the help section of this name.
    setObjectName(QStringLiteral("printerSetup"));
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        m_destination->addItem(name == defaultPrinter ? name + QStringLiteral(" (default)") : name, name);
    m_destination->addItem(kPdfEntry);
    // Example: three printers plus the PDF entry give a count of 4, so a PDF choice selects index
    // 3. A printer no longer installed makes findData return -1, which also falls to index 3.
    const int chosen =
        current.isPdf() ? m_destination->count() - 1
                        : m_destination->findData(current.printerName.isEmpty() ? defaultPrinter : current.printerName);
    m_destination->setCurrentIndex(chosen >= 0 ? chosen : m_destination->count() - 1);
    // With a printer chosen, the field still holds a proposed path, so switching to the PDF entry
    // shows a usable name.
    m_pdfFile->setText(current.isPdf() ? current.pdfFile : proposedPdfFile());

    m_pdfFile->setMinimumWidth(m_pdfFile->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_pdfFile);
    fileRow->addWidget(m_browse);
    auto* pageSetupButton = new QPushButton(QStringLiteral("Page &Setup..."), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Printer:"), m_destination);
    auto* fileLabel = new QLabel(QStringLiteral("PDF &file:"), this);
    fileLabel->setBuddy(m_pdfFile);
    form->addRow(fileLabel, fileRow);
    form->addRow(QString(), pageSetupButton);
    form->addRow(buttons);

    connect(m_destination, &QComboBox::currentIndexChanged, this, &PrinterSetupBox::destinationChanged);
    connect(m_browse, &QPushButton::clicked, this, &PrinterSetupBox::browse);
    connect(pageSetupButton, &QPushButton::clicked, this, &PrinterSetupBox::pageSetup);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The index was set before the connection was made, so the field and button are enabled here
    // by hand to match the starting entry.
    destinationChanged();
}

PrinterChoice PrinterSetupBox::choice() const
{
    PrinterChoice chosen;
    chosen.pageLayout = m_pageLayout;
    // A blank field falls back to the proposed path, so a PDF choice never gets an empty pdfFile,
    // which isPdf would read as a printer.
    if (m_destination->currentText() == kPdfEntry)
        chosen.pdfFile = m_pdfFile->text().trimmed().isEmpty() ? proposedPdfFile() : m_pdfFile->text().trimmed();
    else
        chosen.printerName = m_destination->currentData().toString();
    return chosen;
}

void PrinterSetupBox::destinationChanged()
{
    const bool pdf = m_destination->currentText() == kPdfEntry;
    m_pdfFile->setEnabled(pdf);
    m_browse->setEnabled(pdf);
}

void PrinterSetupBox::browse()
{
    const QString file =
        SaveFileDialog(QStringLiteral("PDF File"), QStringLiteral("PDF files (*.pdf)|*.pdf"), m_pdfFile->text());
    if (!file.isEmpty())
        m_pdfFile->setText(file);
}

void PrinterSetupBox::pageSetup()
{
    // Reads the destination shown now, before OK, so page set-up opens on it.
    const PrinterChoice chosen = choice();
    QPrinter printer(QPrinter::HighResolution);
    if (chosen.isPdf())
        printer.setOutputFormat(QPrinter::PdfFormat);
    else
        printer.setPrinterName(chosen.printerName);
    if (m_pageLayout.isValid())
        printer.setPageLayout(m_pageLayout);
    QPageSetupDialog dialog(&printer, this);
    showChosenPage(dialog, m_pageLayout);
    // On Cancel the earlier layout stays.
    if (dialog.exec() == QDialog::Accepted)
        m_pageLayout = printer.pageLayout();
}

} // namespace dialogs
