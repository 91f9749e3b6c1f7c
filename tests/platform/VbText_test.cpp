/*
 * Checks padding with blanks or cutting to an exact width, and trimming that removes trailing
 * blanks only.
 */
#include "platform/vb/VbText.h"

#include <gtest/gtest.h>

namespace {

TEST(VbPadRight, PadsOrCutsToExactlyTheWidth)
{
    EXPECT_EQ(vb::padRight(QStringLiteral("AB1"), 12), QStringLiteral("AB1         "));
    EXPECT_EQ(vb::padRight(QStringLiteral("ABCDEFGHIJKLMN"), 12), QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(vb::padRight(QString(), 8), QString(8, u' '));
    EXPECT_EQ(vb::padRight(QStringLiteral(" X "), 3), QStringLiteral(" X "));
    EXPECT_EQ(vb::padRight(QStringLiteral("X"), 0), QString());
}

TEST(VbRtrim, RemovesOnlyTrailingBlanks)
{
    EXPECT_EQ(vb::rtrim(QStringLiteral("  AB C   ")), QStringLiteral("  AB C"));
    EXPECT_EQ(vb::rtrim(QStringLiteral("    ")), QString());
    EXPECT_EQ(vb::rtrim(QStringLiteral("A\t ")), QStringLiteral("A\t"));
    // Only the blank counts as trailing space; tabs and line breaks stay.
    EXPECT_EQ(vb::rtrim(QStringLiteral("A\r\n")), QStringLiteral("A\r\n"));
}

} // namespace
