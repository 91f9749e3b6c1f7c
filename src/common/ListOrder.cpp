/*
 * Orders texts ignoring letter case, letting case break only ties.
 */
#include "common/ListOrder.h"

bool listTextLess(const QString& a, const QString& b)
{
    const int order = QString::compare(a, b, Qt::CaseInsensitive);
    // "Abc" and "abc" tie ignoring case, so "Abc" comes first ('A' < 'a').
    return order != 0 ? order < 0 : a < b;
}
