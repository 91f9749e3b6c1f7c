/*
 * Counts the usable change keys of each page by trying every combination of the chamber values the
 * generator allows, with each chamber's grand master cut left out. PreviewCounter fixes the
 * leading chambers recursively, one page per combination. It then tries every value of the last
 * three chambers and counts the cuts IsNotRecommended does not flag. The two text helpers format
 * the results as list items.
 */
#include "keysystem/UsableKeyPreview.h"

#include "keysystem/CutsText.h"
#include "keysystem/KeyGenerator.h"
#include "keysystem/KeyLevels.h"

#include <array>

namespace {

// Chamber values without the grand master's cut: the values a page or a change key can take there.
using Values = std::vector<int>;

class PreviewCounter
{
public:
    explicit PreviewCounter(const KeySystemParams& params) : m_params(params), m_pins(params.pinCount)
    {
        for (int chamber = 1; chamber <= m_pins; ++chamber) {
            const int g = cutDepthAt(params.grandMaster, chamber);
            for (int value : chamberValues(params.minimumPin, params.maximumPin, params.pinIncrement, g)) {
                // Dropping g means no page or change key repeats the grand master's cut in that
                // chamber.
                if (value != g) {
                    m_values[chamber].push_back(value);
                }
            }
        }
    }

    UsableKeyCounts count()
    {
        walkPages(1);
        return m_counts;
    }

private:
    void walkPages(int chamber)
    {
        // The last three chambers vary within a page, and every chamber before them picks the
        // page. For 6 pins, chambers 1 to 3 fix the page and chambers 4 to 6 are counted in
        // countPage.
        if (chamber > m_pins - 3) {
            countPage();
            return;
        }
        for (int value : m_values[chamber]) {
            m_cuts[chamber - 1] = value;
            walkPages(chamber + 1);
        }
    }

    void countPage()
    {
        int usable = 0;
        for (int column : m_values[m_pins - 2]) {
            for (int block : m_values[m_pins - 1]) {
                for (int row : m_values[m_pins]) {
                    m_cuts[m_pins - 3] = column;
                    m_cuts[m_pins - 2] = block;
                    m_cuts[m_pins - 1] = row;
                    // m_cuts is rewritten in place for each combination, so only its first m_pins
                    // entries are checked.
                    if (!IsNotRecommended(std::span<const int>(m_cuts.data(), m_pins), m_params.safetyFactor)) {
                        ++usable;
                    }
                }
            }
        }
        m_counts.pageCounts.push_back(usable);
        m_counts.total += usable;
    }

    const KeySystemParams& m_params;
    const int m_pins;
    std::array<Values, kMaxPinCount + 1> m_values;
    std::array<int, kMaxPinCount> m_cuts{};
    UsableKeyCounts m_counts;
};

} // namespace

UsableKeyCounts PreviewUsableKeys(const KeySystemParams& params)
{
    // Sizes out of range give empty counts rather than walking arrays sized for kMaxPinCount.
    if (params.pinCount < kMinPinCount || params.pinCount > kMaxPinCount || params.pinIncrement < 1) {
        return {};
    }
    return PreviewCounter(params).count();
}

QString previewPageItem(int page, int count)
{
    return QStringLiteral("Page ") + QString::number(page).leftJustified(4) + QStringLiteral(" = ") +
           QString::number(count);
}

QString previewTotalText(int total)
{
    return QStringLiteral("Total Usable Change Keys = ") + QString::number(total);
}
