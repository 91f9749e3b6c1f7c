#pragma once

// The main window's idle timer ticks every 50 s; the environment variable CORVANTA_IDLE_TICK_MS (milliseconds, a whole
// number above 0) shortens it for tests.
int idleTickMs();

// One tick of the main window's idle timer: counts the ticks without activity while the log-off is
// on and, at the 10th, shows the warning window frmLogoff, whose count-down ends the program.
void IdleTick();

// From now on a key pressed in any window of the program counts as activity, as a mouse move over most of
// them does: an operator typing company data or program users is at work, not away.
void countKeyPressesAsActivity();
