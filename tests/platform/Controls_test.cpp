#include "platform/forms/Controls.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Every line of a list is sized alike, yet each can be read to its end: the lines are as wide as the widest, whether
// it is the first, the last or one in between, the longest in characters or not (in a proportional font a shorter
// line can be wider).
TEST(ListControl, EveryLineIsAsWideAsTheWidest)
{
    const QString narrow = QString(60, u'i');
    const QString wide = QString(40, u'W');
    const QString shortLine = QStringLiteral("D-1");
    const QList<QStringList> cases{
        {shortLine, narrow, wide}, {wide, shortLine, narrow}, {shortLine, wide, shortLine, narrow}};
    for (const QStringList& lines : cases) {
        QWidget window;
        QListWidget* list = forms::list(&window, QStringLiteral("lines"), {0, 0, 1500, 1500});
        list->setFont(QFont(QStringLiteral("Sans Serif"), 9));
        list->addItems(lines);
        const QFontMetrics metrics(list->font());
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        for (int row = 0; row < list->count(); ++row) {
            const QRect shown = list->visualItemRect(list->item(row));
            EXPECT_GE(shown.width(), widest) << lines.join(u',').toStdString() << " line " << row;
            EXPECT_EQ(shown.height(), list->visualItemRect(list->item(0)).height());
        }
    }
}

// Once the lines' size is known, a line changed, added or taken away sizes them as the same lines listed afresh: a
// line made wider than the widest widens them all; the widest taken away or made narrower narrows them, also after
// lines before it came or went; a list filled anew, with lines it held before or in another font, is sized by what
// it holds now.
TEST(ListControl, ChangedLinesSizeTheListAsListedAfresh)
{
    const QString narrow = QString(60, u'i');
    const QString wide = QString(40, u'W');
    const QString wider = QString(50, u'W');
    const QStringList lines{QStringLiteral("D-1"), narrow, wide, QStringLiteral("D-2")};
    struct Case
    {
        const char* name;
        std::function<void(QListWidget*)> change;
    };
    const std::vector<Case> cases{
        {"a line made wider", [&](QListWidget* l) { l->item(0)->setText(wider); }},
        {"a wider line added", [&](QListWidget* l) { l->addItem(wider); }},
        {"a wider line put first", [&](QListWidget* l) { l->insertItem(0, wider); }},
        {"the widest taken away", [](QListWidget* l) { delete l->takeItem(2); }},
        {"the widest made narrower", [](QListWidget* l) { l->item(2)->setText(QStringLiteral("D-3")); }},
        {"a line before the widest taken away, then the widest made narrower",
         [](QListWidget* l) {
             delete l->takeItem(0);
             l->item(1)->setText(QStringLiteral("D-3"));
         }},
        {"a line put before the widest, then the widest taken away",
         [](QListWidget* l) {
             l->insertItem(0, QStringLiteral("D-0"));
             delete l->takeItem(3);
         }},
        {"a line after the widest made narrower", [](QListWidget* l) { l->item(3)->setText(QStringLiteral("D")); }},
        {"filled anew without the widest, then with it",
         [&](QListWidget* l) {
             l->clear();
             l->addItems({narrow, QStringLiteral("D-1")});
             l->sizeHintForIndex(l->model()->index(0, 0));
             l->clear();
             l->addItems(lines);
         }},
        {"filled anew with the same lines in a fixed-pitch font, where another line is the widest",
         [&](QListWidget* l) {
             l->clear();
             l->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
             l->addItems(lines);
         }},
    };
    const auto listed = [](QWidget* window, const QStringList& texts) {
        QListWidget* list = forms::list(window, QStringLiteral("lines"), {0, 0, 1500, 1500});
        list->setFont(QFont(QStringLiteral("Sans Serif"), 9));
        list->addItems(texts);
        return list;
    };
    const auto lineSize = [](const QListWidget* list) { return list->sizeHintForIndex(list->model()->index(0, 0)); };
    for (const Case& c : cases) {
        QWidget window;
        QListWidget* list = listed(&window, lines);
        lineSize(list); // the size known before the change
        c.change(list);
        QStringList now;
        for (int row = 0; row < list->count(); ++row)
            now << list->item(row)->text();
        QWidget afresh;
        QListWidget* listedAfresh = listed(&afresh, now);
        listedAfresh->setFont(list->font());
        EXPECT_EQ(lineSize(list), lineSize(listedAfresh)) << c.name;
    }
}

} // namespace
