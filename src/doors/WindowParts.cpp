#include "doors/WindowParts.h"

#include "common/ProgramState.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"

void showDoorError(const QString& error)
{
    restoreNormalCursor();
    ps().lastAnswer = qint16(dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation));
}
