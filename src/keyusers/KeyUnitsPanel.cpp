/*
 * Drives the key-unit page: a filtered list of the system's Key IDs, the unassigned units of the
 * chosen key and the key users holding its units, with buttons to issue, assign, return or lose,
 * delete and print receipts. The chosen key is kept in m_currentKeyId, padded as the list items
 * carry it, and in m_currentKeyLine. Each write reads the active system and calls the KeyUnits or
 * assignment functions under a busy cursor. It then shows any refusal and refills the unit lists
 * from the database. m_patterns holds the Key ID lines read last, which the search box filters
 * without reading again.
 */
#include "keyusers/KeyUnitsPanel.h"

#include "common/CompanyTexts.h"
#include "common/FixedText.h"
#include "common/GuardedWrite.h"
#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "common/SearchPrefix.h"
#include "doors/KeyIdChoices.h"
#include "keyusers/KeyReceipt.h"
#include "keyusers/KeyUnits.h"
#include "keyusers/KeyUserStore.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/printer/PrintSetup.h"
#include "platform/vb/VbText.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Data roles on list items: unit-list items carry the unit number, key-user items the unit ID and
// user ID, and Key ID items are read at Qt::UserRole itself.
constexpr int kUnitIdRole = Qt::UserRole;
constexpr int kUnitNumberRole = Qt::UserRole + 1;
constexpr int kUserIdRole = Qt::UserRole + 2;

QString keyIdLine(const QString& label, const QString& description)
{
    // The label is padded to kKeyIdWidth, so every description starts in the same column, after a
    // dash and two blanks.
    return vb::padRight(label, kKeyIdWidth) + QStringLiteral("-  ") + ShownDescription(description);
}

// The caption of the current-key box for a Key ID line: the line up to the last dash or double blank
// among its first 20 characters, read as the line stood with its description's storage padding.
QString keyCaption(const QString& shown)
{
    // Padded to 21 so that every position from 1 to 20, and the pair starting at 20, can be read.
    const QString line = vb::padRight(shown, 21);
    int last = 0;
    // Positions are 1-based. For "K1   -  Front door lock" the last hit is the double blank at 7,
    // so the caption is "K1   -"; on a short line the padding puts double blanks near 20 and keeps
    // most of the line.
    for (int p = 1; p <= 20; ++p) {
        if (line.mid(p - 1, 1) == QLatin1String("-") || line.mid(p - 1, 2) == QLatin1String("  "))
            last = p;
    }
    // With no dash or double blank in the first 20 characters, the caption is empty.
    return last > 0 ? line.left(last - 1) : QString();
}

QListWidgetItem* selectedItem(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // Only the first selected item counts; with none the result is null, which every caller here
    // checks.
    return selected.isEmpty() ? nullptr : selected.first();
}

// A range refused as issued already may hold thousands of numbers: the message names the first few and
// counts the rest, so that its box fits the screen.
constexpr int kUnitsNamed = 10;

QString unitsOfRange(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 unit of the range was")
                      : QStringLiteral("%1 units of the range were").arg(count);
}

// What became of a range some of whose numbers the key had already: whether nothing or the rest was issued.
QString alreadyIssuedText(const IssueResult& result)
{
    const QStringList& already = result.alreadyIssued;
    // At most kUnitsNamed numbers are named: with 25 already issued, the first 10 are listed and "
    // and 15 more" is added.
    QString numbers = already.mid(0, kUnitsNamed).join(QStringLiteral(", "));
    if (already.size() > kUnitsNamed)
        numbers += QStringLiteral(" and %1 more").arg(already.size() - kUnitsNamed);
    // No unit issued means every number of the range was there already.
    if (result.issued.isEmpty())
        return QStringLiteral("Nothing was issued: %1 issued already for this key (%2).")
            .arg(unitsOfRange(already.size()), numbers);
    return QStringLiteral("%1 issued. %2 issued already for this key and not issued again (%3).")
        .arg(unitsOfRange(result.issued.size()), unitsOfRange(already.size()), numbers);
}

} // namespace

KeyUnitsPanel::KeyUnitsPanel(KeyUnitControls& controls, Window& window) : m_ui(controls), m_window(window) {}

void KeyUnitsPanel::clearCurrentKey()
{
    // Only the Key ID is cleared; the line, caption and lists stay until the next selection or
    // refill.
    m_currentKeyId.clear();
}

void KeyUnitsPanel::FillKeyIDList()
{
    // Refilling the shown list is the search filter run again over m_patterns; nothing is read
    // from the database.
    txtKeySearch_Change();
}

void KeyUnitsPanel::txtKeySearch_Change()
{
    m_ui.cmdPrintKeySignature->show();
    const QString search = m_ui.txtKeySearch->text();
    std::vector<forms::ListLine> lines; // each with its Key ID
    // A line is kept when passesSearch accepts its label for the search text; the padded Key ID
    // goes with the line as its data.
    for (const KeyIdLine& pattern : m_patterns) {
        if (passesSearch(pattern.label, search))
            lines.push_back({keyIdLine(pattern.label, pattern.description), {PadKeyID(pattern.label)}});
    }
    // Case-insensitive and stable, so lines that differ only in case keep the order m_patterns
    // gave them.
    std::stable_sort(lines.begin(), lines.end(), [](const forms::ListLine& a, const forms::ListLine& b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
    // A key described elsewhere changes its own line: the list of thousands is compared, not built again.
    m_window.showLines(m_ui.lstKeyIDs, std::move(lines));
}

bool KeyUnitsPanel::refillKeyIds()
{
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    // With no active system, error already holds activeSystem's reason and the read is skipped.
    std::optional<std::vector<KeyIdLine>> keyIds =
        system ? readKeyIdLines(*system, KeyIdKeys::PageKeys, KeyIdOrder::ByPage, &error) : std::nullopt;
    // On failure the old lines and selection stay as shown.
    if (!keyIds) {
        m_window.showDatabaseError(error);
        return false;
    }
    m_patterns = std::move(*keyIds);
    FillKeyIDList();
    // m_currentKeyId is padded, so each label is padded the same way before comparing.
    const bool isStillAKey = std::any_of(m_patterns.begin(), m_patterns.end(), [this](const KeyIdLine& pattern) {
        return PadKeyID(pattern.label) == m_currentKeyId;
    });
    if (isStillAKey)
        return true;
    // The chosen key is gone: its Key ID, line, unit boxes and caption are cleared, and the two
    // fills below show empty lists since no key is chosen.
    m_currentKeyId.clear();
    m_currentKeyLine.clear();
    clearUnitBoxes();
    m_ui.lblKeyUnit->clear();
    m_ui.lblLastUnit->setText(QStringLiteral("Last Issued -"));
    FillUnassignedUnits();
    FillKeyUsersOfKey();
    return true;
}

void KeyUnitsPanel::showWriteError(const QString& error)
{
    m_window.showDatabaseError(error);
    // A Key ID gone from the system reloads the key list, which also drops the chosen key if that
    // was the one.
    if (refusalOf(error) == WriteRefusal::KeyIdGone)
        refillKeyIds();
}

bool KeyUnitsPanel::showStoredKeys()
{
    if (!refillKeyIds())
        return false;
    if (m_currentKeyId.isEmpty())
        return true;
    {
        // Chosen again as it was, not chosen anew: no receipt is offered for it.
        const QSignalBlocker quiet(m_ui.lstKeyIDs);
        selectKeyLine(m_currentKeyId);
    }
    // With signals blocked SelectCurrentKey does not run, so the line and caption are set here; if
    // the search filter hides the key's line, they stay as they were.
    if (const QListWidgetItem* item = selectedItem(m_ui.lstKeyIDs)) {
        m_currentKeyLine = item->text();
        m_ui.lblKeyUnit->setText(keyCaption(m_currentKeyLine));
    }
    return true;
}

void KeyUnitsPanel::selectKeyLine(const QString& keyId)
{
    // Items carry padded Key IDs, so the wanted ID is padded the same way; no match leaves the
    // selection unchanged.
    const QString wanted = PadKeyID(keyId);
    for (int i = 0; i < m_ui.lstKeyIDs->count(); ++i) {
        QListWidgetItem* item = m_ui.lstKeyIDs->item(i);
        if (item->data(Qt::UserRole).toString() == wanted) {
            m_ui.lstKeyIDs->setCurrentItem(item);
            m_ui.lstKeyIDs->scrollToItem(item);
            return;
        }
    }
}

void KeyUnitsPanel::SelectCurrentKey()
{
    // Choosing a key offers a receipt for the key's units.
    PushReceiptOffer(ReceiptKey);
    m_ui.cmdPrintKeySignature->show();
    const BusyCursor busy;
    const QListWidgetItem* item = selectedItem(m_ui.lstKeyIDs);
    const QString keyId = item ? item->data(Qt::UserRole).toString() : QString();
    // The typed unit IDs are kept when a key is chosen for the first time and cleared when one key
    // gives way to another.
    if (keyId != m_currentKeyId && !m_currentKeyId.isEmpty())
        clearUnitBoxes();
    m_currentKeyLine = item ? item->text() : QString();
    m_currentKeyId = keyId;
    m_ui.lblKeyUnit->setText(keyCaption(m_currentKeyLine));
    // FillUnassignedUnits appends the highest unit ID to this label when the key has any unit.
    m_ui.lblLastUnit->setText(QStringLiteral("Last Issued "));
    FillUnassignedUnits();
    FillKeyUsersOfKey();
}

void KeyUnitsPanel::clearUnitBoxes()
{
    m_ui.txtUnitID->clear();
    m_ui.txtLastUnitID->clear();
}

void KeyUnitsPanel::runPendingKeySelection()
{
    // The flag is cleared whether or not a key line matched, so a pending choice is tried only
    // once.
    if (ps().isSelectFirstKeyPending)
        selectKeyLine(ps().pendingKeyID);
    ps().isSelectFirstKeyPending = false;
}

void KeyUnitsPanel::FillUnassignedUnits()
{
    if (m_currentKeyId.isEmpty()) {
        m_window.fillList(m_ui.lstUnitID, [] {});
        return;
    }
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    // activeSystem sets error when there is no system, so one path shows both kinds of failure.
    const std::optional<std::vector<KeyUnitRow>> units =
        system ? loadUnitsOfKey(*system, m_currentKeyId, &error) : std::nullopt;
    // The list is emptied before the error is shown, so it never keeps another key's units.
    if (!units) {
        m_window.fillList(m_ui.lstUnitID, [] {});
        m_window.showDatabaseError(error);
        return;
    }
    const UnassignedUnits unassigned = unassignedUnits(*units);
    // With no unit, the label keeps the text the caller set.
    if (!unassigned.highest.isEmpty())
        m_ui.lblLastUnit->setText(QStringLiteral("Last Issued ") + unassigned.highest);
    m_window.fillList(m_ui.lstUnitID, [&] {
        for (const KeyUnitRow& unit : unassigned.units) {
            auto* item = new QListWidgetItem(unit.unitId, m_ui.lstUnitID);
            // The unit number, not the text, identifies the unit to assign or delete, since a unit
            // ID can repeat beside its marked copy.
            item->setData(kUnitNumberRole, unit.number);
        }
    });
}

void KeyUnitsPanel::FillKeyUsersOfKey()
{
    if (m_currentKeyId.isEmpty()) {
        m_window.fillList(m_ui.lstKeyUsers, [] {});
        return;
    }
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<std::vector<Assignment>> assignments =
        system ? loadAssignmentsOfKey(*system, m_currentKeyId, &error) : std::nullopt;
    if (!assignments) {
        m_window.fillList(m_ui.lstKeyUsers, [] {});
        m_window.showDatabaseError(error);
        return;
    }
    std::vector<Assignment> sorted = *assignments;
    // Sorted in the same unit order as the unit list; being stable, it keeps the stored order of
    // equal IDs.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Assignment& a, const Assignment& b) { return unitIdLess(a.unitId, b.unitId); });
    m_window.fillList(m_ui.lstKeyUsers, [&] {
        for (const Assignment& assignment : sorted) {
            const QString line = assignment.unitId + QStringLiteral(" - ") + holderOf(assignment.userId);
            auto* item = new QListWidgetItem(line, m_ui.lstKeyUsers);
            // The unit ID and user ID stored on the item are what ReturnOrLoseUnit ends, not the
            // line text.
            item->setData(kUnitIdRole, assignment.unitId);
            item->setData(kUserIdRole, assignment.userId);
        }
    });
}

QString KeyUnitsPanel::holderOf(const QString& userId) const
{
    // A user is shown by number and name only when the ID is non-empty and known to the window;
    // otherwise the raw ID is marked unknown.
    if (const KeyUser* user = m_window.keyUserWithId(userId); user && !userId.isEmpty())
        return user->userIdNumber + u' ' + user->lastName + u' ' + user->firstName;
    return userId + QStringLiteral(" (unknown key user)");
}

void KeyUnitsPanel::cmdIssueKey_Click()
{
    // The issued-unit receipt offer is pushed before any check, so it is pushed even when no unit
    // is issued.
    PushReceiptOffer(ReceiptIssued);
    if (!ps().permAddEditKeyUsers)
        return;
    if (m_currentKeyId.isEmpty()) {
        dialogs::MsgBox(QStringLiteral("You Must Select a Key ID First!"), dialogs::vbOKOnly, appTitle());
        return;
    }
    IssueResult result;
    QString error;
    bool issued;
    {
        const BusyCursor busy;
        const std::optional<ActiveSystem> system = activeSystem(&error);
        // The busy cursor ends with this block, before any message box; with no system, issued
        // stays false and error holds activeSystem's reason.
        issued = system && issueUnits(*system, m_currentKeyId, m_ui.txtUnitID->text(), m_ui.txtLastUnitID->text(),
                                      &result, &error);
    }
    if (!issued) {
        // showWriteError also reloads the key list when the key has left the system.
        showWriteError(error);
        return;
    }
    QString refusal;
    switch (result.refusal) {
    case IssueRefusal::None:
    // UnitExists gets no text of its own; a range that hit it may still report its already-issued
    // numbers below.
    case IssueRefusal::UnitExists:
        break;
    case IssueRefusal::EmptyUnitId:
        refusal = QStringLiteral("Type the Unit ID to issue.");
        break;
    case IssueRefusal::NotARange:
        refusal = QStringLiteral("A range of units begins with a number in the Unit ID box.");
        break;
    case IssueRefusal::OutOfRange:
        refusal = QStringLiteral("A range of units runs from 0 to %1, and its last number is not below its first.")
                      .arg(kHighestRangeNumber);
        break;
    case IssueRefusal::TooManyUnits:
        refusal = QStringLiteral("At most %1 units can be issued at once.").arg(kMostUnitsPerIssue);
        break;
    case IssueRefusal::NumbersUsedUp:
        refusal = QStringLiteral("This key system has no unit numbers left; nothing was issued.");
        break;
    }
    // The already-issued text replaces any refusal text, since it says what did and did not happen
    // to the range.
    if (!result.alreadyIssued.isEmpty())
        refusal = alreadyIssuedText(result);
    if (!refusal.isEmpty())
        dialogs::MsgBox(refusal, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
    // The last ID issued and its key are kept for the issued-unit receipt, which the print button
    // offers only while that key is chosen.
    if (!result.issued.isEmpty()) {
        ps().lastIssuedUnitID = result.issued.last();
        m_lastIssuedKeyId = m_currentKeyId;
    }
    FillUnassignedUnits();
    // Focus and selection return to the Unit ID box, so the next ID typed replaces the last.
    m_ui.txtUnitID->setFocus();
    m_ui.txtUnitID->selectAll();
}

void KeyUnitsPanel::lstUnitID_DblClick()
{
    AssignUnitToHolder();
    // The holder's key list is refilled whatever AssignUnitToHolder did.
    m_window.FillKeysOfHolder();
}

void KeyUnitsPanel::AssignUnitToHolder()
{
    const QListWidgetItem* unit = selectedItem(m_ui.lstUnitID);
    // Checked on the shown text before anything else, so a lost unit is refused even without a
    // chosen holder or permission; assignUnit may also refuse with Lost.
    if (unit && unit->text().endsWith(QLatin1String("LOST!"))) {
        dialogs::MsgBox(QStringLiteral("Key recorded as Lost - Delete Unit ID and Reissue to Assign"),
                        dialogs::vbOKOnly, QStringLiteral("KEY LOST !!!!"));
        return;
    }
    const ShownKeyUser holder = m_window.shownKeyUser();
    // Without a key user chosen in the list, the action does nothing.
    if (!holder.isChosenInList)
        return;
    if (!ps().permAddEditKeyUsers)
        return;
    if (!unit) {
        dialogs::MsgBox(QStringLiteral("Select KeyUnit and Key ID"), dialogs::vbOKOnly,
                        QStringLiteral("Assign Key Unit to User"));
        return;
    }
    const QString& userId = holder.userId;
    // The holder's ID must still belong to a key user the window knows.
    if (userId.isEmpty() || !m_window.keyUserWithId(userId)) {
        dialogs::MsgBox(QStringLiteral("Select Key Holder"), dialogs::vbOKOnly,
                        QStringLiteral("Assign Key Unit to User"));
        return;
    }
    AssignRefusal refusal;
    QString error;
    bool assigned;
    {
        const BusyCursor busy;
        const std::optional<ActiveSystem> system = activeSystem(&error);
        // The unit is named by the number stored on the item.
        assigned = system && assignUnit(*system, unit->data(kUnitNumberRole).toLongLong(), userId, holder.recordNumber,
                                        &refusal, &error);
    }
    // IssuedAgain means the chosen unit is a returned copy whose ID has been issued again; the
    // message names the ID without its marker.
    if (!assigned)
        showWriteError(error);
    else if (refusal == AssignRefusal::Lost)
        dialogs::MsgBox(QStringLiteral("Key recorded as Lost - Delete Unit ID and Reissue to Assign"),
                        dialogs::vbOKOnly, QStringLiteral("KEY LOST !!!!"));
    else if (refusal == AssignRefusal::IssuedAgain)
        dialogs::MsgBox(QStringLiteral("Unit %1 has been issued again for this key. Assign the new unit %1, or "
                                       "delete it before assigning the returned one.")
                            .arg(unmarkedUnitId(unit->text())),
                        dialogs::vbOKOnly, QStringLiteral("Assign Key Unit to User"));
    // Both lists are refilled after every outcome, so a refused or failed assignment also shows
    // the rows as they now are.
    FillKeyUsersOfKey();
    FillUnassignedUnits();
}

void KeyUnitsPanel::ReturnOrLoseUnit(bool returned)
{
    if (!ps().permAddEditKeyUsers)
        return;
    const QListWidgetItem* line = selectedItem(m_ui.lstKeyUsers);
    if (!line || m_currentKeyId.isEmpty()) {
        dialogs::MsgBox(QStringLiteral("Select a key unit"), dialogs::vbOKOnly, appTitle());
        return;
    }
    AssignmentEnd end;
    end.keyId = m_currentKeyId;
    // The unit and user come from the item's data roles, not from the shown line.
    end.unitId = line->data(kUnitIdRole).toString();
    end.userId = line->data(kUserIdRole).toString();
    // A list refilled under the pointer may have put another key user's unit where the operator clicked: the
    // question names what is about to be ended.
    const QString unit = QStringLiteral("unit %1 of Key ID %2").arg(end.unitId, m_currentKeyId.trimmed());
    const QString holder = QStringLiteral("key user ") + holderOf(end.userId);
    const QString action = returned ? QStringLiteral("Return %1 from %2.").arg(unit, holder)
                                    : QStringLiteral("Record %1, held by %2, as lost.").arg(unit, holder);
    // Cancelling gives no value; the box starts with one blank, so accepting it as offered counts
    // as a note, while clearing it ends the action.
    const std::optional<QString> note = dialogs::InputBox(action + QStringLiteral("\n\nEnter Note or Report Number"),
                                                          QStringLiteral("Lost or Returned Key"), QStringLiteral(" "));
    if (!note || note->isEmpty())
        return;
    end.returned = returned;
    end.note = *note;
    // The program's current user name goes with the request.
    end.loggedUser = ps().currentUserName;
    EndRefusal refusal;
    QString error;
    bool ended;
    {
        const BusyCursor busy;
        const std::optional<ActiveSystem> system = activeSystem(&error);
        ended = system && endAssignment(*system, end, &refusal, &error);
    }
    if (!ended) {
        // Errors go straight to showDatabaseError, so here a vanished Key ID does not reload the
        // key list.
        m_window.showDatabaseError(error);
    } else if (refusal == EndRefusal::AssignmentGone) {
        dialogs::MsgBox(QStringLiteral("That unit is no longer assigned; the lists are shown afresh."),
                        dialogs::vbOKOnly, appTitle());
    } else if (refusal == EndRefusal::UnitNotUnique) {
        dialogs::MsgBox(QStringLiteral("Unit %1 of Key ID %2 is not recorded exactly once, so it cannot be marked. "
                                       "Nothing was changed.")
                            .arg(end.unitId, m_currentKeyId.trimmed()),
                        dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
    }
    // Every outcome refreshes the key users and both unit lists, as the AssignmentGone message
    // says.
    m_window.refreshKeyUsers();
    FillKeyUsersOfKey();
    FillUnassignedUnits();
}

void KeyUnitsPanel::cmdDeleteUnit_Click()
{
    if (!ps().permAddEditKeyUsers)
        return;
    const QListWidgetItem* unit = selectedItem(m_ui.lstUnitID);
    if (!unit)
        return;
    // vbDefaultButton2 makes No the default, so pressing Enter does not delete.
    if (dialogs::MsgBox(QStringLiteral("Are you sure you want to delete Unit # ") + unit->text() + QStringLiteral("?"),
                        dialogs::vbYesNo | dialogs::vbDefaultButton2, appTitle()) != dialogs::vbYes)
        return;
    UnitDeleteRefusal refusal;
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    // Deleted by the unit number stored on the item; a missing system and a failed delete both
    // show error.
    if (!system || !deleteUnit(*system, unit->data(kUnitNumberRole).toLongLong(), &refusal, &error))
        m_window.showDatabaseError(error);
    else if (refusal == UnitDeleteRefusal::Assigned)
        dialogs::MsgBox(QStringLiteral("That unit is assigned to a key user; return it first."), dialogs::vbOKOnly,
                        appTitle());
    // Refilled after every outcome, so a unit deleted or assigned elsewhere shows as it now is.
    FillUnassignedUnits();
    FillKeyUsersOfKey();
}

void KeyUnitsPanel::cmdPrintKeySignature_Click()
{
    // The holder's keys are refilled first, so keysOfHolder below matches the holder shown.
    m_window.FillKeysOfHolder();
    const ShownKeyUser holder = m_window.shownKeyUser();
    ReceiptOfferContext context;
    context.firstName = holder.firstName;
    context.lastName = holder.lastName;
    // No key line is given when no key is chosen.
    if (!m_currentKeyId.isEmpty())
        context.keyLine = m_currentKeyLine.trimmed();
    const QListWidgetItem* unit = selectedItem(m_ui.lstUnitID);
    context.selectedUnit = unit ? unit->text() : QString();
    // The unit issued last is another key's once another key is chosen: it is offered only for its own key.
    if (m_lastIssuedKeyId == m_currentKeyId)
        context.lastIssuedUnit = ps().lastIssuedUnitID;
    context.unassignedUnitCount = m_ui.lstUnitID->count();
    // offerReceipt asks through this callback, one Yes/No box per question; no value means none
    // was chosen and nothing prints.
    const std::optional<ReceiptCode> chosen = offerReceipt(context, [](const QString& question) {
        return dialogs::MsgBox(question, dialogs::vbYesNo, QStringLiteral("Print Key Receipt")) == dialogs::vbYes;
    });
    if (!chosen)
        return;

    KeyReceipt receipt;
    // Each receipt starts with no person; only the key-user receipt fills one in.
    receipt.person = ReceiptPerson::nobody();
    receipt.keyPolicy = keyPolicyText();
    switch (*chosen) {
    case ReceiptKeyUser: {
        receipt.person = {holder.firstName, holder.lastName, holder.userId, holder.title, holder.department};
        std::vector<ReceiptRow> rows;
        // One page lists every key the holder has, with the date part of each issue.
        for (const Assignment& assignment : m_window.keysOfHolder())
            rows.push_back(keyUserRow(assignment.keyId, assignment.unitId, issuedDatePart(assignment.dateIssued)));
        receipt.pages.push_back(rows);
        break;
    }
    case ReceiptUnit:
        receipt.keyId = m_currentKeyId;
        receipt.pages.push_back({unitRow(m_currentKeyId, context.selectedUnit)});
        break;
    case ReceiptIssued:
        receipt.keyId = m_currentKeyId;
        receipt.pages.push_back({unitRow(m_currentKeyId, context.lastIssuedUnit)});
        break;
    case ReceiptKey:
        receipt.keyId = m_currentKeyId;
        // One page per unassigned unit, in the order the list shows them.
        for (int i = 0; i < m_ui.lstUnitID->count(); ++i)
            receipt.pages.push_back({keyPageRow(m_currentKeyId, m_ui.lstUnitID->item(i)->text())});
        break;
    // Any other choice prints one blank row with a blank date.
    default:
        receipt.blankDate = true;
        receipt.pages.push_back({blankRow()});
        break;
    }
    dialogs::PrintRequest request;
    request.jobName = printer::jobName(receiptPrintoutName(receipt), m_window.systemName());
    const std::optional<dialogs::PrintChoice> choice = printer::PrintDialog(request);
    if (!choice)
        return;
    // At least one copy is printed even if the dialog reports fewer.
    printKeyReceipt(receipt, m_window.systemName(), m_window.receiptLogo(), std::max(1, choice->copies));
}
