#pragma once

#include <QString>

// The reversible scramble of stored cuts, master keys and passwords. Each character is taken as its
// Windows-1252 code; the character at position i (from 1) moves i codes down at odd positions and i
// codes up at even positions. A character without a Windows-1252 code, or one that would move
// outside 0 to 255, cannot be scrambled: the text is then left as it was and the result is false.

bool EncodeText(QString& text);
bool DecodeText(QString& text);

// The decoded copy of a stored text, for reading; a text that cannot be decoded comes back as stored.
QString decodedText(QString text);
