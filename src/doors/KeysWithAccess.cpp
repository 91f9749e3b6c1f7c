#include "doors/KeysWithAccess.h"

#include "common/FixedText.h"
#include "common/ProgramState.h"
#include "common/TextScrambler.h"
#include "platform/vb/VbText.h"

#include <algorithm>

namespace {

// How many combinations pass between two progress calls.
constexpr qsizetype kProgressStep = 4096;

} // namespace

std::optional<PatternIndex> PatternIndex::ofOpenSystem(int pinCount, QString* error)
{
    const db::Database* keyDb = openKeyDb(error);
    if (!keyDb)
        return std::nullopt;
    PatternIndex index(pinCount);
    if (!keyDb->forEachRow(
            QStringLiteral("SELECT Cuts, Master, Serial, Label, Description FROM Patterns "
                           "WHERE SystemNumber = ? ORDER BY Serial, rowid"),
            {ps().currentSystemID},
            [&](const QVariantList& v) {
                QString cuts = v.at(0).toString();
                DecodeText(cuts);
                index.add(cuts, {accessLine(v.at(2), v.at(3).toString(), v.at(4).toString()), v.at(1).toBool(), 0});
                return true;
            },
            error))
        return std::nullopt;
    return index;
}

void PatternIndex::add(const QString& plainCuts, Pattern pattern)
{
    pattern.serialRank = int(m_patterns.size());
    const QString key = plainCuts.left(m_pinCount);
    if (key.size() == m_pinCount && !m_byCuts.contains(key))
        m_byCuts.insert(key, pattern.serialRank);
    m_patterns.push_back(std::move(pattern));
}

const PatternIndex::Pattern* PatternIndex::find(QStringView cuts) const
{
    const auto found = m_byCuts.constFind(cuts.toString());
    return found == m_byCuts.constEnd() ? nullptr : &m_patterns[*found];
}

QString accessLine(const QVariant& serial, const QString& label, const QString& description)
{
    const QString serialText = serial.isValid() ? QString::number(serial.toLongLong()) : QString();
    return vb::padRight(serialText, 8) + QStringLiteral("- ") + label + ShownDescription(description);
}

KeysWithAccess CalcKeysWithAccess(const std::vector<std::vector<int>>& depths, const PatternIndex& patterns,
                                  const std::function<void(qsizetype)>& progress)
{
    KeysWithAccess result;
    const int pins = int(depths.size());
    if (pins == 0 || std::any_of(depths.begin(), depths.end(), [](const auto& list) { return list.empty(); }))
        return result;

    std::vector<const PatternIndex::Pattern*> masters;
    // An odometer over the depth lists, the last chamber turning fastest, so the combinations come in
    // ascending order.
    std::vector<std::size_t> at(pins, 0);
    QString combination(pins, u'0');
    for (int chamber = 0; chamber < pins; ++chamber)
        combination[chamber] = QChar(u'0' + depths[chamber][0]);
    for (qsizetype done = 1;; ++done) {
        if (const PatternIndex::Pattern* pattern = patterns.find(combination)) {
            if (pattern->isMaster)
                masters.push_back(pattern);
            else
                result.changeKeys.append(pattern->accessLine);
        } else {
            result.phantomKeys.append(combination);
        }
        if (progress && done % kProgressStep == 0)
            progress(done);
        int chamber = pins - 1;
        for (; chamber >= 0; --chamber) {
            if (++at[chamber] < depths[chamber].size())
                break;
            at[chamber] = 0;
            combination[chamber] = QChar(u'0' + depths[chamber][0]);
        }
        if (chamber < 0)
            break;
        combination[chamber] = QChar(u'0' + depths[chamber][at[chamber]]);
    }
    std::sort(masters.begin(), masters.end(), [](auto a, auto b) { return a->serialRank < b->serialRank; });
    for (const PatternIndex::Pattern* master : masters)
        result.masterKeys.append(master->accessLine);
    return result;
}
