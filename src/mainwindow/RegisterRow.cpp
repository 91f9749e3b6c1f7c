#include "mainwindow/RegisterRow.h"

#include "common/ScrambledCuts.h"
#include "platform/db/Database.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/Recordset.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QStringList& columnNames()
{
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
    double number = 0;
    return db::toNumber(value, &number) ? int(std::nearbyint(number)) : 0;
}

QString textOf(const QVariant& value)
{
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

QVariant valueOf(const RegisterRow& row, RegisterField field, const QString& storedCuts)
{
    using enum RegisterField;
    switch (field) {
    case SystemNumber:
        return row.systemNumber;
    case PageNumber:
        return row.pageNumber;
    case Position:
        return row.position;
    case KeyId:
        return row.keyId;
    case KeyWay:
        return row.keyWay;
    case Cuts:
        return storedCuts;
    case DateGiven:
        return row.dateGiven;
    }
    Q_UNREACHABLE();
}

// Sets the fields named in the row the recordset adds or edits and stores it; nothing is written when a value
// cannot be stored.
bool writeFields(db::Recordset& allKeys, const RegisterFields& fields, const RegisterRow& row, QString* error)
{
    std::optional<QString> cuts;
    if (std::ranges::find(fields, RegisterField::Cuts) != fields.end()) {
        cuts = storedRegisterCuts(row.cuts, error);
        if (!cuts) {
            allKeys.cancelUpdate();
            return false;
        }
    }
    for (const RegisterField field : fields) {
        if (!allKeys.set(nameOf(field), valueOf(row, field, cuts.value_or(QString())), error)) {
            allKeys.cancelUpdate();
            return false;
        }
    }
    if (!allKeys.update(error)) {
        allKeys.cancelUpdate();
        return false;
    }
    return true;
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
    for (const RegisterField field : allRegisterFields())
        setField(row, field, values.at(int(field)));
    return row;
}

bool readRegisterRows(const db::Database& keyDb, const QString& tail, const QVariantList& params,
                      const std::function<bool(const RegisterRow&)>& take, QString* error)
{
    return keyDb.forEachRow(
        QStringLiteral("SELECT %1 FROM AllKeys %2").arg(registerColumns(), tail), params,
        [&take](const QVariantList& values) { return take(registerRowOf(values)); }, error);
}

bool openRegister(db::Recordset& allKeys, const db::Database& keyDb, SystemNumber systemNumber, QString* error)
{
    return allKeys.open(keyDb, QStringLiteral("AllKeys"), QStringLiteral("WHERE SystemNumber = ?"), {systemNumber},
                        error);
}

RegisterRow registerRowOf(const db::Recordset& allKeys, const RegisterFields& fields)
{
    RegisterRow row;
    for (const RegisterField field : fields)
        setField(row, field, allKeys.value(nameOf(field)));
    return row;
}

bool addRegisterRow(db::Recordset& allKeys, const RegisterRow& row, QString* error)
{
    return allKeys.addNew(error) && writeFields(allKeys, allRegisterFields(), row, error);
}

bool updateRegisterFields(db::Recordset& allKeys, const RegisterFields& fields, const RegisterRow& row, QString* error)
{
    return allKeys.edit(error) && writeFields(allKeys, fields, row, error);
}
