#pragma once

#include <QLabel>
#include <QString>

// What the door register and the cross-keying windows build their controls and messages from.

// Gives a control its name and, when there is one, its tool tip.
template <typename Widget> Widget* named(Widget* widget, const QString& name, const QString& tip = QString())
{
    widget->setObjectName(name);
    if (!tip.isEmpty())
        widget->setToolTip(tip);
    return widget;
}

// A caption in the system highlight colour at its place in twips.
QLabel* makeCaption(QWidget* parent, const QString& caption, int left, int top, int width, int height = 255);

// A failed read or write, said in a box with the pointer back to normal; the answer is kept as the last one.
void showDoorError(const QString& error);
