#pragma once

#include <QString>

// The search boxes beside the lists: a line passes when its key text begins with the typed text, letter case
// not counted; an empty search passes every line.
bool passesSearch(const QString& keyText, const QString& search);
