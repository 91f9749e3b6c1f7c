#include "keysystem/RandomMaster.h"

#include "keysystem/CutsText.h"
#include "keysystem/KeyLevels.h"

#include <array>
#include <cstdlib>

namespace {

// What the cuts drawn so far have settled: a deep cut among the first two, a shallow cut among the last
// two, and (IC Core 23) whether every cut so far has the parity of the control key's cut in its place.
enum Flag : unsigned
{
    kDeepStart = 1,
    kShallowEnd = 2,
    kFollowsControlParity = 4,
};
constexpr unsigned kFlagStates = 8;
constexpr int kDepths = 10;

// Counts the grand masters that complete a prefix, so that each cut can be drawn in proportion to them:
// drawing this way is uniform over the grand masters that pass, as redrawing until one passes would be,
// and it knows at once when none passes.
class MasterCounter
{
public:
    explicit MasterCounter(const RandomMasterParams& params) : m_params(params)
    {
        for (auto& perDepth : m_memo) {
            for (auto& perFlags : perDepth) {
                perFlags.fill(-1);
            }
        }
    }

    // Flags after placing depth in chamber (from 1).
    unsigned flagsAfter(int chamber, int depth, unsigned flags) const
    {
        const int n = m_params.pinCount;
        if (chamber <= 2 && depth >= m_params.maximumPin - 1) {
            flags |= kDeepStart;
        }
        if (chamber >= n - 1 && depth <= m_params.minimumPin + 1) {
            flags |= kShallowEnd;
        }
        if (m_params.controlKey && chamber <= n - 1 && depth % 2 != cutDepthAt(*m_params.controlKey, chamber) % 2) {
            flags &= ~unsigned(kFollowsControlParity);
        }
        return flags;
    }

    bool passes(unsigned flags) const
    {
        return (flags & kDeepStart) && (flags & kShallowEnd) &&
               !(m_params.controlKey && (flags & kFollowsControlParity));
    }

    bool fits(int previous, int depth) const
    {
        return previous < 0 || std::abs(depth - previous) <= m_params.safetyFactor;
    }

    // Grand masters that complete chambers 1 to chamber, whose last cut is depth, given the flags so far.
    qint64 completions(int chamber, int depth, unsigned flags)
    {
        if (chamber == m_params.pinCount) {
            return passes(flags) ? 1 : 0;
        }
        qint64& memo = m_memo[chamber][depth][flags];
        if (memo < 0) {
            memo = 0;
            for (int next = m_params.minimumPin; next <= m_params.maximumPin; ++next) {
                if (fits(depth, next)) {
                    memo += completions(chamber + 1, next, flagsAfter(chamber + 1, next, flags));
                }
            }
        }
        return memo;
    }

private:
    const RandomMasterParams& m_params;
    std::array<std::array<std::array<qint64, kFlagStates>, kDepths>, kMaxPinCount + 1> m_memo{};
};

} // namespace

std::optional<QString> randomGrandMaster(const RandomMasterParams& params, QRandomGenerator& rng)
{
    if (params.pinCount < kMinPinCount || params.pinCount > kMaxPinCount || params.minimumPin < 0 ||
        params.maximumPin > 9 || params.minimumPin > params.maximumPin) {
        return std::nullopt;
    }
    MasterCounter counter(params);
    QString master;
    int previous = -1;
    unsigned flags = kFollowsControlParity;
    for (int chamber = 1; chamber <= params.pinCount; ++chamber) {
        std::array<qint64, kDepths> weights{};
        qint64 total = 0;
        for (int depth = params.minimumPin; depth <= params.maximumPin; ++depth) {
            if (counter.fits(previous, depth)) {
                weights[depth] = counter.completions(chamber, depth, counter.flagsAfter(chamber, depth, flags));
                total += weights[depth];
            }
        }
        if (total == 0) {
            return std::nullopt;
        }
        qint64 pick = static_cast<qint64>(rng.generate64() % static_cast<quint64>(total));
        int depth = params.minimumPin;
        while (pick >= weights[depth]) {
            pick -= weights[depth];
            ++depth;
        }
        flags = counter.flagsAfter(chamber, depth, flags);
        previous = depth;
        master += QChar(u'0' + depth);
    }
    return master;
}
