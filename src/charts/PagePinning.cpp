/*
 * Turns a key's pin stack into strings of formatted pin values, and spaces a pin string out for
 * printing.
 */
#include "charts/PagePinning.h"

#include "keysystem/PinStack.h"

PagePins ComputePagePinning(QStringView keyCuts, int pinCount, QStringView grandMasterCuts, QStringView controlKeyCuts,
                            bool hasControlKey)
{
    const PinStack stack = ComputePinStack(pinCount, keyCuts, grandMasterCuts,
                                           hasControlKey ? std::optional<QStringView>(controlKeyCuts) : std::nullopt);
    PagePins pins;
    // Each chamber adds one formatted value to each string in chamber order; without a control
    // key, the control and driver strings stay empty.
    for (const ChamberPins& chamber : stack.chambers) {
        pins.bottom += FormatPinValue(chamber.bottomPin);
        pins.top += FormatPinValue(chamber.topPin);
        if (hasControlKey) {
            pins.control += FormatPinValue(chamber.controlPin);
            pins.driver += FormatPinValue(chamber.driverPin);
        }
    }
    return pins;
}

QString spacedPins(QStringView pins)
{
    QString text;
    for (QChar pin : pins)
        text += QLatin1Char(' ') + pin;
    return text;
}
