#include "platform/vb/VbNumber.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace vb {

namespace {

bool isIgnoredBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(QChar c)
{
    return isDigit(c) || (c.toUpper() >= u'A' && c.toUpper() <= u'F');
}

// "&H" numbers are Integer or Long constants in VB: up to four hex digits wrap at 16 bits, up to
// eight at 32 bits; more digits overflowed there and count as no number here.
double hexValue(const QString& digits)
{
    if (digits.isEmpty() || digits.size() > 8)
        return 0;
    const quint32 raw = digits.toUInt(nullptr, 16);
    if (digits.size() <= 4)
        return static_cast<qint16>(static_cast<quint16>(raw));
    return static_cast<qint32>(raw);
}

std::optional<long> roundHalfEvenInRange(double value, double low, double high)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // The default floating-point rounding mode is round-to-nearest-even, which is what VB used.
    const double rounded = std::nearbyint(value);
    if (rounded < low || rounded > high)
        return std::nullopt;
    return static_cast<long>(rounded);
}

long clampedRound(double value, double low, double high)
{
    if (std::isnan(value))
        return 0;
    if (const auto rounded = roundHalfEvenInRange(value, low, high))
        return *rounded;
    return static_cast<long>(value < 0 ? low : high);
}

constexpr double int16Low = std::numeric_limits<qint16>::min();
constexpr double int16High = std::numeric_limits<qint16>::max();
constexpr double int32Low = std::numeric_limits<qint32>::min();
constexpr double int32High = std::numeric_limits<qint32>::max();

} // namespace

double val(const QString& text)
{
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (!isIgnoredBlank(c))
            compact.append(c);
    }

    if (compact.startsWith(u"&H", Qt::CaseInsensitive)) {
        qsizetype end = 2;
        while (end < compact.size() && isHexDigit(compact.at(end)))
            ++end;
        return hexValue(compact.mid(2, end - 2));
    }

    // Collect the longest prefix that forms a decimal number and let the C library convert it.
    QByteArray number;
    qsizetype i = 0;
    const auto at = [&](qsizetype k) { return k < compact.size() ? compact.at(k) : QChar(); };
    if (at(i) == u'+' || at(i) == u'-')
        number.append(compact.at(i++).toLatin1());
    bool anyDigit = false;
    while (isDigit(at(i))) {
        number.append(compact.at(i++).toLatin1());
        anyDigit = true;
    }
    if (at(i) == u'.') {
        number.append('.');
        ++i;
        while (isDigit(at(i))) {
            number.append(compact.at(i++).toLatin1());
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return 0;
    const QChar e = at(i).toUpper();
    if (e == u'E' || e == u'D') {
        qsizetype k = i + 1;
        QByteArray exponent = "e";
        if (at(k) == u'+' || at(k) == u'-')
            exponent.append(compact.at(k++).toLatin1());
        if (isDigit(at(k))) {
            while (isDigit(at(k)))
                exponent.append(compact.at(k++).toLatin1());
            number.append(exponent);
        }
    }
    const double result = std::strtod(number.constData(), nullptr);
    // VB stopped with an overflow error here; a number no double can hold counts as no number.
    return std::isfinite(result) ? result : 0;
}

QString str(double value)
{
    if (value == 0 || std::isnan(value))
        return QStringLiteral(" 0");
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15G", std::fabs(value));
    QString digits = QString::fromLatin1(buffer);
    if (digits.startsWith(u"0."))
        digits.remove(0, 1);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

int cint(double value)
{
    return static_cast<int>(clampedRound(value, int16Low, int16High));
}

long clng(double value)
{
    return clampedRound(value, int32Low, int32High);
}

std::optional<int> cintChecked(double value)
{
    if (const auto rounded = roundHalfEvenInRange(value, int16Low, int16High))
        return static_cast<int>(*rounded);
    return std::nullopt;
}

std::optional<long> clngChecked(double value)
{
    return roundHalfEvenInRange(value, int32Low, int32High);
}

double fix(double value)
{
    return std::trunc(value);
}

double vbInt(double value)
{
    return std::floor(value);
}

} // namespace vb
