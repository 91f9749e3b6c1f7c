#include "shell/FrmDepartments.h"

#include "common/ActiveSystem.h"
#include "common/CompanyTexts.h"
#include "common/GuardedWrite.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"
#include "platform/vb/VbText.h"
#include "shell/Departments.h"
#include "shell/SplashArt.h"

#include <optional>

namespace {

const QString newNameField = QStringLiteral("Department");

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

    Picture1 = forms::control(new QLabel(this), QString(), {240, 120, 5760, 900});
    Picture1->setPixmap(QPixmap::fromImage(splash::frame(splash::LastFrame))
                            .scaled(forms::px(5760), forms::px(900), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Picture1->setAlignment(Qt::AlignCenter);

    lstDepartment = forms::list(this, QString(), {240, 1140, 5760, 3000}, QStringLiteral("Click an item in the list."));
    lstDepartment->setSortingEnabled(true);
    lstDepartment->setSelectionMode(QAbstractItemView::SingleSelection);

    // A name is one line: the box lies at the top of where the list lies.
    txtRename = forms::textBox(this, QString(), DepartmentWidth, {240, 1140, 5760, 315});
    txtRename->hide();

    cmdHelp = forms::button(this, QString(), QStringLiteral("&Help"), {240, 4320, 1020, 375},
                            QStringLiteral("Get Help on Department Editing"));
    cmdDelete = forms::button(this, QString(), QStringLiteral("&Delete"), {1820, 4320, 1020, 375},
                              QStringLiteral("This will Delete the selected Department from the list"));
    cmdRename = forms::button(this, QString(), QStringLiteral("&Rename"), {3400, 4320, 1020, 375},
                              QStringLiteral("This will allow you to rename the selected department"));
    cmdSave = forms::button(this, QString(), QStringLiteral("&Save"), {3400, 4320, 1020, 375},
                            QStringLiteral("This will save any changes to the current record."));
    cmdSave->hide();
    cmdExit = forms::button(this, QString(), QStringLiteral("E&xit"), {4980, 4320, 1020, 375},
                            QStringLiteral("Exit Department Editing"));

    HelpInfo = forms::label(this, QString(), QStringLiteral("Press F1 for Help"), {240, 4860, 5760, 300});
    HelpInfo->setAlignment(Qt::AlignCenter);

    connect(lstDepartment, &QListWidget::itemDoubleClicked, this, &FrmDepartments::startRename);
    connect(cmdRename, &QPushButton::clicked, this, &FrmDepartments::cmdRename_Click);
    storesOnPress(cmdSave, [this] { return ApplyDepartmentRename(); });
    connect(cmdDelete, &QPushButton::clicked, this, &FrmDepartments::DeleteDepartment);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
    // Return ends the typing of the new name as Save does.
    connect(txtRename, &QLineEdit::returnPressed, cmdSave, &QPushButton::click);
    setCancelButtons({cmdExit});
    // The rename box shows the department being renamed; a name that differs from it only in case or trailing
    // blanks renames nothing.
    binding().text(txtRename, newNameField, forms::normal::upperRightTrimmed);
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
    const std::optional<ActiveSystem> system = activeSystem(&error);
    if (!system || !reopenDepartments(*system, &error)) {
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbCritical, appTitle());
        return;
    }
    db::Recordset& rs = ps().rsDepartment;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString name = rs.text(QStringLiteral("Department"));
        if (!name.startsWith(QLatin1String("  ")))
            lstDepartment->addItem(name);
    }
}

bool FrmDepartments::showWhatIsStored()
{
    const std::optional<QString> picked = selectedDepartment(lstDepartment);
    ListDepartments();
    // A department renamed or deleted elsewhere is no longer listed; a rename typed for it is refused at its save.
    if (picked) {
        const QList<QListWidgetItem*> lines = lstDepartment->findItems(*picked, Qt::MatchExactly);
        if (!lines.isEmpty())
            lstDepartment->setCurrentItem(lines.first());
    }
    return true;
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
    m_renamedFrom = RenamedFrom::Listed;
    binding().show({{newNameField, m_renaming.toUpper()}});
    showListMode(false);
    txtRename->setFocus();
    txtRename->selectAll();
}

bool FrmDepartments::hasUnstoredTyping() const
{
    return ps().permAlterKeyInformation && binding().hasTyping();
}

QString FrmDepartments::storeQuestion() const
{
    // A name no department can take is refused whatever Yes does: the question names no rename then.
    if (!refusedNewName(txtRename->text()).isEmpty())
        return Form::storeQuestion();
    return QStringLiteral("Rename %1 to %2 in %3?")
        .arg(vb::rtrim(m_renaming), binding().typed(newNameField).toString(), windowTitle());
}

bool FrmDepartments::ApplyDepartmentRename()
{
    if (!ps().permAlterKeyInformation)
        return false;
    QString error;
    bool renamed;
    {
        const BusyCursor busy;
        const std::optional<ActiveSystem> system = activeSystem(&error);
        // The name as typed: the cell departments take its letters' case, the rows upper case.
        renamed = system && renameDepartment(*system, m_renaming, txtRename->text(), &error, m_renamedFrom);
    }
    if (!renamed) {
        if (refusalOf(error) == WriteRefusal::RowGone) {
            answerGoneDepartment();
            return false;
        }
        if (answerGoneWrite(error, [this] { ListDepartments(); }))
            return false;
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        txtRename->setFocus();
        return false;
    }
    // The main window behind shows the new name at once.
    nav().showDepartment(txtRename->text());
    relist();
    return true;
}

void FrmDepartments::answerGoneDepartment()
{
    restoreNormalCursor();
    if (!binding().hasTyping()) {
        dialogs::MsgBox(goneRowText(RowKind::Department), dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        relist();
        return;
    }
    dialogs::MsgBox(goneDepartmentKeepingTypingText(vb::rtrim(m_renaming)), dialogs::vbOKOnly | dialogs::vbExclamation,
                    appTitle());
    // The list behind the box shows the departments there are.
    ListDepartments();
    m_renamedFrom = RenamedFrom::GoneAsTold;
}

void FrmDepartments::DeleteDepartment()
{
    if (!ps().permAlterKeyInformation)
        return;
    const std::optional<QString> selected = selectedDepartment(lstDepartment);
    if (!selected)
        return;
    if (dialogs::MsgBox(QStringLiteral("Are you sure you want to delete %1?").arg(*selected),
                        dialogs::vbYesNo | dialogs::vbDefaultButton2, appTitle()) == dialogs::vbNo)
        return;
    QString error;
    bool deleted;
    {
        const BusyCursor busy;
        const std::optional<ActiveSystem> system = activeSystem(&error);
        deleted = system && deleteDepartment(*system, *selected, &error);
    }
    if (!deleted) {
        if (!answerGoneWrite(error, [this] { relist(); }))
            dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbCritical, appTitle());
        return;
    }
    // A rename of the department just deleted has nothing left to rename.
    relist();
}

void FrmDepartments::relist()
{
    ListDepartments();
    // The list shows no department selected, so the rename box shows none either.
    binding().clear();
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
