#pragma once

#include <QString>

// Key IDs as every window stores and compares them.

// Every stored Key ID keeps 12 characters.
inline constexpr int kKeyIdWidth = 12;

// The stored form of a Key ID: left-justified, blank-padded or cut to 12 characters.
QString PadKeyID(const QString& keyId);

// Whether a stored row (a door's key, a cross-key slot, a unit) names a key: another program may have stored the
// Key ID in another letter case or with other padding, and the row names the key all the same.
bool namesKeyId(const QString& stored, const QString& keyId);
// The form by which such rows are looked up: two texts that name the same key have the same form.
QString namedKeyForm(const QString& keyId);

// A Key ID that stands for none: empty or beginning with a blank (an unlabelled pattern holds blanks).
bool isNoKeyId(const QString& keyId);

// The main window's Key ID box shows no Key ID: empty or beginning with two blanks. One leading blank
// is how the box shows a key as it is being labelled, so it alone does not empty the box.
bool isKeyIdBoxEmpty(const QString& boxText);

// A Key ID is one line of text naming a key: no control character (line break, tab) and neither of the
// path separators \ and /, so that a path or several lines pasted into a Key ID box never become one.
bool isKeyIdCharacter(QChar c);
inline const QString kKeyIdCharacterRule = QStringLiteral("A Key ID cannot hold a line break, a tab, \\ or /.");
