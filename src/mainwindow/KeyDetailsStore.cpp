#include "mainwindow/KeyDetailsStore.h"

#include "common/GuardedWrite.h"
#include "common/KeyId.h"
#include "common/TextScrambler.h"
#include "mainwindow/KeyIdRegister.h"
#include "mainwindow/PageModel.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbText.h"
#include "shell/Departments.h"

namespace {

// Writes the details into every pattern row of the key; patternsWritten counts them.
bool writePatterns(const ActiveSystem& system, const KeyDetails& key, int* patternsWritten, QString* error)
{
    const db::Database& keyDb = system.keyDb;
    const bool removed = isNoKeyId(key.keyId);
    QString digits = key.cuts.left(system.pinCount);
    // The scramble keeps every character in its place, so the stored cuts of the key begin with its
    // scrambled digits.
    EncodeText(digits);
    // A removed key's date is the empty text, not Null: every reader takes the field as text.
    const QVariantList values =
        removed
            ? QVariantList{QString(19, u' '), QString(8, u' '), QString(7, u' '), QString(16, u' '), QStringLiteral("")}
            : QVariantList{PadKeyID(key.keyId), vb::padRight(key.keyway, 8), key.department.left(DepartmentWidth),
                           vb::padRight(key.description, 250), key.today};
    if (!keyDb.exec(QStringLiteral("UPDATE Patterns SET Label = ?, KeyWay = ?, Department = ?, Description = ?, "
                                   "AlphaCode = ? WHERE SystemNumber = ? AND substr(Cuts, 1, ?) = ?"),
                    values + QVariantList{system.number, system.pinCount, digits}, error))
        return false;
    const std::optional<QVariant> written = keyDb.scalar(QStringLiteral("SELECT changes()"), {}, error);
    if (!written)
        return false;
    *patternsWritten = written->toInt();
    return true;
}

} // namespace

const QString& keyDetailsColumns()
{
    static const QString columns = QStringLiteral("Label, KeyWay, Department, Description");
    return columns;
}

QStringList comparedKeyDetails(const QVariantList& values)
{
    const QString label = values.value(0).toString();
    return {isNoKeyId(label) ? QString() : vb::rtrim(label.left(kCellLabelWidth)),
            vb::rtrim(values.value(1).toString().left(kCellKeywayWidth)),
            vb::rtrim(values.value(2).toString().left(DepartmentWidth)),
            vb::rtrim(values.value(3).toString().left(kCellDescriptionWidth))};
}

KeyStoreResult storeKeyDetails(const ActiveSystem& system, db::Recordset& rsAllKeys, const KeyDetails& key,
                               QString* error)
{
    const KeyRegistration registration{key.keyId, key.keyway,    key.cuts, key.position,
                                       key.page,  system.number, key.today};
    KeyStoreResult refused = KeyStoreResult::Failed;
    QString reason;
    GuardedWrite write = GuardedWrite::into(system);
    if (key.shownRowid != 0)
        write.asShown(RowKind::Key, key.shownRowid, keyDetailsColumns(),
                      [&key](const QVariantList& now) { return comparedKeyDetails(now) == key.shown; });
    const bool stored = write.run(
        [&](QString* failure) {
            const db::Database& keyDb = system.keyDb;
            // The key's patterns go first: when none is left the system went with them.
            int patternsWritten = 0;
            if (!writePatterns(system, key, &patternsWritten, failure))
                return false;
            if (patternsWritten == 0)
                return db::refuse(failure, goneSystemText());
            // The register as the database holds it now, rows that other installations
            // stored since the window opened it included; the write lock keeps it so
            // until the commit.
            if (!rsAllKeys.open(keyDb, QStringLiteral("AllKeys"), QStringLiteral("WHERE SystemNumber = ?"),
                                {system.number}, failure))
                return false;
            const auto available = isKeyIdAvailable(rsAllKeys, key.keyId, key.cuts, failure);
            if (!available)
                return false;
            if (!*available) {
                refused = KeyStoreResult::Refused;
                return false;
            }
            bool ok = true;
            if (isNoKeyId(key.keyId)) {
                ok = ForgetKeyID(rsAllKeys, key.cuts, system.pinCount, failure);
            } else {
                if (key.keyId != key.previousKeyId)
                    ok = renameRegisteredKey(rsAllKeys, registration, failure);
                ok = ok && RegisterKeyID(rsAllKeys, registration, failure).value_or(false);
            }
            if (ok && key.department.size() > 1)
                ok = AddDepartmentIfNew(keyDb, system.number, key.department, failure);
            return ok;
        },
        &reason);
    if (stored)
        return KeyStoreResult::Stored;
    if (error)
        *error = reason;
    switch (refusalOf(reason)) {
    case WriteRefusal::SystemGone:
        return KeyStoreResult::SystemGone;
    case WriteRefusal::RowChanged:
    case WriteRefusal::RowGone:
        return KeyStoreResult::Changed;
    case WriteRefusal::Other:
        break;
    }
    return refused;
}
