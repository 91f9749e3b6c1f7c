#include "common/DoorsOpened.h"

#include "common/KeyId.h"

#include <algorithm>

namespace {

constexpr int kDepths = 10;

} // namespace

QString keyMask(const QString& masterCuts, const QString& grandMaster, int pinCount)
{
    QString mask;
    for (int i = 0; i < pinCount; ++i) {
        const QChar cut = i < masterCuts.size() ? masterCuts.at(i) : QChar(u' ');
        mask += (i < grandMaster.size() && cut == grandMaster.at(i)) ? QChar(u'x') : cut;
    }
    return mask;
}

bool isUnderMaster(const QString& mask, const QString& cuts)
{
    for (int i = 0; i < mask.size(); ++i) {
        if (mask.at(i) != u'x' && (i >= cuts.size() || mask.at(i) != cuts.at(i)))
            return false;
    }
    return true;
}

DoorsOpened::DoorsOpened(int pinCount, const QString& grandMaster)
    : m_pinCount(pinCount), m_grandMaster(grandMaster), m_cylinderKeys(pinCount, grandMaster)
{
}

void DoorsOpened::addCylinderKey(const QString& keyId, const QString& plainCuts)
{
    m_cylinderKeys.add(keyId, plainCuts);
}

void DoorsOpened::addRegisteredKey(const QString& keyId, const QString& plainCuts)
{
    m_registered.emplace_back(keyId, plainCuts.left(m_pinCount));
}

void DoorsOpened::addDoor(const KeyedDoor& door)
{
    const int place = int(m_isPinned.size());
    m_byOwnKey[namedKeyForm(door.cutsLabel)].push_back(place);
    std::optional<CylinderDepths> cylinder = crossKeyedCylinder(door.isCrossKeyed, door.crossKeys, m_cylinderKeys);
    m_isPinned.push_back(cylinder.has_value());
    if (cylinder) {
        m_cylinders.emplace_back(place, std::move(*cylinder));
        m_takingDepth.clear();
    }
}

std::vector<int> DoorsOpened::doorsOf(const OpeningKey& key) const
{
    std::vector<int> opened;
    static const std::vector<int> none;
    const auto ownDoors = [this](const QString& keyId) -> const std::vector<int>& {
        const auto found = m_byOwnKey.constFind(namedKeyForm(keyId));
        return found == m_byOwnKey.constEnd() ? none : *found;
    };
    // A door not pinned from its cross keys opens for its own key and the masters over it.
    if (key.isMaster) {
        const QString mask = keyMask(key.cuts, m_grandMaster, m_pinCount);
        for (const auto& [keyId, cuts] : m_registered) {
            if (!isUnderMaster(mask, cuts))
                continue;
            for (int place : ownDoors(keyId)) {
                if (!m_isPinned[size_t(place)])
                    opened.push_back(place);
            }
        }
    }
    for (int place : ownDoors(key.keyId)) {
        const bool isPinned = m_isPinned[size_t(place)];
        if (isPinned ? !isNoKeyId(key.keyId) : !key.isMaster)
            opened.push_back(place);
    }
    for (const auto& [place, cylinder] : m_cylinders) {
        if (cylinder.takes(key.cuts))
            opened.push_back(place);
    }
    std::sort(opened.begin(), opened.end());
    opened.erase(std::unique(opened.begin(), opened.end()), opened.end());
    return opened;
}

void DoorsOpened::indexCylinders() const
{
    const size_t words = (m_cylinders.size() + 63) / 64;
    m_takingDepth.assign(size_t(m_pinCount * kDepths), std::vector<quint64>(words, 0));
    for (size_t i = 0; i < m_cylinders.size(); ++i) {
        const CylinderDepths& cylinder = m_cylinders[i].second;
        for (int chamber = 0; chamber < m_pinCount; ++chamber) {
            for (int depth : cylinder.depthsOf(chamber))
                m_takingDepth[size_t(chamber * kDepths + depth)][i / 64] |= quint64(1) << (i % 64);
        }
    }
}

bool DoorsOpened::opensADoor(const QString& keyId) const
{
    if (m_byOwnKey.contains(namedKeyForm(keyId)))
        return true;
    if (m_cylinders.empty() || m_pinCount <= 0)
        return false;
    const QString cuts = m_cylinderKeys.cutsOf(keyId);
    if (!cutsNumber(cuts, m_pinCount))
        return false;
    if (m_takingDepth.empty())
        indexCylinders();
    // The cylinders that take the key: those that take its depth in every chamber.
    std::vector<quint64> taking = m_takingDepth[size_t(cuts.at(0).unicode() - u'0')];
    for (int chamber = 1; chamber < m_pinCount; ++chamber) {
        const std::vector<quint64>& depth =
            m_takingDepth[size_t(chamber * kDepths + (cuts.at(chamber).unicode() - u'0'))];
        for (size_t w = 0; w < taking.size(); ++w)
            taking[w] &= depth[w];
    }
    return std::any_of(taking.begin(), taking.end(), [](quint64 word) { return word != 0; });
}
