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

// What a text naming the key begins with, as LIKE matches it: the key's stored form less its trailing blanks, plain
// letters in any case and any other character for one of the key's beyond plain ASCII.
QString likePattern(const QString& keyId)
{
    QString pattern;
    for (const QChar c : vb::rtrim(PadKeyID(keyId))) {
        if (c == u'%' || c == u'_' || c == u'\\')
            pattern += u'\\';
        pattern += c.unicode() >= 0x20 && c.unicode() < 0x7f ? c : QChar(u'_');
    }
    return pattern + u'%';
}

} // namespace

KeyIdCandidates mayNameKeyId(const QStringList& columns, const QString& keyId)
{
    const QString pattern = likePattern(keyId);
    const QString form = vb::rtrim(namedKeyForm(keyId));
    QStringList conditions;
    KeyIdCandidates candidates;
    for (const QString& column : columns) {
        // LIKE first: it costs a fraction of the form for each row SQLite walks, and a row it turns away is not
        // put in its form.
        conditions.append(
            QStringLiteral("((%1 LIKE ? ESCAPE '\\' OR length(%1) <> length(CAST(%1 AS BLOB))) AND ").arg(column) +
            keyIdFormOf(column) + QStringLiteral(" IN (?, %1))").arg(kOtherForm));
        candidates.values << pattern << form;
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
