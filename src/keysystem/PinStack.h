#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

// The pin stack rule: how the cylinder for one key is pinned so that the key and the grand master (and, in
// IC Core 23 systems, the control key) all open it, with the pin letters and tall IC pin lengths that the
// pinning charts show.

// The pins of one chamber. The control and driver pins are worked out only with a control key.
struct ChamberPins
{
    int bottomPin = 0;
    int topPin = 0;
    int controlPin = 0;
    int driverPin = 0;
};

struct PinStack
{
    std::vector<ChamberPins> chambers;
    bool hasControlPins = false;
    // The key shares its cut with the grand master in some chamber.
    bool isMasterLevel = false;
};

inline constexpr int kIcCoreStackHeight = 23;

// The pins of chambers 1 to pinCount. Only the first pinCount characters of each cuts text are read; a
// character that is not a digit, or a missing one, is cut 0.
PinStack ComputePinStack(int pinCount, QStringView keyCuts, QStringView grandMasterCuts,
                         std::optional<QStringView> controlKeyCuts = std::nullopt);

// True when a chamber of the key holds exactly the grand master's character.
bool isMasterLevelCuts(int pinCount, QStringView keyCuts, QStringView grandMasterCuts);

// The single character that shows a pin value: the digit for 0 to 9, "A" for 10 up to "J" for 19.
QString FormatPinValue(int value);

// The lengths of the tall IC pins "A" to "J", made from the brand's top-pin length texts `Top0` to `Top9`.
std::array<QString, 10> ComputeTallPinLengths(const std::array<QString, 10>& topLengths);
