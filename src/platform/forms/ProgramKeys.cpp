#include "platform/forms/ProgramKeys.h"

#include "platform/forms/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace forms {

namespace {

// It watches the key where it is delivered: a box that moves the focus on Return has the key first, and the
// button it moves to does not take that key as its own.
bool pressesFocusedButton(QObject* watched, const QKeyEvent* key)
{
    const bool isReturn = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!isReturn || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || !button->isEnabled() || !qobject_cast<Form*>(button->window()))
        return false;
    button->click();
    return true;
}

// Shortcuts, the captions' underlined letters among them, have had the chord before it is delivered as a key
// press, so what arrives here no control claimed. Control with Alt is left alone: some keyboards type their
// third characters (AltGr) with it.
bool isUnclaimedAltChord(QObject* watched, const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    return watched->isWidgetType() && (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) &&
           !key->text().isEmpty() && key->text().front().isPrint();
}

class ProgramKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (pressesFocusedButton(watched, key))
            return true;
        // Taken here, the chord reaches neither the control nor its parents.
        return isUnclaimedAltChord(watched, key);
    }
};

} // namespace

void watchProgramKeys()
{
    static bool watching = false;
    if (!watching)
        qApp->installEventFilter(new ProgramKeys(qApp));
    watching = true;
}

} // namespace forms
