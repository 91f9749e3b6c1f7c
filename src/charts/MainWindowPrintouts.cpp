/*
 * Runs the main window's three printouts, each of which reads the active system before anything is
 * printed and shows any database error in a message. The complete system printout asks about the
 * masters pages, builds a SystemChart from the patterns and prints the chosen page range under a
 * progress meter that can be cancelled. The page view printout prints its sheet and then, if
 * asked, its pinning chart as a second job. The key list prints through printKeyListChart. A
 * cancelled complete system job, or a key list job whose reading failed, is discarded instead of
 * finished.
 */
#include "charts/MainWindowPrintouts.h"

#include "charts/ChartPatterns.h"
#include "charts/KeyListChart.h"
#include "charts/PageViewPrintout.h"
#include "charts/SystemChart.h"
#include "common/ActiveSystem.h"
#include "common/CompanyTexts.h"
#include "common/ProgramState.h"
#include "common/report/PrintProgress.h"
#include "common/report/ReportJob.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/printer/PrintSetup.h"

namespace charts {

namespace {

// A database error is the database's, shown as such; the printer is not blamed for it.
void showDatabaseError(const QString& error)
{
    // The normal cursor is restored first, so the message shows with it even while a BusyCursor is
    // still alive.
    restoreNormalCursor();
    dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbCritical, appTitle());
}

} // namespace

void printCompleteSystem(const MainWindowState& window)
{
    // The question comes before any reading, so it is asked even when the system cannot be read.
    const bool withMasters =
        dialogs::MsgBox(QStringLiteral("Would you like to print the Masters Pages? Y/N"), dialogs::vbYesNo,
                        QStringLiteral("Print Partial System")) == dialogs::vbYes;
    BusyCursor busy;
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    std::optional<std::vector<PatternRow>> patterns =
        system ? readKeepingPainted([&system, &error] { return readSystemPatterns(*system, &error); }) : std::nullopt;
    if (!patterns) {
        showDatabaseError(error);
        return;
    }
    // A system with no patterns prints nothing and shows no message.
    if (patterns->empty())
        return;

    report::ReportJob job(QStringLiteral("Complete System"), window.systemName, window.logo);
    SystemChart chart(job, {window.grandMasterTag, system->controlKeyCuts, system->pinCount, system->hasControlKey,
                            std::move(*patterns)});
    // The last page bounds the range the print dialog offers.
    const int lastPage = chart.lastPage();
    const std::optional<dialogs::PrintChoice> choice =
        printer::PrintDialog({true, 1, lastPage, job.printer().documentName(), {}});
    if (!choice)
        return;
    // Without a page range, every page from 1 to lastPage is printed.
    const int from = choice->pageRange ? choice->fromPage : 1;
    const int to = choice->pageRange ? choice->toPage : lastPage;
    job.printer().setCopies(choice->copies);
    job.printer().setFontSize(10);

    PrintProgress progress(QStringLiteral("Printing the complete system chart..."),
                           std::max(to - from + 1, 0) + (withMasters ? 1 : 0));
    chart.printRange(from, to, withMasters, [&progress] { return progress.step(); });
    // A cancelled run throws the job away instead of printing part of it.
    if (progress.wasCancelled()) {
        job.discard();
        return;
    }
    job.finishJob();
}

void printPageView(const MainWindowState& window)
{
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    if (!system) {
        showDatabaseError(error);
        return;
    }
    const PageViewPrintout printout(window, system->pinCount, system->hasControlKey, system->controlKeyCuts);
    {
        BusyCursor busy;
        report::ReportJob job(QStringLiteral("Page View"), window.systemName, window.logo);
        printout.printSheet(job);
        // If the sheet's job does not finish, the pinning chart is not offered.
        if (!job.finishJob())
            return;
    }
    if (dialogs::MsgBox(QStringLiteral("Do you wish to print pinning charts?"), dialogs::vbYesNo,
                        QStringLiteral("Pinning Charts")) == dialogs::vbNo)
        return;
    BusyCursor busy;
    report::ReportJob job(QStringLiteral("Page View Pinning Chart"), window.systemName, window.logo);
    printout.printPinningChart(job);
    job.finishJob();
}

void printKeyList(const MainWindowState& window)
{
    BusyCursor busy;
    report::ReportJob job(QStringLiteral("Key List Chart"), window.systemName, window.logo);
    // The job is set to keep the windows painted before the database is read.
    job.keepWindowsPainted();
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    if (!system || !printKeyListChart(job, *system, window.grandMasterTag, &error)) {
        job.discard();
        showDatabaseError(error);
        return;
    }
    job.finishJob();
}

} // namespace charts
