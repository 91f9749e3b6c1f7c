#include "common/FixedText.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedText, EmptyOrLeadingBlankCountsAsEmpty)
{
    EXPECT_TRUE(isBlankText(QString()));
    EXPECT_TRUE(isBlankText(QStringLiteral("            ")));
    EXPECT_TRUE(isBlankText(QStringLiteral(" AB1")));
    EXPECT_FALSE(isBlankText(QStringLiteral("AB1         ")));
    EXPECT_FALSE(isBlankText(QStringLiteral("\tAB")));
}

} // namespace

namespace {

TEST(FixedText, FlattenDescriptionTurnsOnlyCrLfPairsIntoTwoBlanks)
{
    const struct
    {
        QString text;
        QString flat;
    } cases[] = {
        {QStringLiteral("Front\r\nBack"), QStringLiteral("Front  Back")},
        {QStringLiteral("A\r\n\r\nB"), QStringLiteral("A    B")},
        {QStringLiteral("lone\rCR and lone\nLF"), QStringLiteral("lone\rCR and lone\nLF")},
        {QStringLiteral("\n\r\n\r"), QStringLiteral("\n  \r")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FlattenDescription(c.text), c.flat) << c.text.toStdString();
        EXPECT_EQ(FlattenDescription(c.text).size(), c.text.size());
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
