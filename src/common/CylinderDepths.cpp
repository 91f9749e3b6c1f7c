/*
 * Packs a cross-keyed cylinder into one ten-bit mask per chamber, built from the grand master's
 * cuts and each cross key's cuts. Keys are then checked against it one at a time, or a sorted
 * table of cuts numbers is walked chamber by chamber. cutsNumber produces the numbers such a table
 * holds, so the walk's digit ranges line up with them.
 */
#include "common/CylinderDepths.h"

#include <algorithm>

std::optional<quint32> cutsNumber(QStringView cuts, int pinCount)
{
    if (cuts.size() < pinCount)
        return std::nullopt;
    quint32 number = 0;
    for (int chamber = 0; chamber < pinCount; ++chamber) {
        const char16_t digit = cuts[chamber].unicode();
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        // Example: cuts "3052" give 3052 with four pins; with three pins only "305" is read,
        // giving 305.
        number = number * 10 + (digit - u'0');
    }
    return number;
}

namespace {

void addDepths(std::vector<quint16>& depths, const QString& cuts)
{
    // Cuts shorter than the pin count add depths only to the chambers they reach; cuts beyond the
    // pin count are ignored.
    for (int chamber = 0; chamber < int(depths.size()) && chamber < cuts.size(); ++chamber) {
        const char16_t digit = cuts.at(chamber).unicode();
        if (digit >= u'0' && digit <= u'9')
            depths[std::size_t(chamber)] |= quint16(1u << (digit - u'0'));
    }
}

} // namespace

// A negative pin count gives a cylinder with no chambers.
CylinderDepths::CylinderDepths(int pinCount, const QString& grandMaster, const std::vector<QString>& keyCuts)
    : m_depths(std::size_t(std::max(pinCount, 0)), 0)
{
    addDepths(m_depths, grandMaster);
    for (const QString& cuts : keyCuts)
        addDepths(m_depths, cuts);
}

std::vector<int> CylinderDepths::depthsOf(int chamber) const
{
    std::vector<int> depths;
    for (int depth = 0; depth <= 9; ++depth) {
        if (takesDepth(chamber, depth))
            depths.push_back(depth);
    }
    return depths;
}

bool CylinderDepths::takes(QStringView cuts) const
{
    if (cuts.size() < pinCount())
        return false;
    for (int chamber = 0; chamber < pinCount(); ++chamber) {
        const char16_t digit = cuts[chamber].unicode();
        // A cut that is not a digit is turned away before it is used as a shift.
        if (digit < u'0' || digit > u'9' || !(m_depths[std::size_t(chamber)] & (1u << (digit - u'0'))))
            return false;
    }
    return true;
}

void CylinderDepths::forEachTaken(const std::vector<quint32>& ascendingCuts,
                                  const std::function<void(std::size_t)>& visit) const
{
    if (m_depths.empty())
        return;
    // topWeight is the place value of chamber 0's digit: 1000 with four pins.
    quint32 topWeight = 1;
    for (int chamber = 1; chamber < pinCount(); ++chamber)
        topWeight *= 10;
    // Within [first, last) every entry begins with prefix; each depth of the chamber narrows it to those that go on
    // with that depth.
    const std::function<void(int, quint32, quint32, std::size_t, std::size_t)> walk =
        [&](int chamber, quint32 weight, quint32 prefix, std::size_t first, std::size_t last) {
            const auto begin = ascendingCuts.begin();
            for (int depth = 0; depth <= 9 && first < last; ++depth) {
                if (!(m_depths[std::size_t(chamber)] & (1u << depth)))
                    continue;
                // Example with four pins: depth 3 in chamber 0 bounds the range [3000, 4000), and
                // depth 5 in chamber 1 then narrows it to [3500, 3600).
                const quint32 low = prefix + quint32(depth) * weight;
                const std::size_t from = std::size_t(std::lower_bound(begin + first, begin + last, low) - begin);
                const std::size_t to = std::size_t(std::lower_bound(begin + from, begin + last, low + weight) - begin);
                if (from == to)
                    continue;
                if (chamber + 1 == pinCount()) {
                    for (std::size_t i = from; i < to; ++i)
                        visit(i);
                } else {
                    walk(chamber + 1, weight / 10, low, from, to);
                }
                // Depths are tried in ascending order, so the next depth's entries lie after this
                // one's and its search can start at to.
                first = to;
            }
        };
    walk(0, topWeight, 0, 0, ascendingCuts.size());
}
