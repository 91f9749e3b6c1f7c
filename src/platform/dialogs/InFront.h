#pragma once

class QWidget;

namespace dialogs {

// Raises the window and makes it the active one, and waits (a second at most) until the window manager has: it
// stacks and focuses a window some time after it is asked to, and a window it maps meanwhile would take the front.
void bringInFront(QWidget* window);

} // namespace dialogs
