#pragma once

class QWidget;

namespace dialogs {

// Raises the window (restored when minimised) and makes it the active one, and waits (a second at most) until the
// window manager has: it stacks and focuses a window some time after it is asked to, and a window it maps meanwhile
// would take the front.
// Nothing else acts while it waits: the operator's clicks and keys wait, the window manager's request to close a
// window of the program is dropped, and the timers' ticks wait, as with a modal box up.
void bringInFront(QWidget* window);
// Whether a question is waiting for its window to come in front: what runs then runs just before the box is shown.
bool isBringingInFront();

// A window about to be shown that no question waits for (the inactivity warning) stands over the window or box in
// front when it shows, as a question does, and takes the mouse and keys while a modal box is up: shown under the
// program's windows, or blocked by a box, it could be neither seen nor cancelled.
void standOverTheFront(QWidget* window);

} // namespace dialogs
