#pragma once

#include <QString>

#include <optional>

// The number rules of the original program: how typed text is read as a number, how numbers are
// written back as text, and how fractions become whole numbers.
namespace vb {

// The number with which the text begins, read the way VB's Val reads it: blanks, tabs and line feeds
// anywhere are ignored, then an optional sign, digits, a decimal point and an exponent ("E" or "D"),
// or "&H" and hex digits; reading stops at the first character that cannot continue the number.
// A text that does not begin with a number, or whose number is too large for a double, gives 0.
double val(const QString& text);

// The number as VB's Str writes it: a leading blank for zero and positive numbers, "-" for negative
// ones, up to 15 significant digits without trailing zeros, no "0" before the decimal point, and the
// "1E+15" form for very large and very small magnitudes.
QString str(double value);

// Whole numbers rounded half to even, as VB's CInt and CLng do (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
// The plain forms clamp to the 16-bit and 32-bit ranges; the checked forms give nothing where VB
// raised an overflow.
int cint(double value);
long clng(double value);
std::optional<int> cintChecked(double value);
std::optional<long> clngChecked(double value);

// VB's Fix (towards zero) and Int (downwards).
double fix(double value);
double vbInt(double value);

} // namespace vb
