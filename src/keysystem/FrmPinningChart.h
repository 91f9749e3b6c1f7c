#pragma once

#include "keysystem/PinningChartForm.h"

// The pinning chart of one key for standard and angled-cut cylinders: the bottom and top pin of each
// chamber with their lengths.
class FrmPinningChart : public PinningChartForm
{
    Q_OBJECT

public:
    FrmPinningChart();

    QLabel* lblKeyIDCaption;
    QLabel* lblTopPinsCaption;
    QLabel* lblBottomPinsCaption;
};

FrmPinningChart& frmPinningChart();
