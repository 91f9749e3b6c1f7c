#pragma once

#include "charts/ChartPatterns.h"

#include <QString>

#include <functional>

#include <vector>

namespace report {
class ReportJob;
}

// What the complete system chart prints from: the open system's patterns and the main window's state.
struct SystemChartInput
{
    QString grandMasterCuts; // the first pinCount characters are the grand master's cuts
    QString controlKeyCuts;  // the control key's cuts in an IC Core 23 system
    int pinCount = 0;
    bool hasControlKey = false;
    std::vector<PatternRow> patterns;
};

// The complete system chart in one job: the key sheets of each page (Part II, Positions 50 to 103, then Part I,
// 0 to 49) and the masters pages. Rows sharing a page and Position keep the recordset's order. Every sheet
// counts its lines: where the next line would pass the foot of the sheet, a new sheet begins with the heading
// and its column titles again.
class SystemChart
{
public:
    SystemChart(report::ReportJob& job, SystemChartInput input);

    // The largest page number among the rows; 0 without rows.
    int lastPage() const { return m_lastPage; }
    // The two key sheets of one page; false once the printer failed.
    bool printKeySheets(int page);
    // The page master of every page and the higher masters, pages 1 to the last.
    bool printMastersPages();
    // The key sheets of pages to down to from, then the masters pages when asked for (not when the range
    // holds no page and begins at 1). step runs after each page and after the masters pages; it returns false
    // to stop. False when stopped or when the printer failed.
    bool printRange(int from, int to, bool withMasters, const std::function<bool()>& step);

private:
    struct SheetCounts
    {
        int line = 1;
        int area = 1;
        int column = 1;
    };

    bool printKeySheet(int page, int first, int last, const QString& part, SheetCounts& counts);
    void printKeySheetHeading(int page, const QString& part);
    bool printKeySheetLine(const PatternRow& row, SheetCounts& counts, int page, const QString& part);
    void printMastersHeading();
    bool printMasterLine(const PatternRow& row, int& base, int& group, int& system);
    // The size of the body lines that keeps the widest of them on the page, for lines of `lead` columns
    // before the department.
    double fittingSize(int lead) const;

    report::ReportJob& m_job;
    SystemChartInput m_input;
    int m_lastPage = 0;
    // The longest department without its padding, which ends the widest lines.
    int m_departmentWidth = 0;
    // Indices into the patterns per page, ordered by Position (stable, so the recordset's order stays).
    std::vector<std::vector<int>> m_byPage;
};
