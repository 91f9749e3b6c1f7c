/*
 * Runs the Key Issue Chart window. Its constructor lays out the shared picker and gives it the key
 * issue candidates from the shared patterns set. printEntries loads a KeyIssueChart for the active
 * system and counts the chosen keys that have units. It then asks for a printer and prints one job
 * per copy, with one progress meter across all of them. A read failure or a count of zero stops
 * before the print dialog, and frmPrintKeyPages returns the one window held in its static slot.
 */
#include "charts/FrmPrintKeyPages.h"

#include "charts/ChartCandidates.h"
#include "charts/KeyIssueChart.h"
#include "common/ProgramState.h"
#include "common/report/PrintProgress.h"
#include "common/report/ReportJob.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormSlot.h"
#include "platform/printer/PrintSetup.h"

#include <QLabel>

FrmPrintKeyPages::FrmPrintKeyPages()
    : ReportPickerWindow(QStringLiteral("frmPrintKeyPages"), QStringLiteral("Corvanta II - Print Key Issue Charts"))
{
    layOut(ButtonOrder::HelpPrintDone, 3240, 5070, 3915);
    picker->Label1->setText(QStringLiteral("All Key Patterns with Labels"));
    picker->Label2->setText(QStringLiteral("Print Chart"));
    // The source is a lambda, so each call reads the shared rsPatterns as it stands at that time.
    picker->setCandidateSource([] { return keyIssueCandidates(ps().rsPatterns); });
}

void FrmPrintKeyPages::printEntries()
{
    BusyCursor busy;
    KeyIssueChart chart;
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    // Both failures lead to the same message with whatever reason was written to error; the chart
    // is loaded only when a system was found.
    if (!system || !readKeepingPainted([&chart, &system, &error] { return chart.load(*system, &error); })) {
        showReadError(error);
        return;
    }
    const QStringList keys = picker->entryIds();
    const int sections = chart.sectionCount(keys);
    // Said before the print dialog, which would otherwise ask for a file that stays empty.
    if (sections == 0) {
        restoreNormalCursor();
        dialogs::MsgBox(QStringLiteral("None of the chosen keys has units issued, so there is nothing to print."),
                        dialogs::vbOKOnly | dialogs::vbInformation, windowTitle());
        return;
    }
    const QString printout = QStringLiteral("Key Issue Chart");
    dialogs::PrintRequest request;
    request.jobName = printer::jobName(printout, systemName());
    const std::optional<dialogs::PrintChoice> choice = printer::PrintDialog(request);
    if (!choice)
        return;
    // A copy count below one is taken as one, so at least one job runs.
    const int copies = std::max(choice->copies, 1);
    // The total is sections times copies; for example, 4 sections with units and 2 copies make 8
    // steps, one for each section printed in each job.
    PrintProgress progress(QStringLiteral("Printing the key issue charts..."), sections * copies);
    // Each copy is a job of its own that holds every chosen key.
    const printer::CopiesRun run(copies);
    for (int copy = 1; copy <= copies; ++copy) {
        report::ReportJob job(printout, systemName(), picKT);
        job.setProgress(&progress);
        chart.print(job, keys);
        // A job that does not finish ends the remaining copies.
        if (!job.finishJob())
            return;
    }
}

FrmPrintKeyPages& frmPrintKeyPages()
{
    static forms::FormSlot<FrmPrintKeyPages> slot;
    return slot();
}
