#include "common/FixedText.h"

#include "platform/vb/LineBreaks.h"
#include "platform/vb/VbText.h"

#include <QRegularExpression>

bool isBlankText(const QString& text)
{
    return text.isEmpty() || text.front() == u' ';
}

QString FlattenDescription(const QString& text)
{
    // Lists flatten thousands of descriptions, nearly all of one line: the pattern runs only over one that breaks.
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString flat = text;
    return flat.replace(vb::lineBreak(), QStringLiteral("  "));
}

qsizetype firstLineBreak(const QString& text)
{
    return text.indexOf(vb::lineBreak());
}

QString ShownDescription(const QString& stored)
{
    return FlattenDescription(vb::rtrim(stored));
}

QString PadDoorLabel(const QString& label)
{
    return vb::padRight(label, kDoorLabelWidth);
}
