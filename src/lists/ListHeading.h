#pragma once

#include <QString>

namespace report {
class ReportJob;
}

// The title block at the top of each page of the door lists and the key issue charts: the company's title line
// at 15 points bold, the report's title with the system name and the date at 11 points bold in the third zone,
// a rule, and the logo at the page's top-left corner. It leaves Courier New 10, not bold, under the rule.
enum class TitleStyle
{
    // A blank in the second zone above and below the company's title line; a blank before the date.
    DoorList,
    // Two empty lines above the company's title line.
    KeyIssueChart,
};

bool printTitleBlock(report::ReportJob& job, TitleStyle style, const QString& title);

// A rule of a blank and 93 underscores, the width of a page's text.
QString pageRule();
