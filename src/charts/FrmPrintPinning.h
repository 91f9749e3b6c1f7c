#pragma once

#include "common/picker/ReportPickerWindow.h"

// The pinning charts of chosen keys: the labelled change keys of the open system to choose from, printed in
// the order they were chosen (Add All: the order of the patterns), three to a block. Every refill of the
// candidates holds Remove and Print until the next Add To or Add All.
class FrmPrintPinning : public ReportPickerWindow
{
    Q_OBJECT

public:
    FrmPrintPinning();

protected:
    bool isPermittedNow() const override;
    void printEntries() override;
};

FrmPrintPinning& frmPrintPinning();
