#include "common/KeyIdLookup.h"

#include "common/KeyId.h"
#include "platform/vb/VbText.h"

namespace {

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
    QStringList conditions;
    KeyIdCandidates candidates;
    for (const QString& column : columns) {
        // A text's length in characters differs from its length in bytes when it holds a character beyond ASCII.
        conditions.append(
            QStringLiteral("%1 LIKE ? ESCAPE '\\' OR length(%1) <> length(CAST(%1 AS BLOB))").arg(column));
        candidates.values.append(pattern);
    }
    candidates.clause = u'(' + conditions.join(QStringLiteral(" OR ")) + u')';
    return candidates;
}
