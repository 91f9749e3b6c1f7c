#include "common/PrintErrors.h"

#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/printer/Printer.h"

void AbortPrintJob()
{
    // A job whose PDF file name the operator did not give has not failed: it just ends.
    const bool cancelled = printer::thePrinter().cancelled();
    printer::thePrinter().killDoc();
    restoreNormalCursor();
    if (cancelled)
        return;
    dialogs::MsgBox(QStringLiteral("Check Printer Connection and retry."), dialogs::vbOKOnly,
                    QStringLiteral("Printer Not Found"));
}
