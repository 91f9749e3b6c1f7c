/*
 * Converts dates to short-date text and to and from the year-month-day number.
 */
#include "platform/vb/VbDate.h"

#include <QLocale>

namespace vb {

QString shortDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

int dateNumber(const QDate& date)
{
    if (!date.isValid())
        return 0;
    return date.year() * 10000 + date.month() * 100 + date.day();
}

QDate fromDateNumber(int number)
{
    if (number <= 0)
        return {};
    // Month or day digits that name no real day, such as month 13, give a null date rather than a
    // shifted one.
    const QDate date(number / 10000, number / 100 % 100, number % 100);
    return date.isValid() ? date : QDate();
}

} // namespace vb
