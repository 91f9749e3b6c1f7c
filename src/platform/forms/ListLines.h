#pragma once

#include <QString>
#include <QVariantList>

#include <vector>

class QListWidget;

namespace forms {

// One line of a list: its text and the values it keeps, by role from Qt::UserRole on.
struct ListLine
{
    QString text;
    QVariantList values;
};

// Shows the lines in the list, in their order, or in the list's when it sorts its lines. A line keeping the values of
// a line the list holds keeps its item, and so the selection and the current line, only a text that changed set
// anew; a line gone takes its item with it, a line new comes with an item of its own. A list scrolled down keeps the
// line at its top there. Brought back after another installation wrote a row, a window lists thousands of lines again
// for the cost of comparing them, not of building them.
void showLines(QListWidget* list, std::vector<ListLine> lines);

} // namespace forms
