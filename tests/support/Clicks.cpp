#include "support/Clicks.h"

#include <QListWidget>
#include <QTest>

void clickListItem(QListWidgetItem* item)
{
    QListWidget* list = item->listWidget();
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

void doubleClickListItem(QListWidgetItem* item)
{
    clickListItem(item);
    QListWidget* list = item->listWidget();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}
