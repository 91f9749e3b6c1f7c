/*
 * Names and cycles the three ways key users are listed, builds the lines of the list of all key
 * users and reads the user ID back from one, and reads, saves and deletes a system's key users.
 * Saves and deletes run their checks and writes inside one GuardedWrite callback, so the check
 * that a visible ID exists or holds units and the write that depends on it happen together. Both
 * act on the first stored row with a visible ID, ordered by rowid.
 */
#include "keyusers/KeyUserStore.h"

#include "common/GuardedWrite.h"
#include "common/KeyId.h"
#include "common/PatternRow.h"
#include "common/RowWrites.h"
#include "platform/db/FieldTypes.h"
#include "shell/Departments.h"

namespace {

const QString kByUserId = QStringLiteral("by User ID");
const QString kByLastName = QStringLiteral("by Last Name");
const QString kByFirstName = QStringLiteral("by First Name");

// A value db::toNumber does not accept gives 0; the cast to qint64 drops any fraction.
qint64 numberOf(const QVariant& value)
{
    double number = 0;
    return db::toNumber(value, &number) ? qint64(number) : 0;
}

} // namespace

QString listModeCaption(KeyUserListMode mode)
{
    switch (mode) {
    case KeyUserListMode::ByUserId:
        return kByUserId;
    case KeyUserListMode::ByLastName:
        return kByLastName;
    case KeyUserListMode::ByFirstName:
        return kByFirstName;
    }
    // Reached only by a value outside the three modes, which falls back to the ID caption.
    return kByUserId;
}

// The caption must match exactly, case included; any other text gives none.
std::optional<KeyUserListMode> listModeOfCaption(const QString& caption)
{
    if (caption == kByUserId)
        return KeyUserListMode::ByUserId;
    if (caption == kByLastName)
        return KeyUserListMode::ByLastName;
    if (caption == kByFirstName)
        return KeyUserListMode::ByFirstName;
    return std::nullopt;
}

KeyUserListMode nextListMode(KeyUserListMode mode)
{
    // The mode button cycles by user ID, then last name, then first name, then by user ID again.
    switch (mode) {
    case KeyUserListMode::ByUserId:
        return KeyUserListMode::ByLastName;
    case KeyUserListMode::ByLastName:
        return KeyUserListMode::ByFirstName;
    case KeyUserListMode::ByFirstName:
        return KeyUserListMode::ByUserId;
    }
    return KeyUserListMode::ByUserId;
}

const QString& comparedField(const KeyUser& user, KeyUserListMode mode)
{
    switch (mode) {
    case KeyUserListMode::ByLastName:
        return user.lastName;
    case KeyUserListMode::ByFirstName:
        return user.firstName;
    case KeyUserListMode::ByUserId:
        break;
    }
    return user.userIdNumber;
}

// With ID "17", last name "Ng", first name "Lee" and department "Ops": by last name "17   (Ng)
// Lee - Ops", by first name "17 Ng   (Lee)   - Ops", by user ID "17 Ng Lee - Ops".
QString keyHolderLine(const KeyUser& user, KeyUserListMode mode)
{
    const QString tail = QStringLiteral(" - ") + user.department;
    switch (mode) {
    case KeyUserListMode::ByLastName:
        return user.userIdNumber + QStringLiteral("   (") + user.lastName + QStringLiteral(")   ") + user.firstName +
               tail;
    case KeyUserListMode::ByFirstName:
        return user.userIdNumber + u' ' + user.lastName + QStringLiteral("   (") + user.firstName +
               QStringLiteral(")   - ") + user.department;
    case KeyUserListMode::ByUserId:
        break;
    }
    return user.userIdNumber + u' ' + user.lastName + u' ' + user.firstName + tail;
}

QString userIdOfLine(const QString& line)
{
    // "17 Ng Lee - Ops" gives "17"; a line without a blank is returned whole.
    const qsizetype blank = line.indexOf(u' ');
    return blank < 0 ? line : line.left(blank);
}

std::optional<std::vector<KeyUser>> loadKeyUsers(const ActiveSystem& system, QString* error)
{
    std::vector<KeyUser> users;
    const bool read = system.keyDb.forEachRow(
        QStringLiteral("SELECT %1 FROM KeyUsers WHERE SystemNumber = ? ORDER BY rowid").arg(keyUserColumns()),
        {system.number},
        [&users](const QVariantList& v) {
            users.push_back(keyUserOf(v));
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return users;
}

std::optional<KeyUserSaved> saveKeyUser(const ActiveSystem& system, const KeyUser& user, const KeyUser* shown,
                                        QString* error)
{
    GuardedWrite write = GuardedWrite::into(system);
    // A key user the window shows that was deleted elsewhere is not brought back by a save of its boxes,
    // nor is another installation's change to it overwritten.
    if (shown)
        write.asShown(RowKind::KeyUser, shown->userIdNumber, keyUserColumns(),
                      [shown](const QVariantList& now) { return keyUserOf(now) == *shown; });
    KeyUserSaved saved = KeyUserSaved::Edited;
    const bool written = write.run(
        [&](QString* reason) {
            const db::Database& keyDb = system.keyDb;
            // The stored copy carries the normalised department, and below either the existing
            // row's UserID or the next free one.
            KeyUser stored = user;
            stored.department = NormalizeDepartment(user.department);
            std::optional<qint64> existing;
            // The first row by rowid with the visible ID is the one edited, matching the row
            // deleteKeyUser removes.
            const bool read = keyDb.forEachRow(
                QStringLiteral("SELECT rowid, UserID FROM KeyUsers WHERE SystemNumber = ? AND UserIDNumber = ? "
                               "ORDER BY rowid LIMIT 1"),
                {system.number, user.userIdNumber},
                [&](const QVariantList& v) {
                    existing = v.at(0).toLongLong();
                    stored.userId = numberOf(v.at(1));
                    // Returning false stops after the first row.
                    return false;
                },
                reason);
            if (!read)
                return false;
            // A new key user under a stored ID writes nothing; true lets the write end without
            // error so the caller sees IdTaken rather than a failure.
            if (existing && !shown) {
                saved = KeyUserSaved::IdTaken;
                return true;
            }
            if (existing) {
                // The key user keeps its internal number. The row is as shown (the check above): only the fields
                // that differ from it are written, so that a value another program stored wider than its field is
                // kept, not refused or cut, by a save of another field.
                if (!updateKeyUserFields(keyDb, changedFields<KeyUserField>(keyUserValues(*shown), keyUserValues(user)),
                                         stored, QStringLiteral("WHERE rowid = ?"), {*existing}, reason))
                    return false;
            } else {
                const std::optional<QVariant> highest = keyDb.scalar(
                    QStringLiteral("SELECT MAX(UserID) FROM KeyUsers WHERE SystemNumber = ?"), {system.number}, reason);
                if (!highest)
                    return false;
                // The internal number is one above the system's highest, read in the same
                // transaction: a highest UserID of 41 gives 42.
                stored.userId = numberOf(*highest) + 1;
                if (!insertKeyUserRow(keyDb, system.number, stored, reason))
                    return false;
                saved = KeyUserSaved::Added;
            }
            // Runs for edits and additions alike, so a department typed during an edit is also
            // added.
            return AddDepartmentIfNew(keyDb, system.number, stored.department, reason);
        },
        error);
    // Nothing when the guarded write failed or refused, with the reason in error.
    return written ? std::optional(saved) : std::nullopt;
}

std::optional<KeyUserDeleted> deleteKeyUser(const ActiveSystem& system, const QString& userIdNumber, QString* error)
{
    KeyUserDeleted deleted = KeyUserDeleted::Deleted;
    const bool written =
        GuardedWrite::into(system)
            .acting(RowKind::KeyUser, userIdNumber)
            .run(
                [&](QString* reason) {
                    const db::Database& keyDb = system.keyDb;
                    // Units are counted by the visible ID, which UsertoUnit stores in its UserID
                    // column.
                    const std::optional<QVariant> units = keyDb.scalar(
                        QStringLiteral("SELECT COUNT(*) FROM UsertoUnit WHERE SystemNumber = ? AND UserID = ?"),
                        {system.number, userIdNumber}, reason);
                    if (!units)
                        return false;
                    // Holding units is an answer, not a failure: true ends the write with nothing
                    // deleted.
                    if (units->toLongLong() > 0) {
                        deleted = KeyUserDeleted::HoldsUnits;
                        return true;
                    }
                    // Only the first stored row with the ID is deleted, so a repeated ID leaves
                    // the later rows in place.
                    return keyDb.exec(QStringLiteral("DELETE FROM KeyUsers WHERE rowid = (SELECT rowid FROM KeyUsers "
                                                     "WHERE SystemNumber = ? AND UserIDNumber = ? ORDER BY rowid "
                                                     "LIMIT 1)"),
                                      {system.number, userIdNumber}, reason);
                },
                error);
    return written ? std::optional(deleted) : std::nullopt;
}
