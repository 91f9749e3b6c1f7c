#pragma once

#include "common/picker/ReportPickerWindow.h"

// The Key Issue Chart window: the labelled key patterns of the open system to choose from, and the sign-out
// sheets of the chosen keys, in the number of copies the print dialog asks for.
class FrmPrintKeyPages : public ReportPickerWindow
{
    Q_OBJECT

public:
    FrmPrintKeyPages();

protected:
    void printEntries() override;
};

FrmPrintKeyPages& frmPrintKeyPages();
