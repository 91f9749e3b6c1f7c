#include "platform/dialogs/QtDialogDriver.h"

#include "platform/dialogs/ChosenPage.h"
#include "platform/dialogs/PrinterSetupBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSpinBox>

namespace dialogs {

namespace {
QWidget* parentWindow()
{
    return QApplication::activeWindow();
}

QMessageBox::Icon qtIcon(int icon)
{
    switch (icon) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct ButtonCode
{
    QMessageBox::StandardButton button;
    int answer;
};

QList<ButtonCode> buttonSet(int buttons)
{
    switch (buttons) {
    case vbOKCancel:
        return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel:
        return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default:
        return {{QMessageBox::Ok, vbOK}};
    }
}
} // namespace

QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString name = parts[i];
        const int open = name.indexOf(QLatin1Char('('));
        if (open >= 0)
            name = name.left(open).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(name, patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

namespace {
// The width a box needs for its title to show whole in the frame, beside the frame's icon and buttons.
int titleWidth(const QWidget& box, const QString& title)
{
    return box.fontMetrics().horizontalAdvance(title) + 120;
}

int answerOf(QMessageBox& box, const QList<ButtonCode>& set)
{
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& code : set)
        if (code.button == clicked)
            return code.answer;
    // Escape on a box without Cancel answers with its last button, as the desktop does.
    return set.last().answer;
}
} // namespace

int QtDialogDriver::msgBox(const MsgBoxRequest& request)
{
    const auto set = buttonSet(request.buttons);
    QWidget* parent = request.parent ? request.parent->window() : parentWindow();
    QMessageBox box(qtIcon(request.icon), request.title, request.text, QMessageBox::NoButton, parent);
    // Messages carry stored and typed texts (a system's name, a user's name): never read as markup.
    box.setTextFormat(Qt::PlainText);
    for (const auto& code : set)
        box.addButton(code.button);
    box.setDefaultButton(set.value(request.defaultButton, set.first()).button);
    // A box sizes itself to its text only; a long title would be cut, so the box is kept wide enough.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(titleWidth(box, request.title), 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return answerOf(box, set);
}

std::optional<QString> QtDialogDriver::inputBox(const InputBoxRequest& request)
{
    QInputDialog dialog(parentWindow());
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(request.prompt);
    dialog.setTextValue(request.defaultText);
    if (auto* prompt = dialog.findChild<QLabel*>()) {
        prompt->setTextFormat(Qt::PlainText);
        // The box's layout sizes it to its contents: the prompt's line holds the room the title needs.
        prompt->setMinimumWidth(titleWidth(dialog, request.title));
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString QtDialogDriver::openFile(const FileRequest& request)
{
    return QFileDialog::getOpenFileName(parentWindow(), request.title, request.initialPath,
                                        qtFileFilter(request.filter));
}

QString QtDialogDriver::chooseFolder(const FileRequest& request)
{
    return QFileDialog::getExistingDirectory(parentWindow(), request.title, request.initialPath);
}

QString QtDialogDriver::saveFile(const FileRequest& request)
{
    QFileDialog dialog(parentWindow(), request.title, request.initialPath, qtFileFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without its ending gets the ending of the filter's first pattern ("*.pdf").
    const QString pattern = request.filter.section(QLatin1Char('|'), 1, 1).section(QLatin1Char(';'), 0, 0);
    if (pattern.startsWith(QLatin1String("*.")))
        dialog.setDefaultSuffix(pattern.mid(2));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

std::optional<PrinterChoice> QtDialogDriver::printerSetup(const PrinterChoice& current)
{
    PrinterSetupBox box(current, parentWindow());
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.choice();
}

namespace {

// Qt's print dialog offers the printer's own default paper in its Properties, whatever the page set-up of the
// printer it was given, and applies that paper when the operator prints. The paper and orientation chosen so
// far therefore hold unless the operator closes the Properties with OK; they open on the chosen paper.
class PropertiesWatch : public QObject
{
public:
    PropertiesWatch(QPrintDialog& dialog, const QPageLayout& chosen) : m_dialog(dialog), m_chosen(chosen)
    {
        qApp->installEventFilter(this);
    }

    bool accepted() const { return m_accepted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->parent() != &m_dialog || !watched->inherits("QPrintPropertiesDialog"))
            return false;
        auto* properties = static_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            showChosenPage(*properties, m_chosen);
        }
        // Qt accepts the Properties itself when the operator prints, whether they were ever shown or not: only
        // the operator's own OK, which closes them, counts.
        if (event->type() == QEvent::Hide && properties->result() == QDialog::Accepted)
            m_accepted = true;
        return false;
    }

private:
    QPrintDialog& m_dialog;
    QPageLayout m_chosen;
    bool m_shown = false;
    bool m_accepted = false;
};

} // namespace

std::optional<PrintChoice> QtDialogDriver::printDialog(const PrintRequest& request, const PrinterChoice& current)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(request.jobName);
    const bool toPdf = current.isPdf() || QPrinterInfo::availablePrinterNames().isEmpty();
    if (toPdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(request.pdfFile.isEmpty() ? proposedPdfFile() : request.pdfFile);
    } else if (!current.printerName.isEmpty()) {
        printer.setPrinterName(current.printerName);
    }
    if (current.pageLayout.isValid())
        printer.setPageLayout(current.pageLayout);
    // The Properties button offers the paper and orientation.
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
    if (request.allowPageRange) {
        options |= QAbstractPrintDialog::PrintPageRange;
        // A job that offers a range opens on all of its pages chosen as one.
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(request.minPage, request.maxPage);
    }
    QPrintDialog dialog(&printer, parentWindow());
    dialog.setMinMax(request.minPage, request.maxPage);
    dialog.setOptions(options);
    // Made, the dialog has turned the QPrinter to the default printer wherever one is installed; a set-up that
    // sends the printouts to a PDF file opens on "Print to File (PDF)", with the file proposed, all the same.
    if (toPdf)
        printer.setOutputFormat(QPrinter::PdfFormat);
    // A printout sent to a file instead of the printer is proposed under its own name too.
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")); file && !request.pdfFile.isEmpty())
        file->setText(request.pdfFile);
    const PropertiesWatch properties(dialog, current.pageLayout);
    // Qt turns a range whose first page is above its last into that first page alone; the job is told the
    // range as the operator left it.
    std::optional<std::pair<int, int>> typedRange;
    QObject::connect(&dialog, &QDialog::accepted, &dialog, [&dialog, &typedRange] {
        const auto* fromBox = dialog.findChild<QSpinBox*>(QStringLiteral("from"));
        const auto* toBox = dialog.findChild<QSpinBox*>(QStringLiteral("to"));
        const auto* rangeButton = dialog.findChild<QAbstractButton*>(QStringLiteral("printRange"));
        if (fromBox && toBox && rangeButton && rangeButton->isChecked())
            typedRange = std::pair(fromBox->value(), toBox->value());
    });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrintChoice choice;
    choice.copies = printer.copyCount();
    choice.pageRange = printer.printRange() == QPrinter::PageRange;
    choice.fromPage = typedRange ? typedRange->first : printer.fromPage();
    choice.toPage = typedRange ? typedRange->second : printer.toPage();
    choice.printerName = printer.printerName();
    if (printer.outputFormat() == QPrinter::PdfFormat)
        choice.outputFile = printer.outputFileName();
    if (properties.accepted())
        choice.pageLayout = printer.pageLayout();
    return choice;
}

} // namespace dialogs
