#include "platform/forms/ListLines.h"

#include <QHash>
#include <QListWidget>
#include <QScrollBar>

#include <algorithm>

namespace forms {

namespace {

bool keepsValues(const QListWidgetItem* item, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) {
        if (item->data(Qt::UserRole + i) != values.at(i))
            return false;
    }
    return true;
}

QVariantList valuesOf(const QListWidgetItem* item, qsizetype count)
{
    QVariantList values;
    for (int i = 0; i < count; ++i)
        values.append(item->data(Qt::UserRole + i));
    return values;
}

// The values of a line as one text to count them by: each value's type and text.
QString keyOf(const QVariantList& values)
{
    QString key;
    for (const QVariant& value : values)
        key += QString::number(value.typeId()) + u':' + value.toString() + u'\x1f';
    return key;
}

QListWidgetItem* itemOf(const ListLine& line)
{
    auto* item = new QListWidgetItem(line.text);
    for (int i = 0; i < line.values.size(); ++i)
        item->setData(Qt::UserRole + i, line.values.at(i));
    return item;
}

// The items of a list that a merge keeps track of: each goes when its line goes.
struct Followed
{
    QListWidgetItem* top;
    QListWidgetItem* current;
    QList<QListWidgetItem*> selected;
    // The current or a selected line went.
    bool isSelectionLost = false;
};

// Brings the list's items to the lines, in order, keeping the item of every line whose values it keeps where the
// order allows: the item of a line gone goes, a line new gets an item of its own. A kept item is the same item, so the
// list's selection and current line stay on it.
void mergeLines(QListWidget* list, const std::vector<ListLine>& lines, Followed& followed)
{
    qsizetype width = 0;
    for (const ListLine& line : lines)
        width = std::max(width, line.values.size());
    QStringList oldKeys;
    QHash<QString, int> oldLeft;
    for (int row = 0; row < list->count(); ++row) {
        oldKeys.append(keyOf(valuesOf(list->item(row), width)));
        ++oldLeft[oldKeys.last()];
    }
    QStringList newKeys;
    QHash<QString, int> newLeft;
    for (const ListLine& line : lines) {
        newKeys.append(keyOf(line.values));
        ++newLeft[newKeys.last()];
    }
    int row = 0;
    qsizetype old = 0;
    std::size_t next = 0;
    const auto dropItem = [&] {
        --oldLeft[oldKeys.at(old++)];
        QListWidgetItem* item = list->takeItem(row);
        if (item == followed.top)
            followed.top = nullptr;
        if (item == followed.current) {
            followed.current = nullptr;
            followed.isSelectionLost = true;
        }
        if (followed.selected.removeOne(item))
            followed.isSelectionLost = true;
        delete item;
    };
    while (old < oldKeys.size() || next < lines.size()) {
        if (old < oldKeys.size() && newLeft.value(oldKeys.at(old)) == 0) {
            dropItem();
        } else if (next < lines.size() && oldLeft.value(newKeys.at(qsizetype(next))) == 0) {
            --newLeft[newKeys.at(qsizetype(next))];
            list->insertItem(row++, itemOf(lines[next++]));
        } else if (oldKeys.at(old) == newKeys.at(qsizetype(next))) {
            --oldLeft[oldKeys.at(old++)];
            --newLeft[newKeys.at(qsizetype(next))];
            QListWidgetItem* item = list->item(row++);
            const ListLine& line = lines[next++];
            if (item->text() != line.text)
                item->setText(line.text);
        } else {
            // Both are listed further on, in another order: this item goes, its line comes anew where it stands.
            dropItem();
        }
    }
}

} // namespace

void showLines(QListWidget* list, std::vector<ListLine> lines)
{
    const bool sorts = list->isSortingEnabled();
    // As the list sorts its lines: by text, lines of the same text in the order they came.
    if (sorts)
        std::stable_sort(lines.begin(), lines.end(),
                         [](const ListLine& a, const ListLine& b) { return a.text.compare(b.text) < 0; });
    bool isSameLines = list->count() == int(lines.size());
    for (int row = 0; isSameLines && row < list->count(); ++row)
        isSameLines = keepsValues(list->item(row), lines[std::size_t(row)].values);
    if (isSameLines) {
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            if (item->text() != lines[std::size_t(row)].text)
                item->setText(lines[std::size_t(row)].text);
        }
        return;
    }
    // Scrolled down, the list keeps the line at its top there, whatever came or went above it.
    Followed followed{list->verticalScrollBar()->value() > 0 ? list->itemAt(0, 0) : nullptr, list->currentItem(),
                      list->selectedItems()};
    // In order already: the list does not sort again as each line comes.
    list->setSortingEnabled(false);
    mergeLines(list, lines, followed);
    list->setSortingEnabled(sorts);
    // A line chosen that went leaves none chosen in its place, as the list would choose a line next to it.
    if (followed.isSelectionLost) {
        list->selectionModel()->clear();
        if (followed.current)
            list->setCurrentItem(followed.current, QItemSelectionModel::NoUpdate);
        for (QListWidgetItem* item : followed.selected)
            item->setSelected(true);
    }
    if (followed.top)
        list->scrollToItem(followed.top, QAbstractItemView::PositionAtTop);
}

} // namespace forms
