#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

// The field types of the stored tables, as the schema declares them (SMALLINT, INTEGER, FLOAT, DOUBLE,
// BOOLEAN, VARCHAR(n), TEXT, DATETIME).
enum class FieldType
{
    Integer16,
    Integer32,
    Single,
    Double,
    Boolean,
    Text,
    Memo,
    DateTime,
    Other, // a declared type outside the convention: values pass through unchecked
};

// One field of a table: its stored name, its type and, for text, its width in characters.
struct FieldInfo
{
    QString name;
    FieldType type = FieldType::Other;
    int width = 0;
};

// The fields of one table in stored order, found by name without regard to case as the stored names
// were always matched.
struct TableInfo
{
    QString name;
    QVector<FieldInfo> fields;
    QHash<QString, int> indexByName;
    QHash<QString, int> indexByLowerName;

    int indexOf(const QString& field) const
    {
        const auto exact = indexByName.constFind(field);
        return exact != indexByName.cend() ? *exact : indexByLowerName.value(field.toLower(), -1);
    }
};

// A table a file must hold to be taken for one of this program's databases, with the fields read from it.
struct RequiredTable
{
    QString name;
    QStringList fields;
};

// Reads a declared column type of the schema ("VARCHAR(34)", "SMALLINT", ...).
FieldInfo parseDeclaredType(const QString& name, const QString& declared);

// Converts a value handed to a field into the form it is stored in, or refuses it with the text the
// stored tables always gave ("Overflow", "Data type mismatch", "... is too small ..."). A null value is
// stored as Null.
bool toStored(const QString& table, const FieldInfo& field, const QVariant& value, QVariant* stored, QString* error);

// Turns a stored value back into the value of the field's type: numbers as qlonglong or double, Yes/No
// as bool, date and time as QDateTime, texts as QString; Null stays an invalid QVariant.
QVariant fromStored(const FieldInfo& field, const QVariant& stored);

// Conversions as a Basic program made them: a number from a number, a Yes/No (True is -1) or a text
// that reads as one; a Yes/No from a Yes/No, a number (not 0 is True) or "True"/"False"; the text of
// any value (Yes/No as "True"/"False").
bool toNumber(const QVariant& value, double* number);
bool toFlag(const QVariant& value, bool* flag);
QString toText(const QVariant& value);

// The text stored for a date and time.
inline constexpr const char* dateTimeFormat = "yyyy-MM-dd hh:mm:ss";

} // namespace db
