#include "platform/forms/ListLines.h"

#include <QListWidget>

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
    list->clear();
    // Sorted already: the list does not sort again as each line comes.
    list->setSortingEnabled(false);
    for (ListLine& line : lines) {
        auto* item = new QListWidgetItem(line.text);
        for (int i = 0; i < line.values.size(); ++i)
            item->setData(Qt::UserRole + i, line.values.at(i));
        list->addItem(item);
    }
    list->setSortingEnabled(sorts);
}

} // namespace forms
