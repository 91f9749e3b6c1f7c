#include "mainwindow/MenuEditKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Select-all, undo and redo are no menu item's keys; every other Ctrl+letter is.
bool isMenuKey(const QKeyEvent* key)
{
    if (key->modifiers() != Qt::ControlModifier || key->key() < Qt::Key_A || key->key() > Qt::Key_Z)
        return false;
    return key->key() != Qt::Key_A && key->key() != Qt::Key_Y && key->key() != Qt::Key_Z;
}

bool isTextBox(QObject* widget)
{
    return qobject_cast<QComboBox*>(widget) || qobject_cast<QLineEdit*>(widget) ||
           qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTextEdit*>(widget);
}

} // namespace

MenuEditKeys::MenuEditKeys(QWidget* window, QObject* parent) : QObject(parent), m_window(window)
{
    qApp->installEventFilter(this);
}

bool MenuEditKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != m_window)
        return false;
    if (!isTextBox(watched) || !isMenuKey(static_cast<QKeyEvent*>(event)))
        return false;
    // Left unclaimed by the box, the key goes to the window's shortcuts.
    event->ignore();
    return true;
}
