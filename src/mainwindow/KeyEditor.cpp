#include "mainwindow/KeyEditor.h"

#include "common/GuardedWrite.h"
#include "common/Idle.h"
#include "common/KeyId.h"
#include "common/KeyUsage.h"
#include "common/ProgramState.h"
#include "common/StoredChanges.h"
#include "common/SystemRecordsets.h"
#include "mainwindow/KeyDetailsStore.h"
#include "mainwindow/KeyIdRegister.h"
#include "mainwindow/PageModel.h"
#include "mainwindow/PageView.h"
#include "platform/clock/Clock.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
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
    dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbCritical, ps().appTitle);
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

KeyEditor::KeyEditor(const KeyEditorBoxes& boxes, PageView& view, QObject* parent)
    : QObject(parent), m_boxes(boxes), m_view(view), m_model(view.model())
{
    // Every stored form keeps 12 characters: the box takes no more than is stored.
    m_boxes.txtKeyID->setMaxLength(kKeyIdWidth);
    m_boxes.txtDescription->setMaxLength(250);
    m_boxes.cmbDepartment->lineEdit()->setMaxLength(DepartmentWidth);

    connect(m_boxes.txtKeyway, &QLineEdit::textChanged, this, &KeyEditor::markEdited);
    connect(m_boxes.txtKeyID, &QLineEdit::textChanged, this, &KeyEditor::txtKeyID_Change);
    connect(m_boxes.cmbDepartment, &QComboBox::editTextChanged, this, &KeyEditor::markEdited);
    connect(m_boxes.cmbDepartment, &QComboBox::activated, this, [this] { m_isKeyEdited = true; });
    connect(m_boxes.txtDescription, &QPlainTextEdit::textChanged, this, &KeyEditor::markEdited);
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

void KeyEditor::markEdited()
{
    m_isKeyEdited = true;
    ResetIdleTickCount();
}

// A change the program makes without a key press counts as an edit only when it changes the length of
// the ID.
void KeyEditor::txtKeyID_Change()
{
    m_keyIDPrevLength = m_keyIDLength;
    if (m_isKeyIDTyped) {
        m_isKeyEdited = true;
        m_isKeyIDTyped = false;
    }
    m_keyIDLength = int(m_boxes.txtKeyID->text().trimmed().size());
    if (m_keyIDLength != m_keyIDPrevLength)
        m_isKeyEdited = true;
    ResetIdleTickCount();
}

bool KeyEditor::refuseRename(const std::optional<bool>& found, const QString& error, const QString& message)
{
    if (found && !*found)
        return false;
    // A guard that cannot be read refuses the rename as well: nothing may be renamed blindly.
    if (found)
        dialogs::MsgBox(message, dialogs::vbOKOnly, kAccessError);
    else
        showDatabaseError(error);
    restoreNormalCursor();
    setKeyIdBox(ps().currentKeyID);
    return true;
}

void KeyEditor::setKeyIdBox(const QString& text)
{
    if (m_boxes.txtKeyID->text() != text)
        m_boxes.txtKeyID->setText(text);
}

// The memo box reports every setting as a change; only a different text is one (it marks the key edited
// and counts as activity).
void KeyEditor::setDescriptionBox(const QString& text)
{
    if (m_boxes.txtDescription->text() != m_boxes.txtDescription->asStored(text))
        m_boxes.txtDescription->setText(text);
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

    if (type == QEvent::KeyPress && watched == m_boxes.txtKeyID)
        m_isKeyIDTyped = true;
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
    if (type == QEvent::FocusOut) {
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

void KeyEditor::showCellDetails(int p)
{
    setDescriptionBox(vb::rtrim(m_model.cellDescription.at(p)));
    // Shown without the padding it is stored with, so that a click anywhere after the name types after it.
    m_boxes.cmbDepartment->setEditText(vb::rtrim(ps().cellDepartment.at(p)).toUpper());
    setKeyIdBox(vb::rtrim(m_model.cellLabel.at(p)));
    ps().currentKeyID = vb::rtrim(m_boxes.txtKeyID->text());
    m_loadedKeyIDText = m_boxes.txtKeyID->text();
    m_hasLoadedKeyID = true;
    if (m_model.isPageJustLoaded) {
        m_hasLoadedKeyID = false;
        m_model.isPageJustLoaded = false;
    }
    m_boxes.lblSerial->setText(QString::number(double(m_model.cellSerial.at(p))));
    m_boxes.txtKeyway->setText(m_model.cellKeyway.at(p));
    m_boxes.lblDate->setText(QStringLiteral("Date Created: ") + m_model.cellDateCreated.at(p));
    m_isKeyEdited = false;
    m_boxes.lblCuts->setText(ps().permReadPrintPinning ? m_model.cellTag.at(p) : QStringLiteral("********"));
    if (!isNoKeyId(ps().currentKeyID))
        ps().isFirstRun = false;
    m_shown = boxFields();
    m_keptShownRow.reset();
}

KeyEditor::KeyFields KeyEditor::boxFields() const
{
    return {m_boxes.txtKeyID->text(), m_boxes.txtKeyway->text(), m_boxes.cmbDepartment->currentText(),
            m_boxes.txtDescription->text()};
}

QStringList KeyEditor::shownRow() const
{
    const int cell = m_view.selectedCell();
    return comparedKeyDetails(m_model.cellLabel.at(cell), m_model.cellKeyway.at(cell), ps().cellDepartment.at(cell),
                              m_model.cellDescription.at(cell));
}

void KeyEditor::keepTypingOver(const std::function<void()>& refresh)
{
    const std::optional<KeyFields> before = m_shown;
    const KeyFields typed = boxFields();
    const bool wasKept = m_keptShownRow.has_value();
    const std::optional<QStringList> beforeRow = wasKept ? m_keptShownRow : std::optional(shownRow());
    const int cell = m_view.selectedCell();
    const int page = ps().currentPage;
    refresh();
    if (!before || !m_shown || m_view.selectedCell() != cell || ps().currentPage != page)
        return;
    // The refresh has shown the stored row in every box; a typed box gets its typing back.
    StoredChanges changes;
    const auto keep = [&changes](const QString& shown, const QString& stored, const QString& inBox, const auto& set) {
        changes.follow(shown, stored, inBox, [](const QString&) {});
        if (inBox != shown)
            set(inBox);
    };
    const KeyFields now = *m_shown;
    keep(before->keyId, now.keyId, typed.keyId, [this](const QString& text) { setKeyIdBox(text); });
    keep(before->keyway, now.keyway, typed.keyway, [this](const QString& text) { m_boxes.txtKeyway->setText(text); });
    keep(before->department, now.department, typed.department,
         [this](const QString& text) { m_boxes.cmbDepartment->setEditText(text); });
    keep(before->description, now.description, typed.description,
         [this](const QString& text) { setDescriptionBox(text); });
    // A conflict found now or at an earlier activation holds while the typing does.
    if (changes.isConflict || (wasKept && changes.isTyped))
        m_keptShownRow = beforeRow;
    m_isKeyEdited = changes.isTyped;
}

void KeyEditor::showRenamedDepartment(const QString& department)
{
    const bool untouched = m_shown && m_boxes.cmbDepartment->currentText() == m_shown->department;
    if (!untouched || !isSameDepartment(ps().cellDepartment.at(m_view.selectedCell()), department))
        return;
    const bool edited = m_isKeyEdited;
    m_boxes.cmbDepartment->setEditText(department);
    m_shown->department = department;
    m_isKeyEdited = edited;
}

void KeyEditor::restoreKeptDetails(int p)
{
    if (!m_isKeptDetailsPending)
        return;
    // The kept details belong to the key whose Key ID was refused; another key never receives them.
    if (p != m_keptCell || ps().currentPage != m_keptPage) {
        m_isKeptDetailsPending = false;
        return;
    }
    m_boxes.txtKeyway->setText(m_keptKeyway);
    setDescriptionBox(vb::rtrim(m_keptDescription));
    m_boxes.cmbDepartment->setEditText(m_keptDepartment);
    if (m_keptKeyId)
        setKeyIdBox(*m_keptKeyId);
}

void KeyEditor::pageLoaded()
{
    m_isKeptDetailsPending = false;
    m_isKeyEdited = false;
}

bool KeyEditor::saveBeforeLeaving()
{
    if (m_boxes.txtKeyID->text().size() > 1 && m_isKeyEdited)
        return SaveKeyDetails();
    return true;
}

bool KeyEditor::hasUnstoredTyping() const
{
    // A key that had an ID and has its box emptied has typing too: the save takes the ID away.
    return m_isKeyEdited && m_isEditable && ps().permAlterKeyInformation &&
           (!isKeyIdBoxEmpty(m_boxes.txtKeyID->text()) || !isNoKeyId(ps().currentKeyID));
}

void KeyEditor::dropTyping()
{
    m_isKeptDetailsPending = false;
    showCellDetails(m_view.selectedCell());
}

void KeyEditor::saveBeforeLeavingCell()
{
    if (!ps().permAlterKeyInformation)
        m_isKeyEdited = false;
    if (!m_boxes.txtKeyID->text().isEmpty() && m_isKeyEdited)
        SaveKeyDetails();
}

QString KeyEditor::selectedCuts() const
{
    // The cell's own cuts: lblCuts may show them masked.
    return m_model.cellTag.at(m_view.selectedCell()).left(ps().pinCount + 1);
}

bool KeyEditor::SaveKeyDetails(bool ask)
{
    const QString keyId = vb::rtrim(m_boxes.txtKeyID->text().toUpper());
    setKeyIdBox(keyId);
    // A user who may not alter key details stores nothing, so nothing is asked either.
    const std::optional<ActiveSystem> system = activeSystem();
    if (!m_isKeyEdited || !ps().permAlterKeyInformation || !system) {
        restoreNormalCursor();
        return true;
    }
    const QString current = ps().currentKeyID;
    const bool isIdChanged = keyId != current && !current.isEmpty();
    QString error;

    // Looked at before asking too, so that a rename the units forbid asks nothing; the write looks again.
    if (isIdChanged && refuseRename(hasKeyUnitsIssued(system->keyDb, system->number, current, &error), error,
                                    unitsIssuedText(current)))
        return false;
    if (ask && !m_loadedKeyIDText.isEmpty() && m_hasLoadedKeyID) {
        if (dialogs::MsgBox(QStringLiteral("Are you sure you want to save changes to this record?"), dialogs::vbYesNo,
                            QStringLiteral("Save Changes to Record")) != dialogs::vbYes) {
            m_isKeyEdited = false;
            restoreNormalCursor();
            return true;
        }
    }

    BusyCursor busy;
    KeyDetails key{keyId,
                   current,
                   m_boxes.txtKeyway->text(),
                   m_boxes.cmbDepartment->currentText(),
                   m_boxes.txtDescription->text(),
                   selectedCuts(),
                   m_view.selectedCell(),
                   ps().currentPage,
                   today(),
                   0,
                   {}};
    // The key as the page read it: a change another installation stored since is not overwritten.
    const int cell = m_view.selectedCell();
    key.shownRowid = m_model.cellRowid.at(cell);
    key.shown = m_keptShownRow.value_or(shownRow());
    std::optional<KeyIdHolder> holder;
    const KeyStoreResult result = storeKeyDetails(*system, ps().rsAllKeys, key, &error, &holder);
    // Refused by the unit or door guard, the save is as if it had not begun: the edit and any kept details stay.
    if (result == KeyStoreResult::UnitsIssued || result == KeyStoreResult::DoorsAssigned) {
        refuseRename(true, QString(),
                     result == KeyStoreResult::UnitsIssued ? unitsIssuedText(current) : doorsAssignedText(current));
        return false;
    }
    m_isKeptDetailsPending = false;
    switch (result) {
    case KeyStoreResult::UnitsIssued:
    case KeyStoreResult::DoorsAssigned: // answered above
        return false;
    case KeyStoreResult::Failed:
        // The rolled-back rows must not linger in the shared recordsets.
        openSystemRecordset(SystemRecordset::AllKeys);
        openSystemRecordset(SystemRecordset::Departments);
        // Nothing was stored (a full disk, a lock): what was typed stays on screen to be saved again.
        keepTypedDetails(true, [&error] { showDatabaseError(error); });
        return false;
    case KeyStoreResult::Refused:
        // The refused ID itself goes; the rest of what was typed stays.
        keepTypedDetails(false, [&holder] {
            dialogs::MsgBox(unavailableKeyIdText(holder, ps().permReadPrintPinning), dialogs::vbOKOnly, ps().appTitle);
        });
        return false;
    case KeyStoreResult::Changed:
        // The page is read again and the key shown as it is stored now, for the operator to make the change
        // again.
        m_isKeyEdited = false;
        openSystemRecordset(SystemRecordset::AllKeys);
        openSystemRecordset(SystemRecordset::Departments);
        restoreNormalCursor();
        dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, ps().appTitle);
        m_view.LoadPage();
        m_view.SelectCell(cell);
        return false;
    case KeyStoreResult::SystemGone:
        m_isKeyEdited = false;
        restoreNormalCursor();
        dialogs::MsgBox(goneSystemText(), dialogs::vbOKOnly | dialogs::vbExclamation, ps().appTitle);
        emit systemGone();
        return true;
    case KeyStoreResult::Stored:
        applyStored(key.keyId);
        return true;
    }
    return false;
}

void KeyEditor::keepTypedDetails(bool withKeyId, const std::function<void()>& tellWhy)
{
    m_keptKeyId = withKeyId ? std::optional<QString>(m_boxes.txtKeyID->text()) : std::nullopt;
    m_keptKeyway = m_boxes.txtKeyway->text();
    m_keptDescription = m_boxes.txtDescription->text();
    m_keptDepartment = m_boxes.cmbDepartment->currentText();
    tellWhy();
    m_isKeyEdited = false;
    m_keptCell = m_view.selectedCell();
    m_keptPage = ps().currentPage;
    m_isKeptDetailsPending = true;
    m_view.SelectCell(m_keptCell);
    // Putting the kept details back marks the key edited; the refusal itself leaves nothing to save, so
    // going back to the key's page (and a page change after this save) does not save or ask again.
    m_isKeyEdited = false;
    m_view.setPage(ps().currentPage);
    restoreNormalCursor();
}

void KeyEditor::applyStored(const QString& keyId)
{
    const int cell = m_view.selectedCell();
    const QString department = m_boxes.cmbDepartment->currentText();
    const QString description = m_boxes.txtDescription->text();
    m_model.setCellLabel(cell, keyId);
    if (isNoKeyId(keyId)) {
        m_model.setCellKeyway(cell, QString());
        m_model.setCellDescription(cell, QString());
        ps().cellDepartment.at(cell) = QString(kCellDepartmentWidth, u' ');
        m_model.cellDateCreated.at(cell).clear();
    } else {
        m_model.setCellKeyway(cell, m_boxes.txtKeyway->text());
        m_model.setCellDescription(cell, description);
        ps().cellDepartment.at(cell) = vb::padRight(department, kCellDepartmentWidth);
        if (m_model.cellDateCreated.at(cell).isEmpty())
            m_model.cellDateCreated.at(cell) = today();
    }
    m_view.setCellToolTip(cell, cellToolTipText(keyId, selectedCuts(), description, ps().permReadPrintPinning));
    if (department.size() > 1)
        m_boxes.cmbDepartment->setEditText(NormalizeDepartment(department));
    m_isKeyEdited = false;
    FillDepartmentList();
    // The key is shown as now stored: coming back to the window finds nothing typed over it.
    ps().currentKeyID = vb::rtrim(keyId);
    m_loadedKeyIDText = m_boxes.txtKeyID->text();
    m_hasLoadedKeyID = true;
    m_shown = boxFields();
    m_keptShownRow.reset();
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
    m_isKeyEdited = false;
}
