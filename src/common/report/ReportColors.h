#pragma once

// The text colours of the printouts, as Windows colour numbers (red in the low byte, then green, then blue), the
// form Printer::setForeColor takes them in. Every job starts in black.
namespace report::color {

inline constexpr int black = 0x000000;
inline constexpr int red = 0x0000FF;
inline constexpr int green = 0x00FF00;
inline constexpr int yellow = 0x00FFFF;
inline constexpr int blue = 0xFF0000;
inline constexpr int magenta = 0xFF00FF;
inline constexpr int cyan = 0xFFFF00;

} // namespace report::color
