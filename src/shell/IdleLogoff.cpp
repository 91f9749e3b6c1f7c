#include "shell/IdleLogoff.h"

#include "common/Idle.h"
#include "common/ProgramState.h"
#include "shell/FrmLogoff.h"

#include <QApplication>
#include <QEvent>

namespace {
// With the idle timer at 50 s, the 10th quiet tick means between 450 and 500 s without activity: the
// warning's words, "no activity for over Seven Minutes", are true when it comes.
constexpr int operatorsTickMs = 50000;
constexpr qint16 ticksBeforeWarning = 10;
// After a warning the count starts below zero, so a warning cancelled without activity comes again
// 14 ticks later.
constexpr qint16 countAfterWarning = -4;

class KeyPressActivity : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ResetIdleTickCount();
        return false;
    }
};
} // namespace

int idleTickMs()
{
    // Only the desktop tests set it, to see the warning in seconds rather than minutes; an operator never meets it.
    bool isSet = false;
    const int shortened = qEnvironmentVariableIntValue("CORVANTA_IDLE_TICK_MS", &isSet);
    return isSet && shortened > 0 ? shortened : operatorsTickMs;
}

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

void countKeyPressesAsActivity()
{
    static KeyPressActivity* const watcher = [] {
        auto* activity = new KeyPressActivity(qApp);
        qApp->installEventFilter(activity);
        return activity;
    }();
    Q_UNUSED(watcher)
}
