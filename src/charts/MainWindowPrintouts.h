#pragma once

#include "mainwindow/MainWindowState.h"

// The printouts the main window starts from its print menu and its Print Page button. Each runs after the
// main window's save-before-leaving rule and prints from the main window's state it is handed; none writes a table.
namespace charts {

// File > Print > Complete System: the key sheets of a range of pages and, on request, the masters pages.
void printCompleteSystem(const MainWindowState& window);
// Print Page: the page the Page View shows and, on request, its pinning chart.
void printPageView(const MainWindowState& window);
// File > Print > Key List Chart.
void printKeyList(const MainWindowState& window);

} // namespace charts
