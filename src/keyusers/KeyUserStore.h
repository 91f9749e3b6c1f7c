#pragma once

#include "common/ActiveSystem.h"
#include "shell/KeyUserRow.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

// The three ways the key-user lists are searched and written.
enum class KeyUserListMode
{
    ByUserId,
    ByLastName,
    ByFirstName,
};

// The caption of the mode button for a mode, and the mode a caption names.
QString listModeCaption(KeyUserListMode mode);
std::optional<KeyUserListMode> listModeOfCaption(const QString& caption);
KeyUserListMode nextListMode(KeyUserListMode mode);

// The field the search box is compared with in a mode.
const QString& comparedField(const KeyUser& user, KeyUserListMode mode);

// A line of the key users window's list of all key users: it begins with the ID and a blank in every
// mode, and the compared name stands in parentheses in the name modes.
QString keyHolderLine(const KeyUser& user, KeyUserListMode mode);

// The key user ID of a list line: the text before its first blank.
QString userIdOfLine(const QString& line);

// The system's key users in stored order; nothing, with the reason, when they cannot be read.
std::optional<std::vector<KeyUser>> loadKeyUsers(const ActiveSystem& system, QString* error);

enum class KeyUserSaved
{
    Added,
    Edited,
    IdTaken, // a new key user under an ID a stored key user has: nothing stored
};

// Stores the key user under its visible ID. The key user the window shows under that ID (as the window read
// it) is edited, its `UserID` kept, in the fields that differ from it alone: when another installation deleted it
// meanwhile the save is refused rather than adding it again, and when another installation changed it the save is
// refused rather than overwriting that change. With none shown, a row is added with the next internal number, taken
// inside the same transaction; when the ID is stored by then (typed over an empty form, or added elsewhere a moment
// ago) nothing is stored, so that no field of that key user is overwritten unseen. A new department is added to the
// system's departments. Nothing, with the reason, when it could not be stored.
std::optional<KeyUserSaved> saveKeyUser(const ActiveSystem& system, const KeyUser& user, const KeyUser* shown,
                                        QString* error);

enum class KeyUserDeleted
{
    Deleted,
    HoldsUnits,
};

// Deletes the key user with the visible ID unless a unit of the system is assigned to that ID (checked in
// the same transaction). Nothing, with the reason, on a database error or when the system or the key user
// is gone (the guarded write's refusals).
std::optional<KeyUserDeleted> deleteKeyUser(const ActiveSystem& system, const QString& userIdNumber, QString* error);
