/*
 * Answers which doors a key opens, and whether a cylinder key opens any, from keys and doors
 * registered once. Doors are indexed by the Key ID they are keyed to. Doors pinned from cross keys
 * get a CylinderDepths, built through KeyIdCuts when first needed. doorsOf joins master coverage,
 * own-key doors and cylinder matches. opensADoor tries cylinders one by one and, after one full
 * miss, builds a per-chamber, per-depth bitset. Adding a pinned door resets both the bitset and
 * that flag.
 */
#include "common/DoorsOpened.h"

#include "common/KeyId.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

constexpr int kDepths = 10;

} // namespace

QString keyMask(const QString& masterCuts, const QString& grandMaster, int pinCount)
{
    QString mask;
    for (int i = 0; i < pinCount; ++i) {
        // Chambers beyond the master's cuts count as a blank, which becomes 'x' only where the
        // grand master's cut is also a blank.
        const QChar cut = i < masterCuts.size() ? masterCuts.at(i) : QChar(u' ');
        // Example: grand master "3512" and master "3542" give the mask "xx4x".
        mask += (i < grandMaster.size() && cut == grandMaster.at(i)) ? QChar(u'x') : cut;
    }
    return mask;
}

bool isUnderMaster(const QString& mask, const QString& cuts)
{
    for (int i = 0; i < mask.size(); ++i) {
        // A key shorter than the mask fails at any chamber that is not 'x'.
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
    const int ownKey = m_ownKeys.add(door.cutsLabel);
    // A new own key gets a number equal to the count of lists so far, so it gets a fresh list.
    if (ownKey == int(m_doorsOfOwnKey.size()))
        m_doorsOfOwnKey.emplace_back();
    m_doorsOfOwnKey[size_t(ownKey)].push_back(place);
    const bool isPinned = isPinnedFromCrossKeys(door.isCrossKeyed, door.crossKeys);
    m_isPinned.push_back(isPinned);
    if (isPinned) {
        m_pinnedFrom.emplace_back(place, door.crossKeys);
        m_cylinders.emplace_back();
        // A new cylinder makes the bitset index and the tried-every flag out of date, so
        // opensADoor starts over from one-by-one tries.
        m_takingDepth.clear();
        m_hasTriedEveryCylinder = false;
    }
}

const CylinderDepths& DoorsOpened::cylinder(std::size_t i) const
{
    if (!m_cylinders[i])
        m_cylinders[i] = m_cylinderKeys.cylinderOf(m_pinnedFrom[i].second);
    return *m_cylinders[i];
}

std::vector<int> DoorsOpened::doorsOf(const OpeningKey& key) const
{
    std::vector<int> opened;
    static const std::vector<int> none;
    const auto ownDoors = [this](const QString& keyId) -> const std::vector<int>& {
        const int ownKey = m_ownKeys.find(keyId);
        return ownKey < 0 ? none : m_doorsOfOwnKey[size_t(ownKey)];
    };
    // A door not pinned from its cross keys opens for its own key and the masters over it.
    if (key.isMaster) {
        const QString mask = keyMask(key.cuts, m_grandMaster, m_pinCount);
        for (const auto& [keyId, cuts] : m_registered) {
            if (!isUnderMaster(mask, cuts))
                continue;
            for (int place : ownDoors(keyId)) {
                // A master reaches a pinned door only through that door's cylinder, not through a
                // key under it.
                if (!m_isPinned[size_t(place)])
                    opened.push_back(place);
            }
        }
    }
    for (int place : ownDoors(key.keyId)) {
        const bool isPinned = m_isPinned[size_t(place)];
        // A pinned door opens for its own Key ID unless that ID names no key. An unpinned door
        // opens here only for a key that is not a master; masters reach it through the mask above.
        if (isPinned ? !isNoKeyId(key.keyId) : !key.isMaster)
            opened.push_back(place);
    }
    for (size_t i = 0; i < m_pinnedFrom.size(); ++i) {
        if (cylinder(i).takes(key.cuts))
            opened.push_back(m_pinnedFrom[i].first);
    }
    // One door can be reached by several routes, so the places are sorted and duplicates dropped.
    std::sort(opened.begin(), opened.end());
    opened.erase(std::unique(opened.begin(), opened.end()), opened.end());
    return opened;
}

void DoorsOpened::indexCylinders() const
{
    const size_t words = (m_pinnedFrom.size() + 63) / 64;
    // Rows are numbered chamber*10+depth, and each row has one bit per pinned door; for example,
    // 70 pinned doors need two 64-bit words.
    m_takingDepth.assign(size_t(m_pinCount * kDepths), std::vector<quint64>(words, 0));
    for (size_t i = 0; i < m_pinnedFrom.size(); ++i) {
        const CylinderDepths& pinned = cylinder(i);
        for (int chamber = 0; chamber < m_pinCount; ++chamber) {
            for (int depth = 0; depth < kDepths; ++depth) {
                if (pinned.takesDepth(chamber, depth))
                    m_takingDepth[size_t(chamber * kDepths + depth)][i / 64] |= quint64(1) << (i % 64);
            }
        }
    }
}

bool DoorsOpened::opensADoor(const QString& keyId) const
{
    if (m_ownKeys.find(keyId) >= 0)
        return true;
    if (m_pinnedFrom.empty() || m_pinCount <= 0)
        return false;
    const QString cuts = m_cylinderKeys.cutsOf(keyId);
    // An unknown Key ID, or cuts that are not all digits, open no cylinder; this also keeps the
    // row lookup below within the index.
    if (!cutsNumber(cuts, m_pinCount))
        return false;
    // The cylinders one by one, each worked out as it comes, up to the first that takes the key; once a key has been
    // tried against them all, all at once through the index.
    if (m_takingDepth.empty() && !m_hasTriedEveryCylinder) {
        for (size_t i = 0; i < m_pinnedFrom.size(); ++i) {
            if (cylinder(i).takes(cuts))
                return true;
        }
        m_hasTriedEveryCylinder = true;
        return false;
    }
    if (m_takingDepth.empty())
        indexCylinders();
    // A cylinder takes the key when it takes its depth in every chamber; 64 cylinders are looked at a time, up to the
    // first that takes it.
    QVarLengthArray<const quint64*, 16> depths;
    for (int chamber = 0; chamber < m_pinCount; ++chamber)
        depths.push_back(m_takingDepth[size_t(chamber * kDepths + (cuts.at(chamber).unicode() - u'0'))].data());
    const size_t words = m_takingDepth.front().size();
    for (size_t w = 0; w < words; ++w) {
        // ANDing the rows for the key's depths leaves a bit only for cylinders that take the key
        // in every chamber.
        quint64 taking = depths.front()[w];
        for (qsizetype chamber = 1; chamber < depths.size() && taking != 0; ++chamber)
            taking &= depths[chamber][w];
        if (taking != 0)
            return true;
    }
    return false;
}
