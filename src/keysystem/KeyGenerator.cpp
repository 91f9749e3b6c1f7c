#include "keysystem/KeyGenerator.h"

#include "keysystem/CutsText.h"

#include <array>
#include <cstdlib>

namespace {

constexpr int kMaxValuesApartFromGrandMaster = 4;

bool refuse(QString* error, const QString& reason)
{
    if (error) {
        *error = reason;
    }
    return false;
}

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// One depth of a chamber with its rank among the chamber's depths that differ from the grand master's cut.
struct ChamberValue
{
    int value;
    bool atGrandMaster;
    int index;
};

// One run of the generator: chamber 1 outermost, chamber N innermost. Chambers are numbered from 1.
class PatternWalk
{
public:
    PatternWalk(const KeySystemParams& params, const KeyPatternSink& sink);

    bool run();

private:
    // Results of a loop: it ran to its end, the sink stopped the run, or (1 to F) the page was abandoned and
    // the walk resumes with the next value of that page chamber.
    static constexpr int kFinished = 0;
    static constexpr int kStopped = -1;

    int walkPageChamber(int chamber);
    int walkPage();
    int abandonedAt() const;
    // The walk's current cuts of chambers 1 to count, then the grand master's cuts up to chamber N.
    QString cutsOverGrandMaster(int count) const;
    bool handOver(int position, QString cutsText, std::optional<int> serial);

    const KeySystemParams& m_params;
    const KeyPatternSink& m_sink;
    const int m_pins;
    const int m_pageChambers;
    std::array<std::vector<ChamberValue>, kMaxPinCount + 1> m_values;
    std::array<int, kMaxPinCount + 1> m_grandMaster{};
    std::array<int, kMaxPinCount + 1> m_current{};
    const QString m_systemText;
    int m_page = 1;
    int m_serialBase = 1;
};

PatternWalk::PatternWalk(const KeySystemParams& params, const KeyPatternSink& sink)
    : m_params(params), m_sink(sink), m_pins(params.pinCount), m_pageChambers(params.pinCount - 3),
      m_systemText(systemNumberText(params.systemNumber))
{
    for (int chamber = 1; chamber <= m_pins; ++chamber) {
        const int g = params.grandMaster[chamber - 1].unicode() - u'0';
        m_grandMaster[chamber] = g;
        int index = -1;
        for (int value : chamberValues(params.minimumPin, params.maximumPin, params.pinIncrement, g)) {
            const bool atGrandMaster = value == g;
            if (!atGrandMaster) {
                ++index;
            }
            m_values[chamber].push_back({value, atGrandMaster, index});
        }
    }
}

bool PatternWalk::run()
{
    if (walkPageChamber(1) == kStopped) {
        return false;
    }
    if (!handOver(grandMasterPosition(m_pins), grandMasterCutsText(m_params.grandMaster, m_params.systemNumber),
                  m_serialBase)) {
        return false;
    }
    if (const auto position = specialRowPosition(m_params.keyType)) {
        return handOver(*position, masterCutsText(m_params.specialCuts, m_params.systemNumber), std::nullopt);
    }
    return true;
}

int PatternWalk::walkPageChamber(int chamber)
{
    for (const ChamberValue& v : m_values[chamber]) {
        m_current[chamber] = v.value;
        const int result = chamber < m_pageChambers ? walkPageChamber(chamber + 1) : walkPage();
        if (result == chamber) {
            continue;
        }
        if (result != kFinished) {
            return result;
        }
    }
    // The loop of this chamber closing inside the loop of the one before it completes the higher master
    // over every page just walked; the grand master closes chamber 1.
    if (chamber > 1) {
        const int kept = chamber - 1;
        if (!handOver(kPageMasterPosition + m_pageChambers - kept, cutsOverGrandMaster(kept), m_serialBase++)) {
            return kStopped;
        }
    }
    return kFinished;
}

int PatternWalk::abandonedAt() const
{
    for (int chamber = m_pageChambers; chamber >= 1; --chamber) {
        if (m_current[chamber] == m_grandMaster[chamber]) {
            return chamber;
        }
    }
    return kFinished;
}

int PatternWalk::walkPage()
{
    const int columnChamber = m_pins - 2;
    const int blockChamber = m_pins - 1;
    const int rowChamber = m_pins;
    // The page chambers stay put inside a page, so the test at its first slot decides for the whole page.
    const int abandon = abandonedAt();
    std::array<int, kMaxPinCount> cuts{};
    for (int chamber = 1; chamber <= m_pageChambers; ++chamber) {
        cuts[chamber - 1] = m_current[chamber];
    }
    QString digits(m_pins, u'0');
    for (int chamber = 1; chamber <= m_pageChambers; ++chamber) {
        digits[chamber - 1] = QChar(u'0' + m_current[chamber]);
    }

    for (const ChamberValue& column : m_values[columnChamber]) {
        for (const ChamberValue& block : m_values[blockChamber]) {
            for (const ChamberValue& row : m_values[rowChamber]) {
                int position = 0;
                if (block.atGrandMaster) {
                    // Only the column master lives here; the other combinations are no slot at all.
                    if (!row.atGrandMaster || column.atGrandMaster) {
                        continue;
                    }
                    position = kFirstColumnMasterPosition + column.index;
                } else {
                    position = (column.atGrandMaster ? kFirstLineMasterPosition : 20 * column.index) + 5 * block.index +
                               (row.atGrandMaster ? 4 : row.index);
                }
                if (abandon != kFinished) {
                    return abandon;
                }
                cuts[columnChamber - 1] = column.value;
                cuts[blockChamber - 1] = block.value;
                cuts[rowChamber - 1] = row.value;
                digits[columnChamber - 1] = QChar(u'0' + column.value);
                digits[blockChamber - 1] = QChar(u'0' + block.value);
                digits[rowChamber - 1] = QChar(u'0' + row.value);
                const bool notRecommended =
                    IsNotRecommended(std::span<const int>(cuts.data(), m_pins), m_params.safetyFactor);
                if (!handOver(position, slotCutsText(digits, notRecommended, m_systemText), m_serialBase + position)) {
                    return kStopped;
                }
            }
        }
    }

    if (!handOver(kPageMasterPosition, cutsOverGrandMaster(m_pageChambers), m_serialBase + kPageMasterPosition)) {
        return kStopped;
    }
    ++m_page;
    m_serialBase += kSlotsPerPage;
    return kFinished;
}

QString PatternWalk::cutsOverGrandMaster(int count) const
{
    // Every loop visits at least one slot candidate before it closes, so the walk's current cuts of the
    // outer chambers are those of the last candidate visited.
    QString cuts = m_params.grandMaster.left(m_pins);
    for (int chamber = 1; chamber <= count; ++chamber) {
        cuts[chamber - 1] = QChar(u'0' + m_current[chamber]);
    }
    return masterCutsText(cuts, m_params.systemNumber);
}

bool PatternWalk::handOver(int position, QString cutsText, std::optional<int> serial)
{
    KeyPattern pattern;
    // A master or grand master lies over pages already written, so it carries the last page's number.
    pattern.pageNumber = position <= kPageMasterPosition ? m_page : m_page - 1;
    pattern.position = position;
    pattern.master = CheckMaster(position);
    pattern.cutsText = std::move(cutsText);
    pattern.serial = serial;
    return m_sink(pattern);
}

} // namespace

bool checkGeneratorInput(const KeySystemParams& params, QString* error)
{
    const int n = params.pinCount;
    if (!inRange(n, kMinPinCount, kMaxPinCount)) {
        return refuse(error, QStringLiteral("The number of pins must be 4 to 7."));
    }
    if (!inRange(params.minimumPin, 0, 4) || !inRange(params.maximumPin, 5, 9)) {
        return refuse(error, QStringLiteral("The minimum pin must be 0 to 4 and the maximum pin 5 to 9."));
    }
    if (!inRange(params.pinIncrement, 1, 4)) {
        return refuse(error, QStringLiteral("The increment must be 1 to 4."));
    }
    if (params.pinIncrement == 1 && params.maximumPin - params.minimumPin > kMaxValuesApartFromGrandMaster) {
        return refuse(error, QStringLiteral("With increment 1 the maximum pin may be at most 4 above the minimum."));
    }
    if (!inRange(params.safetyFactor, 2, 9)) {
        return refuse(error, QStringLiteral("The safety factor must be 2 to 9."));
    }
    if (params.grandMaster.size() != n) {
        return refuse(error, QStringLiteral("The grand master must have %1 cuts.").arg(n));
    }
    for (QChar c : params.grandMaster) {
        if (!inRange(c.unicode() - u'0', params.minimumPin, params.maximumPin)) {
            return refuse(error, QStringLiteral("Every cut of the grand master must be a digit from %1 to %2.")
                                     .arg(params.minimumPin)
                                     .arg(params.maximumPin));
        }
    }
    if (params.keyType != KeyType::Standard && params.specialCuts.size() != n) {
        return refuse(error, params.keyType == KeyType::AngledCut
                                 ? QStringLiteral("The angle text must have %1 letters.").arg(n)
                                 : QStringLiteral("The control key must have %1 cuts.").arg(n));
    }
    return true;
}

std::vector<int> chamberValues(int minimumPin, int maximumPin, int pinIncrement, int grandMasterCut)
{
    // With a step above 1 only the depths of the grand master's parity are usable in its chamber.
    int start = minimumPin;
    if (pinIncrement != 1 && (minimumPin % 2 != grandMasterCut % 2)) {
        start = minimumPin + 1;
    }
    std::vector<int> values;
    for (int value = start; value <= maximumPin; value += pinIncrement) {
        values.push_back(value);
    }
    return values;
}

bool IsNotRecommended(std::span<const int> cuts, int safetyFactor)
{
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        if (std::abs(cuts[i] - cuts[i - 1]) > safetyFactor) {
            return true;
        }
    }
    return false;
}

bool GenerateKeyPatterns(const KeySystemParams& params, const KeyPatternSink& sink, QString* error)
{
    if (!checkGeneratorInput(params, error)) {
        return false;
    }
    return PatternWalk(params, sink).run();
}
