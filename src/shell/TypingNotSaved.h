#pragma once

#include <QList>

namespace forms {
struct TypingNotStored;
}

// The inactivity log-off stores what the windows hold typed with nobody there; what it could not store is kept for
// the program user, who is told at his next log on here which typing in which window was not saved, and why.
void keepTypingNotSaved(const QList<forms::TypingNotStored>& notStored);
// Tells the program user now logged on what the last log-off could not save of his typing, once.
void tellTypingNotSaved();
