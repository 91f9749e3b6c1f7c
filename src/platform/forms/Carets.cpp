/*
 * The constructor records, for each line edit, plain-text edit and rich-text edit under the
 * window, its text, selection anchor, caret and modified flag. putBack restores the selection and
 * flag only in boxes that still exist and hold the same text, since the positions refer to that
 * text.
 */
#include "platform/forms/Carets.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace forms {

namespace {

template <typename Memo> void putBackInMemo(Memo* memo, int anchor, int position, bool typedIn)
{
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    memo->document()->setModified(typedIn);
}

} // namespace

Carets::Carets(const QWidget* window)
{
    for (QLineEdit* line : window->findChildren<QLineEdit*>()) {
        // A selection's anchor is the end the cursor is not at.
        const int start = line->selectionStart();
        // With no selection, selectionStart is -1 and the anchor is the caret. For a selection
        // from 2 to 5, a caret at 2 gives anchor 5, and a caret at 5 gives anchor 2.
        const int anchor = start < 0                         ? line->cursorPosition()
                           : start == line->cursorPosition() ? line->selectionEnd()
                                                             : start;
        m_carets.push_back({line, line->text(), anchor, line->cursorPosition(), line->isModified()});
    }
    for (QPlainTextEdit* memo : window->findChildren<QPlainTextEdit*>()) {
        const QTextCursor cursor = memo->textCursor();
        m_carets.push_back(
            {memo, memo->toPlainText(), cursor.anchor(), cursor.position(), memo->document()->isModified()});
    }
    for (QTextEdit* memo : window->findChildren<QTextEdit*>()) {
        const QTextCursor cursor = memo->textCursor();
        m_carets.push_back(
            {memo, memo->toPlainText(), cursor.anchor(), cursor.position(), memo->document()->isModified()});
    }
}

void Carets::putBack() const
{
    for (const Caret& caret : m_carets) {
        // A box deleted since leaves a null QPointer, which no cast matches, so it is skipped.
        if (auto* line = qobject_cast<QLineEdit*>(caret.box.data())) {
            if (line->text() != caret.text)
                continue;
            // A zero length leaves just the caret and a negative one selects backwards, so either
            // way the caret ends at the recorded position.
            line->setSelection(caret.anchor, caret.position - caret.anchor);
            line->setModified(caret.typedIn);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(caret.box.data())) {
            if (memo->toPlainText() == caret.text)
                putBackInMemo(memo, caret.anchor, caret.position, caret.typedIn);
        } else if (auto* rich = qobject_cast<QTextEdit*>(caret.box.data())) {
            if (rich->toPlainText() == caret.text)
                putBackInMemo(rich, caret.anchor, caret.position, caret.typedIn);
        }
    }
}

} // namespace forms
