/*
 * Builds a fixed-size report window around a TwoListPicker and three buttons placed in twips, and
 * leaves the permission check and the printout to a subclass through isPermittedNow and
 * printEntries. Print starts disabled and then follows the picker's printableChanged signal. A
 * click prints only when the user is permitted and the print list is not empty. Closing the window
 * shows the main window again.
 */
#include "charts/ReportPickerWindow.h"

#include "common/Navigation.h"
#include "common/report/ReportLogo.h"
#include "mainwindow/MainWindowState.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"

namespace {

// All three buttons share the top edge 3240 and the size 1095 by 375 twips; only the left edge
// differs.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int left)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    forms::place(button, left, 3240, 1095, 375);
    return button;
}

} // namespace

ReportPickerWindow::ReportPickerWindow(const QString& name, const QString& caption, int widthTwips, int heightTwips)
    : ActivityForm(name), picKT(report::defaultReportLogo())
{
    setWindowTitle(caption);
    // Removes the maximize button, matching the fixed size set next.
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    setFixedSize(forms::px(widthTwips), forms::px(heightTwips));
    picker = new TwoListPicker(this);
    picker->move(0, 0);
    cmdHelp = makeButton(this, QStringLiteral("cmdHelp"), QStringLiteral("&Help"), 360);
    cmdPrint = makeButton(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"), 2040);
    cmdCancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Done"), 3720);
    cmdPrint->setEnabled(false);
    connect(picker, &TwoListPicker::printableChanged, cmdPrint, &QPushButton::setEnabled);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
    connect(cmdPrint, &QPushButton::clicked, this, &ReportPickerWindow::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    centerOnScreen();
}

void ReportPickerWindow::Form_Load()
{
    picKT = report::LoadReportLogo(picKT);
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

void ReportPickerWindow::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    nav().showMainWindow();
}

QString ReportPickerWindow::systemName() const
{
    // Without a main window state the name is empty.
    const std::optional<MainWindowState> window = mainWindowState();
    return window ? window->systemName : QString();
}

void ReportPickerWindow::cmdPrint_Click()
{
    // Checks again at click time, because Print's enabled state follows only the picker's signal.
    if (!isPermittedNow() || picker->entryIds().isEmpty())
        return;
    printEntries();
}
