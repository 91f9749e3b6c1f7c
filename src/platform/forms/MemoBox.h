#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace forms {

// A multi-line text box with a character limit, as a one-line box has its maximum length; typing or
// pasting past the limit is cut back to it. Its text is the stored form: every line break CR LF, counted as the
// two characters it is stored in, whichever kind of break it was given.
class MemoBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MemoBox(QWidget* parent = nullptr);

    void setMaxLength(int length);
    int maxLength() const { return m_maxLength; }
    QString text() const;
    void setText(const QString& text);
    // The text as the box holds it once set: its breaks as CR LF, cut to the limit.
    QString asStored(const QString& text) const;

    // Asked with every text the operator is about to type, paste or drop into the box; false keeps it out.
    void setInputCheck(std::function<bool(const QString&)> check) { m_inputCheck = std::move(check); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void enforceLimit();
    bool accepts(const QString& text) const;

    int m_maxLength = 32767;
    std::function<bool(const QString&)> m_inputCheck;
};

} // namespace forms
