#pragma once

#include <QString>

// Fixed-width text as the original program kept it: stored texts are blank-padded to their field
// width and right-trimmed when read.
namespace vb {

// The text left-justified in exactly width characters: blank-padded when shorter, cut when longer.
QString padRight(const QString& text, int width);

// The text without its trailing blanks (only blanks: tabs and line breaks stay, as with VB's RTrim).
QString rtrim(const QString& text);

} // namespace vb
