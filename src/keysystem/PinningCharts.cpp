/*
 * Opens the pinning chart for the key the source reads. The key is read once for the permission
 * and master-level checks, and the IC or standard form is chosen by whether the system has a
 * control key. The chosen form is handed the source itself, so it can read the key again later
 * rather than keep this copy.
 */
#include "keysystem/PinningCharts.h"

#include "common/CompanyTexts.h"
#include "common/ProgramState.h"
#include "keysystem/FrmPinningChart.h"
#include "keysystem/FrmPinningChartIC.h"
#include "keysystem/PinSizes.h"
#include "keysystem/PinStack.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"

namespace {

const QString kMasterLevelWarning =
    QStringLiteral(" This Key is a Master Level Key! You should not key a cylinder to this Pattern!");

} // namespace

bool openPinningChart(const db::Database& keyDb, const PinningChartSource& source)
{
    const std::optional<PinningChartInput> key = source();
    if (!key)
        return false;
    const PinningChartInput& input = *key;
    // The flag is cleared before any early return, so a refusal for want of permission never
    // leaves it set from an earlier opening.
    ps().isMasterLevelKey = false;
    if (!ps().permReadPrintPinning)
        return false;
    // One test and at most one warning per opening, before either chart exists.
    if (isMasterLevelCuts(input.pinCount, input.keyCuts, input.grandMasterCuts) &&
        dialogs::MsgBox(kMasterLevelWarning, dialogs::vbOKCancel, appTitle()) == dialogs::vbCancel) {
        ps().isMasterLevelKey = true;
        return false;
    }

    BusyCursor busy;
    PinningChartForm& chart = input.hasControlKey ? static_cast<PinningChartForm&>(frmPinningChartIC())
                                                  : static_cast<PinningChartForm&>(frmPinningChart());
    chart.showChart(keyDb, source);
    chart.cmdPrint->setEnabled(ps().permRunReports);
    chart.centerOnScreen();
    chart.showForm();
    return true;
}
