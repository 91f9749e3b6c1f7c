/*
 * Indexes a system's patterns by cut number and enumerates every combination of allowed depths,
 * sorting each into a change key, a master key or a phantom. ofSystem reads the patterns in Serial
 * order. add stores each pattern and, when its cuts parse, an entry holding the cut number and the
 * pattern's rank. byCuts sorts and deduplicates those entries on first use. CalcKeysWithAccess
 * walks the combinations in rising order beside that sorted table, so both move forward only.
 */
#include "doors/KeysWithAccess.h"

#include "common/CylinderDepths.h"
#include "common/FixedText.h"
#include "common/PatternRow.h"
#include "platform/vb/VbText.h"

#include <algorithm>

namespace {

// How many combinations pass between two progress calls.
constexpr qsizetype kProgressStep = 4096;

} // namespace

std::optional<PatternIndex> PatternIndex::ofSystem(const ActiveSystem& system, QString* error)
{
    PatternIndex index(system.pinCount);
    if (!readPatternRows(
            system.keyDb, patternAccessFields(), QStringLiteral("WHERE SystemNumber = ? ORDER BY Serial, rowid"),
            {system.number},
            [&](const PatternRow& row) {
                const QVariant serial = row.serial ? QVariant(*row.serial) : QVariant();
                index.add(row.cuts, {accessLine(serial, row.label, row.description), row.master});
                return true;
            },
            error))
        return std::nullopt;
    return index;
}

void PatternIndex::add(const QString& plainCuts, Pattern pattern)
{
    if (const std::optional<quint32> cuts = cutsNumber(plainCuts, m_pinCount)) {
        // The flag stays true only while each cut number is strictly greater than the last. A
        // repeated cut number clears it, so the deduplication in byCuts still runs.
        m_ordered = m_ordered && (m_byCuts.empty() || m_byCuts.back().cuts < *cuts);
        // A pattern whose cuts do not parse is still stored and ranked, but it gets no entry.
        m_byCuts.push_back({*cuts, int(m_patterns.size())});
    }
    m_patterns.push_back(std::move(pattern));
}

const std::vector<PatternIndex::Entry>& PatternIndex::byCuts() const
{
    if (!m_ordered) {
        // Stable, so of equal cuts the first in Serial order comes first and stays.
        std::stable_sort(m_byCuts.begin(), m_byCuts.end(), [](Entry a, Entry b) { return a.cuts < b.cuts; });
        // For each run of equal cuts, unique keeps only the first entry, which is the earliest in
        // Serial order; the later patterns stay in m_patterns with no entry.
        m_byCuts.erase(std::unique(m_byCuts.begin(), m_byCuts.end(), [](Entry a, Entry b) { return a.cuts == b.cuts; }),
                       m_byCuts.end());
        m_ordered = true;
    }
    return m_byCuts;
}

QString accessLine(const QVariant& serial, const QString& label, const QString& description)
{
    // An invalid serial gives an empty text, which is still padded to 8 characters before "- ".
    const QString serialText = serial.isValid() ? QString::number(serial.toLongLong()) : QString();
    return vb::padRight(serialText, 8) + QStringLiteral("- ") + label + ShownDescription(description);
}

QString cutsText(quint32 cuts, int pinCount)
{
    // Digits are filled from the right, so cuts 1234 with 5 pins gives "01234"; any digits beyond
    // pinCount are dropped.
    QString text(pinCount, u'0');
    for (int chamber = pinCount - 1; chamber >= 0; --chamber, cuts /= 10)
        text[chamber] = QChar(u'0' + cuts % 10);
    return text;
}

KeysWithAccess CalcKeysWithAccess(const std::vector<std::vector<int>>& depths, const PatternIndex& patterns,
                                  const std::function<void(qsizetype)>& progress)
{
    KeysWithAccess result;
    const int pins = int(depths.size());
    // With no chambers, or a chamber with no depths, there is nothing to enumerate, so all three
    // lists stay empty.
    if (pins == 0 || std::any_of(depths.begin(), depths.end(), [](const auto& list) { return list.empty(); }))
        return result;

    // Each chamber's depths as what they add to the number: an odometer over them, the last chamber turning
    // fastest, gives the combinations in ascending order.
    std::vector<std::vector<quint32>> steps(pins);
    quint32 weight = 1;
    // The last chamber weighs 1 and each earlier chamber ten times more. For example, depths
    // {{1,2},{3}} give steps {{10,20},{3}} and the combinations 13 and 23.
    for (int chamber = pins - 1; chamber >= 0; --chamber, weight *= 10) {
        for (int depth : depths[chamber])
            steps[chamber].push_back(quint32(depth) * weight);
    }
    const std::vector<PatternIndex::Entry>& table = patterns.byCuts();
    auto next = table.begin();
    std::vector<std::size_t> at(pins, 0);
    quint32 combination = 0;
    // The walk starts from every chamber's first depth.
    for (int chamber = 0; chamber < pins; ++chamber)
        combination += steps[chamber][0];
    for (qsizetype done = 1;; ++done) {
        // Entries with smaller cuts than the current combination can never match a later
        // combination, so they are skipped for good.
        while (next != table.end() && next->cuts < combination)
            ++next;
        if (next != table.end() && next->cuts == combination) {
            (patterns.pattern(next->rank).isMaster ? result.masterKeys : result.changeKeys).push_back(next->rank);
        } else {
            result.phantomKeys.push_back(combination);
        }
        if (progress && done % kProgressStep == 0)
            progress(done);
        // The odometer step: swap the chamber's current depth for its next one. A chamber that
        // wraps is reset to its first depth and the carry moves one chamber to the left.
        int chamber = pins - 1;
        for (; chamber >= 0; --chamber) {
            combination -= steps[chamber][at[chamber]];
            if (++at[chamber] < steps[chamber].size()) {
                combination += steps[chamber][at[chamber]];
                break;
            }
            at[chamber] = 0;
            combination += steps[chamber][0];
        }
        // Every chamber wrapped, so each combination has been visited.
        if (chamber < 0)
            break;
    }
    // Master keys are put in rank order, which is Serial order; change keys keep the order of
    // their combinations.
    std::sort(result.masterKeys.begin(), result.masterKeys.end());
    return result;
}
