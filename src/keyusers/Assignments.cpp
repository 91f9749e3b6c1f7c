/*
 * Reads and writes unit assignments in UsertoUnit and keeps the markers on KeyUnit rows in step
 * with them. Loading by key goes through forEachRowNamingKey, which fills the %1 condition on
 * KeyID, while loading by user is a plain query. assignUnit and endAssignment each run their
 * writes inside a GuardedWrite, which writeAssignment and writeEnd assume is already open. A
 * refusal sets the out parameter and still returns true, keeping false for a read or write that
 * failed, whose text goes to error.
 */
#include "keyusers/Assignments.h"

#include "common/GuardedWrite.h"
#include "common/KeyId.h"
#include "common/KeyIdLookup.h"
#include "keyusers/HistoryRow.h"
#include "keyusers/KeyUnitRow.h"
#include "keyusers/KeyUnits.h"
#include "keyusers/KeyUserStore.h"
#include "platform/clock/Clock.h"
#include "platform/db/Database.h"
#include "platform/vb/VbDate.h"

#include <limits>

namespace {

const QString kAssignmentColumns = QStringLiteral("SELECT KeyID, UnitID, UserID, KeyUsersID FROM UsertoUnit ");

// Columns come in kAssignmentColumns order: KeyID, UnitID, UserID, then KeyUsersID, which holds
// the issue date number written on assignment.
Assignment assignmentOf(const db::Record& row)
{
    return {row.value(0).toString(), row.value(1).toString(), row.value(2).toString(), int(row.value(3).toLongLong())};
}

// The writes of an assignment, inside the caller's write.
bool writeAssignment(const ActiveSystem& system, qint64 unitNumber, const QString& userId, double userIdDouble,
                     AssignRefusal* refusal, QString* error)
{
    const db::Database& keyDb = system.keyDb;

    std::optional<std::pair<QString, QString>> unit;
    if (!findUnit(keyDb, system.number, unitNumber, &unit, error))
        return false;
    // A unit deleted since it was shown is refused as gone rather than assigned.
    if (!unit)
        return db::refuse(error, goneRowText(RowKind::Unit), WriteRefusal::RowGone);
    const auto& [keyId, unitId] = *unit;
    // Refuses a unit whose Key ID no key of the system carries any more.
    if (!checkKeyOfSystem(keyDb, system.number, keyId, error))
        return false;
    // A lost unit is a refusal: returning true with the refusal set keeps it apart from a failed
    // read.
    if (isLostUnitId(unitId)) {
        *refusal = AssignRefusal::Lost;
        return true;
    }
    // The stored ID may carry a returned marker; the twin check, the held check and the new row
    // all use the ID without it.
    const QString plainId = unmarkedUnitId(unitId);
    // A returned unit whose ID was issued again would, unmarked, be one unit with its twin.
    const std::optional<bool> twins = anyRowNamesKey(
        keyDb,
        QStringLiteral("SELECT KeyID FROM KeyUnit WHERE SystemNumber = ? AND UnitID = ? AND UnitIDNumber <> ? AND %1"),
        {system.number, plainId, unitNumber}, QStringLiteral("KeyID"), keyId, error);
    if (!twins)
        return false;
    if (*twins) {
        *refusal = AssignRefusal::IssuedAgain;
        return true;
    }
    // A second assignment of the same unit ID under this key is refused.
    const std::optional<bool> held = anyRowNamesKey(
        keyDb, QStringLiteral("SELECT KeyID FROM UsertoUnit WHERE SystemNumber = ? AND UnitID = ? AND %1"),
        {system.number, plainId}, QStringLiteral("KeyID"), keyId, error);
    if (!held)
        return false;
    if (*held) {
        *refusal = AssignRefusal::AlreadyAssigned;
        return true;
    }
    // Row numbers run per system: the new row gets one above the highest UTUID of the system.
    const std::optional<QVariant> highest = keyDb.scalar(
        QStringLiteral("SELECT MAX(UTUID) FROM UsertoUnit WHERE SystemNumber = ?"), {system.number}, error);
    if (!highest)
        return false;
    const qint64 rowNumber = highest->toLongLong() + 1;
    // UTUID must fit a 32-bit integer; past that the write fails with an error instead of storing
    // an overflowing number.
    if (rowNumber > std::numeric_limits<qint32>::max()) {
        if (error)
            *error = QStringLiteral("The assignments of this key system have used up their row numbers.");
        return false;
    }
    // The insert stores the padded Key ID and today's date number. Then only the UnitID field of
    // this unit is rewritten to the unmarked ID, which takes off a returned marker. A failure in
    // either step returns false inside the caller's write.
    return keyDb.exec(QStringLiteral("INSERT INTO UsertoUnit (KeyID, UnitID, UserID, UTUID, SystemNumber, "
                                     "UserIDDouble, KeyUsersID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {PadKeyID(keyId), plainId, userId, rowNumber, system.number, userIdDouble,
                       vb::dateNumber(Clock::currentDate())},
                      error) &&
           updateKeyUnitFields(keyDb, {KeyUnitField::UnitId}, {unitNumber, plainId, QString(), system.number},
                               QStringLiteral("WHERE SystemNumber = ? AND UnitIDNumber = ?"),
                               {system.number, unitNumber}, error);
}

// The writes that end an assignment, inside the caller's write.
bool writeEnd(const ActiveSystem& system, const AssignmentEnd& end, EndRefusal* refusal, QString* error)
{
    const db::Database& keyDb = system.keyDb;

    std::optional<qint64> assignment;
    if (!forEachRowNamingKey(
            keyDb,
            QStringLiteral("SELECT KeyID, rowid FROM UsertoUnit WHERE SystemNumber = ? AND UnitID = ? AND UserID = ? "
                           "AND %1 ORDER BY rowid"),
            {system.number, end.unitId, end.userId}, QStringLiteral("KeyID"), end.keyId,
            [&assignment](const db::Record& row) {
                // Returning false stops the walk, so the earliest matching row by rowid is the one
                // deleted.
                assignment = row.value(1).toLongLong();
                return false;
            },
            error))
        return false;
    // The assignment may have been ended elsewhere since it was shown; that is a refusal, not a
    // failure.
    if (!assignment) {
        *refusal = EndRefusal::AssignmentGone;
        return true;
    }
    std::vector<qint64> units;
    // Every KeyUnit row of that ID that names the key is collected, since the marker must land on
    // exactly one.
    if (!forEachRowNamingKey(
            keyDb, QStringLiteral("SELECT KeyID, rowid FROM KeyUnit WHERE SystemNumber = ? AND UnitID = ? AND %1"),
            {system.number, end.unitId}, QStringLiteral("KeyID"), end.keyId,
            [&units](const db::Record& row) {
                units.push_back(row.value(1).toLongLong());
                return true;
            },
            error))
        return false;
    // Zero or several matching units would leave the marker's target unclear, so nothing is
    // written.
    if (units.size() != 1) {
        *refusal = EndRefusal::UnitNotUnique;
        return true;
    }
    QString userName;
    QString department;
    // The name and department are read as they stand now. With no user row both stay empty, and
    // the history row is still written.
    if (!keyDb.forEachRow(
            QStringLiteral("SELECT %1 FROM KeyUsers WHERE SystemNumber = ? AND UserIDNumber = ? ORDER BY rowid LIMIT 1")
                .arg(keyUserColumns()),
            {system.number, end.userId},
            [&](const QVariantList& v) {
                const KeyUser user = keyUserOf(v);
                userName = user.lastName + QStringLiteral(", ") + user.firstName;
                department = user.department;
                // Only the first row by rowid is used.
                return false;
            },
            error))
        return false;

    // The assignment row goes first, then the history row, then the marker; any failing step
    // returns false inside the caller's write.
    if (!keyDb.exec(QStringLiteral("DELETE FROM UsertoUnit WHERE rowid = ?"), {*assignment}, error))
        return false;
    const QDateTime now = Clock::currentDateTime();
    HistoryRow history;
    history.date = storedDay(now.date());
    history.time = storedTimeOfDay(now.time());
    history.keyId = PadKeyID(end.keyId);
    history.unitId = end.unitId;
    // Each text is cut before it is stored: 102 characters for the name, 34 for the department,
    // and 50 for the logged user and the note.
    history.userName = userName.left(102);
    history.userDepartment = department.left(34);
    history.loggedUser = end.loggedUser.left(50);
    history.systemNumber = system.number;
    history.report = end.note.left(50);
    if (!insertHistoryRow(keyDb, end.returned ? HistoryKind::Returned : HistoryKind::Lost, history, error))
        return false;
    // The marker appended to the unit ID records the unit as returned or lost; assignUnit takes a
    // returned marker off again and refuses a lost unit.
    const QString marker = end.returned ? kReturnedMarker : kLostMarker;
    // The update targets by rowid the one unit row found above, not every unit with that ID.
    return updateKeyUnitFields(keyDb, {KeyUnitField::UnitId}, {0, end.unitId + marker, end.keyId, system.number},
                               QStringLiteral("WHERE rowid = ?"), {units.front()}, error);
}

} // namespace

std::optional<std::vector<Assignment>> loadAssignmentsOfKey(const ActiveSystem& system, const QString& keyId,
                                                            QString* error)
{
    std::vector<Assignment> assignments;
    // Key matching is left to forEachRowNamingKey, which fills %1 with its condition for keyId, so
    // padded and unpadded IDs are judged its way.
    if (!forEachRowNamingKey(
            system.keyDb, kAssignmentColumns + QStringLiteral("WHERE SystemNumber = ? AND %1 ORDER BY rowid"),
            {system.number}, QStringLiteral("KeyID"), keyId,
            [&assignments](const db::Record& row) {
                assignments.push_back(assignmentOf(row));
                return true;
            },
            error))
        return std::nullopt;
    return assignments;
}

std::optional<std::vector<Assignment>> loadAssignmentsOfUser(const ActiveSystem& system, const QString& userId,
                                                             QString* error)
{
    std::vector<Assignment> assignments;
    // Rows are matched by UserID directly; rowid settles ties between equal Key and unit IDs.
    if (!system.keyDb.forEachRecord(
            kAssignmentColumns + QStringLiteral("WHERE SystemNumber = ? AND UserID = ? ORDER BY KeyID, UnitID, rowid"),
            {system.number, userId},
            [&assignments](const db::Record& row) {
                assignments.push_back(assignmentOf(row));
                return true;
            },
            error))
        return std::nullopt;
    return assignments;
}

QString issuedDatePart(int dateNumber)
{
    // Fourteen blanks keep the line as wide as a dated one.
    if (dateNumber == 0)
        return QString(14, u' ');
    // Padding to 8 digits keeps mid() in range for small numbers. The digits are read as yyyymmdd
    // and rearranged into " - mm/dd/yyyy ", which is 3 + 10 + 1 = 14 characters.
    const QString digits = QString::number(dateNumber).rightJustified(8, u'0');
    return QStringLiteral(" - ") + digits.mid(4, 2) + u'/' + digits.mid(6, 2) + u'/' + digits.left(4) + u' ';
}

QString keysIssuedLine(const Assignment& assignment)
{
    return assignment.keyId + QStringLiteral("  ") + assignment.unitId + QStringLiteral("  ") +
           issuedDatePart(assignment.dateIssued);
}

// The refusal is reset to None first, so callers can read it after any true return.
bool assignUnit(const ActiveSystem& system, qint64 unitNumber, const QString& userId, double userIdDouble,
                AssignRefusal* refusal, QString* error)
{
    *refusal = AssignRefusal::None;
    // A key user deleted elsewhere gets no unit: an assignment to nobody would also hide the unit from the
    // "user has keys" guard of a later delete.
    return GuardedWrite::into(system)
        .acting(RowKind::Unit, unitNumber)
        .acting(RowKind::KeyUser, userId)
        .run(
            [&](QString* reason) { return writeAssignment(system, unitNumber, userId, userIdDouble, refusal, reason); },
            error);
}

bool endAssignment(const ActiveSystem& system, const AssignmentEnd& end, EndRefusal* refusal, QString* error)
{
    *refusal = EndRefusal::None;
    // Only the system is named to the guard; writeEnd finds its own rows and refuses what is gone.
    return GuardedWrite::into(system).run([&](QString* reason) { return writeEnd(system, end, refusal, reason); },
                                          error);
}
