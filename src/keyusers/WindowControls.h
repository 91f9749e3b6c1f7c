#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>

// The controls of the key-user and find windows, made and placed by their designed twips.

// A heading label, drawn in the system highlight colour.
QLabel* heading(QWidget* parent, const QString& caption, int left, int top, int width, int height);
QLineEdit* textBox(QWidget* parent, const QString& name, int maxLength, int left, int top, int width, int height);
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QString& tip, int left, int top,
                    int width, int height);
// A list of single lines, one selected at a time.
QListWidget* listBox(QWidget* parent, const QString& name, const QString& tip, int left, int top, int width,
                     int height);

// Runs `chosen` when a line of the list becomes the selected one (by the mouse, the keys or the program), and
// when the line that is selected already is clicked again: a click on a line always counts as its choice.
void onLineChosen(QListWidget* list, const std::function<void(QListWidgetItem*)>& chosen);
