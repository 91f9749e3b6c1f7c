#pragma once

#include "platform/printer/PrintItem.h"
#include "platform/printer/PrinterBackend.h"
#include "platform/printer/PrinterFont.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QWidget;

namespace printer {

// The program's one printer, after VB's Printer object: positions in twips, text placed by print statements in
// columns and 14-column zones of the current font, and one set of font settings for the whole run.
//
// A job begins with the first drawing after the previous job ended. Ending a job (endDoc or killDoc) returns
// the colour to black and underline to off; every other setting stays. newPage only marks the next page: it is
// started when something is drawn on it, so no job ends with a blank page.
//
// When the backend fails, the job is discarded at once and the printer stays failed: every output call returns
// false and draws nothing until killDoc(), which is what the program's printer-error handling calls.
class Printer
{
public:
    static constexpr int kZoneColumns = 14;
    static constexpr double kTwipsPerPixel = 15.0;

    Printer();
    explicit Printer(std::unique_ptr<PrinterBackend> backend);
    ~Printer();

    // Discards any job in progress, clears a failure, and hands back the backend that was in use (null while
    // the default printer had not been needed yet).
    std::unique_ptr<PrinterBackend> setBackend(std::unique_ptr<PrinterBackend> backend);
    PrinterBackend& backend() const;

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    const PrinterFont& font() const { return m_font; }
    QString fontName() const { return m_font.name; }
    double fontSize() const { return m_font.size; }
    bool fontBold() const { return m_font.bold; }
    bool fontItalic() const { return m_font.italic; }
    bool fontUnderline() const { return m_font.underline; }
    void setFontName(const QString& name) { m_font.name = name; }
    void setFontSize(double points) { m_font.size = points; }
    void setFontBold(bool on) { m_font.bold = on; }
    void setFontItalic(bool on) { m_font.italic = on; }
    void setFontUnderline(bool on) { m_font.underline = on; }

    QColor foreColor() const { return m_color; }
    void setForeColor(const QColor& color) { m_color = color; }
    // Without it Qt::red would be taken for the Windows colour number 7.
    void setForeColor(Qt::GlobalColor color) { m_color = QColor(color); }
    // A Windows colour number: red in the low byte, then green, then blue.
    void setForeColor(int windowsColor) { m_color = fromWindowsColor(windowsColor); }
    static QColor fromWindowsColor(int windowsColor);

    // Copies of the next job; back to 1 when that job ends.
    int copies() const { return m_copies; }
    void setCopies(int copies) { m_copies = qMax(1, copies); }
    // The name of the next job (see JobStart::name); cleared when that job ends.
    QString documentName() const { return m_documentName; }
    void setDocumentName(const QString& name) { m_documentName = name; }

    double scaleWidth() const;
    double scaleHeight() const;
    // Number of the current page of the job, from 1.
    int page() const { return m_page; }

    double textWidth(const QString& text) const { return m_font.textWidth(text); }
    double textHeight(const QString& text = {}) const;

    // One print statement, e.g. print({zone, "  ", join, title}). Items are drawn in order; `join` keeps the
    // position, `zone` moves to the start of the next 14-column zone of the current font. Unless the last item
    // is a separator, the line then ends: back to column 0, down one line of the current font. Text that would
    // pass the bottom of the page goes on at the top of a new page. Blanks and rules at the end of a text that
    // would pass the right edge of the page are not drawn; a statement that ends its line and would put
    // other characters past that edge is printed in a smaller size (down to six tenths of it) that keeps them on
    // the page.
    bool print(std::initializer_list<PrintItem> items = {}) { return print(std::span(items.begin(), items.size())); }
    // A statement built at run time.
    bool print(std::span<const PrintItem> items);
    // A line, or with box the outline of the rectangle, in the fore colour unless one is given. The position
    // moves to the second point.
    bool line(double x1, double y1, double x2, double y2, const QColor& color = QColor(), bool box = false);
    // Paints at the picture's own size (15 twips to a pixel) unless a size is given. The position stays.
    bool paintPicture(const QImage& image, double x, double y, double width = -1, double height = -1);
    bool newPage();
    // Hands the job to the printer.
    bool endDoc();
    // Discards the job in progress so that nothing of it prints, and clears a failure.
    void killDoc();

    // The image of a window printed on a page of its own at its screen size, or smaller to fit the page, ending
    // the job.
    bool printForm(const QImage& image);
    bool printWindowImage(QWidget* window);

    // Where the texts drawn on the current page so far leave ink: each from its first character that is not a
    // blank to the end of its last, one line of its font high. A picture placed afterwards keeps clear of them.
    std::vector<QRectF> inkedTextBoxes() const;

    bool failed() const { return m_failed; }
    QString errorText() const { return m_errorText; }
    // The failure was the operator's cancel (of the file name a PDF job asks for), which needs no notice.
    bool cancelled() const { return m_cancelled; }

private:
    // A text as it was drawn on the current page.
    struct DrawnText
    {
        QString text;
        double x = 0;
        double y = 0;
        PrinterFont font;
    };

    bool printItems(std::span<const PrintItem> items);
    QSizeF printableSize() const;
    bool printText(const QString& text);
    // Whether the statement fits between the print position and the right edge however its texts measure.
    bool surelyFits(std::span<const PrintItem> items) const;
    // A text of a statement being fitted onto the paper, or a zone move (no text).
    struct LineText
    {
        const QString* text = nullptr;
        // Its characters up to the last that leaves ink.
        qsizetype inked = 0;
        // Each of its characters is a column of the statement's own font, and so in every size of that font: its
        // width at each size is counted rather than measured again.
        bool inColumns = false;
    };

    // The statement's texts, as the current font draws them.
    std::vector<LineText> lineTexts(std::span<const PrintItem> items) const;
    // Where the last character that leaves ink would end, printed from the print position in the current font.
    double inkedEnd(std::span<const LineText> texts) const;
    double nextZone(double x) const;
    // What of a text of that width starting at the print position is drawn. Blanks, underscores and equals signs that
    // would pass the right edge of the paper are left off: rules and padding end where the paper does. Any other
    // character is drawn where the line puts it, on the paper or not.
    QString onThePaper(const QString& text, double width) const;
    bool startDrawing();
    bool checked(bool ok);
    void resetJob();

    mutable std::unique_ptr<PrinterBackend> m_backend;
    PrinterFont m_font;
    QColor m_color = Qt::black;
    double m_x = 0;
    double m_y = 0;
    int m_line = 0;
    int m_page = 1;
    int m_copies = 1;
    QString m_documentName;
    bool m_jobOpen = false;
    mutable std::optional<QSizeF> m_jobPageSize;
    bool m_pageDrawn = false;
    std::vector<DrawnText> m_pageTexts;
    bool m_pagePending = false;
    bool m_failed = false;
    bool m_cancelled = false;
    QString m_errorText;
};

// The printer of the whole run.
Printer& thePrinter();

// The copies of one Print that its printout prints as jobs of their own, one after another, while this lives:
// on paper each is a job, into a PDF file they go together (see PrinterBackend::beginRun).
class CopiesRun
{
public:
    explicit CopiesRun(int copies, Printer& printer = thePrinter());
    ~CopiesRun();
    CopiesRun(const CopiesRun&) = delete;
    CopiesRun& operator=(const CopiesRun&) = delete;

private:
    Printer& m_printer;
};

} // namespace printer
