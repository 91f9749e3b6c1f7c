#pragma once

#include <QString>
#include <optional>

// The permissions of one program user, as the ProgramUsers row holds them.
struct ProgramUserRights
{
    QString userName; // as stored
    bool createSystem = false;
    bool readPrintPinning = false;
    bool issueKeys = false;
    bool addEditProgramUsers = false;
    bool addEditKeyUsers = false;
    bool alterKeyInformation = false;
    bool runReports = false;

    friend bool operator==(const ProgramUserRights&, const ProgramUserRights&) = default;
};

// Makes ready what a logon check needs, so that no check pays for it: call before the first check.
void prepareLogon();

// Walks ProgramUsers in table order (opened into rsKeyUsers, which holds it until the main window
// loads) for the first row whose name equals the typed one, letter case aside and nothing trimmed,
// and whose stored password hash accepts the typed password.
std::optional<ProgramUserRights> findProgramUser(const QString& typedName, const QString& typedPassword);

// Puts a good logon's user and permissions into the program state (the auto-logoff answer aside).
void applyProgramUser(const ProgramUserRights& rights);
