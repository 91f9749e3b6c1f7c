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

// Shows the lines in the list, in their order, or in the list's when it sorts its lines. A list that holds lines
// keeping the same values in the same order keeps its items, and so its selection and scroll position: only a text
// that changed is set anew. Any other list is filled anew. Brought back after another installation wrote a row, a
// window lists thousands of lines again for the cost of comparing them, not of building them.
void showLines(QListWidget* list, std::vector<ListLine> lines);

} // namespace forms
