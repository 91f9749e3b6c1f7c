#include "shell/Logon.h"

#include "common/PasswordHash.h"
#include "common/ProgramState.h"

std::optional<ProgramUserRights> findProgramUser(const QString& typedName, const QString& typedPassword)
{
    db::Recordset& rs = ps().rsKeyUsers;
    if (!rs.openTable(*ps().keyDb, QStringLiteral("ProgramUsers")))
        return std::nullopt;
    const QString name = typedName.toUpper();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs.text(QStringLiteral("UserName")).toUpper() != name)
            continue;
        if (!PasswordHash::verifyPassword(typedPassword, rs.text(QStringLiteral("Password"))))
            continue;
        ProgramUserRights rights;
        rights.userName = rs.text(QStringLiteral("UserName"));
        rights.createSystem = rs.boolean(QStringLiteral("CreateSystem"));
        rights.readPrintPinning = rs.boolean(QStringLiteral("ReadPrintPinning"));
        rights.issueKeys = rs.boolean(QStringLiteral("IssueKeys"));
        rights.addEditProgramUsers = rs.boolean(QStringLiteral("AddEditProgramUsers"));
        rights.addEditKeyUsers = rs.boolean(QStringLiteral("AddEditKeyUsers"));
        rights.alterKeyInformation = rs.boolean(QStringLiteral("AlterKeyInformation"));
        rights.runReports = rs.boolean(QStringLiteral("RunReports"));
        return rights;
    }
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
