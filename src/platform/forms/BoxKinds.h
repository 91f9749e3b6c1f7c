#pragma once

class QAbstractItemView;
class QKeyEvent;
class QString;
class QWidget;

// What the form base tells apart among a window's controls and keys.
namespace forms {

// A control that takes typing, as against a button or a list.
bool isBox(const QWidget* widget);
// Whether the operator typed in the box since the program last put its text there.
bool isTypedIn(const QWidget* box);
// The grid a box is a cell editor of.
QAbstractItemView* gridOfCell(const QWidget* box);
// What a box holds, as the operator sees it.
QString boxText(const QWidget* box);
// Esc with no modifier but the keypad's.
bool isEscAlone(const QKeyEvent& key);

} // namespace forms
