#pragma once

#include <QString>

namespace Help {
class HelpWindow;
}

// The program's help window, when one is open.
Help::HelpWindow* openHelpWindow();

// The first line in view in the help window: the heading of the section it was scrolled to.
QString helpLineInView();
