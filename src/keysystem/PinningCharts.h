#pragma once

#include "keysystem/PinningChartLayout.h"

// The chart of the selected key, opened by the main window's Pinning button once its own checks have
// passed. A master-level key is warned about once, before any chart is made; Cancel leaves isMasterLevelKey
// set and shows nothing. Otherwise the IC chart (with a control key) or the standard chart is shown, and the
// caller hides the main window. Returns whether a chart is shown. Without the permission to read key cuts
// no chart is made.
bool openPinningChart(const PinningChartInput& input);
