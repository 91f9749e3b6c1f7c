/*
 * Checks randomGrandMaster, which draws a grand master from a QRandomGenerator within the given
 * depths and safety factor. It returns nullopt when no grand master can meet the rules.
 * expectPlaceable holds the rules each draw must keep, and fixed seeds make each run draw the same
 * sequence.
 */
#include "keysystem/RandomMaster.h"

#include "keysystem/CutsText.h"

#include <gtest/gtest.h>

#include <set>

namespace {

RandomMasterParams makeParams(int pins, int minimum, int maximum, int safetyFactor)
{
    RandomMasterParams params;
    params.pinCount = pins;
    params.minimumPin = minimum;
    params.maximumPin = maximum;
    params.safetyFactor = safetyFactor;
    return params;
}

void expectPlaceable(const QString& master, const RandomMasterParams& params)
{
    // One digit per chamber.
    ASSERT_EQ(master.size(), params.pinCount) << master.toStdString();
    const int n = params.pinCount;
    for (int chamber = 1; chamber <= n; ++chamber) {
        const QChar c = master[chamber - 1];
        ASSERT_TRUE(c >= u'0' && c <= u'9') << master.toStdString();
        EXPECT_GE(cutDepthAt(master, chamber), params.minimumPin);
        EXPECT_LE(cutDepthAt(master, chamber), params.maximumPin);
        if (chamber > 1) {
            // Neighbouring chambers differ by no more than the safety factor.
            EXPECT_LE(std::abs(cutDepthAt(master, chamber) - cutDepthAt(master, chamber - 1)), params.safetyFactor);
        }
    }
    // One of the first two chambers is at or one below the maximum pin, and one of the last two is
    // at or one above the minimum.
    EXPECT_GE(std::max(cutDepthAt(master, 1), cutDepthAt(master, 2)), params.maximumPin - 1);
    EXPECT_LE(std::min(cutDepthAt(master, n - 1), cutDepthAt(master, n)), params.minimumPin + 1);
}

TEST(RandomGrandMaster, DrawsOnlyDigitsWithinTheDepthsThatMeetEveryRule)
{
    QRandomGenerator rng(20240611);
    const std::vector<RandomMasterParams> cases = {
        makeParams(4, 0, 9, 7), makeParams(7, 0, 9, 9), makeParams(7, 0, 9, 8),
        makeParams(6, 1, 5, 3), makeParams(5, 4, 9, 2), makeParams(7, 2, 8, 4),
    };
    for (const RandomMasterParams& params : cases) {
        for (int draw = 0; draw < 200; ++draw) {
            const auto master = randomGrandMaster(params, rng);
            ASSERT_TRUE(master.has_value());
            expectPlaceable(*master, params);
        }
    }
}

TEST(RandomGrandMaster, AvoidsTheControlKeysParities)
{
    QRandomGenerator rng(7);
    RandomMasterParams params = makeParams(6, 0, 9, 7);
    params.controlKey = QStringLiteral("246802");
    for (int draw = 0; draw < 300; ++draw) {
        const auto master = randomGrandMaster(params, rng);
        ASSERT_TRUE(master.has_value());
        expectPlaceable(*master, params);
        bool allEven = true;
        // Only chambers 1 to 5 are checked: a grand master even in all of them would share the
        // all-even control key's parity there.
        for (int chamber = 1; chamber <= 5; ++chamber) {
            allEven = allEven && cutDepthAt(*master, chamber) % 2 == 0;
        }
        EXPECT_FALSE(allEven) << master->toStdString();
    }
}

TEST(RandomGrandMaster, GivesUpWhenNoGrandMasterMeetsTheSafetyFactor)
{
    QRandomGenerator rng(1);
    // From a cut of 8 or 9 down to 0 or 1 within two steps of 2 is impossible.
    EXPECT_EQ(randomGrandMaster(makeParams(4, 0, 9, 2), rng), std::nullopt);
    // Depths 4 and 5 with an all-even control key still leave a grand master to draw.
    RandomMasterParams onlyParities = makeParams(4, 4, 5, 2);
    onlyParities.controlKey = QStringLiteral("4444");
    QRandomGenerator other(2);
    ASSERT_TRUE(randomGrandMaster(onlyParities, other).has_value());
}

TEST(RandomGrandMaster, ReachesEveryGrandMasterThatPasses)
{
    // With depths 4 and 5 every one of the 16 grand masters passes.
    QRandomGenerator rng(99);
    std::set<QString> seen;
    for (int draw = 0; draw < 2000; ++draw) {
        // The dereference relies on every draw succeeding, which these depths allow.
        seen.insert(*randomGrandMaster(makeParams(4, 4, 5, 2), rng));
    }
    // Two depths over four chambers give 2^4 = 16 grand masters.
    EXPECT_EQ(seen.size(), 16u);
}

} // namespace
