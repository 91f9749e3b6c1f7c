#pragma once

#include <functional>
#include <string>

namespace forms {
class Form;
}

// How the operator comes back to a window kept open while another installation writes: from another window of ours
// (the program's activation), or from another program (the window system's activation alone).
enum class Way
{
    FromAnotherWindowOfOurs,
    FromAnotherProgram,
};

std::string nameOf(Way way);

// The operator goes to another window of ours or another program from the window, shown and active; meanwhile runs
// (another installation writes); the operator comes back to the window, and what the coming back reads is read.
void comeBackAfter(forms::Form& window, Way way, const std::function<void()>& meanwhile);
