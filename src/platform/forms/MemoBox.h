#pragma once

#include <QPlainTextEdit>

namespace forms {

// A multi-line text box with a character limit, as a one-line box has its maximum length; typing or
// pasting past the limit is cut back to it.
class MemoBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MemoBox(QWidget* parent = nullptr);

    void setMaxLength(int length);
    int maxLength() const { return m_maxLength; }
    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text.left(m_maxLength)); }

private:
    void enforceLimit();

    int m_maxLength = 32767;
};

} // namespace forms
