#include "keysystem/PinStack.h"

#include "keysystem/CutsText.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kTallLengthWidth = 5;

// The number a length text begins with, blanks skipped and a text without one 0 (".145" is 0.145).
double leadingNumber(QStringView text)
{
    QString number;
    bool seenPoint = false;
    for (QChar c : text) {
        if (c == u' ' || c == u'\t') {
            continue;
        }
        if ((c == u'-' || c == u'+') && number.isEmpty()) {
            number += c;
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            number += c;
        } else if (c >= u'0' && c <= u'9') {
            number += c;
        } else {
            break;
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

// A sum written the way the charts have always shown lengths: a place for the sign, no zero before the
// point, filled out with zeros and cut to five characters (" .225", " 1.12").
QString tallLengthText(double sum)
{
    QString digits = QString::number(sum, 'g', 15).toUpper();
    if (digits.startsWith(QLatin1String("0."))) {
        digits.remove(0, 1);
    } else if (digits.startsWith(QLatin1String("-0."))) {
        digits.remove(1, 1);
    }
    if (!digits.startsWith(u'-')) {
        digits.prepend(u' ');
    }
    return (digits + QLatin1String("000")).left(kTallLengthWidth);
}

} // namespace

bool isMasterLevelCuts(int pinCount, QStringView keyCuts, QStringView grandMasterCuts)
{
    // A chamber missing from either text matches nothing, so an empty selection is never a master.
    const qsizetype chambers = std::min<qsizetype>({pinCount, keyCuts.size(), grandMasterCuts.size()});
    for (qsizetype i = 0; i < chambers; ++i) {
        if (keyCuts[i] == grandMasterCuts[i]) {
            return true;
        }
    }
    return false;
}

PinStack ComputePinStack(int pinCount, QStringView keyCuts, QStringView grandMasterCuts,
                         std::optional<QStringView> controlKeyCuts)
{
    PinStack stack;
    stack.hasControlPins = controlKeyCuts.has_value();
    stack.isMasterLevel = isMasterLevelCuts(pinCount, keyCuts, grandMasterCuts);
    for (int chamber = 1; chamber <= pinCount; ++chamber) {
        const int k = cutDepthAt(keyCuts, chamber);
        const int g = cutDepthAt(grandMasterCuts, chamber);
        const int larger = std::max(k, g);
        ChamberPins pins;
        pins.bottomPin = std::min(k, g);
        pins.topPin = std::abs(k - g);
        if (controlKeyCuts) {
            pins.controlPin = cutDepthAt(*controlKeyCuts, chamber) + 10 - larger;
            pins.driverPin = kIcCoreStackHeight - pins.controlPin - larger;
        }
        stack.chambers.push_back(pins);
    }
    return stack;
}

QString FormatPinValue(int value)
{
    return QString(QChar(value < 10 ? u'0' + value : value + 55));
}

std::array<QString, 10> ComputeTallPinLengths(const std::array<QString, 10>& topLengths)
{
    std::array<double, 10> top{};
    std::transform(topLengths.begin(), topLengths.end(), top.begin(),
                   [](const QString& text) { return leadingNumber(text); });
    std::array<QString, 10> tall;
    tall[0] = tallLengthText(top[8] + top[2]);
    tall[1] = tallLengthText(top[9] + top[2]);
    tall[2] = tallLengthText(top[8] + top[4]);
    tall[3] = tallLengthText(top[9] + top[4]);
    tall[4] = tallLengthText(top[8] + top[6]);
    tall[5] = tallLengthText(top[9] + top[6]);
    tall[6] = tallLengthText(top[8] + top[8]);
    tall[7] = tallLengthText(top[9] + top[8]);
    // The two tallest are built on the texts already cut for A and B, so they lose the same digits.
    tall[8] = tallLengthText(leadingNumber(tall[0]) + top[8]);
    tall[9] = tallLengthText(leadingNumber(tall[1]) + top[8]);
    return tall;
}
