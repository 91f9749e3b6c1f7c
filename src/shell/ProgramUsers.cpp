#include "shell/ProgramUsers.h"

#include "common/GuardedWrite.h"
#include "common/PasswordHash.h"
#include "common/ProgramState.h"
#include "platform/db/Recordset.h"
#include "platform/db/WritePath.h"

namespace programusers {

namespace {

const QString table = QStringLiteral("ProgramUsers");
const QString idField = QStringLiteral("ProgramUserID");
const QString nameField = QStringLiteral("UserName");
const QString passwordField = QStringLiteral("Password");
constexpr int nameWidth = 50;
constexpr int shortestNewPassword = 4;

// Every program user, in table order, from the key-system database.
bool openUsers(const db::Database* keyDb, db::Recordset& rs, QString* error)
{
    return keyDb && rs.openTable(*keyDb, table, error);
}

bool setPermissions(db::Recordset& rs, const ProgramUserRights& rights, QString* error)
{
    return rs.set(QStringLiteral("AddEditProgramUsers"), rights.addEditProgramUsers, error) &&
           rs.set(QStringLiteral("CreateSystem"), rights.createSystem, error) &&
           rs.set(QStringLiteral("ReadPrintPinning"), rights.readPrintPinning, error) &&
           rs.set(QStringLiteral("AlterKeyInformation"), rights.alterKeyInformation, error) &&
           rs.set(QStringLiteral("AddEditKeyUsers"), rights.addEditKeyUsers, error) &&
           rs.set(QStringLiteral("RunReports"), rights.runReports, error) &&
           rs.set(QStringLiteral("IssueKeys"), rights.issueKeys, error);
}

// The stored form of a password: an Argon2id hash string.
std::optional<QString> protect(const QString& password, QString* error)
{
    std::optional<QString> hash = PasswordHash::hashPassword(password);
    if (!hash)
        db::refuse(error, QStringLiteral("The password cannot be protected for storing."));
    return hash;
}

// Rewrites every row with the held number, with the new password's hash when one was typed; rows counts
// them. The administrator keeps its permissions.
bool changeRows(db::Recordset& rs, const UserEdit& edit, const ProgramUserRights& rights,
                const std::optional<QString>& hash, int* rows, QString* error)
{
    *rows = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs.integer(idField) != edit.heldID)
            continue;
        ++*rows;
        if (!rs.edit(error) || !rs.set(nameField, edit.userName.left(nameWidth), error))
            return false;
        if (hash && !rs.set(passwordField, *hash, error))
            return false;
        if (edit.heldID != administratorID && !setPermissions(rs, rights, error))
            return false;
        if (!rs.update(error))
            return false;
    }
    return true;
}

} // namespace

const QString& programUserColumns()
{
    static const QString columns =
        QStringLiteral("ProgramUserID, UserName, Password, CreateSystem, ReadPrintPinning, IssueKeys, "
                       "AddEditProgramUsers, AddEditKeyUsers, AlterKeyInformation, RunReports");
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

ProgramUserRights withRequiredRights(ProgramUserRights rights)
{
    if (rights.alterKeyInformation)
        rights.readPrintPinning = true;
    return rights;
}

SaveOutcome saveProgramUser(const UserEdit& edit, QString* error)
{
    // An account without a name could never log on again.
    if (edit.userName.trimmed().isEmpty() || (edit.isNew && edit.userName == newUserPrompt))
        return SaveOutcome::NeedsName;
    if (edit.isNew && edit.password.size() < shortestNewPassword)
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
    const bool stored = write.run(
        [&](QString* reason) {
            db::Recordset rs;
            if (!openUsers(keyDb, rs, reason))
                return false;
            if (!edit.isNew) {
                int changed = 0;
                return changeRows(rs, edit, rights, hash, &changed, reason);
            }
            // The number is taken inside the write, so it is one above every number stored now.
            qint64 largest = administratorID;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                largest = std::max(largest, rs.integer(idField));
            if (!rs.addNew(reason) || !rs.set(idField, largest + 1, reason) ||
                !rs.set(nameField, edit.userName.left(nameWidth), reason) || !rs.set(passwordField, *hash, reason) ||
                !setPermissions(rs, rights, reason) || !rs.update(reason)) {
                rs.cancelUpdate();
                return false;
            }
            return true;
        },
        error);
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
