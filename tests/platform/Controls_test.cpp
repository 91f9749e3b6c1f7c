#include "platform/forms/Controls.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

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

} // namespace
