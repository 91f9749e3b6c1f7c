#pragma once

class QListWidgetItem;

// Operator moves that QTest has no single call for.

// A left click in the middle of a list line, as the mouse gives it (the line must be visible).
void clickListItem(QListWidgetItem* item);

// A double click in the middle of a list line.
void doubleClickListItem(QListWidgetItem* item);
