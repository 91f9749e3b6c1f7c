#include "mainwindow/KeyDetailsStore.h"

#include "common/GuardedWrite.h"
#include "common/KeyId.h"
#include "common/KeyIdLookup.h"
#include "common/KeyUsage.h"
#include "common/PatternRow.h"
#include "mainwindow/KeyIdRegister.h"
#include "mainwindow/RegisterRow.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbText.h"
#include "shell/Departments.h"

namespace {

// Writes the details into every pattern row of the key; patternsWritten counts them.
bool writePatterns(const ActiveSystem& system, const KeyDetails& key, int* patternsWritten, QString* error)
{
    const db::Database& keyDb = system.keyDb;
    const bool removed = isNoKeyId(key.keyId);
    PatternRow details;
    if (removed) {
        details.label = QString(19, u' ');
        details.keyWay = QString(8, u' ');
        details.department = QString(7, u' ');
        details.description = QString(16, u' ');
        // A removed key's date is the empty text, not Null: every reader takes the field as text.
        details.alphaCode = QStringLiteral("");
    } else {
        // Each detail padded to its field's width and never cut: the editor's boxes keep typing within the
        // widths, and a detail not typed comes as another program may have stored it, wider.
        details.label = PadKeyID(key.keyId);
        details.keyWay = key.keyway.leftJustified(8);
        // Upper case, as every department is stored; a key without one keeps the blanks a new key has.
        details.department = key.department.isEmpty() ? QString(DepartmentWidth, u' ') : key.department.toUpper();
        details.description = key.description.leftJustified(250);
        details.alphaCode = key.today;
    }
    const PatternTail keyRows = rowsOfKey(system.number, key.cuts, system.pinCount);
    if (!updatePatternRows(keyDb, keyDetailFields(), details, keyRows.clause, keyRows.values, error))
        return false;
    const std::optional<QVariant> written = keyDb.scalar(QStringLiteral("SELECT changes()"), {}, error);
    if (!written)
        return false;
    *patternsWritten = written->toInt();
    return true;
}

// A Key ID changed or removed must leave no unit or door naming the old one: read inside the write, so that
// a unit issued or a door keyed elsewhere while the operator was asked is seen.
bool isRenameFree(const ActiveSystem& system, const KeyDetails& key, KeyStoreResult* refused, QString* error)
{
    if (key.previousKeyId.isEmpty() || key.keyId == key.previousKeyId)
        return true;
    for (const auto& [inUse, refusal] : {std::pair{&hasKeyUnitsIssued, KeyStoreResult::UnitsIssued},
                                         std::pair{&hasDoorsAssigned, KeyStoreResult::DoorsAssigned}}) {
        const std::optional<bool> found = inUse(system.keyDb, system.number, key.previousKeyId, error);
        if (!found)
            return false;
        if (*found) {
            *refused = refusal;
            return db::refuse(error, QString());
        }
    }
    return true;
}

// Read inside the write that refused the ID, so the key named is the one holding it then. A read that fails
// names none: the refusal stands without it.
std::optional<KeyIdHolder> keyHoldingId(const ActiveSystem& system, const KeyDetails& key)
{
    std::optional<KeyIdHolder> holder;
    const QString ownCuts = key.cuts.left(system.pinCount);
    const KeyIdCandidates candidates = mayNameKeyId({QStringLiteral("Label")}, key.keyId);
    readPatternRows(
        system.keyDb, {PatternField::PageNumber, PatternField::Cuts, PatternField::Label},
        QStringLiteral("WHERE SystemNumber = ? AND %1 ORDER BY PageNumber, Position").arg(candidates.clause),
        QVariantList{system.number} + candidates.values, [&](const PatternRow& row) {
            const QString cuts = row.cuts.left(system.pinCount);
            if (cuts == ownCuts || !namesKeyId(row.label, key.keyId))
                return true;
            holder = KeyIdHolder{cuts, row.pageNumber};
            return false;
        });
    return holder;
}

} // namespace

QString unavailableKeyIdText(const std::optional<KeyIdHolder>& holder, bool showCuts)
{
    QString text = QStringLiteral("That Key Label is unavailable, Choose another one");
    if (holder) {
        text += showCuts ? QStringLiteral(" (the key %1 on page %2 has it)").arg(holder->cuts).arg(holder->page)
                         : QStringLiteral(" (a key on page %1 has it)").arg(holder->page);
    }
    return text;
}

std::optional<QString> storedKeyId(const db::Database& keyDb, qint64 rowid, QString* error)
{
    QString label;
    if (!readPatternRows(
            keyDb, {PatternField::Label}, QStringLiteral("WHERE rowid = ?"), {rowid},
            [&label](const PatternRow& row) {
                label = vb::rtrim(row.label);
                return false;
            },
            error))
        return std::nullopt;
    return label;
}

QStringList comparedKeyDetails(const QString& label, const QString& keyWay, const QString& department,
                               const QString& description)
{
    return {isNoKeyId(label) ? QString() : vb::rtrim(label.toUpper()), vb::rtrim(keyWay.toUpper()),
            vb::rtrim(department.toUpper()), vb::rtrim(description)};
}

KeyStoreResult storeKeyDetails(const ActiveSystem& system, db::Recordset& rsAllKeys, const KeyDetails& key,
                               QString* error, std::optional<KeyIdHolder>* holder)
{
    const KeyRegistration registration{key.keyId,    key.keyway, key.cuts,      system.pinCount,
                                       key.position, key.page,   system.number, key.today};
    KeyStoreResult refused = KeyStoreResult::Failed;
    QString reason;
    GuardedWrite write = GuardedWrite::into(system);
    if (key.shownRowid != 0)
        write.asShown(RowKind::Key, key.shownRowid, patternColumns(), [&key](const QVariantList& values) {
            const PatternRow now = patternOf(allPatternFields(), values);
            return comparedKeyDetails(now.label, now.keyWay, now.department, now.description) == key.shown;
        });
    const bool stored = write.run(
        [&](QString* failure) {
            const db::Database& keyDb = system.keyDb;
            if (!isRenameFree(system, key, &refused, failure))
                return false;
            // The key's patterns go first: when none is left the system went with them.
            int patternsWritten = 0;
            if (!writePatterns(system, key, &patternsWritten, failure))
                return false;
            if (patternsWritten == 0)
                return db::refuse(failure, goneSystemText(), WriteRefusal::SystemGone);
            // The register as the database holds it now, rows that other installations stored since the window
            // read it included; the write lock keeps it so until the commit.
            const auto available = isKeyIdAvailable(keyDb, registration, failure);
            if (!available)
                return false;
            if (!*available) {
                refused = KeyStoreResult::Refused;
                if (holder)
                    *holder = keyHoldingId(system, key);
                return false;
            }
            bool ok = true;
            if (isNoKeyId(key.keyId)) {
                ok = ForgetKeyID(keyDb, registration, failure);
            } else {
                if (key.keyId != key.previousKeyId)
                    ok = renameRegisteredKey(keyDb, registration, failure);
                ok = ok && RegisterKeyID(keyDb, registration, failure).value_or(false);
            }
            // A removed key keeps no department.
            if (ok && !isNoKeyId(key.keyId))
                ok = AddDepartmentIfNew(keyDb, system.number, key.department, failure);
            // The shared register as this save leaves it, for its readers after the save.
            return ok && openRegister(rsAllKeys, keyDb, system.number, failure);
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
    case WriteRefusal::KeyIdGone:
    case WriteRefusal::Other:
        break;
    }
    return refused;
}
