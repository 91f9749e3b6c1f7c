/*
 * Turns the depths the keys cut in each chamber into the chart's pin rows. The lowest depth gives
 * the bottom pin and each step up to the next depth gives a wafer. With a control key, the control
 * and driver pins come from the highest depth.
 */
#include "doors/CrossKeyPinning.h"

#include "common/CylinderDepths.h"
#include "keysystem/PinStack.h"

CrossKeyPinning CalcCrossKeyPinning(int pinCount, const QString& grandMaster, const std::vector<QString>& keyCuts,
                                    const std::optional<QString>& controlKeyCuts)
{
    CrossKeyPinning result;
    const CylinderDepths cylinder(pinCount, grandMaster, keyCuts);
    for (int chamber = 0; chamber < pinCount; ++chamber)
        result.depths.push_back(cylinder.depthsOf(chamber));

    result.waferRows.fill(QString(kPinRowWidth, u' '));
    for (int chamber = 0; chamber < pinCount; ++chamber) {
        const std::vector<int>& list = result.depths[chamber];
        // E.g. depths {2, 5, 7} give bottom pin 2, wafer 3 in row 0 and wafer 2 in row 1.
        result.bottomPins += list.empty() ? QStringLiteral(" ") : FormatPinValue(list.front());
        // The wafers of a chamber go from the bottom up, one row each; no chamber has more than four.
        for (std::size_t j = 1; j < list.size() && j < kWaferRows; ++j)
            result.waferRows[j - 1][chamber] = QChar(u'0' + (list[j] - list[j - 1]));
        if (controlKeyCuts) {
            const int highest = list.empty() ? 0 : list.back();
            const QChar c = chamber < controlKeyCuts->size() ? controlKeyCuts->at(chamber) : QChar();
            // E.g. control cut '4' over a highest depth of 7 gives control 4 + 10 - 7 = 7, and the
            // driver is what kIcCoreStackHeight leaves after 7 + 7.
            const int control = (c.isDigit() ? c.digitValue() : 0) + 10 - highest;
            result.controlPins += FormatPinValue(control);
            result.driverPins += FormatPinValue(kIcCoreStackHeight - control - highest);
        }
    }
    return result;
}
