/*
 * Sorts a window's widgets by their Qt class: which take typing, whether their text was typed in,
 * which item view a cell editor sits in, and what text they hold. Each question is a chain of
 * qobject_cast checks that answers false, null or empty for any other kind.
 */
#include "platform/forms/BoxKinds.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace forms {

bool isBox(const QWidget* widget)
{
    // A combo box counts only when editable; a fixed list is chosen from, not typed in.
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

bool isTypedIn(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->isModified();
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->lineEdit() && combo->lineEdit()->isModified();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(box))
        return memo->document()->isModified();
    if (const auto* rich = qobject_cast<const QTextEdit*>(box))
        return rich->document()->isModified();
    return false;
}

QAbstractItemView* gridOfCell(const QWidget* box)
{
    // Starts above the box, so a view passed in is not returned for itself.
    for (QWidget* up = box->parentWidget(); up; up = up->parentWidget()) {
        if (auto* grid = qobject_cast<QAbstractItemView*>(up))
            return grid;
    }
    return nullptr;
}

QString boxText(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(box))
        return spin->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(box))
        return memo->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(box))
        return rich->toPlainText();
    return {};
}

bool isEscAlone(const QKeyEvent& key)
{
    // Shift, Ctrl or Alt with Esc fails; the keypad flag alone is ignored.
    return key.key() == Qt::Key_Escape && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace forms
