#include "shell/ProgramUsers.h"

#include "common/GuardedWrite.h"
#include "common/PasswordHash.h"
#include "common/ProgramState.h"
#include "common/RowWrites.h"
#include "platform/db/Recordset.h"
#include "platform/db/WritePath.h"

#include <algorithm>
#include <limits>

namespace programusers {

namespace {

const QString table = QStringLiteral("ProgramUsers");
const QString idField = QStringLiteral("ProgramUserID");
const QString nameField = QStringLiteral("UserName");
const QString passwordField = QStringLiteral("Password");
constexpr int nameWidth = 50;

// A name as it is stored: without leading and trailing blanks, which nobody sees in a list or types at Log On, and
// cut to the field's width.
QString storedName(const QString& typed)
{
    return typed.trimmed().left(nameWidth).trimmed();
}

const QStringList& programUserFields()
{
    static const QStringList fields{idField,
                                    nameField,
                                    passwordField,
                                    QStringLiteral("CreateSystem"),
                                    QStringLiteral("ReadPrintPinning"),
                                    QStringLiteral("IssueKeys"),
                                    QStringLiteral("AddEditProgramUsers"),
                                    QStringLiteral("AddEditKeyUsers"),
                                    QStringLiteral("AlterKeyInformation"),
                                    QStringLiteral("RunReports")};
    return fields;
}

// Every program user, in table order, from the key-system database.
bool openUsers(const db::Database* keyDb, db::Recordset& rs, QString* error)
{
    return keyDb && rs.openTable(*keyDb, table, error);
}

// The stored form of a password: an Argon2id hash string.
std::optional<QString> protect(const QString& password, QString* error)
{
    std::optional<QString> hash = PasswordHash::hashPassword(password);
    if (!hash)
        db::refuse(error, QStringLiteral("The password cannot be protected for storing."));
    return hash;
}

// Inside the write that stores the name, so that no installation can add the same name between the look and the
// write: false, with taken set, when an account other than the one numbered `except` (a new user: none) has the name
// as Log On matches names. Every name is compared here rather than by SQL, whose upper() knows only the English
// letters.
bool checkNameFree(const db::Database& keyDb, const QString& name, std::optional<qint16> except, bool& taken,
                   QString* error)
{
    taken = false;
    if (!keyDb.forEachRow(
            QStringLiteral("SELECT %1, %2 FROM %3").arg(idField, nameField, table), {},
            [&](const QVariantList& v) {
                taken = (!except || v.at(0).toInt() != *except) && sameUserName(v.at(1).toString(), name);
                return !taken;
            },
            error))
        return false;
    return !taken || db::refuse(error, QStringLiteral("Another program user is named %1.").arg(name));
}

// Rewrites every row with the held number, with the new password's hash when one was typed, writing the fields that
// change. The administrator keeps its permissions.
bool changeRows(const db::Database& keyDb, const UserEdit& edit, const ProgramUserRights& rights,
                const std::optional<QString>& hash, bool& nameTaken, QString* error)
{
    std::vector<std::pair<qint64, FoundUser>> held;
    if (!keyDb.forEachRow(
            QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 = ? ORDER BY rowid")
                .arg(programUserColumns(), table, idField),
            {edit.heldID},
            [&held](const QVariantList& v) {
                held.emplace_back(v.at(0).toLongLong(), programUserOf(v.mid(1)));
                return true;
            },
            error))
        return false;
    const bool renames = std::any_of(held.cbegin(), held.cend(),
                                     [&edit](const auto& row) { return row.second.rights.userName != edit.userName; });
    if (renames && !checkNameFree(keyDb, storedName(edit.userName), edit.heldID, nameTaken, error))
        return false;
    for (auto& [rowid, user] : held) {
        const FoundUser read = user;
        if (edit.heldID != administratorID)
            user.rights = rights;
        // A name left as the row holds it stays whole, however long or blank-padded another program stored it.
        user.rights.userName = read.rights.userName;
        if (edit.userName != read.rights.userName)
            user.rights.userName = storedName(edit.userName);
        if (hash)
            user.passwordHash = *hash;
        const QVariantList values = programUserValues(user);
        if (!updateFields(keyDb, table, programUserColumns(), values, changedFields(programUserValues(read), values),
                          QStringLiteral("WHERE rowid = ?"), {rowid}, error))
            return false;
    }
    return true;
}

} // namespace

const QString& programUserColumns()
{
    static const QString columns = programUserFields().join(QStringLiteral(", "));
    return columns;
}

FoundUser programUserOf(const QVariantList& v)
{
    FoundUser user;
    user.programUserID = qint16(v.at(0).toInt());
    user.rights.userName = v.at(1).toString();
    user.passwordHash = v.at(2).toString();
    user.rights.createSystem = v.at(3).toBool();
    user.rights.readPrintPinning = v.at(4).toBool();
    user.rights.issueKeys = v.at(5).toBool();
    user.rights.addEditProgramUsers = v.at(6).toBool();
    user.rights.addEditKeyUsers = v.at(7).toBool();
    user.rights.alterKeyInformation = v.at(8).toBool();
    user.rights.runReports = v.at(9).toBool();
    return user;
}

FoundUser programUserOf(const db::Recordset& rs)
{
    QVariantList values;
    for (const QString& field : programUserFields())
        values << rs.value(field);
    return programUserOf(values);
}

QVariantList programUserValues(const FoundUser& user)
{
    const ProgramUserRights& rights = user.rights;
    return {user.programUserID,         rights.userName,  user.passwordHash,          rights.createSystem,
            rights.readPrintPinning,    rights.issueKeys, rights.addEditProgramUsers, rights.addEditKeyUsers,
            rights.alterKeyInformation, rights.runReports};
}

bool insertProgramUserRow(const db::Database& keyDb, const FoundUser& user, QString* error)
{
    return insertRow(keyDb, table, programUserColumns(), programUserValues(user), error);
}

bool updateProgramUserRow(const db::Database& keyDb, qint64 rowid, const FoundUser& user, QString* error)
{
    return updateRows(keyDb, table, programUserColumns(), programUserValues(user), QStringLiteral("WHERE rowid = ?"),
                      {rowid}, error);
}

std::optional<UserList> listProgramUsers(QString* error)
{
    db::Recordset rs;
    if (!openUsers(openKeyDb(error), rs, error))
        return std::nullopt;
    UserList list;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        list.maxProgramUserID = std::max<qint16>(list.maxProgramUserID, qint16(rs.integer(idField)));
        list.names.append(rs.text(nameField));
    }
    return list;
}

std::optional<QString> programUserName(qint16 programUserID)
{
    db::Recordset rs;
    if (!openUsers(openKeyDb(nullptr), rs, nullptr))
        return std::nullopt;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs.integer(idField) == programUserID)
            return rs.text(nameField);
    }
    return std::nullopt;
}

bool sameUserName(const QString& a, const QString& b)
{
    return a.trimmed().toUpper() == b.trimmed().toUpper();
}

std::optional<FoundUser> findProgramUserNamed(const QString& name)
{
    const db::Database* keyDb = openKeyDb(nullptr);
    if (!keyDb)
        return std::nullopt;
    std::optional<FoundUser> found;
    keyDb->forEachRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
                          .arg(programUserColumns(), table, nameField),
                      {name}, [&found](const QVariantList& v) {
                          found = programUserOf(v);
                          return false;
                      });
    return found;
}

bool isLongEnough(const QString& password)
{
    return password.size() >= shortestPassword;
}

ProgramUserRights withRequiredRights(ProgramUserRights rights)
{
    if (rights.alterKeyInformation)
        rights.readPrintPinning = true;
    return rights;
}

SaveOutcome saveProgramUser(const UserEdit& edit, QString* error)
{
    // An account without a name could never log on again.
    if (storedName(edit.userName).isEmpty() || (edit.isNew && storedName(edit.userName) == newUserPrompt))
        return SaveOutcome::NeedsName;
    // A changed user's empty boxes keep the stored password; any password typed is stored, and held to the one
    // minimum.
    if ((edit.isNew || !edit.password.isEmpty()) && !isLongEnough(edit.password))
        return SaveOutcome::NeedsLongerPassword;
    const ProgramUserRights rights = withRequiredRights(edit.rights);
    // Hashing takes a noticeable while: it is done before the write lock is taken, so that installations
    // sharing the database never wait for it.
    std::optional<QString> hash;
    if (!edit.password.isEmpty() && !(hash = protect(edit.password, error)))
        return SaveOutcome::Failed;

    const db::Database* keyDb = openKeyDb(error);
    if (!keyDb)
        return SaveOutcome::Failed;
    GuardedWrite write = GuardedWrite::intoProgramData(*keyDb);
    if (!edit.isNew && edit.shown)
        write.asShown(RowKind::ProgramUser, edit.heldID, programUserColumns(),
                      [&edit](const QVariantList& now) { return programUserOf(now) == *edit.shown; });
    else if (!edit.isNew)
        write.acting(RowKind::ProgramUser, edit.heldID);
    bool nameTaken = false;
    const bool stored = write.run(
        [&](QString* reason) {
            if (!edit.isNew)
                return changeRows(*keyDb, edit, rights, hash, nameTaken, reason);
            const QString name = storedName(edit.userName);
            if (!checkNameFree(*keyDb, name, std::nullopt, nameTaken, reason))
                return false;
            // The number is taken inside the write, so it is one above every number stored now.
            const std::optional<QVariant> largest =
                keyDb->scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(idField, table), {}, reason);
            if (!largest)
                return false;
            const qint64 next = std::max<qint64>(administratorID, largest->toLongLong()) + 1;
            if (next > std::numeric_limits<qint16>::max())
                return db::refuse(reason, QStringLiteral("Every program user number (up to %1) has been given; no "
                                                         "program user can be added.")
                                              .arg(std::numeric_limits<qint16>::max()));
            FoundUser user;
            user.programUserID = qint16(next);
            user.rights = rights;
            user.rights.userName = name;
            user.passwordHash = *hash;
            return insertProgramUserRow(*keyDb, user, reason);
        },
        error);
    if (nameTaken)
        return SaveOutcome::NameTaken;
    if (!stored)
        return SaveOutcome::Failed;
    return edit.isNew ? SaveOutcome::Added : SaveOutcome::Changed;
}

DeleteOutcome deleteProgramUser(qint16 programUserID, QString* error)
{
    if (programUserID == administratorID)
        return DeleteOutcome::Administrator;
    const db::Database* keyDb = openKeyDb(error);
    if (!keyDb)
        return DeleteOutcome::Failed;
    const bool deleted = GuardedWrite::intoProgramData(*keyDb)
                             .acting(RowKind::ProgramUser, programUserID)
                             .run(
                                 [&](QString* reason) {
                                     db::Recordset rs;
                                     if (!openUsers(keyDb, rs, reason))
                                         return false;
                                     for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                                         if (rs.integer(idField) == programUserID)
                                             return rs.remove(reason);
                                     }
                                     return true;
                                 },
                                 error);
    return deleted ? DeleteOutcome::Deleted : DeleteOutcome::Failed;
}

} // namespace programusers
