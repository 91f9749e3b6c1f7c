#include "mainwindow/KeyIdRegister.h"

#include "mainwindow/RegisterRow.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/db/Recordset.h"
#include "platform/db/WritePath.h"
#include "platform/vb/VbText.h"

namespace {

// The register row's cuts belong to the key when the shorter of the two texts begins the longer.
bool isSameCutPattern(const QString& stored, const QString& cuts)
{
    return stored.left(cuts.size()) == cuts.left(stored.size());
}

bool readable(const db::Recordset& rs, QString* error)
{
    if (!rs.isOpen())
        return db::refuse(error, QStringLiteral("The Key ID register is not open."));
    return true;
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

} // namespace

std::optional<bool> isKeyIdAvailable(db::Recordset& rsAllKeys, const QString& keyId, const QString& cuts,
                                     QString* error)
{
    if (isNoKeyId(keyId))
        return true;
    if (!readable(rsAllKeys, error))
        return std::nullopt;
    for (rsAllKeys.moveFirst(); !rsAllKeys.eof(); rsAllKeys.moveNext()) {
        if (MatchKeyID(registerRowOf(rsAllKeys, {RegisterField::KeyId}).keyId, keyId) &&
            !isSameCutPattern(registerRowOf(rsAllKeys, {RegisterField::Cuts}).cuts, cuts))
            return false;
    }
    return true;
}

bool renameRegisteredKey(db::Recordset& rsAllKeys, const KeyRegistration& key, QString* error)
{
    if (!readable(rsAllKeys, error))
        return false;
    for (rsAllKeys.moveFirst(); !rsAllKeys.eof(); rsAllKeys.moveNext()) {
        if (registerRowOf(rsAllKeys, {RegisterField::Cuts}).cuts != key.cuts)
            continue;
        if (!updateRegisterFields(rsAllKeys, {RegisterField::KeyId, RegisterField::DateGiven}, storedRowOf(key), error))
            return false;
    }
    return true;
}

std::optional<bool> RegisterKeyID(db::Recordset& rsAllKeys, const KeyRegistration& key, QString* error)
{
    BusyCursor busy;
    if (isNoKeyId(key.keyId))
        return true;
    const auto available = isKeyIdAvailable(rsAllKeys, key.keyId, key.cuts, error);
    if (!available || !*available)
        return available;
    for (rsAllKeys.moveFirst(); !rsAllKeys.eof(); rsAllKeys.moveNext()) {
        const RegisterRow row = registerRowOf(rsAllKeys, {RegisterField::KeyId, RegisterField::Position});
        if (!MatchKeyID(row.keyId, key.keyId))
            continue;
        // The key's register row stands elsewhere: it was registered where it was first selected.
        if (row.position != key.position)
            return true;
        // It keeps the day it was first given the ID.
        if (!updateRegisterFields(rsAllKeys, fieldsButTheDay(), storedRowOf(key), error))
            return std::nullopt;
        return true;
    }
    if (!addRegisterRow(rsAllKeys, storedRowOf(key), error))
        return std::nullopt;
    return true;
}

bool ForgetKeyID(db::Recordset& rsAllKeys, const QString& cuts, int pinCount, QString* error)
{
    BusyCursor busy;
    if (!readable(rsAllKeys, error))
        return false;
    const QString digits = cuts.left(pinCount);
    for (rsAllKeys.moveFirst(); !rsAllKeys.eof(); rsAllKeys.moveNext()) {
        if (registerRowOf(rsAllKeys, {RegisterField::Cuts}).cuts.left(pinCount) == digits && !rsAllKeys.remove(error))
            return false;
    }
    return true;
}
