#pragma once

#include <QDate>
#include <QString>

// Dates as the original program stored them: as text in the computer's short-date format, and as
// the whole number year * 10000 + month * 100 + day.
namespace vb {

// The date in the computer's short-date format; a null date gives the empty text.
QString shortDate(const QDate& date);

// year * 10000 + month * 100 + day; 0 for a null or invalid date.
int dateNumber(const QDate& date);

// The date of a date number; 0, and a number that names no calendar day, give a null date.
QDate fromDateNumber(int number);

} // namespace vb
