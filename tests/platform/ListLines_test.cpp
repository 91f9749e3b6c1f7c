#include "platform/forms/ListLines.h"

#include <QListWidget>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

QStringList texts(const QListWidget& list)
{
    QStringList lines;
    for (int row = 0; row < list.count(); ++row)
        lines << list.item(row)->text();
    return lines;
}

// A list shown again with lines that keep the same values keeps its items and selection, a changed text set; lines
// of other values, more or fewer, fill it anew. A sorting list is compared in its own order.
TEST(ListLines, TheSameLinesKeepTheirItemsAndSelectionOnlyChangedTextsAreSet)
{
    const struct
    {
        const char* what;
        bool sorts;
        std::vector<forms::ListLine> again;
        QStringList shown;
        bool keepsItems;
    } cases[] = {
        {"nothing changed", false, {{"B x", {2}}, {"A y", {1}}}, {"B x", "A y"}, true},
        {"a text changed", false, {{"B z", {2}}, {"A y", {1}}}, {"B z", "A y"}, true},
        {"a line added", false, {{"B x", {2}}, {"A y", {1}}, {"C", {3}}}, {"B x", "A y", "C"}, false},
        {"a line gone", false, {{"B x", {2}}}, {"B x"}, false},
        {"another value", false, {{"B x", {2}}, {"A y", {4}}}, {"B x", "A y"}, false},
        {"sorted, a text changed", true, {{"B z", {2}}, {"A y", {1}}}, {"A y", "B z"}, true},
        {"sorted, the order changed", true, {{"B x", {1}}, {"A y", {2}}}, {"A y", "B x"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QListWidget list;
        list.setSortingEnabled(c.sorts);
        forms::showLines(&list, {{"B x", {2}}, {"A y", {1}}});
        list.setCurrentRow(1);
        const QListWidgetItem* selected = list.currentItem();
        forms::showLines(&list, c.again);
        EXPECT_EQ(texts(list), c.shown);
        EXPECT_EQ(list.currentItem() == selected, c.keepsItems);
        for (int row = 0; row < list.count(); ++row) {
            const auto line = std::find_if(c.again.begin(), c.again.end(),
                                           [&](const forms::ListLine& l) { return l.text == list.item(row)->text(); });
            ASSERT_NE(line, c.again.end());
            EXPECT_EQ(list.item(row)->data(Qt::UserRole), line->values.value(0));
        }
    }
}

} // namespace
