#pragma once

#include "lists/HardwareTotals.h"
#include "lists/ListReportForm.h"

// Print Hardware for Doors: counts the doors of the hardware type clicked and prints the doors of chosen types.
class FrmPrintHardware : public ListReportForm
{
    Q_OBJECT

public:
    FrmPrintHardware();

    QLabel* lblNumber;
    QLabel* lblType;
    QLabel* Label3;

protected:
    void printEntries() override;

private:
    void lstAllHardware_Click();
    void showCountText(const DoorCountText& text);

    bool m_isTypeClicked = false;
};

FrmPrintHardware& frmPrintHardware();
