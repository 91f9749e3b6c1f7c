#pragma once

#include <span>

class QAbstractButton;
class QWidget;

// The ways an operator takes out of a window, each of which must pass the leaving rule.
enum class WayOut
{
    CloseBox,
    Esc,
    Button, // the window's Done, Exit or Cancel
};

inline constexpr WayOut everyWayOut[] = {WayOut::CloseBox, WayOut::Esc, WayOut::Button};

// "CloseBox", "Esc" or "Button": fit for a test's name.
const char* wayOutName(WayOut way);

// Takes the way out of the window: its close box, Esc pressed in escFrom (the box typed into, or the window
// itself), or a click on the button.
void leaveBy(WayOut way, QWidget& window, QWidget* escFrom, QAbstractButton* button);

// An answer to the question about work not stored, and what it does: Cancel stays with the work, No leaves it
// unstored, Yes stores it and leaves.
struct LeavingAnswer
{
    int answer;
    bool leaves;
    bool stores;
};

std::span<const LeavingAnswer> leavingAnswers();
