#pragma once

#include <QString>

// The order of every sorted list the operator reads (candidate lists, print lists, the lines of a printout):
// ascending text without regard to letter case, which decides only between texts that are otherwise equal.
bool listTextLess(const QString& a, const QString& b);
