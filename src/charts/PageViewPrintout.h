#pragma once

#include "mainwindow/MainWindowState.h"

namespace report {
class ReportJob;
}

// The page the Page View shows, printed in the grid's arrangement (the masters above the page, the column,
// area, line and block masters and the change keys, each as its Key ID right-aligned in 8 and its cuts), and
// the pinning chart of its change keys. A cell is empty by its state, never by its cuts: a change key whose
// cuts are all 0 prints like any other.
class PageViewPrintout
{
public:
    PageViewPrintout(const MainWindowState& window, int pinCount, bool hasControlKey, QString controlKeyCuts);

    // The Page View sheet, in one job.
    void printSheet(report::ReportJob& job) const;
    // The pinning chart of the change keys, in one job; two sheets, "Part 1" and "Part 2", with a control key.
    void printPinningChart(report::ReportJob& job) const;

    // Right-aligned Key ID of 8 characters, a blank and the cell's tag.
    QString entry(int cell) const;

private:
    struct CellPins
    {
        QString id8;
        QString cuts8;
        QString bottom;
        QString top;
        QString control;
        QString driver;
    };

    bool isEmpty(int cell) const { return m_window.cellIsEmpty.at(cell); }
    QString id8(int cell) const;
    CellPins cellPins(int cell) const;
    void printHeading(report::ReportJob& job, const QString& title, const QString& lineSixTail) const;
    void printSheetBody(report::ReportJob& job) const;
    void printChartRow(report::ReportJob& job, int row) const;

    const MainWindowState& m_window;
    int m_pinCount;
    bool m_hasControlKey;
    QString m_controlKeyCuts;
};
