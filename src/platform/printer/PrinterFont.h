#pragma once

#include <QFont>
#include <QString>

namespace printer {

// The font settings of the printer, with the measures the line model takes from them (all in twips).
struct PrinterFont
{
    QString name = QStringLiteral("Courier New");
    double size = 10.0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const PrinterFont&) const = default;

    // A font sized in twips: drawn on a painter whose unit is the twip, and measured without hinting so
    // that the screen, the recorder and every printer resolution lay a page out alike.
    QFont qtFont() const;

    double textWidth(const QString& text) const;
    double lineHeight() const;
    double ascent() const;
    // A column is one character of a fixed-pitch font, or the average character width of any other.
    double columnWidth() const;
    // Each character of the text is one column wide: the font is of fixed pitch and draws them all itself.
    bool isInColumns(const QString& text) const;
    // No less than the text's width, and for a text of the font's own glyphs found without shaping it.
    double widthAtMost(const QString& text) const;
};

} // namespace printer
