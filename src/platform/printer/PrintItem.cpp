#include "platform/printer/PrintItem.h"

namespace printer {

namespace {

// VB sets a blank where a plus sign would stand and one blank after every printed number.
QString withSignAndTrailingBlank(QString digits)
{
    if (!digits.startsWith(QLatin1Char('-')))
        digits.prepend(QLatin1Char(' '));
    return digits + QLatin1Char(' ');
}

} // namespace

QString PrintItem::numberItemText(int number)
{
    return withSignAndTrailingBlank(QString::number(number));
}

QString PrintItem::numberItemText(float number)
{
    // 'g' with 7 digits switches to an exponent exactly where VB's Single does (1E+07 and up, below 1E-04).
    if (number == 0.0f)
        number = 0.0f; // a negative zero prints as zero, without its sign
    QString digits = QString::number(double(number), 'g', 7).toUpper();
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    else if (digits.startsWith(QLatin1String("-0.")))
        digits.remove(1, 1);
    return withSignAndTrailingBlank(digits);
}

} // namespace printer
