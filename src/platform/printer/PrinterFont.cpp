#include "platform/printer/PrinterFont.h"

#include <QFontInfo>
#include <QFontMetricsF>

namespace printer {

namespace {

constexpr double kTwipsPerPoint = 20.0;

} // namespace

QFont PrinterFont::qtFont() const
{
    QFont font(name);
    font.setPixelSize(qMax(1, qRound(size * kTwipsPerPoint)));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

double PrinterFont::textWidth(const QString& text) const
{
    return QFontMetricsF(qtFont()).horizontalAdvance(text);
}

double PrinterFont::lineHeight() const
{
    return QFontMetricsF(qtFont()).lineSpacing();
}

double PrinterFont::ascent() const
{
    return QFontMetricsF(qtFont()).ascent();
}

double PrinterFont::columnWidth() const
{
    const QFont font = qtFont();
    const QFontMetricsF metrics(font);
    return QFontInfo(font).fixedPitch() ? metrics.horizontalAdvance(QLatin1Char('0')) : metrics.averageCharWidth();
}

} // namespace printer
