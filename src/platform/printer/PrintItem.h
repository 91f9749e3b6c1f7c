#pragma once

#include <QString>

namespace printer {

// What follows an item of a print statement: `join` (VB's ';') or `zone` (VB's ','). A statement that does not
// end with one of them ends its line.
enum class Separator
{
    Join,
    Zone
};
inline constexpr Separator join = Separator::Join;
inline constexpr Separator zone = Separator::Zone;

// One element of a print statement: a text, a number, or a separator.
class PrintItem
{
public:
    PrintItem(const QString& text) : m_text(text) {}
    PrintItem(const char* text) : m_text(QString::fromUtf8(text)) {}
    // A whole number (VB Integer or Long) prints as " 12 " or "-12 ".
    PrintItem(int number) : m_text(numberItemText(number)) {}
    // A single-precision number prints in its shortest form of at most 7 significant digits, VB style.
    PrintItem(float number) : m_text(numberItemText(number)) {}
    PrintItem(Separator separator) : m_isSeparator(true), m_separator(separator) {}
    // Doubles and Booleans print differently in VB; callers convert on purpose.
    PrintItem(double) = delete;
    PrintItem(bool) = delete;

    bool isSeparator() const { return m_isSeparator; }
    Separator separator() const { return m_separator; }
    const QString& text() const { return m_text; }

    static QString numberItemText(int number);
    static QString numberItemText(float number);

private:
    QString m_text;
    bool m_isSeparator = false;
    Separator m_separator = Separator::Join;
};

} // namespace printer
