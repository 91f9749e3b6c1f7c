/*
 * Sets a widget's geometry from twips, each value truncated to pixels: 1500 twips gives 100, and
 * 20 gives 1.
 */
#include "platform/forms/Twips.h"

#include <QWidget>

namespace forms {

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(px(left), px(top), px(width), px(height));
}

} // namespace forms
