#pragma once

#include <functional>
#include <ostream>
#include <vector>

namespace forms {
class Form;
}

// A window of the program by its test name, loaded (when it was not) by the call.
struct WindowCase
{
    const char* name;
    std::function<forms::Form&()> window;
    // How the operator opens it from the main window of the open system (the stored door D1, the key on the main
    // window's first page), and a window of the run as the program shows it: the window is then the one in use.
    std::function<void()> open;
    // The program shows it only for a system whose keys have a control key.
    bool needsControlKey = false;
};

inline void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

inline std::string windowCaseName(const WindowCase& c)
{
    return c.name;
}

// Every window of the program, from the highest rung that sees them all. The leaving walk checks the list against
// every window slot in the sources, so a window added to the program and not here fails there.
const std::vector<WindowCase>& everyWindow();
