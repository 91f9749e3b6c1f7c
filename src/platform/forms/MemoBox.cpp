#include "platform/forms/MemoBox.h"

#include <QSignalBlocker>

namespace forms {

MemoBox::MemoBox(QWidget* parent) : QPlainTextEdit(parent)
{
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

} // namespace forms
