#pragma once

#include "charts/ChartCandidates.h"
#include "keysystem/PinSizes.h"

#include <QList>

namespace report {
class ReportJob;
}

// What the pinning charts of chosen keys print from besides the keys.
struct PinningChartsInput
{
    QString grandMasterCuts;
    QString controlKeyCuts;
    int pinCount = 0;
    bool hasControlKey = false;
    PinLengths lengths; // the lock brand's pin lengths
};

// The pinning charts of the chosen keys, three side by side, under the heading with the brand's pin-length
// table; 27 keys to a sheet (21 with a control key), each sheet numbered at its foot. Every column of a row
// is exactly 26 characters wide, so the columns stand where the heading says whatever the texts.
void printPinningCharts(report::ReportJob& job, const QList<PinningEntry>& keys, const PinningChartsInput& input);
