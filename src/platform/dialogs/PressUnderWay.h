#pragma once

namespace dialogs {

// A modal box takes the mouse's release for itself: a control pressed when a box shows (a scroll bar's arrow, a
// spin box's button, a button that repeats) would go on stepping behind it, each step asking again. So before a box
// is shown the press under way ends, as if the button were let go outside the control: it stops repeating and
// counts no click. The presses are watched from the program's start.
void endPressUnderWay();

} // namespace dialogs
