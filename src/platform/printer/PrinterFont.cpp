#include "platform/printer/PrinterFont.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QThread>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace printer {

namespace {

constexpr double kTwipsPerPoint = 20.0;

QFont makeFont(const PrinterFont& settings)
{
    QFont font(settings.name);
    font.setPixelSize(qMax(1, qRound(settings.size * kTwipsPerPoint)));
    font.setBold(settings.bold);
    font.setItalic(settings.italic);
    font.setUnderline(settings.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

// A font with the measures the line model asks of it for every run.
struct Measured
{
    explicit Measured(const PrinterFont& from)
        : settings(from), font(makeFont(from)), metrics(font), lineHeight(metrics.lineSpacing()),
          ascent(metrics.ascent()),
          columnWidth(QFontInfo(font).fixedPitch() ? metrics.horizontalAdvance(QLatin1Char('0'))
                                                   : metrics.averageCharWidth()),
          widestPlain(widestPlainCharacter()), plainInColumns(everyPlainCharacterIsAColumn())
    {
    }

    // A plain character: printable Latin-1, which every text of the printouts is made of. The soft hyphen is
    // left out, as shaping may print it as nothing.
    static bool isPlain(QChar c)
    {
        const char16_t code = c.unicode();
        return (code >= 0x20 && code <= 0x7e) || (code >= 0xa0 && code <= 0xff && code != 0xad);
    }

    // The advance of the widest plain character; nothing when the font lacks the glyph of one, which another
    // font then draws in a width of its own. (The font's own maximum width is rounded, and may fall short of
    // its glyphs' advances by a fraction.)
    std::optional<double> widestPlainCharacter() const
    {
        const QRawFont own = QRawFont::fromFont(font);
        double widest = 0;
        for (char16_t code = 0x20; code <= 0xff; ++code) {
            if (!isPlain(QChar(code)))
                continue;
            if (!own.supportsCharacter(QChar(code)))
                return std::nullopt;
            widest = std::max(widest, metrics.horizontalAdvance(QChar(code)));
        }
        return widest;
    }

    bool everyPlainCharacterIsAColumn() const
    {
        if (!widestPlain || !QFontInfo(font).fixedPitch())
            return false;
        for (char16_t code = 0x20; code <= 0xff; ++code) {
            if (isPlain(QChar(code)) && metrics.horizontalAdvance(QChar(code)) != columnWidth)
                return false;
        }
        return true;
    }

    static bool isAllPlain(const QString& text) { return std::all_of(text.begin(), text.end(), isPlain); }

    bool isInColumns(const QString& text) const { return plainInColumns && isAllPlain(text); }

    // Measuring a text shapes it, which costs about as much as drawing it; printouts measure the same
    // padding, rules and Key IDs over and over, so each width is kept. The same text in the same font
    // always measures the same, so a kept width is exact.
    double widthOf(const QString& text) const
    {
        // Each plain character advancing by one column, a text of them is as wide as its length in columns,
        // exactly as shaping it would sum the advances of its characters.
        if (isInColumns(text))
            return double(text.size()) * columnWidth;
        if (const auto kept = widths.constFind(text); kept != widths.constEnd())
            return *kept;
        constexpr qsizetype kKeptWidths = 8192;
        if (widths.size() >= kKeptWidths)
            widths.clear();
        const double width = metrics.horizontalAdvance(text);
        widths.insert(text, width);
        return width;
    }

    // A text of the font's own glyphs is no wider than its length in the widest of them; any other text is
    // measured as it is drawn, since the font that draws the characters this one lacks may draw them wider.
    double widthAtMost(const QString& text) const
    {
        if (widestPlain && isAllPlain(text))
            return double(text.size()) * *widestPlain;
        return widthOf(text);
    }

    PrinterFont settings;
    QFont font;
    QFontMetricsF metrics;
    double lineHeight;
    double ascent;
    double columnWidth;
    std::optional<double> widestPlain;
    bool plainInColumns;
    mutable QHash<QString, double> widths;
};

// A printout sets a handful of fonts and measures each thousands of times: they are made once. Qt's fonts
// belong to the thread that made them, so only the application's own thread keeps them, the latest few, and
// never lets the last of them go, as a font must not outlive the application object at exit.
std::shared_ptr<const Measured> measured(const PrinterFont& settings)
{
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return std::make_shared<const Measured>(settings);
    static auto* const fonts = new std::vector<std::shared_ptr<const Measured>>();
    for (const std::shared_ptr<const Measured>& font : *fonts) {
        if (font->settings == settings)
            return font;
    }
    constexpr std::size_t kKept = 16;
    if (fonts->size() == kKept)
        fonts->erase(fonts->begin());
    fonts->push_back(std::make_shared<const Measured>(settings));
    return fonts->back();
}

} // namespace

QFont PrinterFont::qtFont() const
{
    return measured(*this)->font;
}

double PrinterFont::textWidth(const QString& text) const
{
    return measured(*this)->widthOf(text);
}

double PrinterFont::lineHeight() const
{
    return measured(*this)->lineHeight;
}

double PrinterFont::ascent() const
{
    return measured(*this)->ascent;
}

double PrinterFont::columnWidth() const
{
    return measured(*this)->columnWidth;
}

bool PrinterFont::isInColumns(const QString& text) const
{
    return measured(*this)->isInColumns(text);
}

double PrinterFont::widthAtMost(const QString& text) const
{
    return measured(*this)->widthAtMost(text);
}

} // namespace printer
