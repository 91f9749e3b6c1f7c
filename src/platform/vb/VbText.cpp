/*
 * Pads and trims fixed-width texts: padRight blank-fills or cuts to the width, and rtrim drops
 * trailing blanks only.
 */
#include "platform/vb/VbText.h"

namespace vb {

QString padRight(const QString& text, int width)
{
    return text.leftJustified(qMax(width, 0), u' ', true);
}

QString rtrim(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

} // namespace vb
