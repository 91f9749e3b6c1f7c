#include "lists/ListReportForm.h"

#include "common/FixedText.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "common/report/ReportLogo.h"
#include "lists/ListRecords.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"

#include <QListWidget>

using forms::place;

namespace {

constexpr int kButtonWidth = 1095;
constexpr int kButtonHeight = 375;

} // namespace

ListReportForm::ListReportForm(const QString& name, const QString& caption)
    : ActivityForm(name), picKT(report::defaultReportLogo())
{
    setWindowTitle(caption);
    picker = new TwoListPicker(this);
    picker->move(0, 0);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Done"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    HelpInfo = new QLabel(QStringLiteral("Press F1 for Help"), this);
    HelpInfo->setObjectName(QStringLiteral("HelpInfo"));
    HelpInfo->setAlignment(Qt::AlignCenter);
    placeButtons(0);

    connect(picker, &TwoListPicker::printableChanged, cmdPrint, &QPushButton::setEnabled);
    connect(cmdPrint, &QPushButton::clicked, this, &ListReportForm::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
}

void ListReportForm::placeButtons(int noteHeight, int buttonTop)
{
    place(cmdPrint, 360, buttonTop, kButtonWidth, kButtonHeight);
    place(cmdCancel, 2040, buttonTop, kButtonWidth, kButtonHeight);
    place(cmdHelp, 3720, buttonTop, kButtonWidth, kButtonHeight);
    const int helpTop = buttonTop + kButtonHeight + 120 + noteHeight;
    place(HelpInfo, 360, helpTop, 4455, 255);
    setFixedSize(forms::px(5175), forms::px(helpTop + 255 + 240));
    centerOnScreen();
}

void ListReportForm::Form_Load()
{
    picKT = report::LoadReportLogo(picKT);
    picker->setPermitted(ps().permRunReports);
    picker->FillCandidates();
}

void ListReportForm::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    nav().showMainWindow();
}

void ListReportForm::showReadError(const QString& error)
{
    restoreNormalCursor();
    dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbCritical, ps().appTitle);
}

QList<PickerItem> ListReportForm::departmentCandidates()
{
    QList<PickerItem> items;
    QString error;
    const auto departments = ps().keyDb ? readDepartments(*ps().keyDb, ps().currentSystemID, &error) : std::nullopt;
    if (!departments) {
        showReadError(error);
        return items;
    }
    for (const QString& department : *departments) {
        if (!isBlankText(department))
            items.append({department, department, department, department, {}});
    }
    return items;
}

void ListReportForm::cmdPrint_Click()
{
    if (!picker->isPermitted() || picker->entryIds().isEmpty())
        return;
    printList();
}
