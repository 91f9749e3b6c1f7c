#include "common/KeyIdLookup.h"

#include "common/KeyId.h"
#include "platform/db/Database.h"
#include "platform/vb/VbText.h"

namespace {

// The form of every text that is not plain ASCII. It holds small letters, which no form of plain ASCII and no
// namedKeyForm holds, so it never equals the form of a key looked up.
const QString kOtherForm = QStringLiteral("'other'");

// The SQL expression of the form of the Key ID in the column.
QString keyIdFormOf(const QString& column)
{
    // A text's length in characters differs from its length in bytes when it holds a character beyond ASCII (or a
    // NUL, before which length() stops). A Null names no key.
    return QStringLiteral("(CASE WHEN typeof(%1) = 'text' AND length(%1) = length(CAST(%1 AS BLOB)) THEN "
                          "upper(rtrim(substr(%1, 1, %2))) WHEN %1 IS NOT NULL THEN %3 END)")
        .arg(column)
        .arg(kKeyIdWidth)
        .arg(kOtherForm);
}

} // namespace

KeyIdCandidates mayNameKeyId(const QStringList& columns, const QString& keyId)
{
    const QString form = vb::rtrim(namedKeyForm(keyId));
    QStringList conditions;
    KeyIdCandidates candidates;
    for (const QString& column : columns) {
        conditions.append(keyIdFormOf(column) + QStringLiteral(" IN (?, %1)").arg(kOtherForm));
        candidates.values.append(form);
    }
    candidates.clause = u'(' + conditions.join(QStringLiteral(" OR ")) + u')';
    return candidates;
}

bool forEachRowNamingKey(const db::Database& keyDb, const QString& query, const QVariantList& values,
                         const QString& column, const QString& keyId,
                         const std::function<bool(const db::Record&)>& read, QString* error)
{
    const KeyIdCandidates candidates = mayNameKeyId({column}, keyId);
    return keyDb.forEachRecord(
        query.arg(candidates.clause), values + candidates.values,
        [&](const db::Record& row) { return !namesKeyId(row.value(0).toString(), keyId) || read(row); }, error);
}

std::optional<bool> anyRowNamesKey(const db::Database& keyDb, const QString& query, const QVariantList& values,
                                   const QString& column, const QString& keyId, QString* error)
{
    bool found = false;
    if (!forEachRowNamingKey(
            keyDb, query, values, column, keyId,
            [&found](const db::Record&) {
                found = true;
                return false;
            },
            error))
        return std::nullopt;
    return found;
}
