/*
 * Converts values between what callers hand over and what the file stores, according to each
 * field's declared type. parseDeclaredType maps a column's declared SQL type to a FieldType and a
 * text width. toStored checks a value before it is written and refuses it with a message naming
 * table.field on a type mismatch, an overflow or text that is too long. fromStored turns a stored
 * value back into the field type's QVariant and leaves it as stored where it cannot be converted.
 * toNumber, toFlag and toText are the shared coercions, and date-times go to text in
 * dateTimeFormat.
 */
#include "platform/db/FieldTypes.h"

#include "platform/db/WritePath.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cfloat>
#include <cmath>

namespace db {

namespace {

// Gives names such as "orders.qty" for error texts.
QString qualified(const QString& table, const FieldInfo& field)
{
    return table + QLatin1Char('.') + field.name;
}

// Bool and QString are left out on purpose: toNumber handles them separately.
bool isNumberType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A string is tried as dateTimeFormat, then as ISO date-time, then as an ISO date at midnight. Any
// other type gives an invalid QDateTime, which callers treat as a mismatch.
QDateTime dateTimeFrom(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        QDateTime parsed = QDateTime::fromString(text, QLatin1String(dateTimeFormat));
        if (!parsed.isValid())
            parsed = QDateTime::fromString(text, Qt::ISODate);
        if (!parsed.isValid()) {
            const QDate date = QDate::fromString(text, Qt::ISODate);
            if (date.isValid())
                parsed = QDateTime(date, QTime(0, 0));
        }
        return parsed;
    }
    default:
        return {};
    }
}

bool storeInteger(const QString& table, const FieldInfo& field, const QVariant& value, double low, double high,
                  QVariant* stored, QString* error)
{
    double number = 0;
    if (!toNumber(value, &number))
        return refuse(error, QStringLiteral("Data type mismatch in field '%1'.").arg(qualified(table, field)));
    // Basic rounds half to even when a fraction goes into a whole-number field.
    number = std::nearbyint(number);
    // The comparison is negated so that NaN, which fails every comparison, is refused as well. For
    // example, 40000 in a SMALLINT overflows.
    if (!(number >= low && number <= high))
        return refuse(error, QStringLiteral("Overflow: the field '%1' cannot hold %2.")
                                 .arg(qualified(table, field), QString::number(number, 'g', 17)));
    *stored = QVariant(qlonglong(number));
    return true;
}

bool storeReal(const QString& table, const FieldInfo& field, const QVariant& value, QVariant* stored, QString* error)
{
    double number = 0;
    if (!toNumber(value, &number))
        return refuse(error, QStringLiteral("Data type mismatch in field '%1'.").arg(qualified(table, field)));
    const bool single = field.type == FieldType::Single;
    // Infinity and NaN are refused for both types; a single also refuses anything beyond FLT_MAX,
    // such as 1e39.
    if (!std::isfinite(number) || (single && std::fabs(number) > FLT_MAX))
        return refuse(error, QStringLiteral("Overflow: the field '%1' cannot hold %2.")
                                 .arg(qualified(table, field), QString::number(number, 'g', 17)));
    // A single keeps only single precision, so it reads back as the stored tables gave it.
    *stored = QVariant(single ? double(float(number)) : number);
    return true;
}

bool storeBoolean(const QString& table, const FieldInfo& field, const QVariant& value, QVariant* stored, QString* error)
{
    bool flag = false;
    if (!toFlag(value, &flag))
        return refuse(error, QStringLiteral("Data type mismatch in field '%1'.").arg(qualified(table, field)));
    *stored = QVariant(qlonglong(flag ? 1 : 0));
    return true;
}

bool storeText(const QString& table, const FieldInfo& field, const QVariant& value, QVariant* stored, QString* error)
{
    const bool isText = value.typeId() == QMetaType::QString;
    // A byte array is refused even though it converts to a string. Other convertible types go
    // through toText, so true becomes "True".
    if (!isText && (value.typeId() == QMetaType::QByteArray || !value.canConvert<QString>()))
        return refuse(error, QStringLiteral("Data type mismatch in field '%1'.").arg(qualified(table, field)));
    const QString text = isText ? value.toString() : toText(value);
    // Only Text has a width; Memo takes text of any length. The length is counted in QString's
    // UTF-16 units.
    if (field.type == FieldType::Text && text.size() > field.width)
        return refuse(error,
                      QStringLiteral("The field '%1' is too small to accept the amount of data you attempted to add.")
                          .arg(qualified(table, field)));
    *stored = QVariant(text);
    return true;
}

} // namespace

bool toNumber(const QVariant& value, double* number)
{
    // True counts as -1 and false as 0.
    if (value.typeId() == QMetaType::Bool) {
        *number = value.toBool() ? -1.0 : 0.0;
        return true;
    }
    // Integers come most often and are read without the general conversion.
    if (value.typeId() == QMetaType::LongLong) {
        *number = double(*static_cast<const qlonglong*>(value.constData()));
        return true;
    }
    if (isNumberType(value)) {
        *number = value.toDouble();
        return true;
    }
    // The string is trimmed first: " 12.5 " gives 12.5, while "12abc" fails.
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        *number = value.toString().trimmed().toDouble(&ok);
        return ok;
    }
    return false;
}

QString toText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide double noise: 0.1 + 0.2 becomes "0.3".
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QLatin1String(dateTimeFormat));
    default:
        return value.toString();
    }
}

bool toFlag(const QVariant& value, bool* flag)
{
    double number = 0;
    const QString text = value.typeId() == QMetaType::QString ? value.toString().trimmed() : QString();
    // The order of tests: a bool as it is, then the words True and False in any case, then any
    // number, where nonzero is true. So "0" is false, "-1" is true and "yes" fails.
    if (value.typeId() == QMetaType::Bool)
        *flag = value.toBool();
    else if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        *flag = true;
    else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        *flag = false;
    else if (toNumber(value, &number))
        *flag = number != 0;
    else
        return false;
    return true;
}

FieldInfo parseDeclaredType(const QString& name, const QString& declared)
{
    static const QRegularExpression varchar(QStringLiteral(R"(^VARCHAR\s*(?:\(\s*(\d+)\s*\))?$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Compared in upper case. An unknown type stays Other with width 0, and its values pass
    // through toStored unchanged.
    const QString type = declared.trimmed().toUpper();
    FieldInfo field{name, FieldType::Other, 0};
    if (type == QLatin1String("SMALLINT"))
        field.type = FieldType::Integer16;
    else if (type == QLatin1String("INTEGER"))
        field.type = FieldType::Integer32;
    else if (type == QLatin1String("FLOAT"))
        field.type = FieldType::Single;
    else if (type == QLatin1String("DOUBLE"))
        field.type = FieldType::Double;
    else if (type == QLatin1String("BOOLEAN"))
        field.type = FieldType::Boolean;
    else if (type == QLatin1String("TEXT"))
        field.type = FieldType::Memo;
    else if (type == QLatin1String("DATETIME"))
        field.type = FieldType::DateTime;
    else if (const auto match = varchar.match(type); match.hasMatch()) {
        field.type = FieldType::Text;
        // A text field declared without a width gets the widest the stored tables allowed.
        field.width = match.capturedView(1).isEmpty() ? 255 : match.capturedView(1).toInt();
    }
    return field;
}

bool toStored(const QString& table, const FieldInfo& field, const QVariant& value, QVariant* stored, QString* error)
{
    // Null is accepted for every field type.
    if (value.isNull()) {
        *stored = QVariant();
        return true;
    }
    switch (field.type) {
    case FieldType::Integer16:
        // The limits are those of 16- and 32-bit signed integers; both are stored as qlonglong.
        return storeInteger(table, field, value, -32768.0, 32767.0, stored, error);
    case FieldType::Integer32:
        return storeInteger(table, field, value, -2147483648.0, 2147483647.0, stored, error);
    case FieldType::Single:
    case FieldType::Double:
        return storeReal(table, field, value, stored, error);
    case FieldType::Boolean:
        return storeBoolean(table, field, value, stored, error);
    case FieldType::Text:
    case FieldType::Memo:
        return storeText(table, field, value, stored, error);
    case FieldType::DateTime: {
        const QDateTime when = dateTimeFrom(value);
        if (!when.isValid())
            return refuse(error, QStringLiteral("Data type mismatch in field '%1'.").arg(qualified(table, field)));
        *stored = QVariant(when.toString(QLatin1String(dateTimeFormat)));
        return true;
    }
    case FieldType::Other:
        break;
    }
    *stored = value;
    return true;
}

QVariant fromStored(const FieldInfo& field, const QVariant& stored)
{
    if (stored.isNull())
        return QVariant();
    switch (field.type) {
    case FieldType::Integer16:
    case FieldType::Integer32: {
        if (stored.typeId() == QMetaType::LongLong)
            return stored;
        double number = 0;
        // A value that cannot be read as a number is returned as stored, not refused.
        return toNumber(stored, &number) ? QVariant(qlonglong(std::nearbyint(number))) : stored;
    }
    case FieldType::Single:
    case FieldType::Double: {
        if (stored.typeId() == QMetaType::Double)
            return stored;
        double number = 0;
        return toNumber(stored, &number) ? QVariant(number) : stored;
    }
    case FieldType::Boolean: {
        bool flag = false;
        return toFlag(stored, &flag) ? QVariant(flag) : stored;
    }
    case FieldType::Text:
    case FieldType::Memo:
        // A non-string value, such as a stored number, is turned into text through toText.
        return stored.typeId() == QMetaType::QString ? stored : QVariant(toText(stored));
    case FieldType::DateTime: {
        const QDateTime when = dateTimeFrom(stored);
        // Text that does not parse as a date is returned as stored.
        return when.isValid() ? QVariant(when) : stored;
    }
    case FieldType::Other:
        break;
    }
    return stored;
}

} // namespace db
