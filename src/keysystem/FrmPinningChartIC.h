#pragma once

#include "keysystem/PinningChartForm.h"

// The pinning chart of one key for IC Core 23 cylinders: driver, control, top and bottom pin of each
// chamber, the bottom and top lengths, and the lengths of the tall pins "A" to "J".
class FrmPinningChartIC : public PinningChartForm
{
    Q_OBJECT

public:
    FrmPinningChartIC();

    void fill(const PinningChartLayout& layout) override;

    QLabel* lblKeyIDCaption;
    QLabel* lblDrivePinsCaption;
    QLabel* lblControlPinsCaption;
    QLabel* lblTopPinsCaption;
    QLabel* lblBottomPinsCaption;
    QLabel* lblLegend;
    PinRow lblDrivePins;
    PinRow lblControlPins;
    std::array<QLabel*, kTallPinCount> lblTall;
};

FrmPinningChartIC& frmPinningChartIC();
