/*
 * Writes rows from a comma-separated column list and values in the same order. Each value is first
 * converted to its field's stored form using the table's info, and the INSERT or UPDATE runs, with
 * every value bound, only when all of them fit. updateFields narrows a write to chosen places in
 * the column list, and changedFields finds those places by comparing the values as read with the
 * values to be written.
 */
#include "common/RowWrites.h"

#include "platform/db/Database.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/WritePath.h"

#include <QStringList>

#include <optional>

namespace {

QStringList columnNames(const QString& columns)
{
    // The names are trimmed, so the blanks after commas reach neither the field lookup nor the
    // statement.
    QStringList names = columns.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& name : names)
        name = name.trimmed();
    return names;
}

// The values in the form their fields store them; nothing, with the refusal, when one does not fit its field.
std::optional<QVariantList> storedValues(const db::Database& database, const QString& table, const QStringList& columns,
                                         const QVariantList& values, QString* error)
{
    // Without the table's info the write ends, with the error tableInfo gave.
    const std::shared_ptr<const db::TableInfo> info = database.tableInfo(table, error);
    if (!info)
        return std::nullopt;
    QVariantList stored;
    // Values are taken by column place, so there must be at least as many values as columns.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const int field = info->indexOf(columns[i]);
        if (field < 0) {
            db::refuse(error, QStringLiteral("The table %1 has no field %2.").arg(table, columns[i]));
            return std::nullopt;
        }
        QVariant value;
        // The first value that does not fit its field stops the conversion; toStored has already
        // set the refusal.
        if (!db::toStored(info->name, info->fields.at(field), values.at(i), &value, error))
            return std::nullopt;
        stored << value;
    }
    return stored;
}

} // namespace

bool insertRow(const db::Database& database, const QString& table, const QString& columns, const QVariantList& values,
               QString* error)
{
    const QStringList names = columnNames(columns);
    const std::optional<QVariantList> stored = storedValues(database, table, names, values, error);
    const QStringList marks(names.size(), QStringLiteral("?"));
    // The && keeps the statement from running when any value was refused.
    return stored && database.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                   *stored, error);
}

bool updateRows(const db::Database& database, const QString& table, const QString& columns, const QVariantList& values,
                const QString& tail, const QVariantList& params, QString* error)
{
    const QStringList names = columnNames(columns);
    const std::optional<QVariantList> stored = storedValues(database, table, names, values, error);
    return stored &&
           database.exec(
               QStringLiteral("UPDATE %1 SET %2 = ? %3").arg(table, names.join(QStringLiteral(" = ?, ")), tail),
               *stored + params, error);
}

bool updateFields(const db::Database& database, const QString& table, const QString& columns,
                  const QVariantList& values, const std::vector<int>& fields, const QString& tail,
                  const QVariantList& params, QString* error)
{
    // With no place named, nothing is sent to the database and the call succeeds.
    if (fields.empty())
        return true;
    const QStringList names = columnNames(columns);
    QStringList picked;
    QVariantList pickedValues;
    // Each place indexes both the names and the values, so it must be below both sizes.
    for (const int field : fields) {
        picked << names.at(field);
        pickedValues << values.at(field);
    }
    // The picked names go through updateRows, so their values are still checked against their
    // fields.
    return updateRows(database, table, picked.join(QStringLiteral(", ")), pickedValues, tail, params, error);
}

std::vector<int> changedFields(const QVariantList& read, const QVariantList& written)
{
    std::vector<int> changed;
    // Only places within `written` are compared, and a place past the end of `read` counts as
    // changed: read {1, 2} and written {1, 3, 4} give {1, 2}.
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (i >= read.size() || read.at(i) != written.at(i))
            changed.push_back(int(i));
    }
    return changed;
}
