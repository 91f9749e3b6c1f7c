/*
 * Prints the title block shared by the door lists and key issue charts, and builds the full-width
 * rule that marks off their page sections.
 */
#include "lists/ListHeading.h"

#include "common/CompanyTexts.h"
#include "common/ProgramState.h"
#include "common/report/ReportItems.h"
#include "common/report/ReportJob.h"

using printer::zone;

bool printTitleBlock(report::ReportJob& job, TitleStyle style, const QString& title)
{
    printer::Printer& p = job.printer();
    const bool doorList = style == TitleStyle::DoorList;
    p.setFontName(QStringLiteral("Courier New"));
    p.setFontBold(true);
    p.setFontSize(15);
    // The two styles differ only in these spacing lines and the blank before the date; the fonts
    // and zones are the same for both.
    if (doorList)
        job.print({zone, QStringLiteral(" ")});
    else
        job.printLineEnds(2);
    job.print({zone, QStringLiteral("       ") + appTitle()});
    if (doorList)
        job.print({zone, QStringLiteral(" ")});
    p.setFontSize(11);
    job.print({zone, zone, title + job.systemName()});
    job.print({zone, zone, (doorList ? QStringLiteral(" ") : QString()) + report::reportDate()});
    p.setFontSize(10);
    p.setFontBold(false);
    job.print({zone, zone, QStringLiteral(" ") + QString(77, u'_')});
    // The block's result is the logo painting's result; the text lines above it report nothing.
    return job.paintLogo();
}

QString pageRule()
{
    return QStringLiteral(" ") + QString(93, u'_');
}
