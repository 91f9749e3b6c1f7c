#pragma once

#include "platform/db/TypedField.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace db {
class Database;
}

// The pin lengths of each lock brand, kept in `Manufacturer` and shared by every key system. A brand is
// found by its whole name, letter case aside, by every window and printout alike.

// The 20 length texts of a brand, exactly as stored: bottom pins by cut depth, top pins by increments.
struct PinLengths
{
    std::array<QString, 10> bottom;
    std::array<QString, 10> top;

    friend bool operator==(const PinLengths&, const PinLengths&) = default;
};

// True when a stored brand name belongs to the brand text: equal once both are in upper case, blanks kept.
bool isSameLockBrand(const QString& storedName, const QString& brand);

// A brand text that names no brand (empty or only blanks); no row is ever added for it.
bool isEmptyLockBrand(const QString& brand);

// The lengths of the first row of the brand in table order; nothing when the brand has no row (or the
// table cannot be read, which error then says).
std::optional<PinLengths> storedPinLengths(const db::Database& keyDb, const QString& brand, QString* error = nullptr);

// The pin lengths for a brand as every chart shows them: the stored texts, or 20 empty texts when the
// brand has no row. Read from the table at every call.
PinLengths LookUpPinSizes(const db::Database& keyDb, const QString& brand);

// The `Name` of every row in table order.
QStringList lockBrandNames(const db::Database& keyDb, QString* error = nullptr);

// Adds a row for a brand the table does not hold yet, its 20 lengths each a single blank. Sets added to
// whether a row was added: not for an empty brand text, nor for one that already has a row.
bool addLockBrandIfNew(const db::Database& keyDb, const QString& brand, bool* added, QString* error = nullptr);

// The fields of the lengths: "Bottom0" to "Bottom9", "Top0" to "Top9".
QString bottomLengthField(int depth);
QString topLengthField(int increments);

// Writes the lengths typed (by their fields above; one longer than the 4 characters its field holds is refused, never
// cut) into every row of the brand, in one write; the lengths not typed keep what the rows hold, another installation's
// lengths among them. A row whose length typed no longer holds the length shown (changed elsewhere) refuses the write
// with changedRowText of a lock brand. Sets found (when given) to whether the brand had a row to write into.
bool savePinLengths(const db::Database& keyDb, const QString& brand, const db::TypedFields& lengths,
                    QString* error = nullptr, bool* found = nullptr);

// Deletes every row of the brand, in one write.
bool deleteLockBrand(const db::Database& keyDb, const QString& brand, QString* error = nullptr);

// How many key systems have the brand as their lock brand; nothing when they cannot be read (error says why).
std::optional<int> keySystemsOfBrand(const db::Database& keyDb, const QString& brand, QString* error = nullptr);
