#include "shell/FrmPermissions.h"

#include "common/CompanyTexts.h"
#include "common/GuardedWrite.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "common/StoredChanges.h"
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

const QString nameField = QStringLiteral("UserName");
const QString passwordField = QStringLiteral("Password");
const QString confirmField = QStringLiteral("ConfirmPassword");
// The fields of the seven permission boxes, in the order of permissionBoxes().
const std::array<QString, 7> permissionFields = {
    QStringLiteral("CreateSystem"),        QStringLiteral("ReadPrintPinning"), QStringLiteral("IssueKeys"),
    QStringLiteral("AddEditProgramUsers"), QStringLiteral("AddEditKeyUsers"),  QStringLiteral("AlterKeyInformation"),
    QStringLiteral("RunReports")};

std::array<bool, 7> permissionsOf(const ProgramUserRights& r)
{
    return {r.createSystem,    r.readPrintPinning,    r.issueKeys, r.addEditProgramUsers,
            r.addEditKeyUsers, r.alterKeyInformation, r.runReports};
}

// The account as its boxes show it.
forms::FieldValues userRow(const programusers::FoundUser& user)
{
    const bool isAdministrator = user.programUserID == programusers::administratorID;
    // The rights as stored: a right that needs another shows that one ticked too.
    const std::array<bool, 7> permissions = permissionsOf(programusers::withRequiredRights(user.rights));
    forms::FieldValues row{{nameField, user.rights.userName}};
    for (std::size_t i = 0; i < permissionFields.size(); ++i)
        row.insert(permissionFields[i], int(isAdministrator  ? Qt::PartiallyChecked
                                            : permissions[i] ? Qt::Checked
                                                             : Qt::Unchecked));
    return row;
}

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
    cmbUser = forms::control(new forms::RowPicker(this), QString(), {240, 510, 3240, 345});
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
    storesOnPress(cmdSave, [this] { return cmdSave_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, &FrmPermissions::cmdDelete_Click);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
    connect(cmdExit, &QPushButton::clicked, this, &FrmPermissions::cmdExit_Click);
    setCancelButtons({cmdExit});

    // A stored password is never shown: its boxes show the row's password as empty, so anything in them is typing.
    // A permission box shows the administrator's row greyed, which counts as not ticked.
    binding().combo(cmbUser, nameField).text(txtPassword, passwordField).text(txtConfirmPassword, confirmField);
    for (std::size_t i = 0; i < permissionFields.size(); ++i) {
        QCheckBox* box = permissionBoxes()[i];
        binding().control(
            permissionFields[i], [box] { return QVariant(int(box->checkState())); },
            [box](const QVariant& value) {
                const auto state = Qt::CheckState(value.toInt());
                box->setTristate(state == Qt::PartiallyChecked);
                box->setCheckState(state);
            },
            int(Qt::Unchecked));
    }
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

ProgramUserRights FrmPermissions::rightsToStore() const
{
    const forms::FieldValues row = binding().toStore();
    ProgramUserRights rights;
    rights.userName = row.value(nameField).toString();
    bool* flags[] = {&rights.createSystem,        &rights.readPrintPinning, &rights.issueKeys,
                     &rights.addEditProgramUsers, &rights.addEditKeyUsers,  &rights.alterKeyInformation,
                     &rights.runReports};
    for (std::size_t i = 0; i < permissionFields.size(); ++i)
        *flags[i] = row.value(permissionFields[i]).toInt() == Qt::Checked;
    return rights;
}

bool FrmPermissions::hasUnstoredTyping() const
{
    return ps().permAddEditProgramUsers && binding().hasTyping();
}

QString FrmPermissions::storeQuestion() const
{
    const QString name = binding().typed(nameField).toString();
    const bool named = !name.trimmed().isEmpty() && name != programusers::newUserPrompt;
    // Typed over a stored user's name, a name renames that user; Yes must not look like adding one.
    if (!m_shownUser)
        return named ? QStringLiteral("Add the new user %1?").arg(name) : Form::storeQuestion();
    if (named && binding().isTyped(nameField))
        return QStringLiteral("Rename %1 to %2?").arg(m_shownUser->rights.userName, name);
    return Form::storeQuestion();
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
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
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
    enablePermissionBoxes(true);
    FillProgramUserList();
    m_shownUser.reset();
    txtUserID->setText(QString::number(maxProgramUserID + 1));
    binding().show({{nameField, programusers::newUserPrompt}});
    if (isAddPromptSuppressed) {
        isAddPromptSuppressed = false;
        return;
    }
    promptForNewUser();
}

void FrmPermissions::cmdAdd_Click()
{
    // A new user is being entered already: what is typed for it stays, and Add only says what to do next.
    if (!m_shownUser && ps().permAddEditProgramUsers) {
        promptForNewUser();
        return;
    }
    if (!mayLeave())
        return;
    PrepareNewProgramUser();
}

void FrmPermissions::promptForNewUser()
{
    dialogs::MsgBox(QStringLiteral("Enter Unique User Name and Set Permissions then click Save"), dialogs::vbOKOnly,
                    appTitle());
    cmbUser->setFocus();
    cmbUser->lineEdit()->selectAll();
    restoreNormalCursor();
}

void FrmPermissions::cmbUser_Click(int index)
{
    const QString picked = cmbUser->itemText(index);
    // The pick has put the picked name in place of the one typed, which stands again while the window asks.
    cmbUser->setEditText(cmbUser->textBeforePick());
    if (!mayLeave())
        return;
    std::optional<programusers::FoundUser> found;
    {
        const BusyCursor busy;
        found = programusers::findProgramUserNamed(picked);
    }
    // A name the list still has and the table no longer: the list is read again, on a new user.
    if (!found) {
        startNewUserQuietly();
        return;
    }
    showUser(*found);
}

void FrmPermissions::showUser(const programusers::FoundUser& user)
{
    txtUserID->setText(QString::number(user.programUserID));
    m_shownUser = user;
    binding().show(userRow(user));
    enablePermissionBoxes(user.programUserID != programusers::administratorID);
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
    if (binding().typed(passwordField) != binding().typed(confirmField)) {
        dialogs::MsgBox(QStringLiteral("Password must match ConfirmPassword"), dialogs::vbOKOnly, appTitle());
        return false;
    }
    if (ticked(ckAK))
        tick(ckRP, true);

    programusers::UserEdit edit;
    edit.heldID = heldID();
    edit.isNew = !m_shownUser;
    edit.shown = m_shownUser;
    edit.rights = rightsToStore();
    edit.userName = edit.rights.userName;
    edit.password = binding().typed(passwordField).toString();

    QString error;
    SaveOutcome outcome;
    {
        const BusyCursor busy;
        outcome = programusers::saveProgramUser(edit, &error);
    }
    switch (outcome) {
    case SaveOutcome::NeedsName:
    // Log On could take either account of one name: a name another account has (stored here or by another
    // installation since the list was read) is refused, the name typed kept with the caret where it was.
    case SaveOutcome::NameTaken:
        dialogs::MsgBox(QStringLiteral("You Must enter a Unique User Name"), dialogs::vbOKOnly, appTitle());
        cmbUser->setFocus();
        return false;
    case SaveOutcome::NeedsLongerPassword:
        dialogs::MsgBox(QStringLiteral("You Must enter a longer Password for %1: a password has at least %2 "
                                       "characters.")
                            .arg(edit.userName)
                            .arg(programusers::shortestPassword),
                        dialogs::vbOKOnly, appTitle());
        txtPassword->setFocus();
        return false;
    case SaveOutcome::Failed:
        if (refusalOf(error) == WriteRefusal::RowChanged && keepTypingOverStoredUser(edit.heldID)) {
            dialogs::MsgBox(changedKeepingTypingText(RowKind::ProgramUser), dialogs::vbOKOnly | dialogs::vbExclamation,
                            appTitle());
            return false;
        }
        // An account gone elsewhere leaves a new user to be entered, with the list as it is now.
        if (!answerGoneWrite(error, [this] { startNewUserQuietly(); }))
            dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return false;
    case SaveOutcome::Changed:
    case SaveOutcome::Added:
        break;
    }
    // The window goes on with a new user, so a second Save cannot rewrite the account just stored.
    startNewUserQuietly();
    return true;
}

bool FrmPermissions::showWhatIsStored()
{
    // Refilling the list empties the name box, which may hold typing.
    const QString shownName = cmbUser->currentText();
    FillProgramUserList();
    cmbUser->setEditText(shownName);
    if (!m_shownUser)
        return true;
    const std::optional<QString> name = programusers::programUserName(m_shownUser->programUserID);
    const std::optional<programusers::FoundUser> now = name ? programusers::findProgramUserNamed(*name) : std::nullopt;
    if (!now) {
        // Deleted elsewhere: boxes left as shown go; typing stays, and its save is refused as the account gone.
        if (!binding().hasTyping())
            startNewUserQuietly();
        return true;
    }
    // A box typed over a field changed elsewhere as well keeps the account as it was shown, so that its save is
    // refused rather than storing over the other change unseen; so does a password typed over one set elsewhere.
    const forms::FieldValues shown = userRow(*m_shownUser);
    const forms::FieldValues stored = userRow(*now);
    StoredChanges changes;
    for (const QString& field : binding().typedFields())
        changes.follow(shown.value(field), stored.value(field), binding().typed(field), [](const QVariant&) {});
    const bool isPasswordTyped = !binding().typed(passwordField).toString().isEmpty();
    binding().refresh(stored);
    if (!changes.isConflict && !(isPasswordTyped && now->passwordHash != m_shownUser->passwordHash))
        m_shownUser = now;
    return true;
}

bool FrmPermissions::keepTypingOverStoredUser(qint16 programUserID)
{
    const std::optional<QString> name = programusers::programUserName(programUserID);
    const std::optional<programusers::FoundUser> found =
        name ? programusers::findProgramUserNamed(*name) : std::nullopt;
    if (!found)
        return false;
    // Refilling the list empties the name box, which may hold typing.
    const QString shownName = cmbUser->currentText();
    FillProgramUserList();
    cmbUser->setEditText(shownName);
    m_shownUser = found;
    binding().refresh(userRow(*found));
    return true;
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
                        dialogs::vbYesNo | dialogs::vbDefaultButton2, appTitle()) != dialogs::vbYes)
        return;
    if (txtPassword->text() != txtConfirmPassword->text()) {
        dialogs::MsgBox(QStringLiteral("Password must match ConfirmPassword"), dialogs::vbOKOnly, appTitle());
        return;
    }
    // A new user is not stored yet: its number may be an account another installation added meanwhile.
    if (!m_shownUser)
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
                        appTitle());
        return;
    case DeleteOutcome::Failed:
        if (!answerGoneWrite(error, [this] { startNewUserQuietly(); }))
            dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return;
    case DeleteOutcome::Deleted:
        break;
    }
    // The boxes empty, as for a user still to be named: a name typed now is a new user's.
    FillProgramUserList();
    m_shownUser.reset();
    binding().clear();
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
