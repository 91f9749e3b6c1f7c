#include "support/Clicks.h"

#include <QComboBox>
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

void chooseComboLine(QComboBox* box, int index)
{
    box->setFocus();
    while (box->currentIndex() != index) {
        const int before = box->currentIndex();
        QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        if (box->currentIndex() == before)
            break; // the line cannot be reached: the caller's check of what is shown fails
    }
}
