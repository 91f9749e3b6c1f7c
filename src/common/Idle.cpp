/*
 * Counts mouse movement as activity: ActivityForm turns on tracking so moves without a pressed
 * button reset the shared idle count.
 */
#include "common/Idle.h"

#include "common/ProgramState.h"

void ResetIdleTickCount()
{
    ps().idleTickCount = 0;
}

ActivityForm::ActivityForm(const QString& name) : Form(name)
{
    setMouseTracking(true);
}

void ActivityForm::mouseMoveEvent(QMouseEvent* event)
{
    ResetIdleTickCount();
    Form::mouseMoveEvent(event);
}
