/*
 * Checks the key-system pin math. ComputePinStack turns key, grand master and optional control
 * cuts into per-chamber bottom, top, control and driver pins. isMasterLevelCuts flags keys that
 * share a chamber cut with the grand master. FormatPinValue prints pin values, and
 * ComputeTallPinLengths builds ten five-character lengths from a table of top lengths. Each test
 * calls these functions directly, with no shared state between tests.
 */
#include "keysystem/PinStack.h"

#include <gtest/gtest.h>

namespace {

// One single-chamber row: the three cut strings and the pins expected from them.
struct ChamberCase
{
    const char* key;
    const char* grandMaster;
    const char* control;
    ChamberPins pins;
};

TEST(ComputePinStack, StacksEveryChamberUpToTheLargerCut)
{
    // In every row the bottom pin is the smaller cut, the top pin is the gap to the larger cut,
    // and the control pin is the control cut plus 10 less the larger cut. For example, 1, 7, 4
    // gives 1, 6, 7 and a driver of 9, and each row sums to 23. The "*" key row expects a bottom
    // pin of 0.
    const std::vector<ChamberCase> cases = {
        {"1", "7", "4", {1, 6, 7, 9}},  {"7", "1", "4", {1, 6, 7, 9}},  {"0", "0", "9", {0, 0, 19, 4}},
        {"5", "3", "0", {3, 2, 5, 13}}, {"9", "9", "0", {9, 0, 1, 13}}, {"*", "6", "3", {0, 6, 7, 10}},
    };
    for (const ChamberCase& c : cases) {
        SCOPED_TRACE(c.key);
        const PinStack stack = ComputePinStack(1, QString::fromLatin1(c.key), QString::fromLatin1(c.grandMaster),
                                               QString::fromLatin1(c.control));
        ASSERT_EQ(stack.chambers.size(), 1u);
        const ChamberPins& pins = stack.chambers[0];
        EXPECT_EQ(pins.bottomPin, c.pins.bottomPin);
        EXPECT_EQ(pins.topPin, c.pins.topPin);
        EXPECT_EQ(pins.controlPin, c.pins.controlPin);
        EXPECT_EQ(pins.driverPin, c.pins.driverPin);
        // The four pins always fill the whole stack height, whatever the cuts are.
        EXPECT_EQ(pins.bottomPin + pins.topPin + pins.controlPin + pins.driverPin, kIcCoreStackHeight);
    }
}

TEST(ComputePinStack, ReadsOnlyTheSystemsChambers)
{
    // The marker after four cuts is no chamber, and a short control key leaves chamber 4 at cut 0.
    const PinStack stack = ComputePinStack(4, u"1357*", u"2468", QStringView(u"123"));
    ASSERT_EQ(stack.chambers.size(), 4u);
    EXPECT_TRUE(stack.hasControlPins);
    EXPECT_FALSE(stack.isMasterLevel);
    EXPECT_EQ(stack.chambers[3].bottomPin, 7);
    EXPECT_EQ(stack.chambers[3].topPin, 1);
    EXPECT_EQ(stack.chambers[3].controlPin, 2);
    // Chamber 4 has cuts 7 and 8 and a control cut of 0, so it gets 7, 1, 0 + 10 − 8 = 2, and 13
    // to fill the stack.
    EXPECT_EQ(stack.chambers[3].driverPin, 13);

    // Without a control argument no control pins are expected, and chamber 1's control pin stays
    // 0.
    const PinStack standard = ComputePinStack(4, u"1357", u"2468");
    EXPECT_FALSE(standard.hasControlPins);
    EXPECT_EQ(standard.chambers[0].controlPin, 0);
}

TEST(ComputePinStack, FlagsKeysThatShareACutWithTheGrandMaster)
{
    const PinStack grandMaster = ComputePinStack(6, u"246802", u"246802");
    EXPECT_TRUE(grandMaster.isMasterLevel);
    for (const ChamberPins& pins : grandMaster.chambers) {
        EXPECT_EQ(pins.topPin, 0);
    }
    // Chambers 3 to 6 match the grand master, and one match is enough to flag the key.
    EXPECT_TRUE(isMasterLevelCuts(6, u"006802 ", u"246802"));
    // No chamber matches here: 0 is set against 2, 4, 6, 8 and 2, and 8 against 0.
    EXPECT_FALSE(isMasterLevelCuts(6, u"000080*", u"246802"));
    // The main window's placeholder for an empty cell is flagged when the grand master holds a 0.
    EXPECT_TRUE(isMasterLevelCuts(6, u"000000 ", u"246802"));
    // Empty cuts give no chamber to match, so nothing is flagged.
    EXPECT_FALSE(isMasterLevelCuts(6, u"", u""));
}

TEST(FormatPinValue, ShowsValuesAboveNineAsLetters)
{
    EXPECT_EQ(FormatPinValue(0), QStringLiteral("0"));
    EXPECT_EQ(FormatPinValue(9), QStringLiteral("9"));
    // From 10 on, values run through the letters from A, so 19 is J.
    EXPECT_EQ(FormatPinValue(10), QStringLiteral("A"));
    EXPECT_EQ(FormatPinValue(13), QStringLiteral("D"));
    EXPECT_EQ(FormatPinValue(19), QStringLiteral("J"));
}

// Builds a top-length table with the given texts at indices 2, 4, 6, 8 and 9 and a single space in
// every other slot.
std::array<QString, 10> topLengths(const char* two, const char* four, const char* six, const char* eight,
                                   const char* nine)
{
    std::array<QString, 10> top;
    top.fill(QStringLiteral(" "));
    top[2] = QString::fromLatin1(two);
    top[4] = QString::fromLatin1(four);
    top[6] = QString::fromLatin1(six);
    top[8] = QString::fromLatin1(eight);
    top[9] = QString::fromLatin1(nine);
    return top;
}

TEST(ComputeTallPinLengths, AddsTopLengthsAndCutsThemToFiveCharacters)
{
    // Each expected value adds two top lengths, for example .045 + .180 = .225 and .180 + .180 =
    // .360. The last two add .180 and .195 to the first result, .225.
    const auto tall = ComputeTallPinLengths(topLengths(".045", ".075", ".105", ".180", ".195"));
    const std::array<QString, 10> expected = {
        QStringLiteral(" .225"), QStringLiteral(" .240"), QStringLiteral(" .255"), QStringLiteral(" .270"),
        QStringLiteral(" .285"), QStringLiteral(" .300"), QStringLiteral(" .360"), QStringLiteral(" .375"),
        QStringLiteral(" .405"), QStringLiteral(" .420"),
    };
    EXPECT_EQ(tall, expected);
}

TEST(ComputeTallPinLengths, WritesSumsInTheChartsNumberForm)
{
    // 1.125 keeps two decimals, and I, built on A's cut text, loses the same digit.
    const auto long_ = ComputeTallPinLengths(topLengths(".125", "", "", " 1", ".1"));
    EXPECT_EQ(long_[0], QStringLiteral(" 1.12"));
    EXPECT_EQ(long_[8], QStringLiteral(" 2.12"));
    // .1 + .1 is padded out to three decimals, giving .200.
    const auto short_ = ComputeTallPinLengths(topLengths(".1", "", "", ".1", ".1"));
    EXPECT_EQ(short_[0], QStringLiteral(" .200"));
    // With no top lengths given at all, every slot reads " 0000".
    const auto unknownBrand = ComputeTallPinLengths({});
    for (const QString& length : unknownBrand) {
        EXPECT_EQ(length, QStringLiteral(" 0000"));
    }
    // The minus sign takes the place of the leading space, and "x1" adds nothing to "-.5".
    const auto negative = ComputeTallPinLengths(topLengths("-.5", "", "", "x1", ""));
    EXPECT_EQ(negative[0], QStringLiteral("-.500"));
}

} // namespace
