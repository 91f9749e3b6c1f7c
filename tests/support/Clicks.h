#pragma once

class QComboBox;
class QListWidgetItem;

// Operator moves that QTest has no single call for.

// A left click in the middle of a list line, as the mouse gives it (the line must be visible).
void clickListItem(QListWidgetItem* item);

// A double click in the middle of a list line.
void doubleClickListItem(QListWidgetItem* item);

// Picks a line of a combo box with the arrow keys, as an operator does from the keyboard: each step
// activates the line it reaches, as each step of the operator's does.
void chooseComboLine(QComboBox* box, int index);
