/*
 * Converts `KeyUsers` rows to KeyUser values and back through one column list. keyUserOf reads a
 * value list by position, keyUserValues writes one in the same positions, and the map forms pair
 * each value with the column name at its index. Inserts append SystemNumber after the list;
 * updates hand the full value list to updateFields along with the fields to write.
 */
#include "shell/KeyUserRow.h"

#include "common/RowWrites.h"
#include "platform/db/Database.h"
#include "platform/db/FieldTypes.h"

namespace {

const QString kKeyUsers = QStringLiteral("KeyUsers");

const QStringList& columnNames()
{
    // Split once. Index i names the column of KeyUserField value i, which keyUserColumn relies on.
    static const QStringList names = keyUserColumns().split(QStringLiteral(", "));
    return names;
}

} // namespace

const QString& keyUserColumns()
{
    static const QString columns =
        QStringLiteral("UserID, UserIDNumber, Firstname, Lastname, Title, Status, Department, WorkPhone, Extention, "
                       "HomePhone, Employee, UserIDDouble");
    return columns;
}

KeyUser keyUserOf(const QVariantList& v)
{
    KeyUser user;
    double userId = 0;
    // A UserID that is not a number reads as 0, the mark of a key user not yet stored. A number is
    // cut to a whole one, so 12.0 gives 12.
    user.userId = db::toNumber(v.at(0), &userId) ? qint64(userId) : 0;
    user.userIdNumber = v.at(1).toString();
    user.firstName = v.at(2).toString();
    user.lastName = v.at(3).toString();
    user.title = v.at(4).toString();
    user.status = v.at(5).toString();
    user.department = v.at(6).toString();
    user.workPhone = v.at(7).toString();
    user.extension = v.at(8).toString();
    user.homePhone = v.at(9).toString();
    db::toFlag(v.at(10), &user.employee);
    double idDouble = 0;
    db::toNumber(v.at(11), &idDouble);
    user.userIdDouble = idDouble;
    return user;
}

QVariantList keyUserValues(const KeyUser& user)
{
    // Employee goes out as 1 or 0, and the order matches keyUserColumns position for position.
    return {user.userId,    user.userIdNumber, user.firstName,        user.lastName,
            user.title,     user.status,       user.department,       user.workPhone,
            user.extension, user.homePhone,    user.employee ? 1 : 0, user.userIdDouble};
}

const QString& keyUserColumn(KeyUserField field)
{
    // The enum's value is the list index, so the enum and the column list must keep the same
    // order.
    return columnNames().at(qsizetype(field));
}

QVariantMap keyUserFields(const KeyUser& user)
{
    const QVariantList values = keyUserValues(user);
    QVariantMap fields;
    for (qsizetype i = 0; i < values.size(); ++i)
        fields.insert(columnNames().at(i), values.at(i));
    return fields;
}

KeyUser keyUserOfFields(const QVariantMap& fields)
{
    QVariantList values;
    for (const QString& column : columnNames())
        values << fields.value(column);
    return keyUserOf(values);
}

bool insertKeyUserRow(const db::Database& keyDb, SystemNumber system, const KeyUser& user, QString* error)
{
    // SystemNumber is appended to both the column list and the value list as the 13th entry,
    // binding the new row to its key system.
    return insertRow(keyDb, kKeyUsers, keyUserColumns() + QStringLiteral(", SystemNumber"),
                     keyUserValues(user) << system, error);
}

bool updateKeyUserFields(const db::Database& keyDb, const KeyUserFields& fields, const KeyUser& user,
                         const QString& tail, const QVariantList& params, QString* error)
{
    return updateFields(keyDb, kKeyUsers, keyUserColumns(), keyUserValues(user), fields, tail, params, error);
}
