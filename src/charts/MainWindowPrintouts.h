#pragma once

// The printouts the main window starts from its print menu and its Print Page button. Each runs after the
// main window's save-before-leaving rule and reads the main window's state; none writes a table.
namespace charts {

// File > Print > Complete System: the key sheets of a range of pages and, on request, the masters pages.
void printCompleteSystem();
// Print Page: the page the Page View shows and, on request, its pinning chart.
void printPageView();
// File > Print > Key List Chart.
void printKeyList();

} // namespace charts
