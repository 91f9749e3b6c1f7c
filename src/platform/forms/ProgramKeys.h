#pragma once

namespace forms {

// Keys that work alike in every window of the program, whatever control has the focus:
// - Return on a focused button presses it, as Space does (otherwise only a dialog's buttons take it);
// - an Alt chord that no control claims (a letter no caption underlines, or one of a hidden or disabled button)
//   types nothing: the operator reached for a button, and the letter must not become data.
// Installed once for the whole program; more calls change nothing.
void watchProgramKeys();

} // namespace forms
