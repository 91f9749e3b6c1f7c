#include "mainwindow/KeyEditor.h"

#include "common/CompanyTexts.h"
#include "common/GuardedWrite.h"
#include "common/Idle.h"
#include "common/KeyId.h"
#include "common/KeyUsage.h"
#include "common/ProgramState.h"
#include "common/SystemRecordsets.h"
#include "mainwindow/KeyDetailsStore.h"
#include "mainwindow/KeyIdRegister.h"
#include "mainwindow/PageModel.h"
#include "mainwindow/PageView.h"
#include "platform/clock/Clock.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Binding.h"
#include "platform/forms/MemoBox.h"
#include "platform/forms/TextBoxes.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbText.h"
#include "shell/Departments.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

const QString kAccessError = QStringLiteral("Access Error");
// The fields of the key's row that the detail boxes show, by the names of its `Patterns` columns.
const QString kKeyIdField = QStringLiteral("Label");
const QString kKeywayField = QStringLiteral("KeyWay");
const QString kDepartmentField = QStringLiteral("Department");
const QString kDescriptionField = QStringLiteral("Description");
constexpr int kTypedKeywayLimit = 6;

bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QString today()
{
    return vb::shortDate(Clock::currentDate());
}

void showDatabaseError(const QString& error)
{
    dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbCritical, appTitle());
}

// The row differs from the one the boxes were given.
bool isAnotherRow(const forms::Binding& binding, const forms::FieldValues& row)
{
    for (auto field = row.cbegin(); field != row.cend(); ++field) {
        if (field.value() != binding.asGiven(field.key()))
            return true;
    }
    return false;
}

QString noKeyIdText()
{
    return QStringLiteral("Nothing has been stored: a key's department and description are stored with its Key ID, "
                          "and this key has none. Type a Key ID for it, and they are stored with it.");
}

QString unitsIssuedText(const QString& keyId)
{
    return QStringLiteral("There are Key Units Issued for ") + keyId +
           QStringLiteral(" - Delete all Key Units before renaming!");
}

QString doorsAssignedText(const QString& keyId)
{
    return QStringLiteral("There are Doors Assigned to ") + keyId +
           QStringLiteral(" - Delete all Assignments before renaming!");
}

} // namespace

KeyEditor::KeyEditor(const KeyEditorBoxes& boxes, PageView& view, forms::Binding& binding, QObject* parent)
    : QObject(parent), m_boxes(boxes), m_view(view), m_model(view.model()), m_binding(binding)
{
    // Each box as its field is stored: the Key ID, the keyway and the department upper case without trailing
    // blanks (the keyway padded to 8 and the department to 34 when stored), the description as the memo holds it,
    // line breaks as CR LF, its trailing blanks gone with the padding.
    m_binding.text(m_boxes.txtKeyID, kKeyIdField, forms::normal::upperRightTrimmed)
        .text(m_boxes.txtKeyway, kKeywayField, forms::normal::upperRightTrimmed)
        .combo(m_boxes.cmbDepartment, kDepartmentField, forms::normal::upperRightTrimmed)
        .memo(m_boxes.txtDescription, kDescriptionField, forms::normal::rightTrimmed);

    // Each box takes no more than its field keeps: every stored form of a Key ID keeps 12 characters, a keyway 8.
    m_boxes.txtKeyID->setMaxLength(kKeyIdWidth);
    m_boxes.txtKeyway->setMaxLength(kCellKeywayWidth);
    m_boxes.txtDescription->setMaxLength(250);
    m_boxes.cmbDepartment->lineEdit()->setMaxLength(DepartmentWidth);

    // Typing in any of the boxes is activity.
    const auto typing = [] { ResetIdleTickCount(); };
    connect(m_boxes.txtKeyway, &QLineEdit::textChanged, this, typing);
    connect(m_boxes.txtKeyID, &QLineEdit::textChanged, this, typing);
    connect(m_boxes.cmbDepartment, &QComboBox::editTextChanged, this, typing);
    connect(m_boxes.txtDescription, &QPlainTextEdit::textChanged, this, typing);
    for (QObject* box : {static_cast<QObject*>(m_boxes.txtKeyway), static_cast<QObject*>(m_boxes.txtKeyID),
                         static_cast<QObject*>(m_boxes.cmbDepartment), static_cast<QObject*>(m_boxes.txtDescription)})
        box->installEventFilter(this);
    // The keyway is held padded to its width: only a whole selection lets typing in.
    forms::selectAllOnFocus(m_boxes.txtKeyway);
    forms::selectOnFocus(m_boxes.txtKeyID, [this] { selectKeyIdText(); });
    forms::selectAllOnFocus(m_boxes.cmbDepartment);
    forms::selectOnFocus(m_boxes.txtDescription, [this] { selectDescriptionText(); });
    forms::keepTypedText(m_boxes.cmbDepartment);
    forms::acceptCodePageOnly(m_boxes.txtKeyway);
    forms::acceptCodePageOnly(m_boxes.txtKeyID, isKeyIdCharacter, kKeyIdCharacterRule);
    forms::acceptCodePageOnly(m_boxes.cmbDepartment);
    forms::acceptCodePageOnly(m_boxes.txtDescription);
}

void KeyEditor::refuseRename(const QString& message)
{
    restoreNormalCursor();
    dialogs::MsgBox(message, dialogs::vbOKOnly, kAccessError);
    setKeyIdBox(shownKeyId());
    // The refusal names the box: the key keeps its Key ID, or another is typed there next.
    m_boxes.txtKeyID->setFocus();
}

void KeyEditor::setKeyIdBox(const QString& text)
{
    if (m_boxes.txtKeyID->text() != text)
        m_boxes.txtKeyID->setText(text);
}

bool KeyEditor::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched == m_boxes.cmbDepartment && !m_isEditable &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::Wheel ||
         (type == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
          static_cast<QKeyEvent*>(event)->key() != Qt::Key_Tab &&
          static_cast<QKeyEvent*>(event)->key() != Qt::Key_Backtab)))
        return true;

    // The keyway's limit holds for typing only: the selection puts it in padded to 8 characters.
    if (type == QEvent::KeyPress && watched == m_boxes.txtKeyway) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool inserts = !key->text().isEmpty() && key->text().front().isPrint() &&
                             !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (inserts && !m_boxes.txtKeyway->hasSelectedText() && m_boxes.txtKeyway->text().size() >= kTypedKeywayLimit)
            return true;
    }
    if (isEnter(event)) {
        if (watched == m_boxes.txtKeyway) {
            m_boxes.txtKeyID->setFocus();
            return true;
        }
        if (watched == m_boxes.txtKeyID) {
            m_boxes.cmbDepartment->setFocus();
            return true;
        }
        if (watched == m_boxes.cmbDepartment) {
            m_boxes.txtDescription->setFocus();
            return true;
        }
    }
    if (type == QEvent::FocusOut && !forms::isPassingFocus(static_cast<QFocusEvent*>(event)->reason())) {
        if (watched == m_boxes.txtKeyway)
            m_boxes.txtKeyway->setText(m_boxes.txtKeyway->text().toUpper());
        else if (watched == m_boxes.txtKeyID)
            setKeyIdBox(vb::rtrim(m_boxes.txtKeyID->text().toUpper()));
        else if (watched == m_boxes.cmbDepartment)
            m_boxes.cmbDepartment->setEditText(m_boxes.cmbDepartment->currentText().toUpper());
    }
    return QObject::eventFilter(watched, event);
}

void KeyEditor::selectKeyIdText()
{
    const QString text = m_boxes.txtKeyID->text();
    int k = 1;
    while (k <= 12 && k <= text.size() && text.mid(k - 1, 2) != QLatin1String("  "))
        ++k;
    setKeyIdBox(vb::rtrim(text));
    m_boxes.txtKeyID->setSelection(0, qMin(k, int(m_boxes.txtKeyID->text().size())));
}

void KeyEditor::selectDescriptionText()
{
    // As shown, each break is one character, a line feed: a text that ends in a break is selected whole.
    const QString text = m_boxes.txtDescription->toPlainText();
    int end = int(text.size());
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    QTextCursor cursor = m_boxes.txtDescription->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    m_boxes.txtDescription->setTextCursor(cursor);
}

void KeyEditor::setEditable(bool editable)
{
    m_isEditable = editable;
    m_boxes.txtKeyway->setReadOnly(!editable);
    m_boxes.txtKeyID->setReadOnly(!editable);
    m_boxes.txtDescription->setReadOnly(!editable);
    if (QLineEdit* line = m_boxes.cmbDepartment->lineEdit())
        line->setReadOnly(!editable);
}

void KeyEditor::showCellDetails(int p, bool keepTyping)
{
    const forms::FieldValues row{
        {kKeyIdField, vb::rtrim(m_model.cellLabel.at(p))},
        // Padded, as the box has always held it: only a whole selection lets typing in. Upper case, as it is
        // stored: an older file may hold it in lower case.
        {kKeywayField, m_model.cellKeyway.at(p).toUpper()},
        // Shown without the padding it is stored with, so that a click anywhere after the name types after it.
        {kDepartmentField, vb::rtrim(ps().cellDepartment.at(p)).toUpper()},
        {kDescriptionField, vb::rtrim(m_model.cellDescription.at(p))},
    };
    if (keepTyping) {
        if (m_binding.hasTyping() && isAnotherRow(m_binding, row))
            m_isRowChangedUnderTyping = true;
        m_binding.refresh(row);
    } else {
        m_binding.show(row);
        m_hasLoadedKeyID = !m_model.isPageJustLoaded;
        m_isRowChangedUnderTyping = false;
    }
    m_model.isPageJustLoaded = false;
    ps().currentKeyID = shownKeyId();
    m_boxes.lblSerial->setText(QString::number(double(m_model.cellSerial.at(p))));
    m_boxes.lblDate->setText(QStringLiteral("Date Created: ") + m_model.cellDateCreated.at(p));
    m_boxes.lblCuts->setText(ps().permReadPrintPinning ? m_model.cellTag.at(p) : QStringLiteral("********"));
    if (!isNoKeyId(ps().currentKeyID))
        ps().isFirstRun = false;
}

QString KeyEditor::shownKeyId() const
{
    return m_binding.shown().value(kKeyIdField).toString();
}

void KeyEditor::showRenamedDepartment(const QString& department)
{
    // Only a box left as shown takes it: refresh keeps a typed one.
    if (isSameDepartment(ps().cellDepartment.at(m_view.selectedCell()), department))
        m_binding.refresh({{kDepartmentField, department}});
}

bool KeyEditor::hasUnstoredTyping() const
{
    return m_isEditable && ps().permAlterKeyInformation && m_binding.hasTyping();
}

bool KeyEditor::isWithoutKeyId() const
{
    if (!isNoKeyId(m_binding.typed(kKeyIdField).toString()) || !m_binding.hasTyping())
        return false;
    // Judged from the key as stored, not as the page read it: another installation may have given it a Key ID since.
    const std::optional<ActiveSystem> system = activeSystem();
    const qint64 rowid = m_model.cellRowid.at(m_view.selectedCell());
    const std::optional<QString> stored = system && rowid != 0 ? storedKeyId(system->keyDb, rowid) : std::nullopt;
    return isNoKeyId(stored.value_or(shownKeyId()));
}

bool KeyEditor::storesUnasked() const
{
    // A Key ID typed for a key shown without one; not typing over a key given one elsewhere meanwhile.
    const bool isGivenFirstKeyId = isNoKeyId(shownKeyId()) && !isNoKeyId(m_binding.typed(kKeyIdField).toString());
    return !isWithoutKeyId() && !m_isRowChangedUnderTyping && (isGivenFirstKeyId || !m_hasLoadedKeyID);
}

bool KeyEditor::isRenameAllowed()
{
    const QString shownId = shownKeyId();
    if (isNoKeyId(shownId) || !m_binding.isTyped(kKeyIdField))
        return true;
    const std::optional<ActiveSystem> system = activeSystem();
    if (!system)
        return true;
    QString error;
    const std::optional<bool> issued = hasKeyUnitsIssued(system->keyDb, system->number, shownId, &error);
    if (!issued) {
        // Not knowing whether units are issued is no reason to take the typed Key ID back.
        restoreNormalCursor();
        showDatabaseError(error);
        return false;
    }
    if (*issued) {
        refuseRename(unitsIssuedText(shownId));
        return false;
    }
    return true;
}

QString KeyEditor::selectedCuts() const
{
    // The cell's own cuts: lblCuts may show them masked.
    return m_model.cellTag.at(m_view.selectedCell()).left(ps().pinCount + 1);
}

bool KeyEditor::store()
{
    // A user who may not alter key details stores nothing, and has typed nothing either.
    const std::optional<ActiveSystem> system = activeSystem();
    if (!hasUnstoredTyping() || !system)
        return true;
    if (isWithoutKeyId()) {
        // Nothing can take the typing: the operator is told why and stays, in the box that would let it be stored.
        dialogs::MsgBox(noKeyIdText(), dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        m_boxes.txtKeyID->setFocus();
        return false;
    }
    BusyCursor busy;
    // A detail not typed is handed back as the row gave it, so a value another program stored wider than its box
    // is not cut. The Key ID is the key's name in the register, on units and doors, where its first 12 characters
    // in upper case count: it is stored as its box holds it.
    const forms::FieldValues row = m_binding.toStore();
    const auto field = [](const forms::FieldValues& values, const QString& name) {
        return values.value(name).toString();
    };
    const auto given = [this](const QString& name) { return m_binding.asGiven(name).toString(); };
    const int cell = m_view.selectedCell();
    KeyDetails key{m_binding.typed(kKeyIdField).toString(),
                   shownKeyId(),
                   field(row, kKeywayField),
                   field(row, kDepartmentField),
                   field(row, kDescriptionField),
                   selectedCuts(),
                   cell,
                   ps().currentPage,
                   today(),
                   0,
                   {}};
    // The key as it was shown: a change another installation stored since is not overwritten.
    key.shownRowid = m_model.cellRowid.at(cell);
    key.shown =
        comparedKeyDetails(given(kKeyIdField), given(kKeywayField), given(kDepartmentField), given(kDescriptionField));
    QString error;
    std::optional<KeyIdHolder> holder;
    switch (storeKeyDetails(*system, ps().rsAllKeys, key, &error, &holder)) {
    case KeyStoreResult::Stored:
        applyStored(key.keyId, key.keyway, key.department, key.description);
        return true;
    case KeyStoreResult::UnitsIssued:
        refuseRename(unitsIssuedText(key.previousKeyId));
        return false;
    case KeyStoreResult::DoorsAssigned:
        refuseRename(doorsAssignedText(key.previousKeyId));
        return false;
    case KeyStoreResult::Refused:
        // The refused ID itself goes; the rest of what was typed stays.
        restoreNormalCursor();
        dialogs::MsgBox(unavailableKeyIdText(holder, ps().permReadPrintPinning), dialogs::vbOKOnly, appTitle());
        setKeyIdBox(shownKeyId());
        // The refusal names the box: another Key ID is typed there next.
        m_boxes.txtKeyID->setFocus();
        return false;
    case KeyStoreResult::Failed:
        // The rolled-back rows must not linger in the shared recordsets.
        openSystemRecordset(SystemRecordset::AllKeys);
        openSystemRecordset(SystemRecordset::Departments);
        // Nothing was stored (a full disk, a lock, a newer file): what was typed stays to be saved again.
        restoreNormalCursor();
        showDatabaseError(error);
        return false;
    case KeyStoreResult::Changed:
        openSystemRecordset(SystemRecordset::AllKeys);
        openSystemRecordset(SystemRecordset::Departments);
        restoreNormalCursor();
        dialogs::MsgBox(changedKeepingTypingText(RowKind::Key), dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        showStoredUnderTyping();
        return false;
    case KeyStoreResult::SystemGone:
        restoreNormalCursor();
        dialogs::MsgBox(goneSystemText(), dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        emit systemGone();
        return true;
    }
    return false;
}

void KeyEditor::showStoredUnderTyping()
{
    const int cell = m_view.selectedCell();
    const forms::FieldValues typed = m_binding.typed();
    const QStringList typedFields = m_binding.typedFields();
    m_view.LoadPage();
    showCellDetails(cell, false);
    // The typing now stands over the key as stored: a save stores it over the change made meanwhile, once the
    // operator has said so.
    for (const QString& field : typedFields)
        m_binding.fill(field, typed.value(field));
    m_isRowChangedUnderTyping = true;
}

void KeyEditor::applyStored(const QString& keyId, const QString& keyway, const QString& department,
                            const QString& description)
{
    const int cell = m_view.selectedCell();
    m_model.setCellLabel(cell, keyId);
    if (isNoKeyId(keyId)) {
        m_model.setCellKeyway(cell, QString());
        m_model.setCellDescription(cell, QString());
        ps().cellDepartment.at(cell) = QString(kCellDepartmentWidth, u' ');
        m_model.cellDateCreated.at(cell).clear();
    } else {
        m_model.setCellKeyway(cell, keyway);
        m_model.setCellDescription(cell, description);
        ps().cellDepartment.at(cell) = department.toUpper().leftJustified(kCellDepartmentWidth);
        if (m_model.cellDateCreated.at(cell).isEmpty())
            m_model.cellDateCreated.at(cell) = today();
    }
    m_view.setCellToolTip(cell, cellToolTipText(keyId, selectedCuts(), description, ps().permReadPrintPinning));
    FillDepartmentList();
    // The key is shown as now stored, a key that had no ID now selected by the operator.
    showCellDetails(cell, false);
    m_hasLoadedKeyID = true;
}

void KeyEditor::FillDepartmentList()
{
    BusyCursor busy;
    QComboBox* combo = m_boxes.cmbDepartment;
    const QString typed = combo->currentText();
    {
        // Rebuilding the list leaves the typed text as it was: no change of the box.
        const QSignalBlocker quiet(combo);
        combo->clear();
        db::Recordset& departments = ps().rsDepartment;
        if (departments.isOpen()) {
            for (departments.moveFirst(); !departments.eof(); departments.moveNext()) {
                const QString name = departments.text(QStringLiteral("Department"));
                if (!departments.isNull(QStringLiteral("Department")) && !name.startsWith(QLatin1String("  ")))
                    combo->addItem(name);
            }
        }
        combo->model()->sort(0);
        combo->setEditText(typed);
    }
    combo->setEditText(typed.toUpper());
}
