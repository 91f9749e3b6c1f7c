#pragma once

class QWidget;

namespace forms {

// Sets the Tab order of a window's controls from where they stand on it, so that Tab walks the boxes as the
// operator reads them and never jumps from a box to a button beside it.
// - Horizontal rules cut the window into sections, taken top to bottom.
// - In a section the boxes (text boxes, lists, check boxes, option buttons, group frames) come first and the
//   buttons after them, each in reading order.
// - Reading order parts the controls into columns that stand side by side (left to right) or rows that stand
//   one under another (top to bottom), and reads each part again the same way: boxes by columns where columns
//   part them (a form's fields stand in columns), buttons by rows (they stand in rows under the boxes).
// - A group frame is one place in its window's order and holds its own controls in the same order.
void orderTabsByPlace(QWidget* window);

} // namespace forms
