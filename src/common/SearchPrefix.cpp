/*
 * Matches list texts by prefix and orders them, both ignoring letter case.
 */
#include "common/SearchPrefix.h"

bool passesSearch(const QString& keyText, const QString& search)
{
    return search.isEmpty() || keyText.left(search.size()).toUpper() == search.toUpper();
}

bool listTextLess(const QString& a, const QString& b)
{
    const int order = QString::compare(a, b, Qt::CaseInsensitive);
    // Case-insensitive ties fall back to code order: "Ab" sorts before "ab".
    return order != 0 ? order < 0 : a < b;
}
