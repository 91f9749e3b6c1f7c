#pragma once

#include <QRandomGenerator>
#include <QString>

#include <optional>

// The random grand master of the "Create Master Key" window: a grand master drawn from the usable depths
// that opens with a deep cut, ends with a shallow one and never steps by more than the safety factor.

struct RandomMasterParams
{
    int pinCount = 6;
    int minimumPin = 0;
    int maximumPin = 9;
    int safetyFactor = 7;
    // IC Core 23 only: the control key's pinCount digits.
    std::optional<QString> controlKey;
};

// Every grand master that meets the rules is equally likely. None when no grand master meets them (for
// example 4 pins, depths 0 to 9 and safety factor 2), so the search always ends.
std::optional<QString> randomGrandMaster(const RandomMasterParams& params, QRandomGenerator& rng);
