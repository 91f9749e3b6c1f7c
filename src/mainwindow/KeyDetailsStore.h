#pragma once

#include <QString>

#include <optional>

namespace db {
class Database;
class Recordset;
} // namespace db

// Storing one key's details: every `Patterns` row of the key's cuts, its register row and a new
// department, as one piece of work. No window in here.

struct KeyDetails
{
    QString keyId;         // upper case, no trailing blanks; empty or a leading blank: removed
    QString previousKeyId; // the ID when the key was selected, right-trimmed
    QString keyway;
    QString department;
    QString description;
    QString cuts; // the key's pinCount digits and its not-recommended marker
    int pinCount = 0;
    int position = 0;
    int page = 0;
    int systemId = 0;
    QString today; // the day's date text
};

enum class KeyStoreResult
{
    Stored,
    Refused, // another cut pattern holds the Key ID; nothing written
    Failed,  // the database failed; nothing written
};

// A unit assignment of the system still uses the Key ID (nothing when the rows cannot be read).
std::optional<bool> hasKeyUnitsIssued(const db::Database& keyDb, int systemId, const QString& keyId,
                                      QString* error = nullptr);
// A door of the system itself is keyed to the Key ID.
std::optional<bool> hasDoorsAssigned(const db::Database& keyDb, int systemId, const QString& keyId,
                                     QString* error = nullptr);

// Checks the Key ID against the register before anything is written, then in one transaction: the
// register (renamed, added or updated; forgotten when the ID is removed), every pattern row of the key's
// cuts, and a department of more than one character not yet listed. On failure nothing stays written.
KeyStoreResult storeKeyDetails(const db::Database& keyDb, db::Recordset& rsAllKeys, const KeyDetails& key,
                               QString* error = nullptr);
