#pragma once

#include "platform/forms/Twips.h"

#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace forms {

// A control's designed place, in twips.
struct TwipsRect
{
    int left;
    int top;
    int width;
    int height;
};

// Names a control, gives it its tool tip when there is one, and places it: for the kinds of control
// that have no maker of their own below.
template <typename Widget>
Widget* control(Widget* widget, const QString& name, TwipsRect at, const QString& tip = QString())
{
    widget->setObjectName(name);
    if (!tip.isEmpty())
        widget->setToolTip(tip);
    place(widget, at.left, at.top, at.width, at.height);
    return widget;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, TwipsRect at,
                    const QString& tip = QString());
QLabel* label(QWidget* parent, const QString& name, const QString& caption, TwipsRect at,
              const QString& tip = QString());
// A label drawn in the system highlight colour, the caption over a group of controls.
QLabel* heading(QWidget* parent, const QString& name, const QString& caption, TwipsRect at);
// A list of single lines, one selected at a time.
QListWidget* list(QWidget* parent, const QString& name, TwipsRect at, const QString& tip = QString());
// A one-line text box that takes only what the code page can store; a maxLength of 0 leaves it unbounded.
QLineEdit* textBox(QWidget* parent, const QString& name, int maxLength, TwipsRect at, const QString& tip = QString());

} // namespace forms
