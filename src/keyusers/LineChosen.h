#pragma once

#include <QListWidget>

#include <functional>

// Runs `chosen` when a line of the list becomes the selected one (by the mouse, the keys or the program), and
// when the line that is selected already is clicked again: a click on a line always counts as its choice.
void onLineChosen(QListWidget* list, const std::function<void(QListWidgetItem*)>& chosen);
