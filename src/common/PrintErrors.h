#pragma once

// The printer-error handling of every printout: the job in progress is discarded, the operator is told to
// check the printer, and the print operation that failed ends there without retrying. A job the operator
// cancelled (by giving no name for its PDF file) ends the same way, without the notice.
void AbortPrintJob();
