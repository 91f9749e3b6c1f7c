#include "mainwindow/MenuEditKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

enum class EditKey
{
    None,
    Cut,
    Copy,
    Paste,
    MenuOnly, // a box's own binding on this desktop (Ctrl+U erases the line ...), never a text box's key here
};

EditKey editKeyOf(const QKeyEvent* key)
{
    if (key->modifiers() != Qt::ControlModifier)
        return EditKey::None;
    switch (key->key()) {
    case Qt::Key_X:
        return EditKey::Cut;
    case Qt::Key_C:
        return EditKey::Copy;
    case Qt::Key_V:
        return EditKey::Paste;
    case Qt::Key_A:
    case Qt::Key_Y:
    case Qt::Key_Z:
        return EditKey::None;
    default:
        return key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z ? EditKey::MenuOnly : EditKey::None;
    }
}

struct BoxState
{
    bool isBox = false;
    bool hasSelection = false;
    bool takesTyping = false;
};

BoxState stateOf(QObject* widget)
{
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        widget = combo->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return {true, line->hasSelectedText(), !line->isReadOnly()};
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        return {true, memo->textCursor().hasSelection(), !memo->isReadOnly()};
    if (auto* rich = qobject_cast<QTextEdit*>(widget))
        return {true, rich->textCursor().hasSelection(), !rich->isReadOnly()};
    return {};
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
    const EditKey key = editKeyOf(static_cast<QKeyEvent*>(event));
    if (key == EditKey::None)
        return false;
    const BoxState box = stateOf(watched);
    if (!box.isBox)
        return false;
    const bool pastes = key == EditKey::Paste && box.takesTyping && !QApplication::clipboard()->text().isEmpty();
    const bool cutsOrCopies =
        (key == EditKey::Cut || key == EditKey::Copy) && box.hasSelection && (key == EditKey::Copy || box.takesTyping);
    const bool edits = pastes || cutsOrCopies;
    if (edits)
        return false;
    // Left unclaimed by the box, the key goes to the window's shortcuts.
    event->ignore();
    return true;
}
