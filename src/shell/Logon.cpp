#include "shell/Logon.h"

#include "common/PasswordHash.h"
#include "common/ProgramState.h"
#include "shell/ProgramUsers.h"

#include <QRandomGenerator>

namespace {

// A hash of a random password, made once per run with the cost of the stored ones.
const QString& standInHash()
{
    // A function-local static, so the hash is computed once per run.
    static const QString hash = [] {
        QByteArray secret(32, Qt::Uninitialized);
        // fillRange counts quint32 words, so 32 / 4 = 8 words fill all 32 bytes.
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(secret.data()), secret.size() / 4);
        // The Base64 of those bytes is the password, and it is never kept.
        return PasswordHash::hashPassword(QString::fromLatin1(secret.toBase64())).value_or(QString());
    }();
    return hash;
}

} // namespace

void prepareLogon()
{
    standInHash();
}

std::optional<ProgramUserRights> findProgramUser(const QString& typedName, const QString& typedPassword)
{
    const db::Database* keyDb = openKeyDb(nullptr);
    db::Recordset& rs = ps().rsKeyUsers;
    // No key database, or a table that will not open, means no user.
    if (!keyDb || !rs.openTable(*keyDb, QStringLiteral("ProgramUsers")))
        return std::nullopt;
    bool nameFound = false;
    // Every row whose name matches gets a password check, so for two rows sharing a name either
    // password is accepted.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const programusers::FoundUser user = programusers::programUserOf(rs);
        if (!programusers::sameUserName(user.rights.userName, typedName))
            continue;
        nameFound = true;
        if (PasswordHash::verifyPassword(typedPassword, user.passwordHash))
            return user.rights;
    }
    // An unknown name costs the same check as a wrong password, so the time of a refusal tells nothing.
    if (!nameFound)
        PasswordHash::verifyPassword(typedPassword, standInHash());
    return std::nullopt;
}

void applyProgramUser(const ProgramUserRights& rights)
{
    ProgramState& s = ps();
    s.currentUserName = rights.userName;
    s.permCreateSystem = rights.createSystem;
    s.permReadPrintPinning = rights.readPrintPinning;
    s.permIssueKeys = rights.issueKeys;
    s.permAddEditProgramUsers = rights.addEditProgramUsers;
    s.permAddEditKeyUsers = rights.addEditKeyUsers;
    s.permAlterKeyInformation = rights.alterKeyInformation;
    s.permIssueKeys2 = rights.issueKeys;
    s.permRunReports = rights.runReports;
}
