/*
 * Maps rows of the AllKeys table to RegisterRow and back through one column list, registerColumns.
 * The list's order matches the RegisterField enumerators, so an enumerator's integer value indexes
 * both the split column names and a row's value list. Reads run a SELECT of that list, with or
 * without rowid in front, and turn each value list into a row; the recordset reader fetches only
 * the named fields, by column name. Writes build the value list in the same order, with the cuts
 * scrambled, and hand it to the shared insert and update helpers.
 */
#include "mainwindow/RegisterRow.h"

#include "common/RowWrites.h"
#include "common/ScrambledCuts.h"
#include "platform/db/Database.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/Recordset.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString kAllKeys = QStringLiteral("AllKeys");

const QStringList& columnNames()
{
    // The list is split once on ", " into seven names, so nameOf(RegisterField::DateGiven), index
    // 6, gives CustomCuts.
    static const QStringList names = registerColumns().split(QStringLiteral(", "));
    return names;
}

const QString& nameOf(RegisterField field)
{
    return columnNames().at(int(field));
}

// As a recordset reads a stored value: a number rounded, Null and a text that is no number as 0.
int wholeNumberOf(const QVariant& value)
{
    // std::nearbyint rounds in the current rounding mode, which by default sends halves to the
    // even neighbour: a stored 2.5 becomes 2 and 3.5 becomes 4.
    double number = 0;
    return db::toNumber(value, &number) ? int(std::nearbyint(number)) : 0;
}

QString textOf(const QVariant& value)
{
    // An invalid QVariant reads as an empty text without going through db::toText.
    return value.isValid() ? db::toText(value) : QString();
}

void setField(RegisterRow& row, RegisterField field, const QVariant& value)
{
    using enum RegisterField;
    switch (field) {
    case SystemNumber:
        row.systemNumber = ::SystemNumber(wholeNumberOf(value));
        break;
    case PageNumber:
        row.pageNumber = wholeNumberOf(value);
        break;
    case Position:
        row.position = wholeNumberOf(value);
        break;
    case KeyId:
        row.keyId = textOf(value);
        break;
    case KeyWay:
        row.keyWay = textOf(value);
        break;
    case Cuts:
        row.cuts = registerCutsOf(value);
        break;
    case DateGiven:
        row.dateGiven = textOf(value);
        break;
    }
}

// The row's values in the order of the column list, its cuts scrambled as stored; nothing, with the refusal, when the
// cuts are written and hold a character the scramble cannot store.
std::optional<QVariantList> storedValuesOf(const RegisterRow& row, bool writesCuts, QString* error)
{
    // When the cuts are not written, an empty text holds their place so the list still lines up
    // with the seven columns; only a failed scramble leaves cuts empty and stops the write.
    std::optional<QString> cuts = QString();
    if (writesCuts)
        cuts = storedRegisterCuts(row.cuts, error);
    if (!cuts)
        return std::nullopt;
    return QVariantList{row.systemNumber, row.pageNumber, row.position, row.keyId, row.keyWay, *cuts, row.dateGiven};
}

} // namespace

const RegisterFields& allRegisterFields()
{
    using enum RegisterField;
    static const RegisterFields fields{SystemNumber, PageNumber, Position, KeyId, KeyWay, Cuts, DateGiven};
    return fields;
}

const RegisterFields& registerPlaceFields()
{
    using enum RegisterField;
    static const RegisterFields fields{PageNumber, Position};
    return fields;
}

const QString& registerColumns()
{
    static const QString columns =
        QStringLiteral("SystemNumber, PageNumber, Position, KeyID, KeyWay, Cuts, CustomCuts");
    return columns;
}

RegisterRow registerRowOf(const QVariantList& values)
{
    RegisterRow row;
    // values needs an entry for each of the seven fields, in column order.
    for (const RegisterField field : allRegisterFields())
        setField(row, field, values.at(int(field)));
    return row;
}

bool readRegisterRows(const db::Database& keyDb, const QString& tail, const QVariantList& params,
                      const std::function<bool(const RegisterRow&)>& take, QString* error)
{
    return keyDb.forEachRow(
        QStringLiteral("SELECT %1 FROM %2 %3").arg(registerColumns(), kAllKeys, tail), params,
        [&take](const QVariantList& values) { return take(registerRowOf(values)); }, error);
}

bool readRegisterRows(const db::Database& keyDb, const QString& tail, const QVariantList& params,
                      const std::function<bool(qint64 rowid, const RegisterRow&)>& take, QString* error)
{
    return keyDb.forEachRow(
        QStringLiteral("SELECT rowid, %1 FROM %2 %3").arg(registerColumns(), kAllKeys, tail), params,
        [&take](const QVariantList& values) { return take(values.at(0).toLongLong(), registerRowOf(values.mid(1))); },
        error);
}

bool openRegister(db::Recordset& allKeys, const db::Database& keyDb, SystemNumber systemNumber, QString* error)
{
    return allKeys.open(keyDb, kAllKeys, QStringLiteral("WHERE SystemNumber = ?"), {systemNumber}, error);
}

RegisterRow registerRowOf(const db::Recordset& allKeys, const RegisterFields& fields)
{
    RegisterRow row;
    for (const RegisterField field : fields)
        setField(row, field, allKeys.value(nameOf(field)));
    return row;
}

bool insertRegisterRow(const db::Database& keyDb, const RegisterRow& row, QString* error)
{
    const std::optional<QVariantList> values = storedValuesOf(row, true, error);
    // An insert always writes the cuts, so cuts the scramble cannot store refuse the whole row.
    return values && insertRow(keyDb, kAllKeys, registerColumns(), *values, error);
}

bool updateRegisterFields(const db::Database& keyDb, const RegisterFields& fields, const RegisterRow& row,
                          const QString& tail, const QVariantList& params, QString* error)
{
    // The cuts are scrambled, and can refuse the write, only when the update names the Cuts field;
    // an update of other fields goes ahead whatever the row's cuts hold.
    const bool writesCuts = std::ranges::find(fields, RegisterField::Cuts) != fields.end();
    const std::optional<QVariantList> values = storedValuesOf(row, writesCuts, error);
    return values && updateFields(keyDb, kAllKeys, registerColumns(), *values, fields, tail, params, error);
}
