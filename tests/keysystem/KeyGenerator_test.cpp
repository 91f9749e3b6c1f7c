/*
 * Drives GenerateKeyPatterns through its writer callback and checks the rows it hands out: counts
 * per level, order, page numbers, serials, not-recommended marks, the special last row, an early
 * stop when the writer refuses, and refusal of bad parameters before any row. The helpers build
 * parameters, collect every row and count the rows at a slot position. chamberValues and
 * IsNotRecommended are checked on their own at the end.
 */
#include "keysystem/KeyGenerator.h"

#include "keysystem/CutsText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// The safety factor defaults to 7 and the system number to 1, which every row text ends with;
// keyType and specialCuts keep whatever KeySystemParams starts with.
KeySystemParams makeParams(int pins, int minimum, int maximum, int increment, const char* grandMaster,
                           int safetyFactor = 7, SystemNumber systemNumber = 1)
{
    KeySystemParams params;
    params.pinCount = pins;
    params.minimumPin = minimum;
    params.maximumPin = maximum;
    params.pinIncrement = increment;
    params.safetyFactor = safetyFactor;
    params.grandMaster = QString::fromLatin1(grandMaster);
    params.systemNumber = systemNumber;
    return params;
}

// The writer always returns true, so generation runs to the end; on failure the message shows the
// error text GenerateKeyPatterns filled in.
std::vector<KeyPattern> generate(const KeySystemParams& params)
{
    std::vector<KeyPattern> rows;
    QString error;
    EXPECT_TRUE(GenerateKeyPatterns(
        params,
        [&rows](const KeyPattern& row) {
            rows.push_back(row);
            return true;
        },
        &error))
        << error.toStdString();
    return rows;
}

int countAt(const std::vector<KeyPattern>& rows, int position)
{
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [position](const KeyPattern& r) { return r.position == position; }));
}

// rows is the count of rows written and lastSerial the greatest serial, which exceeds rows when
// pages are not full, because each page still takes 105 serials.
struct SystemCase
{
    int pins;
    int minimum;
    int maximum;
    int increment;
    const char* grandMaster;
    int pages;
    int rows;
    int lastSerial;
    int baseMasters;
    int groupMasters;
    int systemMasters;
    bool everyPageFull;
};

TEST(GenerateKeyPatterns, CountsPagesMastersAndSerialsOfEverySystem)
{
    // With increment 2, 4 pins give 4 pages of 105 rows plus the grand master, 421; each further
    // pin multiplies the pages by 4 and adds a level of masters a quarter the size of the level
    // below, so 5 pins give 16·105 + 4 + 1 = 1685. With increment 3, 27 pages of 33 rows plus 9, 3
    // and 1 masters give 904 rows, while serials run to 27·105 + 13 = 2848.
    const std::vector<SystemCase> cases = {
        {4, 0, 9, 2, "9630", 4, 421, 421, 0, 0, 0, true},
        {4, 0, 9, 2, "1357", 4, 421, 421, 0, 0, 0, true},
        {5, 0, 9, 2, "24680", 16, 1685, 1685, 4, 0, 0, true},
        {6, 0, 9, 2, "246802", 64, 6741, 6741, 16, 4, 0, true},
        {6, 0, 9, 2, "123456", 64, 6741, 6741, 16, 4, 0, true},
        {7, 0, 9, 2, "9753135", 256, 26965, 26965, 64, 16, 4, true},
        {5, 1, 5, 1, "15243", 16, 1685, 1685, 4, 0, 0, true},
        // Increment 4 leaves the grand master's 2 out of chamber 1 (0, 4, 8): three pages of 21 rows.
        {4, 0, 9, 4, "2450", 3, 64, 316, 0, 0, 0, false},
        {6, 0, 9, 3, "963012", 27, 904, 2848, 9, 3, 0, false},
        // Every chamber holds only the grand master's cut: no slot is ever tested, one page master remains.
        {5, 4, 5, 2, "54545", 1, 3, 107, 1, 0, 0, false},
    };
    for (const SystemCase& c : cases) {
        SCOPED_TRACE(c.grandMaster);
        const auto rows = generate(makeParams(c.pins, c.minimum, c.maximum, c.increment, c.grandMaster));
        // Asserted so that rows.back() below is never taken on an empty vector.
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
        EXPECT_EQ(countAt(rows, 104), c.pages);
        EXPECT_EQ(rows.back().pageNumber, c.pages);
        // Position 105 is a base master only from 5 pins up, 106 a group master from 6 and 107 a
        // system master at 7; with fewer pins these positions are the grand master's place or are
        // unused.
        if (c.pins >= 5) {
            EXPECT_EQ(countAt(rows, 105), c.baseMasters);
        }
        if (c.pins >= 6) {
            EXPECT_EQ(countAt(rows, 106), c.groupMasters);
        }
        if (c.pins == 7) {
            EXPECT_EQ(countAt(rows, 107), c.systemMasters);
        }
        EXPECT_EQ(countAt(rows, grandMasterPosition(c.pins)), 1);
        EXPECT_EQ(rows.back().position, grandMasterPosition(c.pins));
        EXPECT_EQ(rows.back().serial, c.lastSerial);

        std::set<int> serials;
        std::set<QString> cuts;
        std::map<int, std::set<int>> positionsOfPage;
        for (const KeyPattern& row : rows) {
            // For every row, masters and change keys alike, the master flag must agree with
            // CheckMaster on the row's position.
            EXPECT_EQ(row.master, CheckMaster(row.position));
            ASSERT_TRUE(row.serial.has_value());
            EXPECT_TRUE(serials.insert(*row.serial).second) << "serial " << *row.serial << " repeated";
            cuts.insert(cutsOfText(row.cutsText, c.pins));
            // Positions 0 to 104 are the slots of one page, so none may repeat within a page; the
            // higher masters above 104 are counted across pages instead.
            if (row.position <= 104) {
                EXPECT_TRUE(positionsOfPage[row.pageNumber].insert(row.position).second)
                    << "page " << row.pageNumber << " repeats position " << row.position;
            }
        }
        EXPECT_EQ(*serials.rbegin(), c.lastSerial);
        // Only systems whose pages are all full number their serials from 1 without a gap and give
        // every row its own cuts; in the 54545 case, all three rows share the grand master's cuts.
        if (c.everyPageFull) {
            EXPECT_EQ(*serials.begin(), 1);
            EXPECT_EQ(static_cast<int>(cuts.size()), c.rows) << "two patterns share their cuts";
            for (const auto& [page, positions] : positionsOfPage) {
                EXPECT_EQ(positions.size(), 105u) << "page " << page;
            }
        }
    }
}

struct RowExpectation
{
    const char* cutsText;
    int position;
    int serial;
};

TEST(GenerateKeyPatterns, FourPinSystemStartsAsTheWalkOrdersIt)
{
    const auto rows = generate(makeParams(4, 0, 9, 2, "9630"));
    ASSERT_EQ(rows.size(), 421u);
    // Chamber values take their place among the others, so masters come between neighbouring change keys.
    const std::vector<RowExpectation> start = {
        {"1010  1", 4, 5}, {"1012  1", 0, 1},     {"1014  1", 1, 2},  {"1016  1", 2, 3},
        {"1018  1", 3, 4}, {"1030  1", 100, 101}, {"1050  1", 9, 10}, {"1052  1", 5, 6},
    };
    // On page 1 a slot's serial is its position plus 1, so 1012 at position 0 takes serial 1
    // although it comes second, after the block master 1010 at position 4.
    for (std::size_t i = 0; i < start.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].cutsText, QString::fromLatin1(start[i].cutsText));
        EXPECT_EQ(rows[i].position, start[i].position);
        EXPECT_EQ(rows[i].serial, start[i].serial);
        EXPECT_EQ(rows[i].pageNumber, 1);
    }
    // Page 1 closes with its page master 1630 at serial 105, the last of the page's 105 serials,
    // and the next row already belongs to page 2.
    const auto pageMaster =
        std::find_if(rows.begin(), rows.end(), [](const KeyPattern& r) { return r.position == 104; });
    ASSERT_NE(pageMaster, rows.end());
    EXPECT_EQ(pageMaster->cutsText, QStringLiteral("1630 1"));
    EXPECT_EQ(pageMaster->serial, 105);
    EXPECT_EQ(pageMaster->pageNumber, 1);
    EXPECT_EQ(std::next(pageMaster)->pageNumber, 2);

    // The first cut of each page master reads 1357: chamber 1 walks the odd depths in rising order
    // and skips the grand master's 9.
    QString firstCuts;
    for (const KeyPattern& row : rows) {
        if (row.position == 104) {
            firstCuts += row.cutsText[0];
        }
    }
    EXPECT_EQ(firstCuts, QStringLiteral("1357"));
    // The grand master comes after all four pages, with the wider gap before the system number and
    // the last serial, 4·105 + 1.
    EXPECT_EQ(rows.back().cutsText, QStringLiteral("9630     1"));
    EXPECT_EQ(rows.back().serial, 421);
    EXPECT_EQ(rows.back().pageNumber, 4);
    EXPECT_TRUE(rows.back().master);
}

TEST(GenerateKeyPatterns, HigherMastersFollowTheLastPageTheyLieOver)
{
    const auto rows = generate(makeParams(6, 0, 9, 2, "246802", 7, 3));
    // Chamber 3 skips the grand master's 6, so its fourth page is 008 and the base master closes it.
    ASSERT_GT(rows.size(), 421u);
    const auto pageFour = std::find_if(rows.begin(), rows.end(),
                                       [](const KeyPattern& r) { return r.position == 104 && r.pageNumber == 4; });
    ASSERT_NE(pageFour, rows.end());
    EXPECT_EQ(pageFour->cutsText, QStringLiteral("008802 3"));
    // The base master takes serial 421, after the 4·105 serials of pages 1 to 4, so each serial on
    // page 5 is 422 plus its position.
    const KeyPattern& base = *std::next(pageFour);
    EXPECT_EQ(base.position, 105);
    EXPECT_EQ(base.cutsText, QStringLiteral("006802 3"));
    EXPECT_EQ(base.pageNumber, 4);
    EXPECT_EQ(base.serial, 421);
    const KeyPattern& pageFiveStart = *std::next(pageFour, 2);
    EXPECT_EQ(pageFiveStart.pageNumber, 5);
    EXPECT_EQ(pageFiveStart.serial, 422 + pageFiveStart.position) << "page 5 numbers on after the base master";

    // The first group master follows a base master; its serial counts 16 pages of 105 serials,
    // then the 4 base masters before it, then itself.
    const auto group = std::find_if(rows.begin(), rows.end(), [](const KeyPattern& r) { return r.position == 106; });
    ASSERT_NE(group, rows.end());
    EXPECT_EQ(group->cutsText, QStringLiteral("046802 3"));
    EXPECT_EQ(group->pageNumber, 16);
    EXPECT_EQ(group->serial, 1 + 16 * 105 + 4);
    EXPECT_EQ(std::prev(group)->position, 105);
}

TEST(GenerateKeyPatterns, MarksKeysWhoseAdjoiningCutsDifferBeyondTheSafetyFactor)
{
    // 000080 has adjoining cuts 0 and 8, which differ by 8: a factor of 7 stars it and a factor of
    // 8 does not, so only a difference above the factor marks a key. The key is a change key, not
    // a master.
    for (int safetyFactor : {7, 8}) {
        const auto rows = generate(makeParams(6, 0, 9, 2, "246802", safetyFactor, 3));
        const auto key = std::find_if(rows.begin(), rows.end(),
                                      [](const KeyPattern& r) { return r.cutsText.startsWith(u"000080"); });
        ASSERT_NE(key, rows.end());
        EXPECT_FALSE(key->master);
        EXPECT_EQ(key->cutsText, safetyFactor == 7 ? QStringLiteral("000080* 3") : QStringLiteral("000080  3"));
    }
    // 000024 differs by at most 2 between neighbours, so it stays unmarked, with two blanks before
    // the system number.
    const auto rows = generate(makeParams(6, 0, 9, 2, "246802", 7, 3));
    const auto unmarked =
        std::find_if(rows.begin(), rows.end(), [](const KeyPattern& r) { return r.cutsText.startsWith(u"000024"); });
    ASSERT_NE(unmarked, rows.end());
    EXPECT_EQ(unmarked->cutsText, QStringLiteral("000024  3"));
}

TEST(GenerateKeyPatterns, IncrementThreeLeavesPagesWithoutBlockAreaOrColumnMasters)
{
    // With increment 3 each of the 27 pages holds 33 rows, all of them change keys, line masters
    // or the page master.
    const auto rows = generate(makeParams(6, 0, 9, 3, "963012"));
    std::map<int, int> rowsOfPage;
    for (const KeyPattern& row : rows) {
        if (row.position <= 104) {
            ++rowsOfPage[row.pageNumber];
            const auto level = keyLevelOf(row.position, 6);
            EXPECT_TRUE(level == KeyLevel::ChangeKey || level == KeyLevel::LineMaster || level == KeyLevel::PageMaster)
                << row.position;
        }
    }
    EXPECT_EQ(rowsOfPage.size(), 27u);
    for (const auto& [page, count] : rowsOfPage) {
        EXPECT_EQ(count, 33) << "page " << page;
    }
}

TEST(GenerateKeyPatterns, DegenerateSystemKeepsOnlyItsMastersAtTheGrandMastersCuts)
{
    // Minimum 4, maximum 5 and increment 2 leave each chamber only the grand master's own cut, as
    // chamberValues(4, 5, 2, 5) gives only {5}. No slot is written, yet the page master still
    // takes serial 105, its place on page 1, and the base and grand masters follow at 106 and 107.
    const auto rows = generate(makeParams(5, 4, 5, 2, "54545"));
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<RowExpectation> expected = {
        {"54545 1", 104, 105}, {"54545 1", 105, 106}, {"54545    1", 106, 107}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[i].cutsText, QString::fromLatin1(expected[i].cutsText));
        EXPECT_EQ(rows[i].position, expected[i].position);
        EXPECT_EQ(rows[i].serial, expected[i].serial);
        EXPECT_EQ(rows[i].pageNumber, 1);
        EXPECT_TRUE(rows[i].master);
    }
}

TEST(GenerateKeyPatterns, AbandonsAPageAtTheInnermostPageChamberAtTheGrandMastersCut)
{
    // Chamber 2 holds only the grand master's 5, so every page is abandoned there, not at chamber 1: the
    // loop of chamber 2 still closes and leaves its base master, over no page written yet.
    const auto rows = generate(makeParams(5, 4, 6, 2, "45444"));
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<RowExpectation> expected = {{"45444 1", 105, 1}, {"65444 1", 105, 2}, {"45444    1", 106, 3}};
    // No page is reached, so the rows keep page number 0 and their serials count from 1.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[i].cutsText, QString::fromLatin1(expected[i].cutsText));
        EXPECT_EQ(rows[i].position, expected[i].position);
        EXPECT_EQ(rows[i].serial, expected[i].serial);
        EXPECT_EQ(rows[i].pageNumber, 0);
    }
}

TEST(GenerateKeyPatterns, SpecialRowComesLastWithoutSerial)
{
    struct Case
    {
        KeyType type;
        const char* specialCuts;
        int position;
    };
    // Each special key type adds one row after the system master 107, at 190 or 200: a master
    // without a serial, whose text is the special cuts and the system number, on the last page 64,
    // for 6741 + 1 rows.
    for (const Case& c : {Case{KeyType::AngledCut, "ABCDEF", 190}, Case{KeyType::IcCore23, "135790", 200}}) {
        KeySystemParams params = makeParams(6, 0, 9, 2, "246802", 7, 3);
        params.keyType = c.type;
        params.specialCuts = QString::fromLatin1(c.specialCuts);
        const auto rows = generate(params);
        ASSERT_EQ(rows.size(), 6742u);
        const KeyPattern& special = rows.back();
        EXPECT_EQ(special.position, c.position);
        EXPECT_EQ(special.cutsText, QString::fromLatin1(c.specialCuts) + QStringLiteral(" 3"));
        EXPECT_EQ(special.pageNumber, 64);
        EXPECT_TRUE(special.master);
        EXPECT_FALSE(special.serial.has_value());
        EXPECT_EQ(rows[rows.size() - 2].position, 107);
    }
}

TEST(GenerateKeyPatterns, StopsAtOnceWhenTheWriterFails)
{
    int handed = 0;
    // The writer refuses its 500th row; generation returns false and hands out no further row.
    const bool finished =
        GenerateKeyPatterns(makeParams(7, 0, 9, 2, "9753135"), [&handed](const KeyPattern&) { return ++handed < 500; });
    EXPECT_FALSE(finished);
    EXPECT_EQ(handed, 500);
}

TEST(GenerateKeyPatterns, RefusesParametersThatWouldRepeatSlotCodes)
{
    struct Case
    {
        KeySystemParams params;
        const char* why;
    };
    KeySystemParams angled = makeParams(6, 0, 9, 2, "246802");
    angled.keyType = KeyType::AngledCut;
    angled.specialCuts = QStringLiteral("ABCDE");
    const std::vector<Case> cases = {
        // A pin variance of ten depths with increment 1 would give five or more cuts apart from the grand
        // master's in a chamber and wrap the slot codes.
        {makeParams(7, 0, 9, 1, "1234567"), "pin variance"},
        {makeParams(3, 0, 9, 2, "123"), "pins"},
        {makeParams(6, 0, 9, 5, "123456"), "increment"},
        {makeParams(6, 2, 9, 2, "123456"), "cut below the minimum"},
        {makeParams(6, 0, 7, 2, "123458"), "cut above the maximum"},
        {makeParams(6, 0, 9, 2, "12A456"), "letter"},
        {makeParams(6, 0, 9, 2, "12345"), "length"},
        {angled, "angle letters"},
    };
    // Each case is rejected before the first row: the writer is never called and the error text is
    // filled in.
    for (const Case& c : cases) {
        int handed = 0;
        QString error;
        EXPECT_FALSE(GenerateKeyPatterns(
            c.params,
            [&handed](const KeyPattern&) {
                ++handed;
                return true;
            },
            &error))
            << c.why;
        EXPECT_EQ(handed, 0) << c.why;
        EXPECT_FALSE(error.isEmpty()) << c.why;
    }
}

TEST(ChamberValues, FollowTheGrandMastersParityAboveIncrementOne)
{
    // The expected values start at the minimum or one above it, whichever matches the parity of
    // the grand master's cut, and step by the increment: 9 gives 1, 4, 7 and 6 gives 0, 3, 6, 9.
    // With increment 1 every depth in range is taken.
    EXPECT_EQ(chamberValues(0, 9, 3, 9), (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(chamberValues(0, 9, 3, 6), (std::vector<int>{0, 3, 6, 9}));
    EXPECT_EQ(chamberValues(0, 9, 2, 9), (std::vector<int>{1, 3, 5, 7, 9}));
    EXPECT_EQ(chamberValues(1, 5, 1, 4), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(chamberValues(4, 5, 2, 5), (std::vector<int>{5}));
    // IsNotRecommended takes the depths and the safety factor: the step from 0 to 8 exceeds 7 but
    // not 8.
    const std::vector<int> steep = {0, 0, 0, 0, 8, 0};
    EXPECT_TRUE(IsNotRecommended(steep, 7));
    EXPECT_FALSE(IsNotRecommended(steep, 8));
}

} // namespace
