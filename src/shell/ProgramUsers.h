#pragma once

#include "shell/Logon.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace db {
class Database;
class Recordset;
} // namespace db

// The rows of ProgramUsers as the program users window lists, changes, adds and deletes them. The
// built-in administrator's row is never deleted and its permissions are never rewritten; passwords are
// stored only as hashes.
namespace programusers {

// The built-in administrator's ProgramUserID.
constexpr qint16 administratorID = 1;

// The fewest characters a stored password has: a new user's, a changed one's and the built-in administrator's.
constexpr int shortestPassword = 4;
bool isLongEnough(const QString& password);

// The name a new user starts with in the window; saving it unchanged is refused.
inline const QString newUserPrompt = QStringLiteral("Add New User Name");

struct UserList
{
    QStringList names;           // in table order
    qint16 maxProgramUserID = 1; // the largest ProgramUserID, at least 1
};

// Every user name and the largest number, from one walk of the table.
std::optional<UserList> listProgramUsers(QString* error = nullptr);

// A ProgramUsers row, every field of it: the window never shows the password hash, but a password set by
// another installation is a change a save must not overwrite either.
struct FoundUser
{
    qint16 programUserID = 0;
    ProgramUserRights rights;
    QString passwordHash;

    friend bool operator==(const FoundUser&, const FoundUser&) = default;
};
// Every reader and writer of ProgramUsers goes through this column list, programUserOf and programUserValues (the
// fields in the order programUserOf reads them), so a field added to the table is added here once.
const QString& programUserColumns();
FoundUser programUserOf(const QVariantList& values);
// The row a recordset on the table stands on.
FoundUser programUserOf(const db::Recordset& rs);
QVariantList programUserValues(const FoundUser& user);

// Adds the user as a new row with every field it holds.
bool insertProgramUserRow(const db::Database& keyDb, const FoundUser& user, QString* error = nullptr);
// Rewrites every field of the row with the user's values.
bool updateProgramUserRow(const db::Database& keyDb, qint64 rowid, const FoundUser& user, QString* error = nullptr);

// The stored name of the first row in table order with this number; nothing when no row has it.
std::optional<QString> programUserName(qint16 programUserID);

// Whether two user names are one for Log On: letter case and leading and trailing blanks aside (a row another program
// stored with a blank after the name stays reachable by the name alone), every other character counting.
bool sameUserName(const QString& a, const QString& b);

// The first row in table order whose UserName equals name exactly (letter case counts).
std::optional<FoundUser> findProgramUserNamed(const QString& name);

// Permissions as they are stored: altering key information needs reading the key cuts.
ProgramUserRights withRequiredRights(ProgramUserRights rights);

struct UserEdit
{
    qint16 heldID = 0;  // the account Save rewrites
    bool isNew = false; // the window prepared a new user: a row is added, whatever heldID shows
    QString userName;   // stored without leading and trailing blanks and cut to 50 characters, unless it is the name
                        // the row holds
    QString password;   // plain; empty keeps a changed user's stored password
    ProgramUserRights rights;
    // The held account as the window read it; none for a new user.
    std::optional<FoundUser> shown;
};

enum class SaveOutcome
{
    Changed,             // every row with the held number was rewritten
    Added,               // a new row was added with the largest number plus 1
    NeedsName,           // the name is empty, or a new user still has the prompt name
    NameTaken,           // another account has the name, as Log On matches names: nothing stored
    NeedsLongerPassword, // the password typed has fewer than shortestPassword characters
    Failed,              // nothing stored; error says why
};

// Stores the window's user in one guarded write: a held account another installation deleted meanwhile is
// refused (Failed, with the refusal in error), never added again; one another installation changed since
// the window read it (shown) is refused too, rather than overwriting that change. A name another account has
// is looked for inside the same write, so that two installations adding one name at once store it once.
SaveOutcome saveProgramUser(const UserEdit& edit, QString* error = nullptr);

enum class DeleteOutcome
{
    Deleted,
    Administrator, // the built-in administrator stays
    Failed,
};

// Deletes the first row in table order with this number, in one guarded write: a row already gone is refused
// (Failed, with the refusal in error).
DeleteOutcome deleteProgramUser(qint16 programUserID, QString* error = nullptr);

} // namespace programusers
