/*
 * A plain-text box that keeps its text within a limit counted in stored form, with every break as
 * CR LF. After each change, enforceLimit() reads the stored text and, when it is over the limit,
 * sets it back cut to size with signals blocked. Key presses, input-method commits and pastes
 * first go through the optional input check.
 */
#include "platform/forms/MemoBox.h"

#include "platform/vb/LineBreaks.h"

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

QString MemoBox::text() const
{
    return vb::withCrLf(toPlainText());
}

void MemoBox::setText(const QString& text)
{
    // For example, with a limit of 3, "ab\nc" is stored as "ab\r\nc", cut to "ab\r", loses the
    // half break and shows "ab".
    setPlainText(asStored(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

QString MemoBox::asStored(const QString& text) const
{
    QString stored = vb::withCrLf(text).left(m_maxLength);
    // A break is kept whole or not at all.
    if (stored.endsWith(u'\r'))
        stored.chop(1);
    return stored;
}

void MemoBox::enforceLimit()
{
    const QString stored = text();
    if (stored.size() <= m_maxLength)
        return;
    // Blocking keeps setText() from firing textChanged back into this method; setPlainText()
    // resets the caret, so it goes to the end.
    const QSignalBlocker blocker(this);
    setText(stored);
    moveCursor(QTextCursor::End);
}

bool MemoBox::accepts(const QString& text) const
{
    // Empty text, from keys such as the arrows or Backspace, always passes.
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
