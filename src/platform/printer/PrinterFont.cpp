#include "platform/printer/PrinterFont.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <memory>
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
          maxCharWidth(metrics.maxWidth()), plainInColumns(everyPlainCharacterIsAColumn())
    {
    }

    // A plain character: printable Latin-1, which every text of the printouts is made of. The soft hyphen is
    // left out, as shaping may print it as nothing.
    static bool isPlain(QChar c)
    {
        const char16_t code = c.unicode();
        return (code >= 0x20 && code <= 0x7e) || (code >= 0xa0 && code <= 0xff && code != 0xad);
    }

    bool everyPlainCharacterIsAColumn() const
    {
        if (!QFontInfo(font).fixedPitch())
            return false;
        for (char16_t code = 0x20; code <= 0xff; ++code) {
            if (isPlain(QChar(code)) && metrics.horizontalAdvance(QChar(code)) != columnWidth)
                return false;
        }
        return true;
    }

    // Measuring a text shapes it, which costs about as much as drawing it; printouts measure the same
    // padding, rules and Key IDs over and over, so each width is kept. The same text in the same font
    // always measures the same, so a kept width is exact.
    double widthOf(const QString& text) const
    {
        // Each plain character advancing by one column, a text of them is as wide as its length in columns,
        // exactly as shaping it would sum the advances of its characters.
        if (plainInColumns && std::all_of(text.begin(), text.end(), isPlain))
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

    PrinterFont settings;
    QFont font;
    QFontMetricsF metrics;
    double lineHeight;
    double ascent;
    double columnWidth;
    double maxCharWidth;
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

double PrinterFont::maxCharWidth() const
{
    return measured(*this)->maxCharWidth;
}

} // namespace printer
