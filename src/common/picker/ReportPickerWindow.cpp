#include "common/picker/ReportPickerWindow.h"

#include "common/CompanyTexts.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "common/report/ReportLogo.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"

#include <array>

ReportPickerWindow::ReportPickerWindow(const QString& name, const QString& caption) : ActivityForm(name)
{
    setWindowTitle(caption);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    picker = new TwoListPicker(this);
    picker->move(0, 0);
    // layOut() moves the row to its place.
    cmdHelp = forms::button(this, QStringLiteral("cmdHelp"), QStringLiteral("&Help"), {0, 0, 1095, 375});
    cmdPrint = forms::button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"), {0, 0, 1095, 375});
    cmdCancel = forms::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Done"), {0, 0, 1095, 375});
    cmdPrint->setEnabled(false);
    connect(picker, &TwoListPicker::printableChanged, cmdPrint, &QPushButton::setEnabled);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
    connect(cmdPrint, &QPushButton::clicked, this, &ReportPickerWindow::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    setCancelButtons({cmdCancel});
}

void ReportPickerWindow::layOut(ButtonOrder order, int buttonTop, int widthTwips, int heightTwips)
{
    const std::array<QPushButton*, 3> row = order == ButtonOrder::HelpPrintDone
                                                ? std::array{cmdHelp, cmdPrint, cmdCancel}
                                                : std::array{cmdPrint, cmdCancel, cmdHelp};
    for (int left : {0, 1, 2})
        row[left]->move(forms::px(360 + left * 1680), forms::px(buttonTop));
    setFixedSize(forms::px(widthTwips), forms::px(heightTwips));
    centerOnScreen();
}

bool ReportPickerWindow::isPermittedNow() const
{
    return ps().permRunReports;
}

void ReportPickerWindow::Form_Load()
{
    picKT = report::LoadReportLogo();
    BusyCursor busy;
    picker->setPermitted(isPermittedNow());
    picker->FillCandidates();
}

void ReportPickerWindow::Form_Activate()
{
    // A user who logged on since the window was loaded has the permissions of their own.
    if (picker->isPermitted() != isPermittedNow())
        picker->setPermitted(isPermittedNow());
}

bool ReportPickerWindow::showWhatIsStored()
{
    picker->FillCandidates();
    return true;
}

void ReportPickerWindow::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    nav().showMainWindow();
}

void ReportPickerWindow::showReadError(const QString& error)
{
    restoreNormalCursor();
    dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbCritical, appTitle());
}

QString ReportPickerWindow::systemName() const
{
    const std::optional<navigation::MainWindowPrint> window = nav().mainWindowPrint();
    return window ? window->systemName : QString();
}

void ReportPickerWindow::cmdPrint_Click()
{
    if (!isPermittedNow() || picker->entryIds().isEmpty())
        return;
    // What was written since the window read is read before the printout, not in its pauses for painting or after
    // it, where it would change the lists and the shared recordsets under the printout and the readers after it.
    showStoredIfWritten();
    printEntries();
}
