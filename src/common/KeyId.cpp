/*
 * Key ID forms and tests. namesKeyId pads both texts to 12 characters and upper-cases them before
 * comparing, so "ab" names the same key as "AB  ".
 */
#include "common/KeyId.h"

#include "platform/vb/VbText.h"

QString PadKeyID(const QString& keyId)
{
    return vb::padRight(keyId, kKeyIdWidth);
}

QString namedKeyForm(const QString& keyId)
{
    return PadKeyID(keyId).toUpper();
}

bool namesKeyId(const QString& stored, const QString& keyId)
{
    return namedKeyForm(stored) == namedKeyForm(keyId);
}

bool isNoKeyId(const QString& keyId)
{
    return keyId.isEmpty() || keyId.front() == u' ';
}

bool isKeyIdBoxEmpty(const QString& boxText)
{
    // A single leading blank still counts as typed text.
    return boxText.isEmpty() || boxText.startsWith(QLatin1String("  "));
}

bool isKeyIdCharacter(QChar c)
{
    return c.category() != QChar::Other_Control && c != u'\\' && c != u'/';
}
