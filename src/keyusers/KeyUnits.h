#pragma once

#include "common/ActiveSystem.h"
#include "common/SystemNumber.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace db {
class Database;
}

// Key units: the numbered copies of a key. A unit is known by its unit ID within its key and by its unit
// number `UnitIDNumber` within the system. The key's units that carry no marker have unit IDs of their own;
// a returned or lost unit keeps its ID with the marker, and the same ID can be issued again beside it.

inline const QString kReturnedMarker = QStringLiteral("***Returned!");
inline const QString kLostMarker = QStringLiteral("***LOST!");

// The unit ID without the returned or lost marker it may carry.
QString unmarkedUnitId(const QString& unitId);
bool isLostUnitId(const QString& unitId);

// The order of units in every list: by the number the unmarked ID begins with, then by the text, so
// "A" and "B" (worth 0) come before 2, 9 and 10. The highest unit of a key is the last in this order.
bool unitIdLess(const QString& first, const QString& second);
void sortUnitIds(QStringList& unitIds);

struct KeyUnitRow
{
    qint64 number = 0; // UnitIDNumber
    QString unitId;    // with its marker, if any
    bool assigned = false;
};

// The units of one key in unit-number order, each marked assigned when an assignment names its key and unit ID. A unit
// or an assignment is the key's when its Key ID names the key (namesKeyId: another program may have stored it in
// another letter case or padded otherwise), here and in every check of the units and assignments.
std::optional<std::vector<KeyUnitRow>> loadUnitsOfKey(const ActiveSystem& system, const QString& keyId, QString* error);

// The unassigned units of a key in list order (empty unit IDs left out), and its highest unit ID.
struct UnassignedUnits
{
    std::vector<KeyUnitRow> units;
    QString highest; // empty when the key has no unit
};
UnassignedUnits unassignedUnits(const std::vector<KeyUnitRow>& units);

// The largest numbers a range may run to, and how many units one issue may add.
inline constexpr qint64 kHighestRangeNumber = 99999999;
inline constexpr qint64 kMostUnitsPerIssue = 10000;

enum class IssueRefusal
{
    None,
    EmptyUnitId,   // no unit ID typed
    UnitExists,    // an unmarked unit of the key has the typed unit ID
    NotARange,     // a "to" number given, but the first does not begin with a digit
    OutOfRange,    // a bound outside 0 .. kHighestRangeNumber, or the last below the first
    TooManyUnits,  // more than kMostUnitsPerIssue units at once
    NumbersUsedUp, // the system's unit numbers would pass the largest the table holds
};

struct IssueResult
{
    IssueRefusal refusal = IssueRefusal::None;
    QStringList issued; // the unit IDs added, in order
    // The numbers of a range that an unmarked unit of the key had already (another installation may have
    // issued the same range a moment before), in order: they are not issued again.
    QStringList alreadyIssued;
};

// Issues one unit (lastText empty) or the numbered range firstText to lastText of the key, in one
// transaction: every check runs before anything is added, numbers of the range that an unmarked unit of the
// key has already are skipped, and each unit gets the next unit number of the system. False, with the reason, on a
// database error or when no key of the system carries the Key ID any more (goneKeyIdText).
bool issueUnits(const ActiveSystem& system, const QString& keyId, const QString& firstText, const QString& lastText,
                IssueResult* result, QString* error);

enum class UnitDeleteRefusal
{
    None,
    Assigned, // the unit is assigned to a key user
};

// The Key ID and unit ID of the unit with that unit number (none when no row has it), read on the caller's
// connection so that a check inside its transaction sees the rows as they are; false when they cannot be read.
bool findUnit(const db::Database& keyDb, SystemNumber systemNumber, qint64 unitNumber,
              std::optional<std::pair<QString, QString>>* unit, QString* error);

// Deletes the unit with that unit number when it is unassigned (checked in the transaction); the
// assignments and the history stay. A unit or system gone meanwhile is the guarded write's refusal.
bool deleteUnit(const ActiveSystem& system, qint64 unitNumber, UnitDeleteRefusal* refusal, QString* error);
