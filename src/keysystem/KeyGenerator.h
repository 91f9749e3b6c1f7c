#pragma once

#include "common/SystemNumber.h"
#include "keysystem/KeyLevels.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

// The key-system generator: from the parameters and the grand master of a new system it produces every key
// pattern in storage order, each ready to become a `Patterns` row. It touches no table and no window.

// The whole-number parameters of a new key system, as the Create button hands them over after its checks.
struct KeySystemParams
{
    int pinCount = 6;
    int minimumPin = 0;
    int maximumPin = 9;
    int pinIncrement = 2;
    int safetyFactor = 7;
    QString grandMaster;
    SystemNumber systemNumber = 1;
    KeyType keyType = KeyType::Standard;
    // AngledCut: the pinCount angle letters in upper case; IcCore23: the pinCount control-key digits.
    QString specialCuts;
};

// One generated pattern; the writer adds the fixed fields of a new row and scrambles the cuts text.
struct KeyPattern
{
    int pageNumber = 0;
    int position = 0;
    bool master = false;
    QString cutsText;
    // None for the angle and control-key rows.
    std::optional<int> serial;
};

// Receives each pattern the moment it is complete; returning false stops the generation (a failed write).
using KeyPatternSink = std::function<bool(const KeyPattern&)>;

// True when the parameters lie in the ranges the generator is built for; else false with a readable reason.
// Inside them a chamber never has more than four cuts apart from the grand master's, so every slot code of
// a page is distinct and every serial number fits 16 bits.
bool checkGeneratorInput(const KeySystemParams& params, QString* error = nullptr);

// The usable depths of one chamber, ascending.
std::vector<int> chamberValues(int minimumPin, int maximumPin, int pinIncrement, int grandMasterCut);

// True when two adjoining cuts differ by more than the safety factor.
bool IsNotRecommended(std::span<const int> cuts, int safetyFactor);

// Hands every pattern of the system to the sink in storage order. False when the parameters are refused
// (error says why) or the sink stopped the run (error left as it was).
bool GenerateKeyPatterns(const KeySystemParams& params, const KeyPatternSink& sink, QString* error = nullptr);
