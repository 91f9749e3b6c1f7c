/*
 * Fills two list boxes from a candidate source function and keeps the print list's items beside
 * them. FillCandidates reads the source, keeps the items that pass the search box and appends them
 * sorted to the candidate list. AddCandidate and AddAllCandidates copy items into the print list,
 * into the id-keyed hash m_entries and onto m_addedOrder. Every row carries its item's id in its
 * data, so entries, entryIds and entriesInAddedOrder map rows back to stored items. After each
 * change to the permission, the hold or the print list, updateButtons recomputes Remove and emits
 * printableChanged.
 */
#include "common/picker/TwoListPicker.h"

#include "common/CompanyTexts.h"
#include "common/ProgramState.h"
#include "common/SearchPrefix.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

// The row data that holds the item's id; every lookup from a row back to its PickerItem reads it.
constexpr int kIdRole = Qt::UserRole;

QListWidgetItem* makeRow(const QString& text, const QString& id)
{
    auto* row = new QListWidgetItem(text);
    row->setData(kIdRole, id);
    return row;
}

// Sorting once and appending is far quicker than inserting each line in its place when a large system lists
// tens of thousands of keys.
void fillSorted(QListWidget* list, QList<PickerItem> items, QString PickerItem::*text)
{
    // The stable sort keeps items of equal text in the source's order; the member pointer chooses
    // which text (candidateText or printText) both sorts and is shown.
    std::stable_sort(items.begin(), items.end(),
                     [text](const PickerItem& a, const PickerItem& b) { return listTextLess(a.*text, b.*text); });
    for (const PickerItem& item : items)
        list->addItem(makeRow(item.*text, item.id));
}

// Binary search for the first row not less than the text, so the list must already be sorted by
// listTextLess: with rows "A", "C", "E" and text "D", middle 1 moves low to 2, middle 2 moves high
// to 2, and the row goes in at 2.
void insertSorted(QListWidget* list, const QString& text, const QString& id)
{
    int low = 0;
    int high = list->count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (listTextLess(list->item(middle)->text(), text))
            low = middle + 1;
        else
            high = middle;
    }
    list->insertItem(low, makeRow(text, id));
}

} // namespace

TwoListPicker::TwoListPicker(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TwoListPicker"));
    Label1 = forms::label(this, QStringLiteral("Label1"), QString(), {360, 240, 2055, 255});
    Label1->setForegroundRole(QPalette::Highlight);
    txtSearch = forms::control(new QLineEdit(this), QStringLiteral("txtSearch"), {2400, 240, 1095, 285});
    lstAllKeys = forms::list(this, QStringLiteral("lstAllKeys"), {360, 480, 3135, 2010});
    // Fixed-pitch, so that the descriptions after the Key IDs stand in one column.
    QFont fixed(QStringLiteral("Courier New"), 8);
    fixed.setStyleHint(QFont::TypeWriter);
    lstAllKeys->setFont(fixed);
    Label2 = forms::label(this, QStringLiteral("Label2"), QString(), {3720, 240, 975, 255});
    Label2->setForegroundRole(QPalette::Highlight);
    lstPrintKeys = forms::list(this, QStringLiteral("lstPrintKeys"), {3720, 480, 1095, 2010});
    cmdAddAll = forms::button(this, QStringLiteral("cmdAddAll"), QStringLiteral("Add A&ll >>"), {360, 2640, 1095, 375});
    cmdAddTo = forms::button(this, QStringLiteral("cmdAddTo"), QStringLiteral("&Add To >"), {2040, 2640, 1095, 375});
    cmdRemove = forms::button(this, QStringLiteral("cmdRemove"), QStringLiteral("< &Remove"), {3720, 2640, 1095, 375});
    resize(forms::px(5070), forms::px(3015));

    // Each keystroke in the search box refills the candidate list from the source.
    connect(txtSearch, &QLineEdit::textChanged, this, &TwoListPicker::FillCandidates);
    connect(cmdAddTo, &QPushButton::clicked, this, &TwoListPicker::AddCandidate);
    connect(lstAllKeys, &QListWidget::itemDoubleClicked, this, &TwoListPicker::AddCandidate);
    connect(cmdAddAll, &QPushButton::clicked, this, &TwoListPicker::AddAllCandidates);
    connect(cmdRemove, &QPushButton::clicked, this, &TwoListPicker::RemoveEntry);
    connect(lstPrintKeys, &QListWidget::itemDoubleClicked, this, &TwoListPicker::RemoveEntry);
    // Until the window calls setPermitted(true), nothing is listed, added or removed.
    setPermitted(false);
}

void TwoListPicker::setCandidateSource(CandidateSource source)
{
    m_source = std::move(source);
}

void TwoListPicker::setPermitted(bool permitted)
{
    m_permitted = permitted;
    cmdAddAll->setEnabled(permitted);
    cmdAddTo->setEnabled(permitted);
    // Only the candidates go; the print list stays, but updateButtons then disables Remove and
    // Print, since printable needs permission.
    if (!permitted)
        lstAllKeys->clear();
    updateButtons();
}

void TwoListPicker::FillCandidates()
{
    lstAllKeys->clear();
    // Set before the permission check, so every refill holds Print, a keystroke's included; only
    // Add To or Add All lifts the hold.
    if (m_refillHoldsPrint) {
        m_printHeld = true;
        updateButtons();
    }
    if (!m_permitted || !m_source)
        return;
    BusyCursor busy;
    const QString search = txtSearch->text();
    QList<PickerItem> shown;
    for (const PickerItem& item : m_source()) {
        if (passesSearch(item.searchText, search))
            shown.append(item);
    }
    fillSorted(lstAllKeys, std::move(shown), &PickerItem::candidateText);
}

void TwoListPicker::AddCandidate()
{
    if (!m_permitted || !m_source)
        return;
    // The hold lifts on any Add To that gets this far, even one with no selection or an id already
    // listed.
    m_printHeld = false;
    updateButtons();
    const QList<QListWidgetItem*> selected = lstAllKeys->selectedItems();
    if (selected.isEmpty())
        return;
    const QString id = selected.first()->data(kIdRole).toString();
    // An id already in the print list is skipped without a message.
    if (m_entries.contains(id))
        return;
    BusyCursor busy;
    // The source is read again, so the entry stored is the item as it is now, not as the row
    // listed it.
    const QList<PickerItem> candidates = m_source();
    const auto found =
        std::find_if(candidates.begin(), candidates.end(), [&id](const PickerItem& item) { return item.id == id; });
    if (found == candidates.end()) {
        // Deleted or renamed since the list was filled (in another window, or by another installation): said,
        // and the list shows what there is now, rather than an Add To that does nothing.
        const QString line = selected.first()->text().trimmed();
        FillCandidates();
        restoreNormalCursor();
        dialogs::MsgBox(QStringLiteral("\"%1\" is no longer stored as it was listed here, so it was not added. The "
                                       "list now shows what is stored.")
                            .arg(line),
                        dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return;
    }
    // m_entries keeps a copy, so the printout reads the item as it was when added.
    m_entries.insert(found->id, *found);
    m_addedOrder.append(found->id);
    insertSorted(lstPrintKeys, found->printText, found->id);
    updateButtons();
}

void TwoListPicker::AddAllCandidates()
{
    if (!m_permitted || !m_source)
        return;
    BusyCursor busy;
    m_printHeld = false;
    lstPrintKeys->clear();
    m_entries.clear();
    m_addedOrder.clear();
    QList<PickerItem> all;
    for (const PickerItem& item : m_source()) {
        // An id the source gives twice is added once, the first kept: ids a, b, a give entries a
        // and b in that order.
        if (!m_entries.contains(item.id)) {
            m_entries.insert(item.id, item);
            m_addedOrder.append(item.id);
            all.append(item);
        }
    }
    fillSorted(lstPrintKeys, std::move(all), &PickerItem::printText);
    updateButtons();
}

void TwoListPicker::RemoveEntry()
{
    if (!m_permitted)
        return;
    const QList<QListWidgetItem*> selected = lstPrintKeys->selectedItems();
    if (selected.isEmpty()) {
        QApplication::beep();
        return;
    }
    const QString id = selected.first()->data(kIdRole).toString();
    m_entries.remove(id);
    m_addedOrder.removeOne(id);
    // Deleting the item also takes it out of the list widget.
    delete selected.first();
    // As after a removal from a list box: no entry stays selected, so a second Remove does not take another.
    lstPrintKeys->clearSelection();
    updateButtons();
}

// Row order, i.e. sorted by printText, not the order of adding.
QList<PickerItem> TwoListPicker::entries() const
{
    QList<PickerItem> items;
    for (int row = 0; row < lstPrintKeys->count(); ++row)
        items.append(m_entries.value(lstPrintKeys->item(row)->data(kIdRole).toString()));
    return items;
}

QStringList TwoListPicker::entryIds() const
{
    QStringList ids;
    for (int row = 0; row < lstPrintKeys->count(); ++row)
        ids.append(lstPrintKeys->item(row)->data(kIdRole).toString());
    return ids;
}

QList<PickerItem> TwoListPicker::entriesInAddedOrder() const
{
    QList<PickerItem> items;
    for (const QString& id : m_addedOrder)
        items.append(m_entries.value(id));
    return items;
}

void TwoListPicker::updateButtons()
{
    // Remove and Print need all three: permission, no hold after a refill, and at least one row.
    const bool printable = m_permitted && !m_printHeld && lstPrintKeys->count() > 0;
    cmdRemove->setEnabled(printable);
    emit printableChanged(printable);
}
