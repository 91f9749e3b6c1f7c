/*
 * Checks the helpers behind the list panes: search filtering that ignores letter case and passes
 * everything on an empty search, masking a key's cuts against a master, matching masked cuts, and
 * laying out a Key ID line.
 */
#include "common/DoorsOpened.h"
#include "mainwindow/ListPanes.h"

#include <gtest/gtest.h>

namespace {

TEST(ListPaneRules, SearchMaskAndLines)
{
    EXPECT_TRUE(passesSearch(QStringLiteral("SALES 1"), QStringLiteral("sal")));
    EXPECT_TRUE(passesSearch(QStringLiteral("Sales"), QString()));
    EXPECT_FALSE(passesSearch(QStringLiteral("SA"), QStringLiteral("sal")));

    // A position where the key's cuts equal the master's becomes x, so 9634 against 9630 keeps
    // only the 4; isUnderMaster then lets an x match any cut and needs every other position to be
    // equal.
    EXPECT_EQ(keyMask(QStringLiteral("9634"), QStringLiteral("9630"), 4), QStringLiteral("xxx4"));
    EXPECT_EQ(keyMask(QStringLiteral("9630"), QStringLiteral("9630"), 4), QStringLiteral("xxxx"));
    EXPECT_TRUE(isUnderMaster(QStringLiteral("xxx4"), QStringLiteral("1234")));
    EXPECT_FALSE(isUnderMaster(QStringLiteral("xxx4"), QStringLiteral("1236")));
    // A masked master's cuts match no key.
    EXPECT_FALSE(isUnderMaster(keyMask(QStringLiteral("****"), QStringLiteral("9630"), 4), QStringLiteral("1234")));

    EXPECT_EQ(keyIdLine(QStringLiteral("AB                  "), QStringLiteral("SALES"), QStringLiteral("Front"), 8),
              QStringLiteral("AB       SALES   Front"));
}

} // namespace
