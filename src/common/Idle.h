#pragma once

#include "platform/forms/Form.h"

// Any sign of the operator (a mouse move over most windows, typing in the main window's detail boxes)
// starts the inactivity count again.
void ResetIdleTickCount();

// A window over whose background a mouse move counts as activity.
class ActivityForm : public forms::Form
{
    Q_OBJECT

public:
    explicit ActivityForm(const QString& name);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};
