#pragma once

#include "common/KeyId.h"
#include "common/SystemNumber.h"

#include <QString>

#include <optional>

namespace db {
class Database;
}

// Key IDs and the register of them (`AllKeys`): the stored form of an ID, when two IDs are the same,
// and one Key ID to one cut pattern with the day the key received it. No window in here.
//
// One rule picks a key's register rows for every step: a row holds the ID when its Key ID names it (namesKeyId:
// another program may have stored it in another letter case or padded otherwise), and is the key's when its cuts
// begin with the key's cut digits, as each of the key's pattern rows does, whatever follows them (the marker, or
// what another program stored after it). Each step looks the rows up inside the save's write, the later steps
// seeing what the earlier ones wrote.

// The key being registered: its ID (upper case, no trailing blanks), keyway, cuts (the pinCount digits
// and the not-recommended marker) and where it was selected.
struct KeyRegistration
{
    QString keyId;
    QString keyway;
    QString cuts;
    int pinCount = 0;
    int position = 0;
    int page = 0;
    SystemNumber systemNumber = 0;
    QString today; // the day's date text
};

// Whether the ID may go to the key: refused when any register row of the system holding the ID is another key's,
// whatever the order of the rows. Writes nothing. Nothing when the register cannot be read.
std::optional<bool> isKeyIdAvailable(const db::Database& keyDb, const KeyRegistration& key, QString* error = nullptr);

// A changed ID reaches the key's register rows, with the day's date.
bool renameRegisteredKey(const db::Database& keyDb, const KeyRegistration& key, QString* error = nullptr);

// Adds or updates the key's register row. The first row holding the ID decides: it is updated when it
// stands at the key's position, kept as it is at another; with none a row is added with the day's date.
// Returns whether the ID was accepted (false: another key holds it, nothing written); nothing when the
// database failed. An ID that stands for none registers nothing and is accepted.
std::optional<bool> RegisterKeyID(const db::Database& keyDb, const KeyRegistration& key, QString* error = nullptr);

// Deletes every register row of the key, whatever its ID.
bool ForgetKeyID(const db::Database& keyDb, const KeyRegistration& key, QString* error = nullptr);
