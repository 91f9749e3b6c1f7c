#include "common/FixedText.h"

bool isBlankText(const QString& text)
{
    return text.isEmpty() || text.front() == u' ';
}

QString FlattenDescription(const QString& text)
{
    QString flat = text;
    flat.replace(QLatin1String("\r\n"), QLatin1String("  "));
    return flat;
}
