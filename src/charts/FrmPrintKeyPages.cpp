#include "charts/FrmPrintKeyPages.h"

#include "charts/ChartCandidates.h"
#include "charts/KeyIssueChart.h"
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
    picker->setCandidateSource(keyIssueCandidates);
}

void FrmPrintKeyPages::printEntries()
{
    BusyCursor busy;
    KeyIssueChart chart;
    QString error;
    if (!chart.load(&error)) {
        showReadError(error);
        return;
    }
    dialogs::PrintRequest request;
    const std::optional<dialogs::PrintChoice> choice = printer::PrintDialog(request);
    if (!choice)
        return;
    const QStringList keys = picker->entryIds();
    // Each copy is a job of its own that holds every chosen key.
    const int copies = std::max(choice->copies, 1);
    const printer::CopiesRun run(copies);
    for (int copy = 1; copy <= copies; ++copy) {
        report::ReportJob job(QStringLiteral("Key Issue Chart"), systemName(), picKT);
        chart.print(job, keys);
        if (!job.finishJob())
            return;
    }
}

FrmPrintKeyPages& frmPrintKeyPages()
{
    static forms::FormSlot<FrmPrintKeyPages> slot;
    return slot();
}
