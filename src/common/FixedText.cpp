#include "common/FixedText.h"

#include "platform/vb/VbText.h"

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

QString ShownDescription(const QString& stored)
{
    return FlattenDescription(vb::rtrim(stored));
}

QString PadDoorLabel(const QString& label)
{
    return vb::padRight(label, kDoorLabelWidth);
}
