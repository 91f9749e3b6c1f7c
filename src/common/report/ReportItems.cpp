/*
 * Turns values into print items for the report statements: the day's date from the clock in
 * short-date form, and a database field by its stored type.
 */
#include "common/report/ReportItems.h"

#include "platform/clock/Clock.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbNumber.h"

#include <QDate>
#include <QDateTime>

namespace report {

QString reportDate()
{
    return vb::shortDate(Clock::currentDate());
}

printer::PrintItem valueItem(const QVariant& value)
{
    // A field without a value prints an empty text.
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toInt();
    case QMetaType::Float:
        return value.toFloat();
    case QMetaType::Double:
        // Only a double gets the VB number text and its trailing blank; a float stays a number
        // item.
        return vb::str(value.toDouble()) + QLatin1Char(' ');
    case QMetaType::QDate:
        return vb::shortDate(value.toDate());
    case QMetaType::QDateTime:
        return vb::shortDate(value.toDateTime().date());
    default:
        return value.toString();
    }
}

} // namespace report
