#pragma once

#include "common/ActiveSystem.h"

#include <QString>

#include <optional>
#include <vector>

// Unit assignments: which key user holds which unit of a key, since which day. An assignment names
// its unit by Key ID and unmarked unit ID, and its key user by the visible ID.
struct Assignment
{
    QString keyId;      // as stored, padded to 12
    QString unitId;     // without marker
    QString userId;     // the key user's UserIDNumber
    int dateIssued = 0; // year * 10000 + month * 100 + day; 0: none
};

// The assignments of one key (those whose Key ID names it, as namesKeyId matches) in stored order.
std::optional<std::vector<Assignment>> loadAssignmentsOfKey(const ActiveSystem& system, const QString& keyId,
                                                            QString* error);
// The assignments of one key user, by Key ID, then unit ID.
std::optional<std::vector<Assignment>> loadAssignmentsOfUser(const ActiveSystem& system, const QString& userId,
                                                             QString* error);

// The date part of a "Keys Issued to" line: " - ", the date issued as mm/dd/yyyy and a blank; 14 blanks
// without a date.
QString issuedDatePart(int dateNumber);
// A "Keys Issued to" line: the stored Key ID, two blanks, the unit ID, two blanks, the date part.
QString keysIssuedLine(const Assignment& assignment);

enum class AssignRefusal
{
    None,
    Lost,            // the unit is recorded lost
    AlreadyAssigned, // an assignment names the unit already
    IssuedAgain,     // a returned unit whose ID another unit of the key has been issued with since
};

// Assigns the unit with that unit number to the key user, in one transaction: the unit loses its
// returned marker, and the assignment gets the next row number of the system and today's date. A unit whose
// Key ID no key of the system carries any more is refused (goneKeyIdText).
bool assignUnit(const ActiveSystem& system, qint64 unitNumber, const QString& userId, double userIdDouble,
                AssignRefusal* refusal, QString* error);

// Ending an assignment: the key user hands the unit back, or reports it lost.
struct AssignmentEnd
{
    QString keyId; // the current key, padded
    QString unitId;
    QString userId;
    bool returned = true; // false: lost
    QString note;
    QString loggedUser;
};

enum class EndRefusal
{
    None,
    AssignmentGone, // no assignment names that unit and key user any more
    UnitNotUnique,  // the key has not exactly one unit of that ID to mark
};

// Ends the assignment in one transaction: its row goes, a history row (returned or lost) is written with
// the key user's name and department as they stand, and the one unit of the key with that ID gets the
// returned or lost marker. A key user no longer on record leaves the name and department empty.
bool endAssignment(const ActiveSystem& system, const AssignmentEnd& end, EndRefusal* refusal, QString* error);
