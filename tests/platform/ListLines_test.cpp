#include "platform/forms/ListLines.h"

#include <QApplication>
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

// A list shown again keeps the item of every line that keeps its values, and the current line with it, a changed
// text set; a line gone takes its item, a line new gets its own. The current line gone, none is current or chosen in
// its place. A sorting list is compared in its own order.
TEST(ListLines, TheLinesThatKeepTheirValuesKeepTheirItemsAndTheCurrentLine)
{
    const struct
    {
        const char* what;
        bool sorts;
        std::vector<forms::ListLine> again;
        QStringList shown;
        bool keepsCurrent;
    } cases[] = {
        {"nothing changed", false, {{"B x", {2}}, {"A y", {1}}}, {"B x", "A y"}, true},
        {"a text changed", false, {{"B z", {2}}, {"A y", {1}}}, {"B z", "A y"}, true},
        {"a line added", false, {{"B x", {2}}, {"A y", {1}}, {"C", {3}}}, {"B x", "A y", "C"}, true},
        {"a line added before", false, {{"C", {3}}, {"B x", {2}}, {"A y", {1}}}, {"C", "B x", "A y"}, true},
        {"another line gone", false, {{"A y", {1}}}, {"A y"}, true},
        {"the line gone", false, {{"B x", {2}}}, {"B x"}, false},
        {"another value", false, {{"B x", {2}}, {"A y", {4}}}, {"B x", "A y"}, false},
        {"sorted, a text changed", true, {{"B z", {2}}, {"A y", {1}}}, {"A y", "B z"}, true},
        // The line of the value current moves with its new text, and stays current.
        {"sorted, the order changed", true, {{"B x", {1}}, {"A y", {2}}}, {"A y", "B x"}, true},
        {"sorted, a line added between", true, {{"B x", {2}}, {"A y", {1}}, {"AB", {3}}}, {"A y", "AB", "B x"}, true},
    };
    const int marker = Qt::UserRole + 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QListWidget list;
        list.setSortingEnabled(c.sorts);
        forms::showLines(&list, {{"B x", {2}}, {"A y", {1}}});
        list.setCurrentRow(1);
        const QVariant current = list.currentItem()->data(Qt::UserRole);
        list.currentItem()->setData(marker, true);
        forms::showLines(&list, c.again);
        EXPECT_EQ(texts(list), c.shown);
        if (c.keepsCurrent) {
            ASSERT_TRUE(list.currentItem());
            EXPECT_TRUE(list.currentItem()->data(marker).toBool());
            EXPECT_EQ(list.currentItem()->data(Qt::UserRole), current);
            EXPECT_EQ(list.selectedItems(), QList<QListWidgetItem*>{list.currentItem()});
        } else {
            EXPECT_EQ(list.currentItem(), nullptr);
            EXPECT_TRUE(list.selectedItems().isEmpty());
        }
        for (int row = 0; row < list.count(); ++row) {
            const auto line = std::find_if(c.again.begin(), c.again.end(),
                                           [&](const forms::ListLine& l) { return l.text == list.item(row)->text(); });
            ASSERT_NE(line, c.again.end());
            EXPECT_EQ(list.item(row)->data(Qt::UserRole), line->values.value(0));
        }
    }
}

// Lines come and go above the line at the top of a list scrolled down: the same line stays at the top. A list at its
// top stays there, a line added first shown.
TEST(ListLines, AListScrolledDownKeepsTheLineAtItsTop)
{
    const auto numbered = [](int first, int last) {
        std::vector<forms::ListLine> lines;
        for (int n = first; n <= last; ++n)
            lines.push_back({QStringLiteral("line %1").arg(n, 3, 10, QLatin1Char('0')), {n}});
        return lines;
    };
    for (const bool scrolled : {true, false}) {
        SCOPED_TRACE(scrolled ? "scrolled down" : "at the top");
        QListWidget list;
        list.resize(200, 120);
        list.show();
        forms::showLines(&list, numbered(10, 99));
        if (scrolled)
            list.scrollToItem(list.item(40), QAbstractItemView::PositionAtTop);
        QCoreApplication::processEvents();
        const QString top = list.itemAt(0, 0)->text();
        std::vector<forms::ListLine> again = numbered(1, 99);
        again.erase(again.begin() + 20);
        forms::showLines(&list, again);
        QCoreApplication::processEvents();
        EXPECT_EQ(list.itemAt(0, 0)->text(), scrolled ? top : QStringLiteral("line 001"));
    }
}

} // namespace
