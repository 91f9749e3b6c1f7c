#pragma once

#include "EveryWindow.h"

#include "common/SystemNumber.h"
#include "support/WindowTest.h"

#include <QString>

#include <string>

class QListWidget;

// A system open with the main window shown and a row stored for each window that shows one, each field with a value
// of its own: a door, a key user, a program user, a department, the company, the lengths of the system's lock brand,
// the map legend, a returned and a lost unit.
class LeavingTest : public WindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    SystemNumber m_system = 0;

private:
    void storeRowsToShow();
};

// Clicks the first line of the list that begins with the text; false, failing the test, when there is none.
bool clicked(QListWidget* list, const QString& text);

// Shows a stored row in the window where it has rows to pick (the rows LeavingTest stores); false where the window
// shows one row only, shown already, or none.
bool showStoredRow(const std::string& name, forms::Form& window);

// The window of the case afresh, on screen, in front.
forms::Form& freshWindow(const WindowCase& walked);

// The inactivity log-off, its count run down with nobody there.
void runTheLogOff();
