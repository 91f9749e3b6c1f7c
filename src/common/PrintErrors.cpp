#include "common/PrintErrors.h"

#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/printer/Printer.h"

void AbortPrintJob()
{
    printer::thePrinter().killDoc();
    restoreNormalCursor();
    dialogs::MsgBox(QStringLiteral("Check Printer Connection and retry."), dialogs::vbOKOnly,
                    QStringLiteral("Printer Not Found"));
}
