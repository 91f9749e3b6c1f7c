#pragma once

#include "common/SystemNumber.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace db {
class Database;
}

// The key users of a key system: the people who hold units of its keys. A key user is known to the
// operator by the visible ID (`UserIDNumber`, unique within the system, no blanks) and to the table by
// the internal number `UserID`. The key users window keeps them; a department renamed or deleted is written
// into them here too, which is why the row type sits this low.
struct KeyUser
{
    qint64 userId = 0; // 0: a key user not yet stored
    QString userIdNumber;
    QString firstName;
    QString lastName;
    QString title;
    QString status;
    QString department;
    QString workPhone;
    QString extension;
    QString homePhone;
    bool employee = false;
    // The internal number of the key user last loaded into the window when this one was saved.
    double userIdDouble = 0;

    friend bool operator==(const KeyUser&, const KeyUser&) = default;

    // How the lists and charts name a key user.
    QString name() const { return lastName + QLatin1Char(' ') + firstName; }
};

// Every reader and writer of `KeyUsers` goes through this one column list (every field but SystemNumber),
// keyUserOf and keyUserValues, so a field added to the table is added here once.
const QString& keyUserColumns();
KeyUser keyUserOf(const QVariantList& values);
QVariantList keyUserValues(const KeyUser& user);
// The key user as its fields named by their columns, and back (a field left out reads as empty): for a window
// whose boxes are bound to the columns they show.
QVariantMap keyUserFields(const KeyUser& user);
KeyUser keyUserOfFields(const QVariantMap& fields);

// The fields of the column list in its order, for a write that gives a few of them.
enum class KeyUserField
{
    UserId,
    UserIdNumber,
    FirstName,
    LastName,
    Title,
    Status,
    Department,
    WorkPhone,
    Extension,
    HomePhone,
    Employee,
    UserIdDouble,
};
using KeyUserFields = std::vector<KeyUserField>;
// The column of a field.
const QString& keyUserColumn(KeyUserField field);

// Adds the key user as a new row of the system with every field it holds.
bool insertKeyUserRow(const db::Database& keyDb, SystemNumber system, const KeyUser& user, QString* error = nullptr);
// Gives the fields named the key user's values in every row the tail picks ("WHERE ..." with its bound values); the
// other fields stay as stored.
bool updateKeyUserFields(const db::Database& keyDb, const KeyUserFields& fields, const KeyUser& user,
                         const QString& tail, const QVariantList& params, QString* error = nullptr);
