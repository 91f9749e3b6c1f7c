/*
 * Reads and writes the rows of the Manufacturer table, one per lock brand with its name and twenty
 * length texts, matching brands through isSameLockBrand. Reads open the table and walk it row by
 * row with seekBrand. Every change runs inside db::write. writeBrandRows drives the edits and
 * deletes of all rows of one brand, with the caller's lambda deciding what each row gets.
 */
#include "keysystem/PinSizes.h"

#include "common/GuardedWrite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/WritePath.h"

#include <functional>

namespace {

const QString kTable = QStringLiteral("Manufacturer");
constexpr int kLengthWidth = 4;

// Puts the recordset on the first row of the brand; false at the end when there is none.
bool seekBrand(db::Recordset& rows, const QString& brand)
{
    // The scan starts from wherever the recordset stands, not from the top, so writeBrandRows can
    // call it again after moveNext to reach the brand's next row.
    for (; !rows.eof(); rows.moveNext()) {
        if (isSameLockBrand(rows.text(QStringLiteral("Name")), brand)) {
            return true;
        }
    }
    return false;
}

bool setLengths(db::Recordset& rows, const PinLengths& lengths, QString* error)
{
    // Sets Bottom0 to Bottom9 and Top0 to Top9 in pairs, each text cut to its first four
    // characters; the first failing set stops the loop with that call's reason.
    for (int index = 0; index < 10; ++index) {
        if (!rows.set(bottomLengthField(index), lengths.bottom[index].left(kLengthWidth), error) ||
            !rows.set(topLengthField(index), lengths.top[index].left(kLengthWidth), error)) {
            return false;
        }
    }
    return true;
}

// Runs `change` on every row of the brand in one write; the first failure undoes them all.
bool writeBrandRows(const db::Database& keyDb, const QString& brand,
                    const std::function<bool(db::Recordset&, QString*)>& change, bool* found, QString* error)
{
    return db::write(
        keyDb,
        [&](QString* reason) {
            db::Recordset rows;
            if (!rows.openTable(keyDb, kTable, reason))
                return false;
            *found = false;
            for (; seekBrand(rows, brand); rows.moveNext()) {
                *found = true;
                if (!change(rows, reason))
                    return false;
            }
            return true;
        },
        error);
}

} // namespace

QString bottomLengthField(int depth)
{
    return QStringLiteral("Bottom%1").arg(depth);
}

QString topLengthField(int increments)
{
    return QStringLiteral("Top%1").arg(increments);
}

bool isSameLockBrand(const QString& storedName, const QString& brand)
{
    return storedName.toUpper() == brand.toUpper();
}

bool isEmptyLockBrand(const QString& brand)
{
    return brand.trimmed().isEmpty();
}

std::optional<PinLengths> storedPinLengths(const db::Database& keyDb, const QString& brand, QString* error)
{
    db::Recordset rows;
    // A missing brand returns nothing with error untouched; only a table that cannot be opened
    // fills it.
    if (!rows.openTable(keyDb, kTable, error) || !seekBrand(rows, brand)) {
        return std::nullopt;
    }
    PinLengths lengths;
    for (int index = 0; index < 10; ++index) {
        lengths.bottom[index] = rows.text(bottomLengthField(index));
        lengths.top[index] = rows.text(topLengthField(index));
    }
    return lengths;
}

PinLengths LookUpPinSizes(const db::Database& keyDb, const QString& brand)
{
    // No error is asked for, so a table that cannot be read also yields twenty empty texts.
    return storedPinLengths(keyDb, brand).value_or(PinLengths{});
}

QStringList lockBrandNames(const db::Database& keyDb, QString* error)
{
    QStringList names;
    db::Recordset rows;
    if (!rows.openTable(keyDb, kTable, error)) {
        return names;
    }
    // Names come as stored: duplicates and names differing only in case each appear.
    for (; !rows.eof(); rows.moveNext()) {
        names.append(rows.text(QStringLiteral("Name")));
    }
    return names;
}

bool addLockBrandIfNew(const db::Database& keyDb, const QString& brand, bool* added, QString* error)
{
    *added = false;
    if (isEmptyLockBrand(brand)) {
        return true;
    }
    // Looked for under the write lock, so two installations adding one brand at once add one row.
    return db::write(
        keyDb,
        [&](QString* reason) {
            db::Recordset rows;
            if (!rows.openTable(keyDb, kTable, reason)) {
                return false;
            }
            // A row already there, in any letter case, ends the write successfully with added
            // still false.
            if (seekBrand(rows, brand)) {
                return true;
            }
            PinLengths blanks;
            blanks.bottom.fill(QStringLiteral(" "));
            blanks.top.fill(QStringLiteral(" "));
            if (!rows.addNew(reason) || !rows.set(QStringLiteral("Name"), brand, reason) ||
                !setLengths(rows, blanks, reason) || !rows.update(reason)) {
                // Drops the half-built row, so a failed addNew, set or update leaves no partial
                // row behind.
                rows.cancelUpdate();
                return false;
            }
            *added = true;
            return true;
        },
        error);
}

bool savePinLengths(const db::Database& keyDb, const QString& brand, const db::TypedFields& lengths, QString* error,
                    bool* found)
{
    bool isFound = false;
    bool isFirst = true;
    const bool written = writeBrandRows(
        keyDb, brand,
        [&](db::Recordset& rows, QString* reason) {
            // The first row of the brand is the one shown; a second row gets the typing whatever it held.
            if (isFirst) {
                isFirst = false;
                // The shown values are checked only against this first row: if any stored text
                // differs from what was shown, the whole write is refused as a changed row.
                for (const db::TypedField& length : lengths)
                    if (rows.text(length.field) != length.shown.toString())
                        return db::refuse(reason, changedRowText(RowKind::LockBrand), WriteRefusal::RowChanged);
            }
            if (!rows.edit(reason))
                return false;
            // Only the fields listed in lengths are set, so the other length fields keep their
            // stored texts.
            for (const db::TypedField& length : lengths)
                if (!rows.set(length.field, length.typed.toString().left(kLengthWidth), reason))
                    return false;
            return rows.update(reason);
        },
        &isFound, error);
    if (found)
        *found = isFound;
    return written;
}

bool deleteLockBrand(const db::Database& keyDb, const QString& brand, QString* error)
{
    bool found = false;
    // found is not passed on, so deleting a brand that has no row reports success.
    return writeBrandRows(
        keyDb, brand, [](db::Recordset& rows, QString* reason) { return rows.remove(reason); }, &found, error);
}

std::optional<int> keySystemsOfBrand(const db::Database& keyDb, const QString& brand, QString* error)
{
    int count = 0;
    const bool read = keyDb.forEachRow(
        QStringLiteral("SELECT LockBrand FROM KeySystem"), {},
        [&](const QVariantList& row) {
            // Brands are compared here with isSameLockBrand rather than in the query, so the count
            // uses the same case-blind match as the Manufacturer lookups.
            count += isSameLockBrand(row.value(0).toString(), brand) ? 1 : 0;
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return count;
}
