#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

// How a cylinder is pinned that opens for the grand master and up to six cross keys: per chamber the
// bottom pin and the master wafers stacked on it from the bottom up, and in IC Core 23 systems the
// control and driver pins over the highest depth of the chamber.

// Wafer rows the page shows (row 0 the lowest) and the one more the chart prints above them.
inline constexpr int kWaferRows = 6;
// Every wafer row is this long, blank past the last chamber.
inline constexpr int kPinRowWidth = 8;

struct CrossKeyPinning
{
    // Per chamber, the different depths of the keys, ascending; every list holds the grand master's.
    std::vector<std::vector<int>> depths;
    QString bottomPins;
    std::array<QString, kWaferRows> waferRows;
    // With a control key: one pin character per chamber.
    QString controlPins;
    QString driverPins;
};

// keyCuts: the plain cuts of each cross key, empty for a slot that names no key. A character that is
// not a digit contributes nothing.
CrossKeyPinning CalcCrossKeyPinning(int pinCount, const QString& grandMaster, const std::vector<QString>& keyCuts,
                                    const std::optional<QString>& controlKeyCuts = std::nullopt);
