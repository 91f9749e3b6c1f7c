#pragma once

#include <QString>

// Rules for the blank-padded texts that several windows share.

// A text that is empty or begins with a blank counts as empty (an unlabelled key, an unset keyway).
bool isBlankText(const QString& text);

// A stored description shown on one line: every carriage return + line feed pair becomes two blanks;
// every other character, a lone CR or LF included, stays, so the result is as long as the text.
QString FlattenDescription(const QString& text);
