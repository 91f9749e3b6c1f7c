#pragma once

// One tick of the main window's idle timer: counts the ticks without activity while the log-off is
// on and, at the 10th, shows the warning window frmLogoff, whose count-down ends the program.
void IdleTick();

// From now on a key pressed in any window of the program counts as activity, as a mouse move over most of
// them does: an operator typing company data or program users is at work, not away.
void countKeyPressesAsActivity();
