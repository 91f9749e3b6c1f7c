/*
 * Turns one key's chart input into the texts a pinning chart shows. Header fields are copied from
 * the input, and the chamber count is clamped to the chart's columns. ComputePinStack gives each
 * chamber's pins, and each pin value is then looked up in the brand's bottom and top length
 * tables. The IC chart also gets control and driver pins and the tall pin lengths, while the
 * standard chart gets the trimmed keyway.
 */
#include "keysystem/PinningChartLayout.h"

#include "keysystem/PinSizes.h"
#include "keysystem/PinStack.h"
#include "platform/vb/VbText.h"

#include <algorithm>
#include <optional>

PinningChartLayout layoutPinningChart(const PinningChartInput& input, const PinLengths& lengths)
{
    PinningChartLayout layout;
    layout.isIcCore = input.hasControlKey;
    layout.systemName = input.systemName;
    layout.address = input.address;
    layout.department = input.department;
    layout.description = input.description;
    layout.keyId = input.keyId;
    // The keyway comes padded to its stored width; right-aligned, the blanks would push it out of its place.
    if (!layout.isIcCore)
        layout.keyWay = vb::rtrim(input.keyWay);
    layout.cuts = input.keyCuts;

    // A pin count above kPinningChartColumns or below 0 is held to the columns that exist, so
    // columns[i] below stays in range. Columns past the chambers keep visible false and empty
    // texts.
    const int chambers = std::clamp(input.pinCount, 0, kPinningChartColumns);
    const std::optional<QStringView> controlKey =
        layout.isIcCore ? std::optional<QStringView>(input.controlKeyCuts) : std::nullopt;
    const PinStack stack = ComputePinStack(chambers, input.keyCuts, input.grandMasterCuts, controlKey);
    for (int i = 0; i < chambers; ++i) {
        const ChamberPins& pins = stack.chambers[i];
        PinningChartColumn& column = layout.columns[i];
        column.visible = true;
        column.bottomPin = FormatPinValue(pins.bottomPin);
        column.topPin = FormatPinValue(pins.topPin);
        column.bottomLength = lengths.bottom[pins.bottomPin];
        column.topLength = lengths.top[pins.topPin];
        if (layout.isIcCore) {
            column.controlPin = FormatPinValue(pins.controlPin);
            column.driverPin = FormatPinValue(pins.driverPin);
        }
    }
    if (layout.isIcCore)
        layout.tallLengths = ComputeTallPinLengths(lengths.top);
    return layout;
}
