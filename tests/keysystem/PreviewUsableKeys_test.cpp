/*
 * Checks PreviewUsableKeys, which counts a key system's usable change keys page by page, against
 * fixed counts and against GenerateKeyPatterns itself. generatedCounts rebuilds the same per-page
 * counts from the generated rows, so both ways of counting can be compared. previewPageItem and
 * previewTotalText give the texts of the preview list.
 */
#include "keysystem/UsableKeyPreview.h"

#include "keysystem/KeyGenerator.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Defaults: depths 0 to 9 in steps of 2, with safety factor 7.
KeySystemParams params(int pins, const char* grandMaster, int minimum = 0, int maximum = 9, int increment = 2,
                       int safetyFactor = 7)
{
    KeySystemParams p;
    p.pinCount = pins;
    p.minimumPin = minimum;
    p.maximumPin = maximum;
    p.pinIncrement = increment;
    p.safetyFactor = safetyFactor;
    p.grandMaster = QString::fromLatin1(grandMaster);
    return p;
}

// The usable change keys of a generated system, page by page, as the stored rows would give them.
std::vector<int> generatedCounts(const KeySystemParams& p)
{
    std::vector<int> counts;
    GenerateKeyPatterns(p, [&](const KeyPattern& row) {
        // Page numbers start at 1, so counts grows to the highest page seen, leaving zero for any
        // page without a usable key.
        if (int(counts.size()) < row.pageNumber) {
            counts.resize(row.pageNumber);
        }
        // Master rows, and keys marked '*' just after the last cut, are not counted as usable.
        if (!row.master && row.cutsText[p.pinCount] != u'*') {
            ++counts[row.pageNumber - 1];
        }
        return true;
    });
    return counts;
}

TEST(PreviewUsableKeys, CountsPerPageAndTotal)
{
    struct Case
    {
        KeySystemParams params;
        size_t pages;
        std::vector<std::pair<int, int>> pageCounts; // page (from 1), count
        int total;
    };
    // A total of -1 leaves the total checked only against the page sum, and an empty page list
    // checks only the number of pages. For example, 50+50+50+39 = 189.
    const std::vector<Case> cases = {
        {params(4, "1357"), 4, {{1, 50}, {2, 50}, {3, 50}, {4, 39}}, 189},
        {params(6, "246802"), 64, {{1, 57}, {4, 0}}, -1},
        {params(5, "12345", 1, 5, 1), 16, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.grandMaster.toStdString());
        const UsableKeyCounts result = PreviewUsableKeys(c.params);
        ASSERT_EQ(result.pageCounts.size(), c.pages);
        for (const auto& [page, count] : c.pageCounts) {
            EXPECT_EQ(result.pageCounts[page - 1], count) << "page " << page;
        }
        // The total must always equal the sum of the page counts.
        EXPECT_EQ(result.total, std::accumulate(result.pageCounts.begin(), result.pageCounts.end(), 0));
        if (c.total >= 0) {
            EXPECT_EQ(result.total, c.total);
        }
    }
}

TEST(PreviewUsableKeys, AgreesWithTheGeneratedSystem)
{
    for (const KeySystemParams& p : {params(5, "97531"), params(6, "963012", 0, 9, 3, 5),
                                     params(7, "8642086", 0, 9, 2, 6), params(6, "234512", 1, 5, 1, 2)}) {
        SCOPED_TRACE(p.grandMaster.toStdString());
        EXPECT_EQ(PreviewUsableKeys(p).pageCounts, generatedCounts(p));
    }
}

TEST(PreviewUsableKeys, HoldsEveryPageWhenTheGrandMasterLiesOutsideThePinSizes)
{
    // 7 pins, increment 1 over five depths, and a letter (cut 0) below the minimum pin in chamber 1: that
    // chamber gives five pages' values instead of four, 5 x 4 x 4 x 4 pages in all.
    const UsableKeyCounts result = PreviewUsableKeys(params(7, "X345123", 1, 5, 1, 9));
    EXPECT_EQ(result.pageCounts.size(), 320u);
    // Every one of the 320 pages holds 64 usable keys.
    EXPECT_EQ(result.total, 320 * 64);
}

TEST(PreviewUsableKeys, ListTexts)
{
    // The page number is padded so "=" stands in the same column for page 1 and page 320.
    EXPECT_EQ(previewPageItem(1, 50), "Page 1    = 50");
    EXPECT_EQ(previewPageItem(320, 0), "Page 320  = 0");
    EXPECT_EQ(previewTotalText(189), "Total Usable Change Keys = 189");
}

} // namespace
