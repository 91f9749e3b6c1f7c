#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>

struct PinLengths;

// What a pinning chart of one key is made from: the selected key and the open system as the main window
// shows them. The cuts come from the selected cell's tag, never from the main window's cuts label, which
// may be masked.
struct PinningChartInput
{
    // The selected cell's tag: the key's cut digits followed by the not-recommended marker.
    QString keyCuts;
    // The grand master's cuts (the tag of the main window's cell pinCount + 101).
    QString grandMasterCuts;
    QString keyId;
    QString keyWay;
    QString systemName;
    QString address;
    QString department;
    QString description;
    QString lockBrand;
    // The control key's cuts of an IC Core 23 system.
    QString controlKeyCuts;
    int pinCount = 0;
    bool hasControlKey = false;
};

// Reads the key a chart shows, as stored now; nothing when there is no key to show.
using PinningChartSource = std::function<std::optional<PinningChartInput>()>;

// The label arrays of both charts have one column per chamber, room for the largest system.
inline constexpr int kPinningChartColumns = 7;
inline constexpr int kTallPinCount = 10;

// One chamber's column: the pins as their single characters and the lengths of the bottom and top pins.
// A column beyond the system's chambers is hidden and its lengths stay empty.
struct PinningChartColumn
{
    bool visible = false;
    QString bottomPin;
    QString topPin;
    QString controlPin;
    QString driverPin;
    QString bottomLength;
    QString topLength;
};

// Every text a pinning chart shows; the IC chart adds the control and driver pins and the tall lengths.
struct PinningChartLayout
{
    bool isIcCore = false;
    QString systemName;
    QString address;
    QString department;
    QString description;
    QString keyId;
    // Empty on the IC chart, which leaves its keyway place blank.
    QString keyWay;
    QString cuts;
    std::array<PinningChartColumn, kPinningChartColumns> columns;
    // The lengths of the tall IC pins "A" to "J"; empty on the standard chart.
    std::array<QString, kTallPinCount> tallLengths;
};

// The chart of the key with the lock brand's pin lengths: the IC chart when the system has a control key.
PinningChartLayout layoutPinningChart(const PinningChartInput& input, const PinLengths& lengths);
