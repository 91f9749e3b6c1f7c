#include "shell/IdleLogoff.h"

#include "common/ProgramState.h"
#include "shell/FrmLogoff.h"

namespace {
// With the idle timer at 50 s, the 14th quiet tick means between 650 and 700 s without activity.
constexpr qint16 ticksBeforeWarning = 14;
// After a warning the count starts below zero, so a warning cancelled without activity comes again
// 18 ticks later.
constexpr qint16 countAfterWarning = -4;
} // namespace

void IdleTick()
{
    ProgramState& s = ps();
    ++s.idleTickCount;
    if (!s.isAutoLogoffOn)
        s.idleTickCount = 0;
    if (s.idleTickCount >= ticksBeforeWarning) {
        s.idleTickCount = countAfterWarning;
        frmLogoff().showForm();
    }
}
