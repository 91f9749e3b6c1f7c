#pragma once

class QWidget;

namespace forms {

// Window and control sizes are designed in twips; the screen shows 15 of them to a pixel.
constexpr int TwipsPerPixel = 15;
constexpr int px(int twips)
{
    return twips / TwipsPerPixel;
}

// Places a control by its designed twips rectangle.
void place(QWidget* widget, int left, int top, int width, int height);

} // namespace forms
