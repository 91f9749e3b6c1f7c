/*
 * Edits the key users of the open system and issues, assigns, returns and marks lost the key units
 * of its keys. The top band's boxes are bound to KeyUsers columns through binding(). The lists of
 * Key IDs, units and key users below it are worked by a KeyUnitsPanel, which gets this window as
 * its Window. m_shown holds the key user the boxes were last filled from; a save edits that row
 * only while the typed ID still matches it. m_filling makes the list handlers do nothing while a
 * list is being refilled. Database errors go through showDatabaseError, which keeps typing over a
 * changed row, relists after a deleted one, or shows the message.
 */
#include "keyusers/FrmKeyUsers.h"

#include "common/CompanyTexts.h"
#include "common/GuardedWrite.h"
#include "common/KeyId.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "common/SearchPrefix.h"
#include "common/report/ReportLogo.h"
#include "keyusers/KeyReceipt.h"
#include "keyusers/LineChosen.h"
#include "keyusers/PersonnelLookup.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/TextBoxes.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"
#include "shell/Departments.h"
#include "shell/OpenSystem.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace {

void rule(QWidget* parent, int top)
{
    auto* line = forms::control(new QFrame(parent), QString(), {240, top, 8040, 30});
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
}

// Accepts both the main Return key and the keypad Enter key.
bool isEnterKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Lines of the sorted lists order without regard to case, as the window's lists always sorted.
bool lineLess(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

} // namespace

// The panel gets this window twice, as its owner and cast to its KeyUnitsPanel::Window side.
FrmKeyUsers::FrmKeyUsers()
    : ActivityForm(QStringLiteral("frmKeyUsers")),
      m_units(std::make_unique<KeyUnitsPanel>(*this, static_cast<KeyUnitsPanel::Window&>(*this)))
{
    // A key user saved moves the key users and their list alone: the Key IDs of a large system are not read again
    // for it. The key users before the current key's units, which name them.
    readInParts({[this] { return m_units->showStoredKeys(); }, [this] { return FillDepartmentCombo(); },
                 [this] { return showStoredKeyUsers(); },
                 [this] {
                     m_units->FillUnassignedUnits();
                     m_units->FillKeyUsersOfKey();
                     return true;
                 }});
    setWindowTitle(QStringLiteral("Corvanta II - Key Users"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    // The window has a fixed size and no maximize button.
    setFixedSize(forms::px(8625), forms::px(8100));
    buildRecordBand();
    rule(this, 1920);
    buildKeyBand();
    rule(this, 3840);
    buildListBand();
    // The binding uses the boxes, so it comes after the bands that create them; the connections
    // come last for the same reason.
    bindRecord();
    connectControls();
    centerOnScreen();
}

void FrmKeyUsers::bindRecord()
{
    using forms::normal::trimmed;
    // The personnel look-up fills boxes because the operator typed the employee's number: what it fills is typing.
    const auto lookedUp = forms::ProgramFill::IsTyping;
    const auto department = [](const QVariant& text) {
        return QVariant(NormalizeDepartment(text.toString().trimmed()));
    };
    // Each helper records the field name as a side effect and returns it unchanged, so the kept
    // lists fill as the binding chain runs. New User keeps the phones, the extension and Employee;
    // emptying after a save keeps only Employee.
    const auto keptByNewUser = [this](const QString& field) {
        m_keptByNewUser << field;
        return field;
    };
    const auto keptAlways = [this](const QString& field) {
        m_keptByNewUser << field;
        m_keptByEveryEmptying << field;
        return field;
    };
    // Each box by the KeyUsers column it shows; the store stores the texts trimmed and the department as listed.
    binding()
        .text(txtUserNumber, QStringLiteral("UserIDNumber"), trimmed)
        .text(txtUserID, QStringLiteral("UserID"), forms::normal::asIs, forms::ProgramFill::IsShown)
        .text(txtFirstName, QStringLiteral("Firstname"), trimmed, lookedUp)
        .text(txtLastName, QStringLiteral("Lastname"), trimmed, lookedUp)
        .text(txtTitle, QStringLiteral("Title"), trimmed, lookedUp)
        .text(txtStatus, QStringLiteral("Status"), trimmed, lookedUp)
        .combo(cmbDepartment, QStringLiteral("Department"), department, lookedUp)
        .text(txtWorkPhone, keptByNewUser(QStringLiteral("WorkPhone")), trimmed, lookedUp)
        .text(txtWorkExtention, keptByNewUser(QStringLiteral("Extention")), trimmed, lookedUp)
        .text(txtHomePhone, keptByNewUser(QStringLiteral("HomePhone")), trimmed, lookedUp)
        .check(ckEmployee, keptAlways(QStringLiteral("Employee")), lookedUp);
}

void FrmKeyUsers::buildRecordBand()
{
    Label5 = forms::heading(this, QString(), QStringLiteral("User ID"), {240, 120, 1215, 255});
    txtUserNumber =
        forms::textBox(this, QStringLiteral("txtUserNumber"), 20, {240, 360, 1455, 330}, QStringLiteral("Required!"));
    Label2 = forms::heading(this, QString(), QStringLiteral("First Name"), {1920, 120, 1215, 255});
    txtFirstName = forms::textBox(this, QStringLiteral("txtFirstName"), 50, {1920, 360, 2295, 330});
    Label1 = forms::heading(this, QString(), QStringLiteral("Last Name"), {4440, 120, 1215, 255});
    txtLastName = forms::textBox(this, QStringLiteral("txtLastName"), 50, {4440, 360, 2775, 330});
    // The hidden box holds the internal number of the key user last shown. It is filled only as
    // shown, never as typing.
    txtUserID = forms::textBox(this, QStringLiteral("txtUserID"), 20, {6360, 120, 855, 285});
    txtUserID->hide();
    ckEmployee = forms::control(new QCheckBox(QStringLiteral("Employee"), this), QStringLiteral("ckEmployee"),
                                {7320, 360, 1095, 375});
    lblTitle = forms::heading(this, QString(), QStringLiteral("Title"), {240, 720, 1215, 255});
    txtTitle = forms::textBox(this, QStringLiteral("txtTitle"), 255, {240, 960, 2655, 330});
    Label8 = forms::heading(this, QString(), QStringLiteral("Status"), {3120, 720, 1455, 255});
    txtStatus = forms::textBox(this, QStringLiteral("txtStatus"), 255, {3120, 960, 1455, 285});
    lblDepartment = forms::heading(this, QString(), QStringLiteral("Department"), {4680, 690, 1215, 255});
    cmbDepartment = forms::control(new QComboBox(this), QStringLiteral("cmbDepartment"), {4680, 930, 3375, 315});
    // Typed departments are accepted but never added as items; text outside the code page is
    // refused, up to 255 characters.
    cmbDepartment->setEditable(true);
    cmbDepartment->setInsertPolicy(QComboBox::NoInsert);
    cmbDepartment->lineEdit()->setMaxLength(255);
    forms::keepTypedText(cmbDepartment);
    forms::acceptCodePageOnly(cmbDepartment);
    lblphone = forms::heading(this, QString(), QStringLiteral("Work Phone"), {240, 1320, 1215, 255});
    txtWorkPhone = forms::textBox(this, QStringLiteral("txtWorkPhone"), 255, {240, 1560, 1935, 285});
    lblExtention = forms::heading(this, QString(), QStringLiteral("Extention"), {2280, 1320, 855, 255});
    txtWorkExtention = forms::textBox(this, QStringLiteral("txtWorkExtention"), 255, {2280, 1560, 735, 285});
    lblOtherPhone = forms::heading(this, QString(), QStringLiteral("Other Phone"), {3360, 1320, 1095, 255});
    txtHomePhone = forms::textBox(this, QStringLiteral("txtHomePhone"), 255, {3360, 1560, 1935, 285});
    cmdAddUser = forms::button(this, QStringLiteral("cmdAddUser"), QStringLiteral("&Save User"), {6360, 1320, 975, 255},
                               QStringLiteral("Save the displayed info."));
    cmdNewUser = forms::button(this, QStringLiteral("cmdNewUser"), QStringLiteral("New User"), {7320, 1320, 975, 255},
                               QStringLiteral("Clear the Fields."));
    cmdShowKeys = forms::button(this, QStringLiteral("cmdShowKeys"), QStringLiteral("Show Assigned Keys"),
                                {6360, 1560, 1935, 255}, QStringLiteral("List all Keys assigned to the Current User."));
}

void FrmKeyUsers::buildKeyBand()
{
    Label6 = forms::heading(this, QString(), QStringLiteral("All Key IDs in this System"), {240, 2040, 2415, 255});
    txtKeySearch = forms::textBox(this, QStringLiteral("txtKeySearch"), 32767, {3960, 2040, 1215, 285},
                                  QStringLiteral("Refine the List by typing."));
    lstKeyIDs = forms::list(this, QStringLiteral("lstKeyIDs"), {240, 2280, 4935, 1425});
    lblLastUnit =
        forms::label(this, QStringLiteral("lblLastUnit"), QStringLiteral("Last Issued -"), {6120, 2040, 2295, 255});
    Label3 = forms::heading(this, QString(), QStringLiteral("Unit ID"), {5520, 2040, 495, 255});
    txtUnitID = forms::textBox(this, QStringLiteral("txtUnitID"), 8, {5520, 2280, 855, 330});
    Label7 = forms::label(this, QString(), QStringLiteral("to"), {6720, 2400, 255, 255});
    txtLastUnitID = forms::textBox(this, QStringLiteral("txtLastUnitID"), 8, {7320, 2280, 855, 330});
    cmdIssueKey = forms::button(this, QStringLiteral("cmdIssueKey"), QStringLiteral("&Issue New Unit(s)"),
                                {5520, 2880, 2775, 495});
    // This label and the keys list below cover the Unit ID boxes; the filled background hides what
    // lies under them once Show Assigned Keys raises them.
    lblUserList =
        forms::label(this, QStringLiteral("lblUserList"), QStringLiteral("Keys Issued to"), {5520, 2040, 2775, 255});
    lblUserList->setAutoFillBackground(true);
    lstUserList = forms::list(this, QStringLiteral("lstUserList"), {5520, 2280, 2775, 1035});
    cmdPrintKeySignature = forms::button(this, QStringLiteral("cmdPrintKeySignature"), QStringLiteral("Print Receipt"),
                                         {6240, 3480, 1335, 255}, QStringLiteral("Print a Key Receipt for signature."));
    // The logo is held hidden here; receiptLogo loads it for receipts.
    picKT = forms::control(new QLabel(this), QStringLiteral("picKT"), {6600, 3960, 1935, 375});
    picKT->hide();
}

void FrmKeyUsers::buildListBand()
{
    // The caption is the list mode's only record: listModeOfCaption reads the mode back from the
    // button text.
    cmdSearch = forms::button(this, QStringLiteral("cmdSearch"), listModeCaption(KeyUserListMode::ByUserId),
                              {960, 3915, 1335, 375}, QStringLiteral("Click to toggle List."));
    txtUserSearch = forms::textBox(this, QStringLiteral("txtUserSearch"), 32767, {2400, 3960, 1335, 255},
                                   QStringLiteral("Refine the List by typing."));
    lblAllUsers = forms::heading(this, QString(), QStringLiteral("All Users"), {240, 4080, 975, 255});
    lstKeyHolders = forms::list(this, QStringLiteral("lstKeyHolders"), {240, 4320, 3495, 2790},
                                QStringLiteral("Click on a User to Issue a Key Unit to."));
    lblKeyUnit =
        forms::label(this, QStringLiteral("lblKeyUnit"), QStringLiteral("Unit ID for"), {4080, 4080, 975, 255});
    lblKeyUnit->setFrameShape(QFrame::Box);
    lstUnitID = forms::list(this, QStringLiteral("lstUnitID"), {3840, 4350, 1455, 2790},
                            QStringLiteral("Double-click on the Unit ID to assign it to the selected Key User."));
    lblAssignedUsers = forms::heading(this, QString(), QStringLiteral("Key Users"), {5400, 4110, 855, 255});
    lstKeyUsers = forms::list(this, QStringLiteral("lstKeyUsers"), {5400, 4350, 2895, 2790},
                              QStringLiteral("Double-Click a Key Unit to return it from the user."));
    cmdDeleteUser =
        forms::button(this, QStringLiteral("cmdDeleteUser"), QStringLiteral("&Delete User"), {360, 7200, 1215, 375},
                      QStringLiteral("Deletes the Current Key User from the system."));
    cmdAssign =
        forms::button(this, QStringLiteral("cmdAssign"), QStringLiteral("&Assign User >"), {1560, 7200, 1455, 375},
                      QStringLiteral("Assigns the Selected Key Unit to the Selected Key User."));
    cmdDeleteUnit =
        forms::button(this, QStringLiteral("cmdDeleteUnit"), QStringLiteral("Delete &Unit"), {4200, 7200, 855, 495});
    cmdRemove =
        forms::button(this, QStringLiteral("cmdRemove"), QStringLiteral("<&Return Unit"), {5640, 7200, 1335, 375},
                      QStringLiteral("Click to return the selected Key Unit from the user."));
    cmdLost = forms::button(this, QStringLiteral("cmdLost"), QStringLiteral("Unit Lost"), {6960, 7200, 1215, 375},
                            QStringLiteral("Marks the selected Key Unit as Lost."));
    cmdHelp = forms::button(this, QStringLiteral("cmdHelp"), QStringLiteral("&Help"), {2880, 7620, 975, 375});
    cmdDone = forms::button(this, QStringLiteral("cmdDone"), QStringLiteral("D&one"), {5400, 7620, 975, 375});
}

void FrmKeyUsers::connectControls()
{
    // A click on the line already chosen chooses it again: the record is read afresh and its receipt offered.
    auto onChosen = [this](QListWidget* list, const std::function<void(QListWidgetItem*)>& handler) {
        onLineChosen(list, [this, handler](QListWidgetItem* item) {
            if (!m_filling)
                handler(item);
        });
    };
    onChosen(lstKeyHolders, [this](QListWidgetItem* item) { lstKeyHolders_Click(item); });
    onChosen(lstUserList, [this](QListWidgetItem* item) { lstUserList_Click(item); });
    onChosen(lstKeyIDs, [this](QListWidgetItem*) {
        lstUserList->hide();
        lblUserList->hide();
        m_units->SelectCurrentKey();
    });
    // Choosing a unit line only offers that unit's receipt.
    onChosen(lstUnitID, [](QListWidgetItem*) { PushReceiptOffer(ReceiptUnit); });
    connect(lstUnitID, &QListWidget::itemDoubleClicked, this, [this] {
        m_units->lstUnitID_DblClick();
        // The flag marks that the release of this double click is still to come; eventFilter
        // handles it.
        m_isUnitReleasePending = true;
    });
    // Mouse events reach a list's viewport, not the list itself, so the filter goes there.
    lstUnitID->viewport()->installEventFilter(this);
    connect(lstKeyUsers, &QListWidget::itemDoubleClicked, this, [this] { m_units->ReturnOrLoseUnit(true); });

    storesOnPress(cmdAddUser, [this] { return cmdAddUser_Click(); });
    connect(cmdNewUser, &QPushButton::clicked, this, &FrmKeyUsers::cmdNewUser_Click);
    connect(cmdDeleteUser, &QPushButton::clicked, this, &FrmKeyUsers::cmdDeleteUser_Click);
    connect(cmdShowKeys, &QPushButton::clicked, this, &FrmKeyUsers::cmdShowKeys_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &FrmKeyUsers::cmdSearch_Click);
    connect(cmdIssueKey, &QPushButton::clicked, this, [this] { m_units->cmdIssueKey_Click(); });
    connect(cmdAssign, &QPushButton::clicked, this, [this] { m_units->AssignUnitToHolder(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { m_units->ReturnOrLoseUnit(true); });
    connect(cmdLost, &QPushButton::clicked, this, [this] { m_units->ReturnOrLoseUnit(false); });
    connect(cmdDeleteUnit, &QPushButton::clicked, this, [this] { m_units->cmdDeleteUnit_Click(); });
    connect(cmdPrintKeySignature, &QPushButton::clicked, this, [this] { m_units->cmdPrintKeySignature_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { unload(); });
    setCancelButtons({cmdDone});

    // A search finds the key users another installation stored since the window read them.
    connect(txtUserSearch, &QLineEdit::textChanged, this, [this] {
        // When the window rereads stored data, that reread lists the key users itself; otherwise
        // the list is only filtered again.
        if (!showStoredIfWritten())
            FillKeyHolderList();
    });
    // Another key searched for hides the key user's keys; their caption goes when a key is chosen.
    connect(txtKeySearch, &QLineEdit::textChanged, this, [this] {
        lstUserList->hide();
        m_units->txtKeySearch_Change();
    });
    connect(txtUserNumber, &QLineEdit::textChanged, this, [this] {
        lstUserList->hide();
        lblUserList->hide();
    });
    // Return moves from box to box in order and ends on Save User.
    connect(txtUserNumber, &QLineEdit::returnPressed, this, [this] { txtFirstName->setFocus(); });
    connect(txtFirstName, &QLineEdit::returnPressed, this, [this] { txtLastName->setFocus(); });
    connect(txtLastName, &QLineEdit::returnPressed, this, [this] { txtTitle->setFocus(); });
    connect(txtTitle, &QLineEdit::returnPressed, this, [this] { txtStatus->setFocus(); });
    connect(txtStatus, &QLineEdit::returnPressed, this, [this] { cmbDepartment->setFocus(); });
    connect(cmbDepartment->lineEdit(), &QLineEdit::returnPressed, this, [this] { cmdAddUser->setFocus(); });
    // These filters drop typed spaces from the ID, run the employee look-up on entering First
    // Name, tidy the department on leaving it, and make Enter on Save User save.
    txtUserNumber->installEventFilter(this);
    txtFirstName->installEventFilter(this);
    cmbDepartment->installEventFilter(this);
    cmbDepartment->lineEdit()->installEventFilter(this);
    cmdAddUser->installEventFilter(this);
}

bool FrmKeyUsers::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstUnitID->viewport() && m_isUnitReleasePending && event->type() == QEvent::MouseButtonRelease) {
        // The release of the double click that assigned a unit lands on the list refilled without that unit: it
        // selects no other unit there, which Print Receipt would then offer as chosen.
        m_isUnitReleasePending = false;
        // With selection off while the release is delivered, it can select nothing; returning true
        // keeps it from being delivered a second time.
        lstUnitID->setSelectionMode(QAbstractItemView::NoSelection);
        QCoreApplication::sendEvent(watched, event);
        lstUnitID->setSelectionMode(QAbstractItemView::SingleSelection);
        return true;
    }
    // A new press means that no release from the assigning double click is still to come, so this
    // click selects as usual.
    if (watched == lstUnitID->viewport() && event->type() == QEvent::MouseButtonPress)
        m_isUnitReleasePending = false;
    if (watched == txtUserNumber && event->type() == QEvent::KeyPress) {
        // A key-user ID holds no blank: a typed one is taken back.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
            return true;
    } else if (watched == txtFirstName && event->type() == QEvent::FocusIn &&
               !forms::isPassingFocus(static_cast<QFocusEvent*>(event)->reason())) {
        // The focus coming back (the window active again, OK on a refusal) is no entering of the box.
        txtFirstName_GotFocus();
    } else if ((watched == cmbDepartment || watched == cmbDepartment->lineEdit()) &&
               event->type() == QEvent::FocusOut &&
               !forms::isPassingFocus(static_cast<QFocusEvent*>(event)->reason())) {
        // Leaving the department box turns what was typed into its listed form, the same
        // normalising the binding stores.
        cmbDepartment->setEditText(NormalizeDepartment(cmbDepartment->currentText()));
    } else if (watched == cmdAddUser && isEnterKey(event)) {
        // The key is consumed so that it does not also reach the button.
        storeBackAtTheTyping([this] { return SaveKeyHolder(); });
        return true;
    }
    return ActivityForm::eventFilter(watched, event);
}

void FrmKeyUsers::Form_Load()
{
    const BusyCursor busy;
    lstUserList->hide();
    lblUserList->hide();
    cmdDeleteUser->show();
    // Without the permission the buttons that write are disabled; boxes and lists stay usable for
    // looking.
    setEditingEnabled(ps().permAddEditKeyUsers);
    lblKeyUnit->clear();
    m_units->clearCurrentKey();
    // Called only to load the logo into picKT; the image returned is not used here.
    receiptLogo();
    showChangedParts();
    txtUserNumber->setCursorPosition(0);
}

void FrmKeyUsers::openKey(const QString& keyId)
{
    // Handed a key by another window, Key Users reads its units as its own.
    const db::RecordingReads own = readingAsItsOwn();
    const QString trimmed = keyId.trimmed();
    txtKeySearch->setText(trimmed);
    // The key is left pending for the panel, which also reads it when the window is next
    // activated.
    ps().pendingKeyID = trimmed;
    ps().isSelectFirstKeyPending = true;
    showForm();
    // Already the active window: no activation comes to take the key up.
    m_units->runPendingKeySelection();
}

void FrmKeyUsers::Form_Activate()
{
    // Leaving the find window, or any window opened over this one, brings it forward.
    m_units->runPendingKeySelection();
}

QString FrmKeyUsers::systemName() const
{
    const std::optional<ActiveSystem> system = activeSystem();
    // Empty when no system is active or the system has no name stored.
    return system ? keySystemName(system->keyDb, system->number).value_or(QString()) : QString();
}

QImage FrmKeyUsers::receiptLogo() const
{
    const QImage logo = report::LoadReportLogo(report::defaultReportLogo());
    picKT->setPixmap(QPixmap::fromImage(logo));
    return logo;
}

bool FrmKeyUsers::showWhatIsStored()
{
    return showChangedParts();
}

bool FrmKeyUsers::showStoredKeyUsers()
{
    // The chosen key user is remembered by ID, because refilling the list clears the selection.
    const QList<QListWidgetItem*> selected = lstKeyHolders->selectedItems();
    const QString selectedId = selected.isEmpty() ? QString() : userIdOfLine(selected.first()->text());
    if (!reloadKeyUsers())
        return false;
    FillKeyHolderList();
    // Listed anew, the list chooses the line chosen before again.
    for (int i = 0; i < lstKeyHolders->count() && !selectedId.isEmpty() && lstKeyHolders->selectedItems().isEmpty();
         ++i) {
        if (userIdOfLine(lstKeyHolders->item(i)->text()) == selectedId) {
            const QSignalBlocker block(lstKeyHolders);
            lstKeyHolders->setCurrentRow(i);
        }
    }
    if (!m_shown)
        return true;
    const KeyUser* now = keyUserWithId(m_shown->userIdNumber);
    if (!now) {
        // Deleted meanwhile: boxes left as shown go; typing stays, and its save is refused as the key user gone.
        if (!binding().hasTyping())
            showEmptyForm(Emptying::AsAfterSave);
        return true;
    }
    const QVariantMap shown = keyUserFields(*m_shown);
    const QVariantMap stored = keyUserFields(*now);
    const QStringList typed = binding().typedFields();
    // A field typed here that was changed elsewhere as well, to something else, keeps the key user as it was shown,
    // so that its save is refused rather than overwriting the other change unseen.
    const bool isConflict = std::any_of(typed.cbegin(), typed.cend(), [&](const QString& field) {
        return shown.value(field) != stored.value(field) && stored.value(field) != binding().typed(field);
    });
    binding().refresh(stored);
    if (!isConflict)
        m_shown = *now;
    return true;
}

KeyUser FrmKeyUsers::typedKeyUser() const
{
    return keyUserOfFields(binding().toStore());
}

void FrmKeyUsers::showStoredKeyUser(const KeyUser& user)
{
    m_shown = user;
    binding().show(keyUserFields(user));
}

void FrmKeyUsers::showEmptyForm(Emptying how)
{
    // New User keeps more fields than other emptyings; the kept fields take their values from the
    // boxes as they are.
    const QStringList& kept = how == Emptying::NewUser ? m_keptByNewUser : m_keptByEveryEmptying;
    forms::FieldValues row;
    for (const QString& field : kept)
        row.insert(field, binding().typed(field));
    // With no key user shown, the next save stores the boxes as a new key user.
    m_shown.reset();
    binding().show(row);
}

void FrmKeyUsers::keepTypingAsNewKeyUser()
{
    const bool isTyped = binding().hasTyping();
    // The boxes are read before emptying and filled back after, so they count as typing on an
    // empty form and are saved as a new key user.
    const forms::FieldValues boxes = binding().typed();
    showEmptyForm(Emptying::AsAfterSave);
    if (!isTyped)
        return;
    for (auto field = boxes.cbegin(); field != boxes.cend(); ++field)
        binding().fill(field.key(), field.value());
}

void FrmKeyUsers::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    nav().showMainWindow();
}

void FrmKeyUsers::setEditingEnabled(bool enabled)
{
    // New User, Show Assigned Keys, Print Receipt, Help and Done stay enabled without the
    // permission.
    for (QPushButton* b : {cmdAddUser, cmdAssign, cmdDeleteUser, cmdDeleteUnit, cmdRemove, cmdLost, cmdIssueKey})
        b->setEnabled(enabled);
}

void FrmKeyUsers::showDatabaseError(const QString& error)
{
    // A row changed elsewhere is checked first: the operator's typing is kept over the stored
    // values and no gone-record handling runs.
    if (refusalOf(error) == WriteRefusal::RowChanged) {
        showStoredUnderTyping();
        return;
    }
    // A key user, unit or system deleted elsewhere: the lists show what there is now.
    const bool answered = answerGoneWrite(error, [this] {
        relistAfterRefusal();
        // Told that the key user shown is gone, the operator may save the boxes again as a new one.
        if (m_shown && !keyUserWithId(m_shown->userIdNumber))
            keepTypingAsNewKeyUser();
    });
    if (answered)
        return;
    restoreNormalCursor();
    dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
}

void FrmKeyUsers::relistAfterRefusal()
{
    // All four lists are read again: the key users and their list, the key users of the current
    // key, and its unassigned units.
    reloadKeyUsers();
    FillKeyHolderList();
    m_units->FillKeyUsersOfKey();
    m_units->FillUnassignedUnits();
}

void FrmKeyUsers::showStoredUnderTyping()
{
    restoreNormalCursor();
    dialogs::MsgBox(changedKeepingTypingText(RowKind::KeyUser), dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
    // The typed values are taken before relisting; the boxes are then filled with the stored row
    // and the typed fields put back. For example, a Title typed as "Lead" over a row whose Status
    // changed elsewhere comes back as the new Status with "Lead".
    const forms::FieldValues boxes = binding().toStore();
    const QStringList typed = binding().typedFields();
    relistAfterRefusal();
    const KeyUser* now = m_shown ? keyUserWithId(m_shown->userIdNumber) : nullptr;
    if (!now) {
        // Deleted as well since the refusal.
        keepTypingAsNewKeyUser();
        return;
    }
    showStoredKeyUser(*now);
    for (const QString& field : typed)
        binding().fill(field, boxes.value(field));
    selectShownLine();
}

void FrmKeyUsers::fillList(QListWidget* list, const std::function<void()>& fill)
{
    // The previous value is restored rather than cleared, so a fill inside another fill leaves the
    // outer one still guarded. Repainting is off until the list is full.
    const bool wasFilling = m_filling;
    m_filling = true;
    list->setUpdatesEnabled(false);
    list->clear();
    fill();
    list->setUpdatesEnabled(true);
    m_filling = wasFilling;
}

void FrmKeyUsers::showLines(QListWidget* list, std::vector<forms::ListLine> lines)
{
    const bool wasFilling = m_filling;
    m_filling = true;
    forms::showLines(list, std::move(lines));
    m_filling = wasFilling;
}

bool FrmKeyUsers::reloadKeyUsers()
{
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    if (!system || !m_keyUsers.refresh(*system, &error)) {
        showDatabaseError(error);
        return false;
    }
    return true;
}

void FrmKeyUsers::refreshKeyUsers()
{
    reloadKeyUsers();
    FillKeyHolderList();
}

ShownKeyUser FrmKeyUsers::shownKeyUser() const
{
    const QList<QListWidgetItem*> selected = lstKeyHolders->selectedItems();
    const KeyUser typed = typedKeyUser();
    ShownKeyUser shown;
    // A selected line starting with a blank does not count as a chosen key user. recordNumber is
    // the internal number as a double.
    shown.isChosenInList = !selected.isEmpty() && !selected.first()->text().startsWith(u' ');
    shown.userId = typed.userIdNumber;
    shown.recordNumber = double(typed.userId);
    shown.firstName = typed.firstName;
    shown.lastName = typed.lastName;
    shown.title = typed.title;
    shown.department = typed.department;
    return shown;
}

const KeyUser* FrmKeyUsers::keyUserWithId(const QString& userId) const
{
    return m_keyUsers.withId(userId);
}

void FrmKeyUsers::FillKeyHolderList()
{
    // An unknown caption gives no mode; every key user then compares an empty field and none is
    // listed.
    const std::optional<KeyUserListMode> mode = listModeOfCaption(cmdSearch->text());
    const QString search = txtUserSearch->text();
    const bool wasFilling = m_filling;
    m_filling = true;
    // The caption and the search text are passed together, joined by a newline, along with a
    // function that gives each key user's line or leaves the user out.
    m_holderLines.show(lstKeyHolders, m_keyUsers, cmdSearch->text() + u'\n' + search,
                       [&mode, &search](const KeyUser& user) -> std::optional<QString> {
                           const QString& field = mode ? comparedField(user, *mode) : QString();
                           if (field.isEmpty() || !passesSearch(field, search))
                               return std::nullopt;
                           return keyHolderLine(user, *mode);
                       });
    m_filling = wasFilling;
}

void FrmKeyUsers::cmdSearch_Click()
{
    // Clearing the search comes before the mode moves on, so the operator starts the new mode with
    // no filter typed.
    txtUserSearch->clear();
    if (const std::optional<KeyUserListMode> mode = listModeOfCaption(cmdSearch->text()))
        cmdSearch->setText(listModeCaption(nextListMode(*mode)));
    txtUserSearch->setFocus();
}

void FrmKeyUsers::lstKeyHolders_Click(QListWidgetItem* item)
{
    // The line goes if a save on the way lists the key users again.
    const QString userId = userIdOfLine(item->text());
    // If the operator stays with the typing, the list goes back to the line of the key user still
    // shown.
    if (!mayLeave()) {
        selectShownLine();
        return;
    }
    PushReceiptOffer(ReceiptKeyUser);
    lstUserList->hide();
    // An ID no longer stored leaves the boxes as they were; the list is still aligned with
    // m_shown.
    if (const KeyUser* user = keyUserWithId(userId))
        showStoredKeyUser(*user);
    selectShownLine();
    FillKeysOfHolder();
}

void FrmKeyUsers::selectShownLine()
{
    // Signals are blocked so that setting the line runs no click handler. With no key user shown,
    // or none listed under that ID, nothing is selected.
    const QSignalBlocker block(lstKeyHolders);
    for (int i = 0; i < lstKeyHolders->count() && m_shown; ++i) {
        if (userIdOfLine(lstKeyHolders->item(i)->text()) == m_shown->userIdNumber) {
            lstKeyHolders->setCurrentRow(i);
            return;
        }
    }
    lstKeyHolders->setCurrentItem(nullptr);
}

void FrmKeyUsers::showKeyUser(const QString& userId)
{
    const db::RecordingReads own = readingAsItsOwn();
    showForm();
    if (!mayLeave())
        return;
    // The search narrows the list to lines matching the ID. An exact match is chosen; otherwise
    // the first line is. For example, "12" lists "12" and "123" and chooses "12".
    txtUserSearch->setText(userId);
    if (lstKeyHolders->count() == 0)
        return;
    QListWidgetItem* chosen = lstKeyHolders->item(0);
    for (int i = 0; i < lstKeyHolders->count(); ++i) {
        if (userIdOfLine(lstKeyHolders->item(i)->text()) == userId) {
            chosen = lstKeyHolders->item(i);
            break;
        }
    }
    lstKeyHolders->setCurrentItem(chosen);
    lstKeyHolders->scrollToItem(chosen);
}

void FrmKeyUsers::cmdShowKeys_Click()
{
    PushReceiptOffer(ReceiptKeyUser);
    FillKeysOfHolder();
    lstUserList->show();
    lblUserList->show();
    lstUserList->raise();
    lblUserList->raise();
}

void FrmKeyUsers::FillKeysOfHolder()
{
    // The keys are looked up by the ID in the boxes, not by m_shown, so an unsaved ID lists that
    // ID's keys.
    const KeyUser holder = typedKeyUser();
    lblUserList->setText(QStringLiteral("Keys Issued to ") + holder.firstName + u' ' + holder.lastName);
    m_holderAssignments.clear();
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    std::optional<std::vector<Assignment>> assignments =
        system ? loadAssignmentsOfUser(*system, holder.userIdNumber, &error) : std::nullopt;
    if (!assignments)
        showDatabaseError(error);
    else
        m_holderAssignments = std::move(*assignments);
    // A failed read leaves the list empty. Each line keeps its Key ID in UserRole for
    // lstUserList_Click.
    fillList(lstUserList, [&] {
        for (const Assignment& assignment : m_holderAssignments) {
            auto* item = new QListWidgetItem(keysIssuedLine(assignment), lstUserList);
            item->setData(Qt::UserRole, assignment.keyId);
        }
    });
}

void FrmKeyUsers::lstUserList_Click(QListWidgetItem* item)
{
    const QString keyId = item->data(Qt::UserRole).toString();
    txtKeySearch->setText(keyId.trimmed());
    m_units->selectKeyLine(keyId);
}

bool FrmKeyUsers::FillDepartmentCombo()
{
    QString error;
    // With no key database open the list is empty and counts as read.
    const std::optional<QStringList> stored =
        ps().keyDb ? readDepartments(*ps().keyDb, ps().currentSystemID, &error) : QStringList();
    if (!stored)
        showDatabaseError(error);
    QStringList names = namedDepartments(stored.value_or(QStringList()));
    // Departments sort without regard to case, and equal names keep their stored order. The typed
    // text is put back after the refill.
    std::stable_sort(names.begin(), names.end(), lineLess);
    const QString typed = cmbDepartment->currentText();
    cmbDepartment->clear();
    cmbDepartment->addItems(names);
    cmbDepartment->setEditText(typed);
    return stored.has_value();
}

bool FrmKeyUsers::cmdAddUser_Click()
{
    if (typedKeyUser().userIdNumber.isEmpty()) {
        showIdRequired();
        restoreNormalCursor();
        return false;
    }
    // A save with the first name empty first tries the personnel look-up for the ID.
    if (txtFirstName->text().isEmpty())
        lookUpEmployee(true);
    return SaveKeyHolder();
}

void FrmKeyUsers::showIdRequired()
{
    dialogs::MsgBox(QStringLiteral("All Users require an ID Number or Label!"), dialogs::vbOKOnly,
                    QStringLiteral("User ID - Team Member Number"));
}

bool FrmKeyUsers::SaveKeyHolder()
{
    // Without the permission, and with ID and both names empty, the save stores nothing and
    // reports success, so leaving goes on.
    if (!ps().permAddEditKeyUsers)
        return true;
    KeyUser user = typedKeyUser();
    const QString id = user.userIdNumber;
    if (id.isEmpty() && user.firstName.isEmpty() && user.lastName.isEmpty())
        return true;
    if (id.isEmpty()) {
        showIdRequired();
        return false;
    }
    // The hidden box holds the internal number of the key user shown last, which the row keeps beside its own.
    user.userIdDouble = double(user.userId);
    // Only a key user the boxes were filled from is edited; an ID typed into the boxes names a new one.
    const std::optional<KeyUser> shown = m_shown && m_shown->userIdNumber == id ? m_shown : std::nullopt;
    user.userId = shown ? shown->userId : 0;
    const bool isSearchEnded = endSearchForId(id);
    QString error;
    std::optional<KeyUserSaved> saved;
    {
        const BusyCursor busy;
        if (const std::optional<ActiveSystem> system = activeSystem(&error))
            saved = saveKeyUser(*system, user, shown ? &*shown : nullptr, &error);
    }
    if (!saved) {
        showDatabaseError(error);
        // The search was cleared with signals blocked, so the list is refilled here.
        if (isSearchEnded)
            FillKeyHolderList();
        return false;
    }
    // An ID already held by another key user stores nothing; showTakenId shows that key user
    // instead.
    if (*saved == KeyUserSaved::IdTaken) {
        showTakenId(id);
        return false;
    }
    FillDepartmentCombo();
    reloadKeyUsers();
    FillKeyHolderList();
    showEmptyForm(Emptying::AsAfterSave);
    // The list keeps its lines over the save: the line of the key user saved is no longer the one shown.
    selectShownLine();
    txtUserNumber->setFocus();
    return true;
}

// Clears the search only when it holds exactly the ID being saved, trimmed, and blocks signals so
// that clearing does not refill the list.
bool FrmKeyUsers::endSearchForId(const QString& userId)
{
    // The list was narrowed to the ID as it was typed; whatever the save's outcome, the operator goes on with
    // every key user listed. The caller lists them.
    if (txtUserSearch->text().isEmpty() || txtUserSearch->text().trimmed() != userId)
        return false;
    const QSignalBlocker block(txtUserSearch);
    txtUserSearch->clear();
    return true;
}

bool FrmKeyUsers::storeTyping()
{
    // Typing without an ID would otherwise go without a word: the save stores nothing then.
    if (typedKeyUser().userIdNumber.isEmpty()) {
        showIdRequired();
        return false;
    }
    return SaveKeyHolder();
}

bool FrmKeyUsers::hasUnstoredTyping() const
{
    // Without the permission nothing typed here can be stored, and no way out asks to.
    return ps().permAddEditKeyUsers && binding().hasTyping();
}

// The key users are read again first, so the message can name the key user stored under the ID.
void FrmKeyUsers::showTakenId(const QString& userId)
{
    reloadKeyUsers();
    FillKeyHolderList();
    const KeyUser* stored = keyUserWithId(userId);
    restoreNormalCursor();
    dialogs::MsgBox(QStringLiteral("The User ID %1 belongs to a key user stored already%2. Nothing has been stored; "
                                   "that key user is now shown as stored. Make your change to it again, or click New "
                                   "User and type another User ID.")
                        .arg(userId, stored ? QStringLiteral(": ") + stored->name() : QString()),
                    dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
    if (stored)
        showStoredKeyUser(*stored);
    selectShownLine();
}

void FrmKeyUsers::cmdNewUser_Click()
{
    // New User asks about unsaved typing first; kept fields are carried into the empty form.
    if (!mayLeave())
        return;
    showEmptyForm(Emptying::NewUser);
    lstUserList->hide();
    txtUserNumber->setFocus();
}

void FrmKeyUsers::refuseDeletingHolder()
{
    dialogs::MsgBox(QStringLiteral("User has keys, can't be deleted! Return the user's units or delete them first."));
}

void FrmKeyUsers::cmdDeleteUser_Click()
{
    if (!ps().permAddEditKeyUsers)
        return;
    const QList<QListWidgetItem*> selected = lstKeyHolders->selectedItems();
    if (selected.isEmpty())
        return;
    // The delete goes by the selected line, not by the boxes.
    const QString line = selected.first()->text();
    // A user who holds keys is refused before the question, so that a Yes is never turned down; the delete
    // checks again as it writes.
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<std::vector<Assignment>> held =
        system ? loadAssignmentsOfUser(*system, userIdOfLine(line), &error) : std::nullopt;
    if (!held) {
        showDatabaseError(error);
        return;
    }
    if (!held->empty()) {
        refuseDeletingHolder();
        return;
    }
    if (dialogs::MsgBox(QStringLiteral("Are you sure you want to delete ") + line + QStringLiteral("?"),
                        dialogs::vbYesNo | dialogs::vbDefaultButton2, appTitle()) != dialogs::vbYes)
        return;
    // The delete can still refuse, if units were assigned to the key user after the check above.
    const std::optional<KeyUserDeleted> deleted = deleteKeyUser(*system, userIdOfLine(line), &error);
    if (!deleted) {
        showDatabaseError(error);
        return;
    }
    if (*deleted == KeyUserDeleted::HoldsUnits) {
        refuseDeletingHolder();
        return;
    }
    reloadKeyUsers();
    FillKeyHolderList();
    // Boxes still showing the deleted key user would offer its receipt and save it back as a new one.
    if (m_shown && m_shown->userIdNumber == userIdOfLine(line)) {
        showEmptyForm(Emptying::AsAfterSave);
        lstUserList->hide();
        lblUserList->hide();
    }
}

void FrmKeyUsers::txtFirstName_GotFocus()
{
    const BusyCursor busy;
    // Copying the ID into the search narrows the list to that ID. The look-up runs only while
    // First Name is empty, so it does not overwrite names already there.
    txtUserSearch->setText(txtUserNumber->text());
    if (txtFirstName->text().isEmpty())
        lookUpEmployee(false);
}

void FrmKeyUsers::lookUpEmployee(bool saveRun)
{
    // Needs the personnel database open with its record set; otherwise nothing happens.
    if (!ps().isPersonnelDbOpen || !ps().rsPersonnel)
        return;
    const std::optional<EmployeeDetails> found =
        findEmployee(readEmployees(*ps().rsPersonnel), typedKeyUser().userIdNumber,
                     saveRun ? LookupRun::Save : LookupRun::FirstName);
    if (!found)
        return;
    const QVariantMap fields = keyUserFieldsOf(*found);
    // The employee's fields are filled as the binding's fill gives them. Focus then moves to Save
    // User.
    for (auto field = fields.cbegin(); field != fields.cend(); ++field)
        binding().fill(field.key(), field.value());
    cmdAddUser->setFocus();
}

// The single Key Users window is kept in a static FormSlot and reached through this function.
FrmKeyUsers& frmKeyUsers()
{
    static forms::FormSlot<FrmKeyUsers> slot;
    return slot();
}
