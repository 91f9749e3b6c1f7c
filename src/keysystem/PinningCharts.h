#pragma once

#include "keysystem/PinningChartLayout.h"

namespace db {
class Database;
}

// The chart of the selected key, opened by the main window's Pinning button once its own checks have
// passed. A master-level key is warned about once, before any chart is made; Cancel leaves isMasterLevelKey
// set and shows nothing. Otherwise the IC chart (with a control key) or the standard chart is shown, and the
// caller hides the main window. Returns whether a chart is shown. Without the permission to read key cuts
// no chart is made. The pin lengths of the key's lock brand are read from the key-system database; the key is read
// through the source, again whenever the chart shows what is stored.
bool openPinningChart(const db::Database& keyDb, const PinningChartSource& source);
