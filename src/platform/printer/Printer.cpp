#include "platform/printer/Printer.h"

#include "platform/printer/QPrinterBackend.h"

#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace printer {

namespace {

// Widths add up in binary fractions of a twip; a text that ends on a zone start must count as reaching it.
constexpr double kEpsilon = 1e-6;

// How far a line may shrink to stay on the paper, and in what steps (points).
constexpr double kSmallestShare = 0.6;
constexpr double kSizeStep = 0.5;

bool isRuleOrPadding(QChar c)
{
    return c == u' ' || c == u'_' || c == u'=';
}

} // namespace

Printer::Printer() = default;

Printer::Printer(std::unique_ptr<PrinterBackend> backend) : m_backend(std::move(backend)) {}

Printer::~Printer() = default;

std::unique_ptr<PrinterBackend> Printer::setBackend(std::unique_ptr<PrinterBackend> backend)
{
    killDoc();
    std::swap(m_backend, backend);
    return backend;
}

PrinterBackend& Printer::backend() const
{
    if (!m_backend)
        m_backend = std::make_unique<QPrinterBackend>();
    return *m_backend;
}

QColor Printer::fromWindowsColor(int windowsColor)
{
    return QColor(windowsColor & 0xff, (windowsColor >> 8) & 0xff, (windowsColor >> 16) & 0xff);
}

double Printer::scaleWidth() const
{
    return printableSize().width();
}

double Printer::scaleHeight() const
{
    return printableSize().height();
}

QSizeF Printer::printableSize() const
{
    // A job's pages keep the size they began with; asking the printer for it at every run would cost more than
    // the run.
    if (!m_jobOpen)
        return backend().printableSize();
    if (!m_jobPageSize)
        m_jobPageSize = backend().printableSize();
    return *m_jobPageSize;
}

double Printer::textHeight(const QString& text) const
{
    const auto lines = text.count(QLatin1Char('\n')) + 1;
    return lines * m_font.lineHeight();
}

bool Printer::print(std::span<const PrintItem> items)
{
    if (m_failed)
        return false;
    const bool endsLine = items.empty() || !items.back().isSeparator();
    // A whole line that would carry characters past the right edge is printed a little smaller; its zones stay
    // its zones, in the smaller font.
    const double size = m_font.size;
    if (endsLine && !surelyFits(items)) {
        const std::vector<LineText> texts = lineTexts(items);
        const double smallest = size * kSmallestShare;
        while (m_font.size - kSizeStep >= smallest && inkedEnd(texts) > scaleWidth() + kEpsilon)
            m_font.size -= kSizeStep;
    }
    const bool printed = printItems(items);
    m_font.size = size;
    return printed;
}

bool Printer::surelyFits(std::span<const PrintItem> items) const
{
    // Most lines are far shorter than the page: the widest their characters can be tells so without measuring
    // their texts.
    double widthAtMost = 0;
    int zoneMoves = 0;
    for (const PrintItem& item : items) {
        if (!item.isSeparator())
            widthAtMost += m_font.widthAtMost(item.text());
        else if (item.separator() == Separator::Zone)
            ++zoneMoves;
    }
    const double zoneWidth = kZoneColumns * m_font.columnWidth();
    return m_x + widthAtMost + zoneMoves * zoneWidth <= scaleWidth() + kEpsilon;
}

std::vector<Printer::LineText> Printer::lineTexts(std::span<const PrintItem> items) const
{
    std::vector<LineText> texts;
    for (const PrintItem& item : items) {
        if (!item.isSeparator()) {
            // Trailing blanks and rules are left off at the edge; they need no room.
            const QString& text = item.text();
            qsizetype inked = text.size();
            while (inked > 0 && isRuleOrPadding(text.at(inked - 1)))
                --inked;
            texts.push_back({&text, inked, m_font.isInColumns(text)});
        } else if (item.separator() == Separator::Zone) {
            texts.push_back({});
        }
    }
    return texts;
}

double Printer::inkedEnd(std::span<const LineText> texts) const
{
    const double column = m_font.columnWidth();
    double x = m_x;
    double end = 0;
    for (const LineText& line : texts) {
        if (!line.text) {
            x = nextZone(x);
            continue;
        }
        const QString& text = *line.text;
        if (line.inked > 0) {
            const double inkedWidth =
                line.inColumns ? double(line.inked) * column : m_font.textWidth(text.left(line.inked));
            end = std::max(end, x + inkedWidth);
        }
        x += line.inColumns ? double(text.size()) * column : m_font.textWidth(text);
    }
    return end;
}

double Printer::nextZone(double x) const
{
    const double zoneWidth = kZoneColumns * m_font.columnWidth();
    return zoneWidth * (std::floor(x / zoneWidth + kEpsilon) + 1);
}

bool Printer::printItems(std::span<const PrintItem> items)
{
    bool endsLine = true;
    for (const PrintItem& item : items) {
        endsLine = !item.isSeparator();
        if (!item.isSeparator()) {
            if (!printText(item.text()))
                return false;
        } else if (item.separator() == Separator::Zone) {
            m_x = nextZone(m_x);
        }
    }
    if (endsLine) {
        m_x = 0;
        m_y += m_font.lineHeight();
        ++m_line;
    }
    return true;
}

bool Printer::printText(const QString& text)
{
    if (text.isEmpty())
        return true;
    // VB's own page overflow: the page ends where a line of text no longer fits (a page too short for a
    // single line takes it at its top all the same).
    const bool overflow = m_y > 0 && m_y + m_font.lineHeight() > scaleHeight() + kEpsilon;
    if (overflow) {
        const double x = m_x;
        newPage();
        m_x = x;
    }
    if (!startDrawing())
        return false;
    const double width = m_font.textWidth(text);
    const QString drawn = onThePaper(text, width);
    if (!drawn.isEmpty()) {
        const TextRun run{drawn, qRound(m_x / m_font.columnWidth()), m_line, m_x, m_y, m_font, m_color, overflow};
        if (!checked(backend().drawText(run)))
            return false;
        m_pageTexts.push_back({drawn, m_x, m_y, m_font});
    }
    // The line goes on as composed, whatever part of the text the paper held.
    m_x += width;
    return true;
}

QString Printer::onThePaper(const QString& text, double width) const
{
    const double room = scaleWidth() - m_x + kEpsilon;
    if (width <= room)
        return text;
    // The most characters that fit, found by halving: a fixed-pitch run measures as its length.
    qsizetype fitting = 0;
    for (qsizetype low = 0, high = text.size(); low <= high;) {
        const qsizetype middle = (low + high) / 2;
        if (m_font.textWidth(text.left(middle)) <= room) {
            fitting = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    const QStringView pastTheEdge = QStringView(text).mid(fitting);
    if (!std::all_of(pastTheEdge.begin(), pastTheEdge.end(), isRuleOrPadding))
        return text;
    return text.left(fitting);
}

bool Printer::line(double x1, double y1, double x2, double y2, const QColor& color, bool box)
{
    if (!startDrawing())
        return false;
    if (!checked(backend().drawLine({x1, y1, x2, y2, color.isValid() ? color : m_color, box})))
        return false;
    m_x = x2;
    m_y = y2;
    return true;
}

bool Printer::paintPicture(const QImage& image, double x, double y, double width, double height)
{
    if (m_failed)
        return false;
    if (image.isNull())
        return true;
    const QSizeF ownSize = image.deviceIndependentSize() * kTwipsPerPixel;
    const PictureRun run{image, x, y, width < 0 ? ownSize.width() : width, height < 0 ? ownSize.height() : height};
    return startDrawing() && checked(backend().drawPicture(run));
}

bool Printer::newPage()
{
    if (m_failed)
        return false;
    if (m_pageDrawn) {
        m_pageDrawn = false;
        m_pagePending = true;
        ++m_page;
    }
    m_x = 0;
    m_y = 0;
    m_line = 0;
    return true;
}

bool Printer::endDoc()
{
    if (m_failed)
        return false;
    if (m_jobOpen && !checked(backend().endJob()))
        return false;
    resetJob();
    return true;
}

void Printer::killDoc()
{
    if (m_jobOpen && m_backend)
        m_backend->abortJob();
    m_failed = false;
    m_cancelled = false;
    m_errorText.clear();
    resetJob();
}

bool Printer::printForm(const QImage& image)
{
    // A window larger than the page is printed smaller, whole, rather than cut at the page's edges.
    const QSizeF ownSize = image.deviceIndependentSize() * kTwipsPerPixel;
    const QSizeF size = ownSize.width() > scaleWidth() || ownSize.height() > scaleHeight()
                            ? ownSize.scaled(QSizeF(scaleWidth(), scaleHeight()), Qt::KeepAspectRatio)
                            : ownSize;
    return newPage() && paintPicture(image, 0, 0, size.width(), size.height()) && endDoc();
}

bool Printer::printWindowImage(QWidget* window)
{
    return printForm(window->grab().toImage());
}

std::vector<QRectF> Printer::inkedTextBoxes() const
{
    std::vector<QRectF> boxes;
    // A page marked but not yet begun holds nothing: the texts kept are those of the page before.
    if (m_pagePending)
        return boxes;
    for (const DrawnText& drawn : m_pageTexts) {
        const QString& text = drawn.text;
        qsizetype first = 0;
        while (first < text.size() && text.at(first) == u' ')
            ++first;
        if (first == text.size())
            continue;
        qsizetype end = text.size();
        while (text.at(end - 1) == u' ')
            --end;
        const double left = drawn.x + drawn.font.textWidth(text.left(first));
        const double right = drawn.x + drawn.font.textWidth(text.left(end));
        boxes.emplace_back(QPointF(left, drawn.y), QPointF(right, drawn.y + drawn.font.lineHeight()));
    }
    return boxes;
}

bool Printer::startDrawing()
{
    if (m_failed)
        return false;
    if (!m_jobOpen) {
        if (!checked(backend().beginJob({m_copies, m_documentName})))
            return false;
        m_jobOpen = true;
        m_pageTexts.clear();
    }
    if (m_pagePending) {
        if (!checked(backend().newPage()))
            return false;
        m_pagePending = false;
        m_pageTexts.clear();
    }
    m_pageDrawn = true;
    return true;
}

bool Printer::checked(bool ok)
{
    if (ok)
        return true;
    m_failed = true;
    m_cancelled = backend().cancelled();
    m_errorText = backend().errorText();
    backend().abortJob();
    m_jobOpen = false;
    m_jobPageSize.reset();
    return false;
}

void Printer::resetJob()
{
    m_jobOpen = false;
    m_jobPageSize.reset();
    m_pageDrawn = false;
    m_pageTexts.clear();
    m_pagePending = false;
    m_page = 1;
    m_x = 0;
    m_y = 0;
    m_line = 0;
    m_copies = 1;
    m_documentName.clear();
    m_color = Qt::black;
    m_font.underline = false;
}

Printer& thePrinter()
{
    // Never destroyed: a printer device must not outlive the application object at exit.
    static Printer* const instance = new Printer();
    return *instance;
}

CopiesRun::CopiesRun(int copies, Printer& printer) : m_printer(printer)
{
    m_printer.backend().beginRun(copies);
}

CopiesRun::~CopiesRun()
{
    m_printer.backend().endRun();
}

} // namespace printer
