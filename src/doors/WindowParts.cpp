/*
 * Restores the normal pointer first, then shows the error in an OK-only exclamation box.
 */
#include "doors/WindowParts.h"

#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"

void showDoorError(const QString& error)
{
    restoreNormalCursor();
    dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation);
}
