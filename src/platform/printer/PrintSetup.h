#pragma once

#include "platform/dialogs/Dialogs.h"

#include <optional>

namespace printer {

// Where the program's printouts go and on what page set-up, for every job of the run: the printer chosen in
// File > Printer Setup (or in a print dialog), else the system's default printer, and where no printer is
// installed at all a PDF file, whose name each job asks for.

// A job's name from its printout as the operator knows it and the open system's name: "Complete System -
// Plant", or the printout alone without a system. A printer shows it as the job's title; a PDF file of the job
// is proposed under it.
QString jobName(const QString& printout, const QString& systemName);

// What a run starts from: the system's default printer, on the page set-up chosen last in an earlier run.
dialogs::PrinterChoice startingChoice();

// File > Printer Setup: the printer, or a PDF file, and the page set-up that later jobs use, this run and the
// next. False when cancelled, which changes nothing.
bool PrinterSetup();

// The print dialog of a job that offers one (copies, page range), starting from the chosen printer and page
// set-up; a file is proposed under the request's job name in the folder of the PDF file written or chosen last.
// A printer or PDF file chosen in it is used from then on (a PDF file by the job that follows without asking
// again), and so is a paper or orientation changed in it; the copies and the page range are the caller's.
std::optional<dialogs::PrintChoice> PrintDialog(const dialogs::PrintRequest& request = {});

// What Printer Setup or a print dialog chose last.
const dialogs::PrinterChoice& chosenPrinter();
void setChosenPrinter(const dialogs::PrinterChoice& choice);
// Changes with every new choice, so that a printer set up from the choice knows when to set up again.
int choiceGeneration();

// Where a job goes: an installed printer by name, or a PDF file.
struct JobTarget
{
    QString printerName;
    bool toPdf = false;
};
JobTarget jobTarget();

// The PDF file a job that is beginning writes: the file chosen in its print dialog, else the name the operator
// gives in a save dialog, which proposes the job's name (JobStart::name) in the folder of the PDF file written
// or chosen last. Empty when the operator cancels.
QString pdfFileForJob(const QString& jobName);

} // namespace printer
