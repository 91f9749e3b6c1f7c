#include "shell/Handover.h"

#include "common/ProgramState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormRegistry.h"

namespace handover {

void showAfterLogon()
{
    // The chooser and the create window are not part of this build yet.
    dialogs::MsgBox(QStringLiteral("Logged on as %1.").arg(ps().currentUserName), dialogs::vbOKOnly, ps().appTitle);
    forms::End();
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
