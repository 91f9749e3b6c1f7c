#pragma once

#include <QString>

class QWidget;

namespace forms {

// Stored and typed texts (names, descriptions, Key IDs) are shown as they are: markup in them is never
// read as formatting.

// Every label of the window shows its text as plain text.
void showLabelsAsPlainText(QWidget* window);

// The tool tip shows the text as it is.
void setPlainToolTip(QWidget* widget, const QString& text);

} // namespace forms
