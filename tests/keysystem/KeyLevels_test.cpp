/*
 * Checks the tables that map a slot position to master or change key and to a key level with its
 * caption, and that map the greatest position or a key type to the special last row's label and
 * position.
 */
#include "keysystem/KeyLevels.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckMaster, TellsMasterSlotsFromChangeKeys)
{
    // Of the positions checked, 0, 3, 5 and 78 are change keys, and every other one, 4 and 9 among
    // the low ones, is a master.
    for (int position : {0, 3, 5, 78}) {
        EXPECT_FALSE(CheckMaster(position)) << position;
    }
    for (int position : {4, 9, 79, 80, 83, 84, 99, 100, 104, 105, 108, 190, 200}) {
        EXPECT_TRUE(CheckMaster(position)) << position;
    }
}

struct LevelCase
{
    int position;
    int pinCount;
    std::optional<KeyLevel> level;
    const char* caption;
};

TEST(KeyLevel, EverySlotCodeHasItsLevelAndCaption)
{
    // From 105 up the level depends on the pin count: the grand master sits at 101 plus the pins,
    // so 105 is the grand master with 4 pins and a base master with 5. Positions past the grand
    // master's, and 190 and 200, have no level, and a change key's caption is empty.
    const std::vector<LevelCase> cases = {
        {0, 4, KeyLevel::ChangeKey, ""},
        {78, 6, KeyLevel::ChangeKey, ""},
        {4, 6, KeyLevel::BlockMaster, "Block Master"},
        {79, 6, KeyLevel::BlockMaster, "Block Master"},
        {80, 6, KeyLevel::LineMaster, "Line Master"},
        {98, 6, KeyLevel::LineMaster, "Line Master"},
        {84, 6, KeyLevel::AreaMaster, "Area Master"},
        {99, 6, KeyLevel::AreaMaster, "Area Master"},
        {100, 6, KeyLevel::ColumnMaster, "Column Master"},
        {103, 6, KeyLevel::ColumnMaster, "Column Master"},
        {104, 4, KeyLevel::PageMaster, "Page Master"},
        {105, 4, KeyLevel::GrandMaster, "Grand Master"},
        {105, 5, KeyLevel::BaseMaster, "Base Master"},
        {106, 5, KeyLevel::GrandMaster, "Grand Master"},
        {106, 6, KeyLevel::GroupMaster, "Group Master"},
        {107, 6, KeyLevel::GrandMaster, "Grand Master"},
        {107, 7, KeyLevel::SystemMaster, "System Master"},
        {108, 7, KeyLevel::GrandMaster, "Grand Master"},
        {106, 4, std::nullopt, ""},
        {190, 6, std::nullopt, ""},
        {200, 6, std::nullopt, ""},
    };
    for (const LevelCase& c : cases) {
        const auto level = keyLevelOf(c.position, c.pinCount);
        EXPECT_EQ(level, c.level) << c.position << " with " << c.pinCount << " pins";
        if (level) {
            EXPECT_EQ(keyLevelCaption(*level), QString::fromLatin1(c.caption));
        }
    }
}

TEST(KeyType, GreatestPositionTellsTheTypeAndSpecialRowsCarryTheirLabels)
{
    // A greatest position of 190 or 200 means a special key type, and any other, such as 108, a
    // standard one; only the special types have a label and a row position.
    EXPECT_EQ(keyTypeOfLastPosition(190), KeyType::AngledCut);
    EXPECT_EQ(keyTypeOfLastPosition(200), KeyType::IcCore23);
    EXPECT_EQ(keyTypeOfLastPosition(108), KeyType::Standard);
    EXPECT_EQ(specialRowLabel(KeyType::AngledCut), QString::fromUtf8("éZZYYZZé"));
    EXPECT_EQ(specialRowLabel(KeyType::IcCore23), QString::fromUtf8("éZZZZZZé"));
    EXPECT_TRUE(specialRowLabel(KeyType::Standard).isEmpty());
    EXPECT_EQ(specialRowPosition(KeyType::AngledCut), 190);
    EXPECT_EQ(specialRowPosition(KeyType::IcCore23), 200);
    EXPECT_EQ(specialRowPosition(KeyType::Standard), std::nullopt);
}

} // namespace
