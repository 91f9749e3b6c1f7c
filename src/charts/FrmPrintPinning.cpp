/*
 * Runs the Pinning Chart window. It rearranges the picker's caption, search box and list, and
 * fills the picker from pinningCandidates with the system's pin count. The window is permitted
 * only when both report permissions are set. printEntries takes the stored PinningEntry of each
 * chosen key in the order it was added, then reads the active system and its stored lock brand. It
 * prints every entry in one Pinning Charts job, with the main window's grand master tag and the
 * pin sizes looked up for that brand.
 */
#include "charts/FrmPrintPinning.h"

#include "charts/ChartCandidates.h"
#include "charts/PinningChartsPrintout.h"
#include "common/ActiveSystem.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "common/report/ReportJob.h"
#include "keysystem/SystemLockBrand.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

FrmPrintPinning::FrmPrintPinning()
    : ReportPickerWindow(QStringLiteral("frmPrintPinning"), QStringLiteral("Corvanta II - Print Pinning Chart"))
{
    layOut(ButtonOrder::HelpPrintDone, 3240, 4980, 3900);
    picker->Label1->setText(QStringLiteral("All Keyable Patterns with Labels"));
    // The caption is longer than its place is wide, so it takes two lines; a pixel taller than its twips
    // place, which the gap above the list leaves room for, shows the second line whole.
    picker->Label1->setWordWrap(true);
    forms::place(picker->Label1, 360, 120, 1935, 390);
    forms::place(picker->txtSearch, 2280, 360, 1215, 285);
    forms::place(picker->lstAllKeys, 360, 600, 3135, 1815);
    picker->Label2->setText(QStringLiteral("Print Pinning"));
    forms::place(picker->Label2, 3600, 240, 975, 255);
    picker->setRefillHoldsPrint(true);
    picker->setCandidateSource([] { return pinningCandidates(ps().rsPatterns, ps().pinCount); });
}

bool FrmPrintPinning::isPermittedNow() const
{
    // Both flags are needed; either one missing withholds the window.
    return ps().permRunReports && ps().permReadPrintPinning;
}

void FrmPrintPinning::printEntries()
{
    const std::optional<navigation::MainWindowPrint> window = nav().mainWindowPrint();
    // Without the main window's print state there is no grand master tag or system name, so
    // nothing is printed and no message is shown.
    if (!window)
        return;
    BusyCursor busy;
    QList<PinningEntry> keys;
    // Each entry was built when the candidates were last read, so the cuts printed are those of
    // that refill.
    for (const PickerItem& item : picker->entriesInAddedOrder())
        keys.append(item.data.value<PinningEntry>());
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    // The brand is read only when a system was found, and either failure shows the reason written
    // to error.
    const std::optional<QString> brand = system ? storedLockBrand(*system, &error) : std::nullopt;
    if (!brand) {
        showReadError(error);
        return;
    }
    // The control key cuts and pin count come from the active system, and the grand master tag
    // comes from the main window.
    const PinningChartsInput input{window->grandMasterTag, system->controlKeyCuts, system->pinCount,
                                   system->hasControlKey, LookUpPinSizes(system->keyDb, *brand)};
    report::ReportJob job(QStringLiteral("Pinning Charts"), window->systemName, picKT);
    printPinningCharts(job, keys, input);
    job.finishJob();
}

FrmPrintPinning& frmPrintPinning()
{
    static forms::FormSlot<FrmPrintPinning> slot;
    return slot();
}
