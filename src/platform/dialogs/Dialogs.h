#pragma once

#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace dialogs {

// Button sets, icons and answers with the codes the program's rules are written in.
// Plain numbers, since a box is asked for with buttons + icon.
constexpr int vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5;
constexpr int vbNoIcon = 0, vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64;
constexpr int vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7;
// Which button Enter presses: the first unless one of these is added (a question that destroys data
// defaults to its No).
constexpr int vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512;

// The program's own title, shown by boxes that name none.
QString defaultTitle();

struct MsgBoxRequest
{
    QString text;
    int buttons = vbOKOnly; // button set, without the icon bits
    int icon = vbNoIcon;
    QString title;
    int defaultButton = 0; // from 0, the first button of the set
    // The window the box is about (ShownOver): the box is shown over it, with it in front of the program's other
    // windows. None: over the window active.
    QWidget* parent = nullptr;
};

struct InputBoxRequest
{
    QString prompt;
    QString title;
    QString defaultText;
};

struct FileRequest
{
    QString title;
    QString filter; // "Images (*.bmp;*.jpg)|*.bmp;*.jpg" as the program writes it
    QString initialPath;
};

// A printer, or a PDF file in its place, and the page set-up of the jobs sent there.
struct PrinterChoice
{
    QString printerName;    // empty: the system's default printer
    QString pdfFile;        // not empty: a PDF file instead of a printer
    QPageLayout pageLayout; // invalid: the printer's own page set-up

    bool isPdf() const { return !pdfFile.isEmpty(); }
};

struct PrintRequest
{
    bool allowPageRange = false;
    int minPage = 1;
    int maxPage = 1;
    // The printout and its system, e.g. "Complete System - Plant" (printer::jobName): the job's title.
    QString jobName;
    // The PDF file proposed when the printout goes to a file; the printer layer names it after the job.
    QString pdfFile;
};

struct PrintChoice
{
    int copies = 1;
    bool pageRange = false;
    int fromPage = 1;
    int toPage = 1;
    QString printerName;    // empty: the default printer
    QString outputFile;     // a PDF file chosen instead of a printer
    QPageLayout pageLayout; // invalid: left as it was (the operator did not change the paper)
};

// Who answers the modal boxes: Qt's dialogs in the program, a scripted driver in tests.
class DialogDriver
{
public:
    virtual ~DialogDriver() = default;
    virtual int msgBox(const MsgBoxRequest& request) = 0;
    // nullopt when cancelled
    virtual std::optional<QString> inputBox(const InputBoxRequest& request) = 0;
    // empty when cancelled
    virtual QString openFile(const FileRequest& request) = 0;
    virtual QString chooseFolder(const FileRequest& request) = 0;
    // The name of a file to write; empty when cancelled.
    virtual QString saveFile(const FileRequest& request) = 0;
    // nullopt when cancelled
    virtual std::optional<PrinterChoice> printerSetup(const PrinterChoice& current) = 0;
    // Starting from the printer chosen so far; nullopt when cancelled.
    virtual std::optional<PrintChoice> printDialog(const PrintRequest& request, const PrinterChoice& current) = 0;
};

// Whether a box is open (a question, a message, a file or print dialog), waiting for its answer.
bool isBoxOpen();
// nullptr puts Qt's dialogs back.
void setDriver(DialogDriver* driver);

// While one lives nobody is there to answer (the inactivity log-off storing what the windows hold): no box is shown
// but each is written to the program's error output, a message box answered by the button that goes no further
// (Cancel, No, Ignore; OK where it is the only one) and an input box, a file or folder dialog, the print dialog and
// the printer set-up as cancelled, so that nothing waits for a hand that will not come.
class Unattended
{
public:
    Unattended();
    ~Unattended();
    Unattended(const Unattended&) = delete;
    Unattended& operator=(const Unattended&) = delete;

    // What the message boxes said while it lived, in order: what nobody read, to be told later.
    const QStringList& said() const { return m_said; }

private:
    friend int MsgBox(const QString&, int, const QString&);
    QStringList m_said;
};

// While one lives, the message boxes shown are about `window`: each is shown over it, with the window in front of
// the program's other windows, whichever window was active. Scopes nest; the innermost names the window.
class ShownOver
{
public:
    explicit ShownOver(QWidget* window);
    ~ShownOver();
    ShownOver(const ShownOver&) = delete;
    ShownOver& operator=(const ShownOver&) = delete;

private:
    QPointer<QWidget> m_outer;
};

// MsgBox(text, buttons + icon + default button, title): returns the answer code. Before this box or any below is
// shown, a mouse press under way ends (endPressUnderWay): one click asks once.
int MsgBox(const QString& text, int buttonsAndIcon = vbOKOnly, const QString& title = QString());
// The text typed, or nullopt when cancelled.
std::optional<QString> InputBox(const QString& prompt, const QString& title = QString(),
                                const QString& defaultText = QString());
QString OpenFileDialog(const QString& title, const QString& filter, const QString& initialPath = QString());
QString ChooseFolderDialog(const QString& title, const QString& initialPath = QString());
QString SaveFileDialog(const QString& title, const QString& filter, const QString& initialPath = QString());
// The printer boxes themselves. Printouts ask through the printer layer (printer::PrintDialog and
// printer::PrinterSetup in platform/printer/PrintSetup.h), which keeps what is chosen for later jobs.
std::optional<PrinterChoice> ShowPrinterSetupDialog(const PrinterChoice& current);
std::optional<PrintChoice> ShowPrintDialog(const PrintRequest& request, const PrinterChoice& current);

} // namespace dialogs
