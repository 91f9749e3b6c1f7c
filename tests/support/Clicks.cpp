/*
 * Drives widgets as an operator would, through QTest: clicks and double clicks at the middle of
 * list lines, retyping a box, stepping a combo box with the arrow keys, and a timer that cancels
 * printing progresses while a print job is being built.
 */
#include "support/Clicks.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

void clickListItem(QListWidgetItem* item)
{
    QListWidget* list = item->listWidget();
    // Scrolling first puts the line's rectangle inside the viewport, where a click can land.
    list->scrollToItem(item);
    // A list takes its mouse events on its viewport, and the line's rectangle is in viewport
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

void typeInto(QWidget* box, const QString& text)
{
    box->setFocus();
    // Only line edits and combo boxes are emptied first; keys typed into any other widget add to
    // what it holds.
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->clear();
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->clearEditText();
    QTest::keyClicks(box, text);
}

void doubleClickListItem(QListWidgetItem* item)
{
    // The single click comes first, as a real double click starts with one press and release.
    clickListItem(item);
    QListWidget* list = item->listWidget();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

// The timer has no parent, so the object owns it and deletes it on destruction, which stops the
// cancelling.
CancelPrintProgress::CancelPrintProgress() : m_timer(new QTimer())
{
    // The progress lets waiting events run at every step, so the timer fires while the job is being built.
    QObject::connect(m_timer, &QTimer::timeout, [this] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(widget);
            // Only dialogs named printProgress that are not yet cancelled are taken, so each one
            // is clicked and counted once; the first push button inside is taken as its Cancel.
            auto* cancel =
                progress && progress->objectName() == QLatin1String("printProgress") && !progress->wasCanceled()
                    ? progress->findChild<QPushButton*>()
                    : nullptr;
            if (cancel) {
                QTest::mouseClick(cancel, Qt::LeftButton);
                ++m_cancelled;
            }
        }
    });
    // An interval of 0 fires whenever waiting events are processed.
    m_timer->start(0);
}

CancelPrintProgress::~CancelPrintProgress()
{
    delete m_timer;
}

void chooseComboLine(QComboBox* box, int index)
{
    box->setFocus();
    // One arrow key per step, so each line passed on the way is activated in turn.
    while (box->currentIndex() != index) {
        const int before = box->currentIndex();
        QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        if (box->currentIndex() == before)
            break; // the line cannot be reached: the caller's check of what is shown fails
    }
}
