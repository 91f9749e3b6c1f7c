#include "doors/FrmEditHardware.h"

#include "common/ActiveSystem.h"
#include "common/CompanyTexts.h"
#include "common/GuardedWrite.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "doors/HardwareTypes.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/TextBoxes.h"
#include "platform/forms/Twips.h"

FrmEditHardware::FrmEditHardware() : forms::Form(QStringLiteral("frmEditHardware"))
{
    setWindowTitle(QStringLiteral("Edit Hardware Descriptions"));
    setFixedSize(forms::px(6855), forms::px(5100));
    Label3 = forms::label(this, QString(), QStringLiteral("All Hardware Descriptions"), {360, 120, 6015, 255});
    cmbHardware = forms::list(this, QStringLiteral("cmbHardware"), {240, 480, 6375, 1815},
                              QStringLiteral("Click on a Hardware type to Edit."));
    cmbHardware->setSortingEnabled(true);
    Label1 = forms::label(this, QString(), QStringLiteral("Change all occurances of "), {360, 2520, 2055, 255});
    lblHardware = forms::control(new QLabel(this), QStringLiteral("lblHardware"), {360, 2760, 6255, 375});
    lblHardware->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label2 = forms::label(this, QString(), QStringLiteral("to: (New Description)"), {360, 3240, 1935, 255});
    txtChangeTo = forms::control(new QLineEdit(this), QStringLiteral("txtChangeTo"), {360, 3480, 6255, 375},
                                 QStringLiteral("Type the Description you wish to Replace the above with."));
    forms::acceptCodePageOnly(txtChangeTo);
    // It holds the type clicked; entering it selects that, so that typing the new description replaces it.
    forms::selectAllOnFocus(txtChangeTo);
    txtChangeTo->setMaxLength(kHardwareWidth);
    opSys = forms::control(new QRadioButton(QStringLiteral("This system only"), this), QStringLiteral("opSys"),
                           {480, 3960, 2775, 255}, QStringLiteral("Only changes for this Master Key System."));
    opAll =
        forms::control(new QRadioButton(QStringLiteral("All systems in Corvanta II"), this), QStringLiteral("opAll"),
                       {3600, 3960, 2775, 255}, QStringLiteral("Changes all Occurances in all Master Key Systems."));
    // A rename stays within the open system unless the operator chooses otherwise.
    opSys->setChecked(true);
    cmdSave = forms::button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"), {2280, 4440, 1215, 495},
                            QStringLiteral("Save Description."));
    cmdSave->setEnabled(false);
    cmdExit = forms::button(this, QStringLiteral("cmdExit"), QStringLiteral("&Done"), {3720, 4440, 1215, 495});
    HelpInfo = forms::label(this, QString(), QStringLiteral("Press F1 for Help"), {1080, 4560, 735, 495});
    HelpInfo->setWordWrap(true);

    // The type clicked is the row; the new description is typed over it.
    binding()
        .control(
            QStringLiteral("from"), [this] { return QVariant(lblHardware->text()); },
            [this](const QVariant& type) { lblHardware->setText(type.toString()); }, QString(), forms::normal::asIs,
            forms::ProgramFill::IsShown)
        .text(txtChangeTo, QStringLiteral("to"));

    connect(cmbHardware, &QListWidget::itemClicked, this, &FrmEditHardware::cmbHardware_Click);
    storesOnPress(cmdSave, [this] { return cmdSave_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
    setCancelButtons({cmdExit});
    centerOnScreen();
}

void FrmEditHardware::Form_Load()
{
    FillHardwareDescriptions();
}

void FrmEditHardware::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    nav().showMainWindow();
}

void FrmEditHardware::FillHardwareDescriptions()
{
    cmbHardware->clear();
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<QStringList> types = system ? hardwareTypes(*system, true, &error) : std::nullopt;
    if (!types) {
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return;
    }
    cmbHardware->addItems(*types);
}

bool FrmEditHardware::showWhatIsStored()
{
    FillHardwareDescriptions();
    selectShownType();
    return true;
}

void FrmEditHardware::cmbHardware_Click(QListWidgetItem* item)
{
    const QString type = item->text();
    // Another type replaces the one shown: a description typed for it goes only as the operator answers.
    if (!mayLeave()) {
        selectShownType();
        return;
    }
    binding().show({{QStringLiteral("from"), type}, {QStringLiteral("to"), type}});
    // The doors the type was found on, so that its rename tells a type changed elsewhere since from one of other
    // systems, and follows it to what they hold now.
    const std::optional<ActiveSystem> system = activeSystem();
    m_typeDoors = (system ? doorsWithHardwareType(*system, type) : std::nullopt).value_or(TypeDoors{});
    // A rename stored on the way refilled the list.
    selectShownType();
    cmdSave->setEnabled(true);
}

void FrmEditHardware::selectShownType()
{
    const QString shown = lblHardware->text();
    cmbHardware->clearSelection();
    for (int row = 0; row < cmbHardware->count(); ++row) {
        if (cmbHardware->item(row)->text() == shown)
            cmbHardware->setCurrentRow(row);
    }
}

bool FrmEditHardware::storeTyping()
{
    // Typed before a type was clicked, the new description has nothing to rename yet.
    if (!cmdSave->isEnabled()) {
        dialogs::MsgBox(QStringLiteral("Click the hardware description to change first, or leave without saving."),
                        dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return false;
    }
    return cmdSave_Click();
}

bool FrmEditHardware::cmdSave_Click()
{
    // A new description not typed is the type as it was listed, whole, not as its box cuts it.
    const forms::FieldValues rename = binding().toStore();
    const QString from = rename.value(QStringLiteral("from")).toString();
    const QString to = rename.value(QStringLiteral("to")).toString();
    const bool thisSystemOnly = opSys->isChecked();
    if (!thisSystemOnly) {
        if (dialogs::MsgBox(QStringLiteral("Change \"%1\" to \"%2\" on the doors of every key system?").arg(from, to),
                            dialogs::vbYesNo | dialogs::vbQuestion, appTitle()) != dialogs::vbYes)
            return false;
    }
    QString error;
    bool renamed;
    int changed = 0;
    {
        const BusyCursor busy;
        const std::optional<ActiveSystem> system = activeSystem(&error);
        renamed =
            system && renameHardwareType(*system, from, to, thisSystemOnly, whereFound(m_typeDoors), &error, &changed);
    }
    if (!renamed) {
        if (refusalOf(error) == WriteRefusal::RowChanged)
            return isRenamedAsTyped(to);
        if (!answerGoneWrite(error, [this] { showWhatIsStored(); }))
            dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return false;
    }
    binding().noteStored();
    // The list holds the types of every system: one may be on no door of this one.
    if (changed == 0 && thisSystemOnly)
        sayNoDoorHas(from);
    FillHardwareDescriptions();
    return true;
}

bool FrmEditHardware::isRenamedAsTyped(const QString& to)
{
    restoreNormalCursor();
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<QString> now =
        system ? hardwareTypeNow(*system, m_typeDoors, opSys->isChecked(), &error) : std::nullopt;
    if (!now) {
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return false;
    }
    // Renamed already (by this window's last Save, or elsewhere the same way): nothing is left to rename.
    if (*now == to) {
        binding().noteStored();
        FillHardwareDescriptions();
        return true;
    }
    dialogs::MsgBox(now->isEmpty() ? goneRowText(RowKind::HardwareType)
                                   : changedKeepingTypingText(RowKind::HardwareType),
                    dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
    // The new description typed stays; left as clicked, it follows the type.
    binding().refresh({{QStringLiteral("from"), *now}, {QStringLiteral("to"), *now}});
    cmdSave->setEnabled(!now->isEmpty());
    showWhatIsStored();
    return false;
}

void FrmEditHardware::sayNoDoorHas(const QString& type)
{
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<QStringList> own = system ? systemHardwareTypes(*system, &error) : std::nullopt;
    if (!own) {
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return;
    }
    QString text = QStringLiteral("No door of this system has \"%1\"; nothing was changed.").arg(type);
    text += own->isEmpty()
                ? QStringLiteral(" This system's doors have no hardware descriptions.")
                : QStringLiteral(" The hardware descriptions of this system's doors are:\n\n") + own->join(u'\n');
    dialogs::MsgBox(text, dialogs::vbOKOnly | dialogs::vbInformation, appTitle());
}

FrmEditHardware& frmEditHardware()
{
    static forms::FormSlot<FrmEditHardware> slot;
    return slot();
}
