#include "common/PrintErrors.h"

#include "common/ProgramState.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/printer/Printer.h"

void AbortPrintJob()
{
    printer::thePrinter().killDoc();
    restoreNormalCursor();
    ps().lastAnswerText = QString::number(dialogs::MsgBox(QStringLiteral("Check Printer Connection and retry."),
                                                          dialogs::vbOKOnly, QStringLiteral("Printer Not Found")));
}
