#include "platform/forms/MemoBox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QSignalBlocker>

namespace forms {

MemoBox::MemoBox(QWidget* parent) : QPlainTextEdit(parent)
{
    // Tab moves to the next box, as in every other box of the window; Enter ends a line.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &MemoBox::enforceLimit);
}

void MemoBox::setMaxLength(int length)
{
    m_maxLength = length;
    enforceLimit();
}

void MemoBox::enforceLimit()
{
    const QString text = toPlainText();
    if (text.size() <= m_maxLength)
        return;
    const QSignalBlocker blocker(this);
    setPlainText(text.left(m_maxLength));
    moveCursor(QTextCursor::End);
}

bool MemoBox::accepts(const QString& text) const
{
    return text.isEmpty() || !m_inputCheck || isReadOnly() || m_inputCheck(text);
}

void MemoBox::keyPressEvent(QKeyEvent* event)
{
    if (!accepts(event->text())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MemoBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (!accepts(event->commitString())) {
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void MemoBox::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && !accepts(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace forms
