#include "doors/CrossKeyPinning.h"

#include "keysystem/PinStack.h"

#include <algorithm>

namespace {

void addDepths(std::vector<std::vector<int>>& depths, const QString& cuts)
{
    for (int chamber = 0; chamber < int(depths.size()) && chamber < cuts.size(); ++chamber) {
        const QChar c = cuts.at(chamber);
        if (!c.isDigit())
            continue;
        std::vector<int>& list = depths[chamber];
        const int depth = c.digitValue();
        if (std::find(list.begin(), list.end(), depth) == list.end())
            list.insert(std::upper_bound(list.begin(), list.end(), depth), depth);
    }
}

} // namespace

CrossKeyPinning CalcCrossKeyPinning(int pinCount, const QString& grandMaster, const std::vector<QString>& keyCuts,
                                    const std::optional<QString>& controlKeyCuts)
{
    CrossKeyPinning result;
    result.depths.assign(pinCount, {});
    addDepths(result.depths, grandMaster);
    for (const QString& cuts : keyCuts)
        addDepths(result.depths, cuts);

    result.waferRows.fill(QString(kPinRowWidth, u' '));
    for (int chamber = 0; chamber < pinCount; ++chamber) {
        const std::vector<int>& list = result.depths[chamber];
        result.bottomPins += list.empty() ? QStringLiteral(" ") : FormatPinValue(list.front());
        // The wafers of a chamber go from the bottom up, one row each; no chamber has more than four.
        for (std::size_t j = 1; j < list.size() && j < kWaferRows; ++j)
            result.waferRows[j - 1][chamber] = QChar(u'0' + (list[j] - list[j - 1]));
        if (controlKeyCuts) {
            const int highest = list.empty() ? 0 : list.back();
            const QChar c = chamber < controlKeyCuts->size() ? controlKeyCuts->at(chamber) : QChar();
            const int control = (c.isDigit() ? c.digitValue() : 0) + 10 - highest;
            result.controlPins += FormatPinValue(control);
            result.driverPins += FormatPinValue(kIcCoreStackHeight - control - highest);
        }
    }
    return result;
}
