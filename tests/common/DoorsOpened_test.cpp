#include "common/DoorsOpened.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Keys A to H (three pins, the grand master 000) and four doors: one keyed to A, one to A pinned from A and B, one to C
// pinned from C, and one ticked cross-keyed with no key named, keyed to H.
DoorsOpened aSystem()
{
    DoorsOpened opened(3, QStringLiteral("000"));
    const std::pair<const char*, const char*> keys[] = {{"A", "123"}, {"B", "456"}, {"C", "789"}, {"D", "153"},
                                                        {"E", "713"}, {"F", "000"}, {"G", ""},    {"H", "222"}};
    for (const auto& [keyId, cuts] : keys)
        opened.addCylinderKey(QString::fromLatin1(keyId), QString::fromLatin1(cuts));
    opened.addDoor({QStringLiteral("A"), false, {}});
    opened.addDoor({QStringLiteral("A"), true, {QStringLiteral("A"), QStringLiteral("B")}});
    opened.addDoor({QStringLiteral("C"), true, {QStringLiteral("C")}});
    opened.addDoor({QStringLiteral("H"), true, {QStringLiteral("   ")}});
    return opened;
}

// Whether a key opens a door is answered alike whether it is the first question (the cylinders tried one by one) or
// follows one no cylinder answered (then through the index): a door keyed to it, or a cylinder that takes its cuts.
TEST(DoorsOpened, AKeyOpensADoorWhetherAskedFirstOrAfterAKeyNoCylinderTakes)
{
    const std::pair<const char*, bool> cases[] = {
        {"D", true},  // 1, 5 and 3: the depths of A, B and the grand master
        {"F", true},  // the grand master's cuts
        {"A", true},  // its own doors
        {"B", true},  // a cylinder pinned from it
        {"H", true},  // its door, though ticked cross-keyed
        {"E", false}, // 7 in the first chamber only C's cylinder takes, 1 in the second it does not
        {"G", false}, // no cuts and no door
        {"NOKEY", false},
    };
    const DoorsOpened afterE = aSystem();
    ASSERT_FALSE(afterE.opensADoor(QStringLiteral("E")));
    for (const auto& [keyId, opens] : cases) {
        EXPECT_EQ(aSystem().opensADoor(QString::fromLatin1(keyId)), opens) << keyId << " asked first";
        EXPECT_EQ(afterE.opensADoor(QString::fromLatin1(keyId)), opens) << keyId << " asked after E";
    }
}

} // namespace
