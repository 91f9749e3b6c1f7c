/*
 * Pins down the text of each kind of key-system row and the readers that take it apart: a system
 * number, slot cuts with a not-recommended star or a blank, and master and grand master cuts, each
 * with its own gap before the number.
 */
#include "keysystem/CutsText.h"

#include <gtest/gtest.h>

namespace {

TEST(CutsText, EachKindOfRowWritesItsForm)
{
    EXPECT_EQ(systemNumberText(12), QStringLiteral(" 12"));
    EXPECT_EQ(slotCutsText(u"000080", true, 3), QStringLiteral("000080* 3"));
    EXPECT_EQ(slotCutsText(u"000024", false, 3), QStringLiteral("000024  3"));
    EXPECT_EQ(masterCutsText(u"008802", 3), QStringLiteral("008802 3"));
    EXPECT_EQ(grandMasterCutsText(u"246802", 3), QStringLiteral("246802   3"));
    EXPECT_EQ(grandMasterCutsText(u"9630", 12), QStringLiteral("9630     12"));
    EXPECT_EQ(masterCutsText(u"ABCDEF", 3), QStringLiteral("ABCDEF 3"));
}

TEST(CutsText, ReadersTakeTheCutsAndTheMarker)
{
    EXPECT_EQ(cutsOfText(u"9630     12", 4), QStringLiteral("9630"));
    // The marker is read from the character right after the given count of cuts, so text with
    // nothing after its cuts reads as unmarked.
    EXPECT_TRUE(isMarkedNotRecommended(u"000080* 3", 6));
    EXPECT_FALSE(isMarkedNotRecommended(u"000024  3", 6));
    EXPECT_FALSE(isMarkedNotRecommended(u"0000", 4));
}

TEST(CutsText, ChamberDepthCountsEverythingButADigitAsZero)
{
    // Chambers count from 1, so chamber 2 of 1907 is 9; a blank, a star, a chamber past the end
    // and chamber 0 all read as depth 0.
    EXPECT_EQ(cutDepthAt(u"1907", 2), 9);
    EXPECT_EQ(cutDepthAt(u"1907", 4), 7);
    EXPECT_EQ(cutDepthAt(u"19*7", 3), 0);
    EXPECT_EQ(cutDepthAt(u"19 7", 3), 0);
    EXPECT_EQ(cutDepthAt(u"19", 3), 0);
    EXPECT_EQ(cutDepthAt(u"19", 0), 0);
}

} // namespace
