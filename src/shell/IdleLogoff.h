#pragma once

// One tick of the main window's idle timer: counts the ticks without activity while the log-off is
// on and, at the 14th, shows the warning window frmLogoff, whose count-down ends the program.
void IdleTick();
