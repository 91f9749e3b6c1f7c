#pragma once

#include "common/KeyId.h"
#include "common/SystemNumber.h"

#include <QString>

#include <optional>

namespace db {
class Recordset;
}

// Key IDs and the register of them (`AllKeys`): the stored form of an ID, when two IDs are the same,
// and one Key ID to one cut pattern with the day the key received it. No window in here.

// The key being registered: its ID (upper case, no trailing blanks), keyway, cuts (the pinCount digits
// and the not-recommended marker) and where it was selected.
struct KeyRegistration
{
    QString keyId;
    QString keyway;
    QString cuts;
    int position = 0;
    int page = 0;
    SystemNumber systemNumber = 0;
    QString today; // the day's date text
};

// Whether the ID may go to the key of these cuts: refused when any register row holding the ID carries
// other cuts, whatever the order of the rows. Writes nothing. Nothing when the register cannot be read.
std::optional<bool> isKeyIdAvailable(db::Recordset& rsAllKeys, const QString& keyId, const QString& cuts,
                                     QString* error = nullptr);

// A changed ID reaches the key's register rows (those of exactly these cuts), with the day's date.
bool renameRegisteredKey(db::Recordset& rsAllKeys, const KeyRegistration& key, QString* error = nullptr);

// Adds or updates the key's register row. The first row holding the ID decides: it is updated when it
// stands at the key's position, kept as it is at another; with none a row is added with the day's date.
// Returns whether the ID was accepted (false: another cut pattern holds it, nothing written); nothing
// when the database failed. An ID that stands for none registers nothing and is accepted.
std::optional<bool> RegisterKeyID(db::Recordset& rsAllKeys, const KeyRegistration& key, QString* error = nullptr);

// Deletes every register row whose cuts begin with the key's pinCount digits, whatever its ID.
bool ForgetKeyID(db::Recordset& rsAllKeys, const QString& cuts, int pinCount, QString* error = nullptr);
