/*
 * Issues, lists, orders and deletes the numbered units of a key. Unit IDs are ordered by their
 * leading number through unitIdLess, which the sorts here and the panel's lists share.
 * loadUnitsOfKey joins a key's KeyUnit rows with the unit IDs its UsertoUnit rows name, and
 * unassignedUnits reduces that list for display. issueUnits and deleteUnit do their reads and
 * writes inside a GuardedWrite body, so their checks see the same rows the write then changes.
 */
#include "keyusers/KeyUnits.h"

#include "common/GuardedWrite.h"
#include "common/KeyId.h"
#include "common/KeyIdLookup.h"
#include "keyusers/KeyUnitRow.h"
#include "platform/db/Database.h"
#include "platform/vb/VbNumber.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace {

// A unit ID that is a number as a whole ("7", "007"), as a range number is compared with it.
std::optional<qint64> wholeNumberOf(const QString& unitId)
{
    // At most 18 digits, so toLongLong stays below the 19-digit qint64 limit; an empty or longer
    // ID is not taken as a whole number.
    if (unitId.isEmpty() || unitId.size() > 18)
        return std::nullopt;
    for (const QChar c : unitId) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    // Leading zeros are dropped: "007" gives 7, so a range number 7 matches it.
    return unitId.toLongLong();
}

// The unit IDs of one key as stored, markers included.
std::optional<QStringList> unitIdsOfKey(const db::Database& keyDb, SystemNumber systemNumber, const QString& keyId,
                                        QString* error)
{
    QStringList ids;
    // KeyID is selected beside UnitID and named to the helper so it can be matched against the
    // key; the callback reads the UnitID at position 1.
    if (!forEachRowNamingKey(
            keyDb, QStringLiteral("SELECT KeyID, UnitID FROM KeyUnit WHERE SystemNumber = ? AND %1"), {systemNumber},
            QStringLiteral("KeyID"), keyId,
            [&ids](const db::Record& row) {
                ids << row.value(1).toString();
                return true;
            },
            error))
        return std::nullopt;
    return ids;
}

} // namespace

QString unmarkedUnitId(const QString& unitId)
{
    // At most one marker is removed, the one that ends the ID: "4***LOST!" gives "4".
    for (const QString& marker : {kReturnedMarker, kLostMarker}) {
        if (unitId.endsWith(marker))
            return unitId.left(unitId.size() - marker.size());
    }
    return unitId;
}

bool isLostUnitId(const QString& unitId)
{
    return unitId.endsWith(kLostMarker);
}

bool unitIdLess(const QString& first, const QString& second)
{
    // vb::val reads the leading number of the unmarked ID: "10" is 10 and "9***LOST!" is 9, so 9
    // sorts first; an ID with no leading number is 0.
    const double firstValue = vb::val(unmarkedUnitId(first));
    const double secondValue = vb::val(unmarkedUnitId(second));
    if (firstValue != secondValue)
        return firstValue < secondValue;
    // Equal values fall back to plain text with markers included, so "5" sorts before "5***LOST!".
    return first < second;
}

void sortUnitIds(QStringList& unitIds)
{
    // Stable, so IDs that compare equal keep the order they came in.
    std::stable_sort(unitIds.begin(), unitIds.end(), unitIdLess);
}

std::optional<std::vector<KeyUnitRow>> loadUnitsOfKey(const ActiveSystem& system, const QString& keyId, QString* error)
{
    const db::Database& keyDb = system.keyDb;
    QSet<QString> assigned;
    // The unit IDs named by the key's assignments are gathered first; a unit counts as assigned
    // when its stored ID, marker included, is in this set.
    if (!forEachRowNamingKey(
            keyDb, QStringLiteral("SELECT KeyID, UnitID FROM UsertoUnit WHERE SystemNumber = ? AND %1"),
            {system.number}, QStringLiteral("KeyID"), keyId,
            [&assigned](const db::Record& row) {
                assigned.insert(row.value(1).toString());
                return true;
            },
            error))
        return std::nullopt;
    // mayNameKeyId gives an SQL clause and its values that narrow the rows; namesKeyId below
    // decides which of them really name the key.
    const KeyIdCandidates candidates = mayNameKeyId({QStringLiteral("KeyID")}, keyId);
    std::vector<KeyUnitRow> units;
    if (!readKeyUnitRows(
            keyDb, QStringLiteral("WHERE SystemNumber = ? AND %1 ORDER BY UnitIDNumber, rowid").arg(candidates.clause),
            QVariantList{system.number} + candidates.values,
            [&](const KeyUnitRecord& stored) {
                // Rows the clause let through whose KeyID does not name the key are skipped;
                // returning true keeps reading.
                if (namesKeyId(stored.keyId, keyId))
                    units.push_back({stored.number, stored.unitId, assigned.contains(stored.unitId)});
                return true;
            },
            error))
        return std::nullopt;
    return units;
}

UnassignedUnits unassignedUnits(const std::vector<KeyUnitRow>& units)
{
    UnassignedUnits result;
    for (const KeyUnitRow& unit : units) {
        // The highest is taken over every unit, assigned or marked too; an empty current highest
        // is always replaced, so an empty first ID does not stick.
        if (result.highest.isEmpty() || unitIdLess(result.highest, unit.unitId))
            result.highest = unit.unitId;
        if (!unit.assigned && !unit.unitId.isEmpty())
            result.units.push_back(unit);
    }
    std::stable_sort(result.units.begin(), result.units.end(),
                     [](const KeyUnitRow& a, const KeyUnitRow& b) { return unitIdLess(a.unitId, b.unitId); });
    return result;
}

bool issueUnits(const ActiveSystem& system, const QString& keyId, const QString& firstText, const QString& lastText,
                IssueResult* result, QString* error)
{
    *result = IssueResult();
    const QString first = firstText.trimmed();
    const bool isRange = !lastText.trimmed().isEmpty();
    if (first.isEmpty()) {
        result->refusal = isRange ? IssueRefusal::NotARange : IssueRefusal::EmptyUnitId;
        return true;
    }
    qint64 firstNumber = 0;
    qint64 lastNumber = 0;
    if (isRange) {
        // QChar::isDigit also accepts digits of other scripts, which lie above '9'; the second
        // test keeps only 0 to 9.
        if (!first.front().isDigit() || first.front() > u'9') {
            result->refusal = IssueRefusal::NotARange;
            return true;
        }
        // vb::val reads the leading number, so "12A" to "15" runs from 12 to 15; a bound that
        // clngChecked gives no value for counts as out of range.
        const std::optional<long> from = vb::clngChecked(vb::val(first));
        const std::optional<long> to = vb::clngChecked(vb::val(lastText));
        if (!from || !to || *from < 0 || *to < *from || *to > kHighestRangeNumber) {
            result->refusal = IssueRefusal::OutOfRange;
            return true;
        }
        firstNumber = *from;
        lastNumber = *to;
        // The count includes both ends: 1 to 10000 is 10000 units and passes; 0 to 10000 is 10001
        // and is refused.
        if (lastNumber - firstNumber + 1 > kMostUnitsPerIssue) {
            result->refusal = IssueRefusal::TooManyUnits;
            return true;
        }
    }

    QStringList toIssue;
    const bool written = GuardedWrite::into(system).storingKeyId(keyId).run(
        [&](QString* reason) {
            const db::Database& keyDb = system.keyDb;
            // The outputs are cleared at the start of the body, so each run of it begins from
            // empty lists.
            toIssue.clear();
            result->alreadyIssued.clear();
            const std::optional<QStringList> existing = unitIdsOfKey(keyDb, system.number, keyId, reason);
            if (!existing)
                return false;
            // A returned or lost unit keeps its marker, so its unit ID is free to be issued again.
            QSet<qint64> numbers;
            for (const QString& id : *existing) {
                if (const std::optional<qint64> number = wholeNumberOf(id))
                    numbers.insert(*number);
            }
            // Only a range fills these lists here: with stored "7" and "8***Returned!", the range
            // 6 to 8 issues 6 and 8 and lists 7 as already issued.
            for (qint64 j = firstNumber; isRange && j <= lastNumber; ++j)
                (numbers.contains(j) ? result->alreadyIssued : toIssue) << QString::number(j);
            // Exact text against every stored ID; for a range this tests the typed first bound,
            // and a match refuses the whole issue while alreadyIssued keeps what the loop found.
            if (existing->contains(first)) {
                result->refusal = IssueRefusal::UnitExists;
                toIssue.clear();
                return true;
            }
            if (!isRange)
                toIssue << first;
            // The highest unit number over the whole system, not just the key, since numbers are
            // unique within the system; an empty table gives a null that reads as 0.
            const std::optional<QVariant> highestRow =
                keyDb.scalar(QStringLiteral("SELECT MAX(UnitIDNumber) FROM KeyUnit WHERE SystemNumber = ?"),
                             {system.number}, reason);
            if (!highestRow)
                return false;
            qint64 highest = highestRow->toLongLong();
            // A system's unit numbers begin above its number times 100000.
            const qint64 base = qint64(system.number) * 100000;
            for (const QString& unitId : toIssue) {
                // For system 3 the base is 300000: a highest of 0 becomes 300000 and the first
                // unit gets 300001; once raised, highest stays above the base for the rest of the
                // loop.
                if (highest < base)
                    highest += base;
                // The limit is the largest qint32; db::refuse with an empty text ends the body as
                // refused, and the refusal is set first so the caller can tell it from an error.
                if (highest + 1 > std::numeric_limits<qint32>::max()) {
                    result->refusal = IssueRefusal::NumbersUsedUp;
                    // None of the range is issued when its end has no number left.
                    return db::refuse(reason, QString());
                }
                ++highest;
                if (!insertKeyUnitRow(keyDb, {highest, unitId, keyId, system.number}, reason))
                    return false;
            }
            return true;
        },
        error);
    // NumbersUsedUp is reported as a refusal, not an error: the call returns true with issued left
    // empty even though run returned false.
    if (result->refusal == IssueRefusal::NumbersUsedUp)
        return true;
    if (!written)
        return false;
    // issued is copied only when nothing was refused, so UnitExists leaves it empty.
    if (result->refusal == IssueRefusal::None)
        result->issued = toIssue;
    return true;
}

bool findUnit(const db::Database& keyDb, SystemNumber systemNumber, qint64 unitNumber,
              std::optional<std::pair<QString, QString>>* unit, QString* error)
{
    // Reset first, so that when no row matches, unit is left empty.
    unit->reset();
    return readKeyUnitRows(
        keyDb, QStringLiteral("WHERE SystemNumber = ? AND UnitIDNumber = ? ORDER BY rowid LIMIT 1"),
        {systemNumber, unitNumber},
        [unit](const KeyUnitRecord& stored) {
            *unit = std::make_pair(stored.keyId, stored.unitId);
            // Returning false stops after the first row, the one with the lowest rowid.
            return false;
        },
        error);
}

bool deleteUnit(const ActiveSystem& system, qint64 unitNumber, UnitDeleteRefusal* refusal, QString* error)
{
    *refusal = UnitDeleteRefusal::None;
    return GuardedWrite::into(system)
        .acting(RowKind::Unit, unitNumber)
        .run(
            [&](QString* reason) {
                const db::Database& keyDb = system.keyDb;
                std::optional<std::pair<QString, QString>> unit;
                if (!findUnit(keyDb, system.number, unitNumber, &unit, reason))
                    return false;
                // A unit deleted since the list was filled is refused as RowGone with goneRowText.
                if (!unit)
                    return db::refuse(reason, goneRowText(RowKind::Unit), WriteRefusal::RowGone);
                // The assignment is matched by the stored unit ID, marker included, and by a KeyID
                // that names the unit's key.
                const std::optional<bool> assigned = anyRowNamesKey(
                    keyDb, QStringLiteral("SELECT KeyID FROM UsertoUnit WHERE SystemNumber = ? AND UnitID = ? AND %1"),
                    {system.number, unit->second}, QStringLiteral("KeyID"), unit->first, reason);
                if (!assigned)
                    return false;
                // An assigned unit ends the body successfully without deleting; the refusal tells
                // the caller why.
                if (*assigned) {
                    *refusal = UnitDeleteRefusal::Assigned;
                    return true;
                }
                // Deleted by system and unit number, the same pair the unit was found by.
                return keyDb.exec(QStringLiteral("DELETE FROM KeyUnit WHERE SystemNumber = ? AND UnitIDNumber = ?"),
                                  {system.number, unitNumber}, reason);
            },
            error);
}
