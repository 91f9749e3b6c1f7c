/*
 * Each way a pick can start (the popup, a key or the wheel) saves the current text first, before
 * the base class replaces it.
 */
#include "platform/forms/RowPicker.h"

namespace forms {

void RowPicker::showPopup()
{
    m_textBeforePick = currentText();
    QComboBox::showPopup();
}

void RowPicker::keyPressEvent(QKeyEvent* event)
{
    m_textBeforePick = currentText();
    QComboBox::keyPressEvent(event);
}

void RowPicker::wheelEvent(QWheelEvent* event)
{
    m_textBeforePick = currentText();
    QComboBox::wheelEvent(event);
}

} // namespace forms
