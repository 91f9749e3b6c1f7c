/*
 * Builds the plain cuts texts that Patterns rows store, from the cuts, the not-recommended marker
 * and the system number, and reads the cuts, the marker and single depths back out of them. Every
 * writer ends its text with systemNumberText, so slot, master and grand master texts all share
 * that tail.
 */
#include "keysystem/CutsText.h"

QString systemNumberText(SystemNumber systemNumber)
{
    // The number keeps the place of a sign, as the stored texts have always shown it.
    const QString digits = QString::number(systemNumber);
    // A negative number's minus sign takes the place of the blank: 12 gives " 12", -3 gives "-3".
    return systemNumber < 0 ? digits : QLatin1Char(' ') + digits;
}

QString slotCutsText(QStringView cuts, bool notRecommended, SystemNumber systemNumber)
{
    return slotCutsText(cuts, notRecommended, systemNumberText(systemNumber));
}

QString slotCutsText(QStringView cuts, bool notRecommended, QStringView systemText)
{
    QString text;
    // Exactly one character sits between cuts and number, so "246813", not recommended, system 12
    // gives "246813* 12".
    text.reserve(cuts.size() + 1 + systemText.size());
    text.append(cuts);
    text.append(notRecommended ? kNotRecommendedMarker : QChar(u' '));
    text.append(systemText);
    return text;
}

QString masterCutsText(QStringView cuts, SystemNumber systemNumber)
{
    return cuts.toString() + systemNumberText(systemNumber);
}

QString grandMasterCutsText(QStringView grandMaster, SystemNumber systemNumber)
{
    return masterCutsText(grandMaster.toString().leftJustified(kPaddedGrandMasterLength), systemNumber);
}

QString cutsOfText(QStringView plainCutsText, int pinCount)
{
    return plainCutsText.left(pinCount).toString();
}

bool isMarkedNotRecommended(QStringView plainCutsText, int pinCount)
{
    // A text that ends at the cuts, or a negative pinCount, reads as unmarked instead of indexing
    // past either end.
    return pinCount >= 0 && pinCount < plainCutsText.size() && plainCutsText[pinCount] == kNotRecommendedMarker;
}

int cutDepthAt(QStringView cutsText, int chamber)
{
    if (chamber < 1 || chamber > cutsText.size()) {
        return 0;
    }
    const QChar c = cutsText[chamber - 1];
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}
