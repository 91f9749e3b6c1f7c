#pragma once

#include "platform/printer/Printer.h"

#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

class PrintProgress;

namespace report {

class ReportJob;

// The bold lines that open a printout's page: the company's title line in zone 2 and the printout's title line
// under it, in bold Courier New, and the date line in zone 3 where the printout dates the page under its title.
// Each member has a default, so that a caller names only what its heading sets.
struct TitleBlock
{
    // The title line as it stands after its zone, e.g. "       Key List for " and the system's name.
    QString title;
    // The title line begins in zone 2 or 3.
    int titleZone = 2;
    // Points of the company's title line.
    double size = 15;
    // Points of the title and date lines, where they are smaller than the company's.
    std::optional<double> titleSize = std::nullopt;
    // Empty lines before the company's title line.
    int blankLinesBefore = 1;
    // An empty line between the company's title line and the title line.
    bool blankLineBetween = true;
    // The date line's text, usually reportDate(); none where the printout dates the page another way.
    std::optional<QString> dateLine = std::nullopt;
};

// The heading block of a page: the title block with its date line, the printout's lines under it, and the rule.
struct ReportHeading
{
    // Points of the bold block.
    double size = 12;
    // Printed at once before the system name on the title line.
    QString titleText;
    // The title line begins in zone 2 or 3.
    int titleZone = 3;
    // Printed at once after the date on the date line.
    QString dateTail = QString();
    // Lines after the date line, each one print statement that ends its line.
    std::vector<std::vector<printer::PrintItem>> extraLines = {};
};

// The foot line of every page: moves to the next zone, then the label joined to the page number as a number
// item. The default is "Page " in zone 4, so two blanks stand between the word and the digits.
struct PageNumberLine
{
    int zoneMoves = 3;
    QString label = QStringLiteral("Page ");
};

// How a page ends when its lines are used up, and how the next one begins. A printout may have one per section.
struct PageBreak
{
    // Line ends are printed until the line count reaches it; without one, none.
    std::optional<int> bottomLine;
    // Line ends after those, before the page-number line; they are not counted.
    int extraLineEnds = 0;
    // Prints the top matter of the continuation page: the heading again, the logo, the printout's own header lines.
    std::function<void(ReportJob&)> topMatter;
    // The line count once the top matter stands.
    int restartCount = 0;
};

// One text printout as one printer job, in the page model every printout shares: lines of Courier New placed by
// zones, a heading block and the logo at the top of each page, a line count that decides where a page ends, and
// a page-number line at its foot. The job starts in Courier New, black, underline off; bold and size are the
// printout's to set. A printer failure loses the whole job: from then on nothing more is drawn, the calls return
// false, and finishJob() reports it through AbortPrintJob. A job neither finished nor discarded is discarded when
// the object goes, so that no half-built job is left open on the printer.
class ReportJob
{
public:
    // A job on the program's printer; printout names it as the operator knows it ("Complete System"), which with
    // the system's name names the job ("Complete System - Plant"), systemName is the open key system's name for
    // the title lines, logo the printing window's picture.
    ReportJob(const QString& printout, QString systemName, QImage logo);
    ~ReportJob();
    ReportJob(const ReportJob&) = delete;
    ReportJob& operator=(const ReportJob&) = delete;

    // The printer, for the font, colour and underline settings the printout changes.
    printer::Printer& printer() { return m_printer; }
    // The open key system's name, printed after the title text.
    const QString& systemName() const { return m_systemName; }
    // The pages printed so far: 0 until the first page-number line.
    int pageNumber() const { return m_pageNumber; }
    // The current page's line count, as the printout reckons it (not the physical lines).
    int lineCount() const { return m_lineCount; }
    // Sets the line count, e.g. to the printout's start value once a page's top matter stands.
    void setLineCount(int count) { m_lineCount = count; }
    // Counts lines of body entries.
    void addLines(int count = 1) { m_lineCount += count; }
    // The form of the page-number line, for printouts whose foot differs from the default; none for printouts
    // whose pages carry no number (the pages are counted all the same).
    void setPageNumberLine(const std::optional<PageNumberLine>& line) { m_pageNumberLine = line; }

    // The largest font size up to `size`, in steps of half a point, at which a line of `columns` columns of the
    // current font fits across the page; the smallest step tried when none does.
    double sizeToFit(int columns, double size) const;
    // A free text (one the operator typed, as wide as it came) as lines of the current font that stay on the
    // page: the first begins at column `from` of the line, the others are printed from the left edge and begin
    // with `indent` blanks. A text wider than the page goes on over the next lines, broken after a word where
    // it can be, and without the blanks it ends in.
    QStringList linesOnThePage(const QString& text, int from = 0, int indent = 0) const;
    // Whether count more lines of the current font fit on the page below the print position. A printout that
    // counts its lines asks it too, so that no line of it runs past the foot of a short sheet.
    bool hasRoomFor(int count) const;

    // One print statement (see Printer::print); false once the printer failed.
    bool print(std::initializer_list<printer::PrintItem> items = {});
    bool print(std::span<const printer::PrintItem> items);
    // Ends the line in progress, then blank lines: count line ends in all.
    bool printLineEnds(int count);

    // Prints the title block and leaves the bold on, at the title line's size, for the lines under it.
    bool printTitleBlock(const TitleBlock& block);
    // Prints the heading block at the top of a page and leaves Courier New 10, not bold, at column 0 under the rule.
    bool PrintReportHeading(const ReportHeading& heading);
    // Paints the logo at the page's top-left corner, at its own size or smaller in its own proportions, so that it
    // stays in the box the heading leaves it: left of the heading's texts, above the print position (or as tall
    // as the default picture), covering nothing printed on the page before it. The print position stays.
    bool paintLogo();
    // The same with the box ending at y: a heading whose rule the logo must leave whole.
    bool paintLogoAbove(double y);
    // Line ends until the print position stands below the logo painted, for a heading not as tall as the logo.
    bool printBelowLogo();
    // Pads the page with line ends up to bottomLine (counted), prints extraLineEnds more (not counted), raises the
    // page number and prints the page-number line, if the printout has one, in the colour in force. The padding
    // stops where the rest would no longer fit, so the page-number line always stands on the page it ends.
    bool FinishReportPage(std::optional<int> bottomLine, int extraLineEnds);
    // Ends the page by FinishReportPage, starts a new one, prints its top matter and sets the restart count.
    bool continueOnNewPage(const PageBreak& pageBreak);
    // Continues on a new page when the line count is above lineLimit; a printout calls it after an entry, or
    // before the next one so that a page is closed only when another line follows.
    bool breakPageIfOver(int lineLimit, const PageBreak& pageBreak);
    // Continues on a new page when fewer than count lines of the current font still fit on this one; a
    // printout calls it before an entry of count lines (its foot lines included).
    bool breakPageUnlessRoomFor(int count, const PageBreak& pageBreak);

    // The progress that the job's steps are shown on; none (the default) for a job too short to need one.
    void setProgress(PrintProgress* progress) { m_progress = progress; }
    // Lets the windows paint as the job goes, taking no input, for a job without a progress that is short on most
    // systems but can take seconds on the largest.
    void keepWindowsPainted() { m_sincePainted.start(); }
    // One step of the job done (a key, an entry, a page): false once the operator has pressed Cancel. A
    // printout stops at that, and finishJob() then throws the job away without a message.
    bool step();
    bool cancelled() const { return m_cancelled; }

    // Ends the document, which hands the job to the printer. When the printer failed at any point the job is
    // aborted through AbortPrintJob (message "Check Printer Connection and retry."), and false comes back; a
    // cancelled job is thrown away and false comes back without a message.
    bool finishJob();
    // Throws the job away without a message, for a printout that stops on an error of its own (a database error),
    // which it then shows itself.
    void discard();

private:
    printer::Printer& m_printer;
    QString m_systemName;
    QImage m_logo;
    // Where the logo painted last ends.
    double m_logoBottom = 0;
    std::optional<PageNumberLine> m_pageNumberLine = PageNumberLine();
    int m_pageNumber = 0;
    int m_lineCount = 0;
    bool m_open = true;
    PrintProgress* m_progress = nullptr;
    bool m_cancelled = false;
    QElapsedTimer m_sincePainted;
};

} // namespace report
