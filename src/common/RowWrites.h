#pragma once

#include <QString>
#include <QVariantList>

#include <vector>

namespace db {
class Database;
}

// The writes of a row type's writer, made from its one column list, so that a field added to the list is
// written without a second list to keep in step. Each value is checked against its field's declared type and
// stored in that field's form, as a recordset's update does: a text too long for its field, a number the field
// cannot hold or a value of another kind is refused with the stored tables' words, and nothing is written.

// Adds a row with the columns' values (in the order of the columns).
bool insertRow(const db::Database& database, const QString& table, const QString& columns, const QVariantList& values,
               QString* error = nullptr);

// Gives the columns the values in every row the tail picks ("WHERE ..." with its bound values).
bool updateRows(const db::Database& database, const QString& table, const QString& columns, const QVariantList& values,
                const QString& tail, const QVariantList& params, QString* error = nullptr);

// Gives some of the columns their values in every row the tail picks: those at the places `fields` names in the
// column list (and in the values, which follow its order). A write of a few fields of a row type goes through its
// one column list too, and leaves the fields it does not name as they are stored. No field named writes
// nothing.
bool updateFields(const db::Database& database, const QString& table, const QString& columns,
                  const QVariantList& values, const std::vector<int>& fields, const QString& tail,
                  const QVariantList& params, QString* error = nullptr);

// The same with the fields named by a row type's field enumeration, whose order is that of its column list.
template <typename Field>
bool updateFields(const db::Database& database, const QString& table, const QString& columns,
                  const QVariantList& values, const std::vector<Field>& fields, const QString& tail,
                  const QVariantList& params, QString* error = nullptr)
{
    std::vector<int> places;
    places.reserve(fields.size());
    for (const Field field : fields)
        places.push_back(int(field));
    return updateFields(database, table, columns, values, places, tail, params, error);
}

// The places at which a row's values as a store now writes them differ from its values as read, in the order of its
// row type's column list: a store that writes only these leaves every other field as stored, so a value another
// program stored wider than its field is not refused (nor cut) by the save of another field.
std::vector<int> changedFields(const QVariantList& read, const QVariantList& written);

// The same as a row type's field enumeration, whose order is that of its column list.
template <typename Field> std::vector<Field> changedFields(const QVariantList& read, const QVariantList& written)
{
    std::vector<Field> fields;
    for (const int place : changedFields(read, written))
        fields.push_back(Field(place));
    return fields;
}
