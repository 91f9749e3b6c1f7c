#include "mainwindow/KeyIdRegister.h"

#include "common/ScrambledCuts.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/db/Recordset.h"
#include "platform/db/WritePath.h"
#include "platform/vb/VbText.h"

namespace {

const QString kKeyID = QStringLiteral("KeyID");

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

bool writeRow(db::Recordset& rs, const KeyRegistration& key, bool isNew, QString* error)
{
    const std::optional<QString> cuts = storedRegisterCuts(key.cuts, error);
    const bool ok = cuts && rs.set(QStringLiteral("Position"), key.position, error) &&
                    rs.set(QStringLiteral("PageNumber"), key.page, error) &&
                    rs.set(QStringLiteral("SystemNumber"), key.systemNumber, error) &&
                    rs.set(kKeyID, PadKeyID(key.keyId), error) &&
                    rs.set(QStringLiteral("KeyWay"), vb::padRight(key.keyway, 8), error) &&
                    (!isNew || rs.set(QStringLiteral("CustomCuts"), key.today, error)) &&
                    rs.set(QStringLiteral("Cuts"), *cuts, error) && rs.update(error);
    if (!ok)
        rs.cancelUpdate();
    return ok;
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
        if (MatchKeyID(rsAllKeys.text(kKeyID), keyId) && !isSameCutPattern(registerCutsOf(rsAllKeys), cuts))
            return false;
    }
    return true;
}

bool renameRegisteredKey(db::Recordset& rsAllKeys, const KeyRegistration& key, QString* error)
{
    if (!readable(rsAllKeys, error))
        return false;
    for (rsAllKeys.moveFirst(); !rsAllKeys.eof(); rsAllKeys.moveNext()) {
        if (registerCutsOf(rsAllKeys) != key.cuts)
            continue;
        if (!rsAllKeys.edit(error) || !rsAllKeys.set(kKeyID, PadKeyID(key.keyId), error) ||
            !rsAllKeys.set(QStringLiteral("CustomCuts"), key.today, error) || !rsAllKeys.update(error)) {
            rsAllKeys.cancelUpdate();
            return false;
        }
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
        if (!MatchKeyID(rsAllKeys.text(kKeyID), key.keyId))
            continue;
        // The key's register row stands elsewhere: it was registered where it was first selected.
        if (rsAllKeys.integer(QStringLiteral("Position")) != key.position)
            return true;
        if (!rsAllKeys.edit(error) || !writeRow(rsAllKeys, key, false, error))
            return std::nullopt;
        return true;
    }
    if (!rsAllKeys.addNew(error) || !writeRow(rsAllKeys, key, true, error))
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
        if (registerCutsOf(rsAllKeys).left(pinCount) == digits && !rsAllKeys.remove(error))
            return false;
    }
    return true;
}
