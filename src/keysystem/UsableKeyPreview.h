#pragma once

#include "keysystem/KeyGenerator.h"

#include <QString>

#include <vector>

// The preview of the "Create Master Key" window: how many usable (recommended) change keys each page of
// the system would hold, by the generator's rules for chamber values, pages and change keys.

struct UsableKeyCounts
{
    // One count per page, in page order; as many pages as the parameters give.
    std::vector<int> pageCounts;
    int total = 0;
};

// Only the whole-number parameters and the grand master count. Character k of the grand master is its cut of
// chamber k; a character that is not a digit, or a missing one, counts as 0.
UsableKeyCounts PreviewUsableKeys(const KeySystemParams& params);

// The list item of one page: "Page " and the number left-aligned in 4 characters, " = " and the count.
QString previewPageItem(int page, int count);

// "Total Usable Change Keys = " and the total.
QString previewTotalText(int total);
