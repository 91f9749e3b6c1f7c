#pragma once

#include <QString>

// Rules for the blank-padded texts that several windows share.

// A text that is empty or begins with a blank counts as empty (an unlabelled key, an unset keyway).
bool isBlankText(const QString& text);

// A stored description shown on one line: every line break becomes two blanks, whichever kind a stored row holds
// (CR LF, or a lone LF or CR), so that the words of two lines never run together.
QString FlattenDescription(const QString& text);

// Where the text's first line break begins (CR LF, LF or CR), or -1 when it has none.
qsizetype firstLineBreak(const QString& text);

// A stored description as a list shows it: flattened to one line, without the blanks that pad it in storage.
QString ShownDescription(const QString& stored);

// Door labels are compared in this many characters.
inline constexpr int kDoorLabelWidth = 18;

// The form in which door lists show and compare a door label: the label blank-padded or cut to 18
// characters (an empty label gives 18 blanks).
QString PadDoorLabel(const QString& label);
