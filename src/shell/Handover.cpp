#include "shell/Handover.h"

#include "common/ProgramState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormRegistry.h"

namespace handover {

void showAfterLogon()
{
    showKeySystemChooser();
}

void showKeySystemChooser()
{
}

void showCreateKeySystem()
{
}

void loadMainWindow()
{
}

void showMainWindow()
{
}

void startUpFailed(const QString& failure)
{
    dialogs::MsgBox(failure, dialogs::vbOKOnly | dialogs::vbCritical);
    forms::End();
}

} // namespace handover
