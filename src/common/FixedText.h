#pragma once

#include <QString>

// Rules for the blank-padded texts that several windows share.

// A text that is empty or begins with a blank counts as empty (an unlabelled key, an unset keyway).
bool isBlankText(const QString& text);
