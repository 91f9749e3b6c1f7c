#include "mainwindow/KeyIdRegister.h"

#include "common/KeyIdLookup.h"
#include "common/TextScrambler.h"
#include "mainwindow/RegisterRow.h"
#include "platform/db/Database.h"
#include "platform/vb/VbText.h"

#include <algorithm>
#include <vector>

namespace {

struct Entry
{
    qint64 rowid;
    RegisterRow row;
};
using Entries = std::vector<Entry>;

// The row is the key's: its cuts begin with the key's cut digits.
bool isKeysRow(const RegisterRow& row, const KeyRegistration& key)
{
    return row.cuts.left(key.pinCount) == key.cuts.left(key.pinCount);
}

// The register rows the tail picks that pass the rule, in table order; nothing when they cannot be read. Put in order
// here, not by SQLite: asked for table order, it walks the system's rows in that order rather than look them up in
// the index of their Key IDs.
std::optional<Entries> entries(const db::Database& keyDb, const QString& tail, const QVariantList& params,
                               const std::function<bool(const RegisterRow&)>& passes, QString* error)
{
    Entries found;
    const bool read = readRegisterRows(
        keyDb, tail, params,
        [&](qint64 rowid, const RegisterRow& row) {
            if (passes(row))
                found.push_back({rowid, row});
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    std::ranges::sort(found, {}, &Entry::rowid);
    return found;
}

// The rows of the system holding the ID, looked up inside SQLite in the index of the register's Key IDs.
std::optional<Entries> rowsHoldingId(const db::Database& keyDb, const KeyRegistration& key, QString* error)
{
    const KeyIdCandidates candidates = mayNameKeyId({QStringLiteral("KeyID")}, key.keyId);
    return entries(
        keyDb, QStringLiteral("WHERE SystemNumber = ? AND ") + candidates.clause,
        QVariantList{key.systemNumber} + candidates.values,
        [&key](const RegisterRow& row) { return namesKeyId(row.keyId, key.keyId); }, error);
}

// The key's rows. The scramble keeps every character in its place, so the stored cuts of each begin with the key's
// digits scrambled; a stored text that cannot be unscrambled is read as stored and so is no key's.
std::optional<Entries> rowsOfTheKey(const db::Database& keyDb, const KeyRegistration& key, QString* error)
{
    QString digits = key.cuts.left(key.pinCount);
    EncodeText(digits);
    return entries(
        keyDb, QStringLiteral("WHERE SystemNumber = ? AND substr(Cuts, 1, ?) = ?"),
        {key.systemNumber, key.pinCount, digits}, [&key](const RegisterRow& row) { return isKeysRow(row, key); },
        error);
}

bool isEveryRowTheKeys(const Entries& holding, const KeyRegistration& key)
{
    return std::ranges::all_of(holding, [&key](const Entry& entry) { return isKeysRow(entry.row, key); });
}

// Every field but the day the key was given the ID.
const RegisterFields& fieldsButTheDay()
{
    using enum RegisterField;
    static const RegisterFields fields{SystemNumber, PageNumber, Position, KeyId, KeyWay, Cuts};
    return fields;
}

// The key's register row as stored: its ID padded, its keyway to its field's width.
RegisterRow storedRowOf(const KeyRegistration& key)
{
    return {key.systemNumber, key.page, key.position, PadKeyID(key.keyId), vb::padRight(key.keyway, 8),
            key.cuts,         key.today};
}

bool updateEntry(const db::Database& keyDb, const Entry& entry, const RegisterFields& fields,
                 const KeyRegistration& key, QString* error)
{
    return updateRegisterFields(keyDb, fields, storedRowOf(key), QStringLiteral("WHERE rowid = ?"), {entry.rowid},
                                error);
}

} // namespace

std::optional<bool> isKeyIdAvailable(const db::Database& keyDb, const KeyRegistration& key, QString* error)
{
    if (isNoKeyId(key.keyId))
        return true;
    const std::optional<Entries> holding = rowsHoldingId(keyDb, key, error);
    if (!holding)
        return std::nullopt;
    return isEveryRowTheKeys(*holding, key);
}

bool renameRegisteredKey(const db::Database& keyDb, const KeyRegistration& key, QString* error)
{
    const std::optional<Entries> keys = rowsOfTheKey(keyDb, key, error);
    if (!keys)
        return false;
    for (const Entry& entry : *keys) {
        if (!updateEntry(keyDb, entry, {RegisterField::KeyId, RegisterField::DateGiven}, key, error))
            return false;
    }
    return true;
}

std::optional<bool> RegisterKeyID(const db::Database& keyDb, const KeyRegistration& key, QString* error)
{
    if (isNoKeyId(key.keyId))
        return true;
    const std::optional<Entries> holding = rowsHoldingId(keyDb, key, error);
    if (!holding)
        return std::nullopt;
    if (!isEveryRowTheKeys(*holding, key))
        return false;
    if (!holding->empty()) {
        const Entry& first = holding->front();
        // The key's register row stands elsewhere: it was registered where it was first selected.
        if (first.row.position != key.position)
            return true;
        // It keeps the day it was first given the ID.
        if (!updateEntry(keyDb, first, fieldsButTheDay(), key, error))
            return std::nullopt;
        return true;
    }
    if (!insertRegisterRow(keyDb, storedRowOf(key), error))
        return std::nullopt;
    return true;
}

bool ForgetKeyID(const db::Database& keyDb, const KeyRegistration& key, QString* error)
{
    const std::optional<Entries> keys = rowsOfTheKey(keyDb, key, error);
    if (!keys)
        return false;
    for (const Entry& entry : *keys) {
        if (!keyDb.exec(QStringLiteral("DELETE FROM AllKeys WHERE rowid = ?"), {entry.rowid}, error))
            return false;
    }
    return true;
}
