#pragma once

#include <QComboBox>

namespace forms {

// A combo box whose lines are rows for its window to show. Picking a line (from the list, by the arrow keys or the
// wheel) replaces the text in the box before any signal tells of it; the box keeps the text as it stood, so that
// the window can put it back while it asks about the typing it would leave, and keep it when told to stay.
class RowPicker : public QComboBox
{
public:
    using QComboBox::QComboBox;

    const QString& textBeforePick() const { return m_textBeforePick; }

protected:
    void showPopup() override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QString m_textBeforePick;
};

} // namespace forms
