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
