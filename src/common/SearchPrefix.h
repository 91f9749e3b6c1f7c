#pragma once

#include <QString>

// The search boxes beside the lists: a line passes when its key text begins with the typed text, letter case
// not counted; an empty search passes every line.
bool passesSearch(const QString& keyText, const QString& search);

// The order of the sorted lists: letter case decides only between texts that are otherwise equal.
bool listTextLess(const QString& a, const QString& b);
