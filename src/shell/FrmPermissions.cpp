#include "shell/FrmPermissions.h"

#include "common/GuardedWrite.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/TextBoxes.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"
#include "shell/ProgramUsers.h"

#include <algorithm>

using programusers::DeleteOutcome;
using programusers::SaveOutcome;

namespace {
QCheckBox* permissionBox(QWidget* parent, const QString& caption, int top)
{
    auto* box = forms::control(new QCheckBox(caption, parent), QString(), {3840, top, 3600, 300});
    return box;
}

QLineEdit* passwordBox(QWidget* parent, const QString& label, int top)
{
    forms::label(parent, QString(), label, {240, top, 3240, 255});
    auto* box = forms::control(new QLineEdit(parent), QString(), {240, top + 270, 3240, 345});
    box->setMaxLength(50);
    forms::makePasswordBox(box);
    return box;
}

bool ticked(const QCheckBox* box)
{
    // The greyed state does not count as ticked.
    return box->checkState() == Qt::Checked;
}

void tick(QCheckBox* box, bool on)
{
    box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}
} // namespace

FrmPermissions::FrmPermissions() : ActivityForm(QStringLiteral("frmPermissions"))
{
    setWindowTitle(QStringLiteral("Corvanta II - User Permissions"));
    setFixedSize(forms::px(7800), forms::px(5400));

    forms::label(this, QString(), QStringLiteral("Program Users Name"), {240, 240, 3240, 255});
    cmbUser = forms::control(new QComboBox(this), QString(), {240, 510, 3240, 345});
    cmbUser->setEditable(true);
    cmbUser->setInsertPolicy(QComboBox::NoInsert);
    // Only choosing from the list picks an account; a typed name is a new user's, even when it equals or
    // begins a stored one. So the box completes nothing, and neither Enter nor leaving it looks the typed
    // text up in the list (Qt's combo box would choose the matching account on both).
    cmbUser->setCompleter(nullptr);
    QObject::disconnect(cmbUser->lineEdit(), &QLineEdit::returnPressed, cmbUser, nullptr);
    QObject::disconnect(cmbUser->lineEdit(), &QLineEdit::editingFinished, cmbUser, nullptr);

    txtPassword = passwordBox(this, QStringLiteral("Password"), 1020);
    txtConfirmPassword = passwordBox(this, QStringLiteral("Confirm Password"), 1740);

    ckCS = permissionBox(this, QStringLiteral("Create and Delete Key Systems"), 300);
    ckRP = permissionBox(this, QStringLiteral("Read and Print Key Cuts"), 720);
    ckIK = permissionBox(this, QStringLiteral("Alter Door && Key  Assignment Information"), 1140);
    ckAEPU = permissionBox(this, QStringLiteral("Set Program User Permissions"), 1560);
    ckAEKU = permissionBox(this, QStringLiteral("Add-Delete Key Users"), 1980);
    ckAK = permissionBox(this, QStringLiteral("Alter Key System Design Information"), 2400);
    ckRR = permissionBox(this, QStringLiteral("Run Reports"), 2820);

    txtUserID = new QLineEdit(this);
    txtUserID->hide();

    cmdAutoLog = forms::button(this, QString(), QStringLiteral("Auto &Logoff"), {240, 2640, 1500, 450});
    lblAutoLog = forms::control(new QLabel(this), QString(), {1860, 2730, 900, 285});
    QFont bold = lblAutoLog->font();
    bold.setBold(true);
    lblAutoLog->setFont(bold);

    cmdAdd = forms::button(this, QString(), QStringLiteral("&Add"), {240, 4320, 1320, 450});
    cmdDelete = forms::button(this, QString(), QStringLiteral("&Delete"), {1740, 4320, 1320, 450});
    cmdSave = forms::button(this, QString(), QStringLiteral("&Save"), {3240, 4320, 1320, 450});
    cmdHelp = forms::button(this, QString(), QStringLiteral("&Help"), {4740, 4320, 1320, 450});
    cmdExit = forms::button(this, QString(), QStringLiteral("E&xit"), {6240, 4320, 1320, 450});

    connect(cmbUser, &QComboBox::activated, this, &FrmPermissions::cmbUser_Click);
    // stateChanged, not clicked: ticking it from code, as loading a user does, ticks reading the cuts too.
    connect(ckAK, &QCheckBox::stateChanged, this, &FrmPermissions::ckAK_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &FrmPermissions::cmdAdd_Click);
    connect(cmdAutoLog, &QPushButton::clicked, this, &FrmPermissions::cmdAutoLog_Click);
    connect(cmdSave, &QPushButton::clicked, this, &FrmPermissions::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &FrmPermissions::cmdDelete_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
    connect(cmdExit, &QPushButton::clicked, this, &FrmPermissions::cmdExit_Click);
    setCancelButtons({cmdExit});
    centerOnScreen();
}

void FrmPermissions::Form_Load()
{
    isAddPromptSuppressed = true;
    showAutoLogState();
    FillProgramUserList();
    PrepareNewProgramUser();
}

void FrmPermissions::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    nav().showMainWindow();
}

std::array<QCheckBox*, 7> FrmPermissions::permissionBoxes() const
{
    return {ckCS, ckRP, ckIK, ckAEPU, ckAEKU, ckAK, ckRR};
}

void FrmPermissions::clearPermissionBoxes()
{
    for (QCheckBox* box : permissionBoxes()) {
        box->setTristate(false);
        box->setCheckState(Qt::Unchecked);
    }
}

void FrmPermissions::enablePermissionBoxes(bool enabled)
{
    for (QCheckBox* box : permissionBoxes())
        box->setEnabled(enabled);
}

void FrmPermissions::showAutoLogState()
{
    lblAutoLog->setText(ps().isAutoLogoffOn ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

qint16 FrmPermissions::heldID() const
{
    return qint16(txtUserID->text().toInt());
}

ProgramUserRights FrmPermissions::shownRights() const
{
    ProgramUserRights rights;
    rights.userName = cmbUser->currentText();
    rights.createSystem = ticked(ckCS);
    rights.readPrintPinning = ticked(ckRP);
    rights.issueKeys = ticked(ckIK);
    rights.addEditProgramUsers = ticked(ckAEPU);
    rights.addEditKeyUsers = ticked(ckAEKU);
    rights.alterKeyInformation = ticked(ckAK);
    rights.runReports = ticked(ckRR);
    return rights;
}

void FrmPermissions::noteShown()
{
    m_asShown = shownRights();
}

bool FrmPermissions::hasUnstoredTyping() const
{
    // Without the permission Save stores nothing, so nothing typed here could be stored.
    if (!ps().permAddEditProgramUsers)
        return false;
    return shownRights() != m_asShown || !txtPassword->text().isEmpty() || !txtConfirmPassword->text().isEmpty();
}

void FrmPermissions::dropTyping()
{
    if (m_holdsNewUser)
        startNewUserQuietly();
    else
        showStoredUser(heldID());
}

void FrmPermissions::FillProgramUserList()
{
    std::optional<programusers::UserList> list;
    QString error;
    {
        const BusyCursor busy;
        list = programusers::listProgramUsers(&error);
    }
    cmbUser->clear();
    cmbUser->setEditText(QString());
    maxProgramUserID = 1;
    if (!list) {
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, ps().appTitle);
        return;
    }
    maxProgramUserID = list->maxProgramUserID;
    QStringList names = list->names;
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    cmbUser->addItems(names);
    cmbUser->setCurrentIndex(-1);
    cmbUser->setEditText(QString());
}

void FrmPermissions::PrepareNewProgramUser()
{
    if (!ps().permAddEditProgramUsers) {
        restoreNormalCursor();
        return;
    }
    clearPermissionBoxes();
    enablePermissionBoxes(true);
    FillProgramUserList();
    cmbUser->setEditText(programusers::newUserPrompt);
    txtPassword->clear();
    txtConfirmPassword->clear();
    txtUserID->setText(QString::number(maxProgramUserID + 1));
    m_holdsNewUser = true;
    noteShown();
    if (isAddPromptSuppressed) {
        isAddPromptSuppressed = false;
        return;
    }
    promptForNewUser();
}

void FrmPermissions::cmdAdd_Click()
{
    // A new user is being entered already: what is typed for it stays, and Add only says what to do next.
    if (m_holdsNewUser && ps().permAddEditProgramUsers) {
        promptForNewUser();
        return;
    }
    PrepareNewProgramUser();
}

void FrmPermissions::promptForNewUser()
{
    dialogs::MsgBox(QStringLiteral("Enter Unique User Name and Set Permissions then click Save"), dialogs::vbOKOnly,
                    ps().appTitle);
    cmbUser->setFocus();
    cmbUser->lineEdit()->selectAll();
    restoreNormalCursor();
}

void FrmPermissions::cmbUser_Click()
{
    const BusyCursor busy;
    // A stored password is never shown: the boxes stay empty, and saving them empty keeps it.
    txtPassword->clear();
    txtConfirmPassword->clear();
    clearPermissionBoxes();
    const std::optional<programusers::FoundUser> found = programusers::findProgramUserNamed(cmbUser->currentText());
    if (!found) {
        noteShown();
        return;
    }
    txtUserID->setText(QString::number(found->programUserID));
    m_holdsNewUser = false;
    m_shownUser = found;
    const ProgramUserRights& rights = found->rights;
    tick(ckCS, rights.createSystem);
    tick(ckRP, rights.readPrintPinning);
    tick(ckIK, rights.issueKeys);
    tick(ckAEPU, rights.addEditProgramUsers);
    tick(ckAEKU, rights.addEditKeyUsers);
    tick(ckAK, rights.alterKeyInformation);
    tick(ckRR, rights.runReports);
    const bool isAdministrator = found->programUserID == programusers::administratorID;
    if (isAdministrator) {
        for (QCheckBox* box : permissionBoxes())
            box->setCheckState(Qt::PartiallyChecked);
    }
    enablePermissionBoxes(!isAdministrator);
    noteShown();
}

void FrmPermissions::ckAK_Click()
{
    if (ticked(ckAK))
        tick(ckRP, true);
}

void FrmPermissions::cmdAutoLog_Click()
{
    ps().isAutoLogoffOn = !ps().isAutoLogoffOn;
    showAutoLogState();
}

bool FrmPermissions::cmdSave_Click()
{
    if (!ps().permAddEditProgramUsers)
        return false;
    if (txtPassword->text() != txtConfirmPassword->text()) {
        dialogs::MsgBox(QStringLiteral("Password must match ConfirmPassword"), dialogs::vbOKOnly, ps().appTitle);
        return false;
    }
    if (ticked(ckAK))
        tick(ckRP, true);

    programusers::UserEdit edit;
    edit.heldID = heldID();
    edit.isNew = m_holdsNewUser;
    if (!m_holdsNewUser && m_shownUser && m_shownUser->programUserID == edit.heldID)
        edit.shown = m_shownUser;
    edit.rights = shownRights();
    edit.userName = edit.rights.userName;
    edit.password = txtPassword->text();

    QString error;
    SaveOutcome outcome;
    {
        const BusyCursor busy;
        outcome = programusers::saveProgramUser(edit, &error);
    }
    switch (outcome) {
    case SaveOutcome::NeedsName:
        dialogs::MsgBox(QStringLiteral("You Must enter a Unique User Name"), dialogs::vbOKOnly, ps().appTitle);
        cmbUser->setFocus();
        return false;
    case SaveOutcome::NeedsLongerPassword:
        dialogs::MsgBox(QStringLiteral("You Must enter a longer Password for %1: a password has at least %2 "
                                       "characters.")
                            .arg(edit.userName)
                            .arg(programusers::shortestPassword),
                        dialogs::vbOKOnly, ps().appTitle);
        txtPassword->setFocus();
        return false;
    case SaveOutcome::Failed:
        // An account changed elsewhere is shown as it is now, for the operator to make the change again.
        if (!answerGoneWrite(error, [this, &error, &edit] {
                if (refusalOf(error) == WriteRefusal::RowChanged)
                    showStoredUser(edit.heldID);
                else
                    startNewUserQuietly();
            }))
            dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, ps().appTitle);
        return false;
    case SaveOutcome::Changed:
    case SaveOutcome::Added:
        break;
    }
    // The window goes on with a new user, so a second Save cannot rewrite the account just stored.
    startNewUserQuietly();
    return true;
}

void FrmPermissions::showStoredUser(qint16 programUserID)
{
    FillProgramUserList();
    cmbUser->setEditText(programusers::programUserName(programUserID).value_or(QString()));
    cmbUser_Click();
}

void FrmPermissions::startNewUserQuietly()
{
    isAddPromptSuppressed = true;
    PrepareNewProgramUser();
}

void FrmPermissions::cmdDelete_Click()
{
    if (!ps().permAddEditProgramUsers)
        return;
    // The question names the account the deletion acts on, whatever the box shows by now.
    const QString name = programusers::programUserName(heldID()).value_or(cmbUser->currentText());
    if (dialogs::MsgBox(QStringLiteral("Are you sure you want to delete ") + name + QStringLiteral("?"),
                        dialogs::vbYesNo | dialogs::vbDefaultButton2, ps().appTitle) != dialogs::vbYes)
        return;
    if (txtPassword->text() != txtConfirmPassword->text()) {
        dialogs::MsgBox(QStringLiteral("Password must match ConfirmPassword"), dialogs::vbOKOnly, ps().appTitle);
        return;
    }
    // A new user is not stored yet: its number may be an account another installation added meanwhile.
    if (m_holdsNewUser)
        return;
    QString error;
    DeleteOutcome outcome;
    {
        const BusyCursor busy;
        outcome = programusers::deleteProgramUser(heldID(), &error);
    }
    switch (outcome) {
    case DeleteOutcome::Administrator:
        dialogs::MsgBox(QStringLiteral("You Cannot Delete this Account or Change it's Permissions"), dialogs::vbOKOnly,
                        ps().appTitle);
        return;
    case DeleteOutcome::Failed:
        if (!answerGoneWrite(error, [this] { startNewUserQuietly(); }))
            dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, ps().appTitle);
        return;
    case DeleteOutcome::Deleted:
        break;
    }
    cmbUser->setEditText(QString());
    txtPassword->clear();
    txtConfirmPassword->clear();
    clearPermissionBoxes();
    FillProgramUserList();
    noteShown();
}

void FrmPermissions::cmdExit_Click()
{
    if (!mayLeave())
        return;
    // Hidden, not unloaded: the next opening shows the window as it was left.
    hideForm();
    nav().showMainWindow();
}

FrmPermissions& frmPermissions()
{
    static forms::FormSlot<FrmPermissions> slot;
    return slot();
}
