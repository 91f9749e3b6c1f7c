/*
 * Checks the fixed-width text helpers: what counts as blank, how descriptions lose their line
 * breaks, where the first break falls, and how door labels are padded or cut.
 */
#include "common/FixedText.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedText, EmptyOrLeadingBlankCountsAsEmpty)
{
    EXPECT_TRUE(isBlankText(QString()));
    EXPECT_TRUE(isBlankText(QStringLiteral("            ")));
    // Only a leading space makes text blank; trailing blanks do not, and a tab is not a blank.
    EXPECT_TRUE(isBlankText(QStringLiteral(" AB1")));
    EXPECT_FALSE(isBlankText(QStringLiteral("AB1         ")));
    EXPECT_FALSE(isBlankText(QStringLiteral("\tAB")));
}

} // namespace

namespace {

TEST(FixedText, FlattenDescriptionShowsEveryKindOfLineBreakAsTwoBlanks)
{
    const struct
    {
        QString text;
        QString flat;
        // Index of the first CR or LF, or -1 when there is none. A CRLF is one break: LF, CR, LF,
        // CR reads as LF, CRLF and CR, so it flattens to six blanks.
        qsizetype firstBreak;
    } cases[] = {
        {QStringLiteral("Front\r\nBack"), QStringLiteral("Front  Back"), 5},
        {QStringLiteral("A\r\n\r\nB"), QStringLiteral("A    B"), 1},
        {QStringLiteral("lone\rCR and lone\nLF"), QStringLiteral("lone  CR and lone  LF"), 4},
        {QStringLiteral("\n\r\n\r"), QStringLiteral("      "), 0},
        {QStringLiteral("one line"), QStringLiteral("one line"), -1},
        {QString(), QString(), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FlattenDescription(c.text), c.flat) << c.text.toStdString();
        EXPECT_EQ(firstLineBreak(c.text), c.firstBreak) << c.text.toStdString();
    }
}

} // namespace

namespace {

TEST(FixedText, PadDoorLabelKeepsEighteenCharacters)
{
    EXPECT_EQ(PadDoorLabel(QString()), QString(18, u' '));
    EXPECT_EQ(PadDoorLabel(QStringLiteral("RM 101")), QStringLiteral("RM 101            "));
    EXPECT_EQ(PadDoorLabel(QStringLiteral("A very long door label")), QStringLiteral("A very long door l"));
}

} // namespace
