/*
 * Normalises line breaks with one shared pattern, listing CR LF first so it matches as one break
 * rather than as CR then LF.
 */
#include "platform/vb/LineBreaks.h"

#include <QRegularExpression>

namespace vb {

const QRegularExpression& lineBreak()
{
    static const QRegularExpression pattern(QStringLiteral("\r\n|\r|\n"));
    return pattern;
}

QString withCrLf(const QString& text)
{
    QString stored = text;
    return stored.replace(lineBreak(), QStringLiteral("\r\n"));
}

QString onOneLine(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("[\r\n]+"));
    static const QRegularExpression breaksAtEnds(QStringLiteral("^[\r\n]+|[\r\n]+$"));
    QString line = text;
    // The ends go first, so "a\r\n\r\nb\n" gives "a b", not "a b ".
    return line.remove(breaksAtEnds).replace(breaks, QStringLiteral(" "));
}

} // namespace vb
