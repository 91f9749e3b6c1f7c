#include "shell/FrmDepartments.h"

#include "common/GuardedWrite.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/TextBoxes.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"
#include "shell/Departments.h"
#include "shell/SplashArt.h"

#include <optional>

using forms::place;

namespace {

// The department selected in the list, if any; the list has none at opening and after each refill.
std::optional<QString> selectedDepartment(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.first()->text();
}

} // namespace

FrmDepartments::FrmDepartments() : ActivityForm(QStringLiteral("frmDepartments"))
{
    setWindowTitle(QStringLiteral("Edit Departments"));
    // Wide enough for a department name of 34 characters, the longest there is.
    setFixedSize(forms::px(6240), forms::px(5580));

    Picture1 = new QLabel(this);
    Picture1->setPixmap(QPixmap::fromImage(splash::frame(splash::LastFrame))
                            .scaled(forms::px(5760), forms::px(900), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Picture1->setAlignment(Qt::AlignCenter);
    place(Picture1, 240, 120, 5760, 900);

    lstDepartment = new QListWidget(this);
    lstDepartment->setSortingEnabled(true);
    lstDepartment->setSelectionMode(QAbstractItemView::SingleSelection);
    lstDepartment->setToolTip(QStringLiteral("Click an item in the list."));
    place(lstDepartment, 240, 1140, 5760, 3000);

    txtRename = new forms::MemoBox(this);
    txtRename->setMaxLength(DepartmentWidth);
    forms::acceptCodePageOnly(txtRename);
    txtRename->hide();
    place(txtRename, 240, 1140, 5760, 3000);

    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setToolTip(QStringLiteral("Get Help on Department Editing"));
    place(cmdHelp, 240, 4320, 1020, 375);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdDelete->setToolTip(QStringLiteral("This will Delete the selected Department from the list"));
    place(cmdDelete, 1820, 4320, 1020, 375);
    cmdRename = new QPushButton(QStringLiteral("&Rename"), this);
    cmdRename->setToolTip(QStringLiteral("This will allow you to rename the selected department"));
    place(cmdRename, 3400, 4320, 1020, 375);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setToolTip(QStringLiteral("This will save any changes to the current record."));
    cmdSave->hide();
    place(cmdSave, 3400, 4320, 1020, 375);
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setToolTip(QStringLiteral("Exit Department Editing"));
    place(cmdExit, 4980, 4320, 1020, 375);

    HelpInfo = new QLabel(QStringLiteral("Press F1 for Help"), this);
    HelpInfo->setAlignment(Qt::AlignCenter);
    place(HelpInfo, 240, 4860, 5760, 300);

    connect(lstDepartment, &QListWidget::itemDoubleClicked, this, &FrmDepartments::startRename);
    connect(cmdRename, &QPushButton::clicked, this, &FrmDepartments::cmdRename_Click);
    connect(cmdSave, &QPushButton::clicked, this, &FrmDepartments::ApplyDepartmentRename);
    connect(cmdDelete, &QPushButton::clicked, this, &FrmDepartments::DeleteDepartment);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
    centerOnScreen();
}

void FrmDepartments::Form_Load()
{
    ListDepartments();
}

void FrmDepartments::ListDepartments()
{
    lstDepartment->clear();
    QString error;
    if (!reopenDepartments(&error)) {
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbCritical, ps().appTitle);
        return;
    }
    db::Recordset& rs = ps().rsDepartment;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString name = rs.text(QStringLiteral("Department"));
        if (!name.startsWith(QLatin1String("  ")))
            lstDepartment->addItem(name);
    }
}

void FrmDepartments::showListMode(bool listMode)
{
    lstDepartment->setVisible(listMode);
    cmdRename->setVisible(listMode);
    txtRename->setVisible(!listMode);
    cmdSave->setVisible(!listMode);
}

void FrmDepartments::cmdRename_Click()
{
    if (ps().permAlterKeyInformation)
        startRename();
}

void FrmDepartments::startRename()
{
    const std::optional<QString> selected = selectedDepartment(lstDepartment);
    if (!selected)
        return;
    m_renaming = *selected;
    txtRename->setText(m_renaming.toUpper());
    showListMode(false);
    txtRename->setFocus();
    txtRename->selectAll();
}

void FrmDepartments::ApplyDepartmentRename()
{
    if (!ps().permAlterKeyInformation)
        return;
    QString error;
    bool renamed;
    {
        const BusyCursor busy;
        renamed = renameDepartment(m_renaming, txtRename->text(), &error);
    }
    if (!renamed) {
        if (answerGoneWrite(error, [this] { relist(); }))
            return;
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, ps().appTitle);
        txtRename->setFocus();
        return;
    }
    ListDepartments();
    // The main window behind shows the new name at once.
    nav().showDepartment(txtRename->text());
    showListMode(true);
}

void FrmDepartments::DeleteDepartment()
{
    if (!ps().permAlterKeyInformation)
        return;
    const std::optional<QString> selected = selectedDepartment(lstDepartment);
    if (!selected)
        return;
    if (dialogs::MsgBox(QStringLiteral("Are you sure you want to delete %1?").arg(*selected), dialogs::vbYesNo,
                        ps().appTitle) == dialogs::vbNo)
        return;
    QString error;
    bool deleted;
    {
        const BusyCursor busy;
        deleted = deleteDepartment(*selected, &error);
    }
    if (!deleted) {
        if (!answerGoneWrite(error, [this] { relist(); }))
            dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbCritical, ps().appTitle);
        return;
    }
    // A rename of the department just deleted has nothing left to rename.
    relist();
}

void FrmDepartments::relist()
{
    ListDepartments();
    showListMode(true);
}

void FrmDepartments::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    nav().showMainWindow();
}

FrmDepartments& frmDepartments()
{
    static forms::FormSlot<FrmDepartments> slot;
    return slot();
}
