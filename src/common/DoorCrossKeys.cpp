/*
 * Reads the cross-key slots of a system's doors and keeps the plain cuts of each Key ID, so a
 * door's cylinder can be built from the keys its slots name and then matched against every key.
 * KeyIdCuts collects keys through add and answers cuts and cylinders by Key ID. After an
 * out-of-order add, it sorts its cuts numbers on the next keysTakenBy, which
 * CylinderDepths::forEachTaken needs.
 */
#include "common/DoorCrossKeys.h"

#include "common/KeyId.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <numeric>

bool forEachDoorCrossKeyRow(const db::Database& keyDb, SystemNumber systemNumber,
                            const std::function<bool(qint32 doorId, const QStringList& named)>& visit, QString* error)
{
    constexpr int kSlots = 6;
    QStringList named;
    // The system's doors are looked up once, not once a row: the doors are indexed by system only.
    return keyDb.forEachRecord(
        QStringLiteral("SELECT DoorID, KeyID1, KeyID2, KeyID3, KeyID4, KeyID5, KeyID6 FROM CrossKeyed "
                       "WHERE SystemNumber = ? AND DoorID IN (SELECT DoorID FROM Doors WHERE SystemNumber = ?) "
                       "ORDER BY rowid"),
        {systemNumber, systemNumber},
        [&](const db::Record& row) {
            named.clear();
            // Column 0 is DoorID and slots 1 to 6 follow it; a slot holding only blanks names no
            // key.
            for (int slot = 1; slot <= kSlots && slot < row.count(); ++slot) {
                const QString keyId = row.value(slot).toString();
                if (!keyId.trimmed().isEmpty())
                    named.append(keyId);
            }
            return visit(qint32(row.value(0).toLongLong()), named);
        },
        error);
}

std::optional<DoorCrossKeys> readDoorCrossKeys(const db::Database& keyDb, SystemNumber systemNumber, QString* error)
{
    DoorCrossKeys keys;
    const bool read = forEachDoorCrossKeyRow(
        keyDb, systemNumber,
        [&keys](qint32 doorId, const QStringList& named) {
            // insert replaces any earlier entry, and rows arrive in rowid order, so a door with
            // several rows keeps the slots of its last.
            keys.insert(doorId, named);
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return keys;
}

void KeyIdCuts::add(const QString& keyId, const QString& plainCuts)
{
    // When the index's number for the Key ID is below the count of cuts already kept, the ID was
    // added before and the later key is dropped.
    if (isNoKeyId(keyId) || m_index.add(keyId) < int(m_cutsOfKey.size()))
        return;
    const QString cuts = plainCuts.left(m_pinCount);
    m_cutsOfKey.push_back(cuts);
    // A key whose cuts are not all digits keeps its cuts for cutsOf but gets no cuts number, so no
    // cylinder search finds it.
    if (const std::optional<quint32> number = cutsNumber(cuts, m_pinCount)) {
        // m_ordered turns false as soon as a number is smaller than the last one kept.
        m_ordered = m_ordered && (m_cuts.empty() || m_cuts.back() <= *number);
        m_cuts.push_back(*number);
        m_keyOfCuts.push_back(int(m_keyIds.size()));
    }
    m_keyIds.append(keyId);
}

QString KeyIdCuts::cutsOf(const QString& keyId) const
{
    const int key = isNoKeyId(keyId) ? -1 : m_index.find(keyId);
    // A slot that names no key, or an unknown Key ID, gives empty cuts, which add no depth to a
    // cylinder.
    return key < 0 ? QString() : m_cutsOfKey[size_t(key)];
}

CylinderDepths KeyIdCuts::cylinderOf(const QStringList& crossKeys) const
{
    std::vector<QString> cuts;
    cuts.reserve(size_t(crossKeys.size()));
    for (const QString& keyId : crossKeys)
        cuts.push_back(cutsOf(keyId));
    return CylinderDepths(m_pinCount, m_grandMaster, cuts);
}

QStringList KeyIdCuts::keysTakenBy(const CylinderDepths& cylinder) const
{
    if (!m_ordered) {
        std::vector<std::size_t> order(m_cuts.size());
        std::iota(order.begin(), order.end(), std::size_t(0));
        // The stable sort keeps keys with equal cuts in the order added, and m_keyOfCuts is
        // reordered along with m_cuts so each number still points at its key.
        std::stable_sort(order.begin(), order.end(),
                         [this](std::size_t a, std::size_t b) { return m_cuts[a] < m_cuts[b]; });
        std::vector<quint32> cuts;
        std::vector<int> keys;
        for (std::size_t i : order) {
            cuts.push_back(m_cuts[i]);
            keys.push_back(m_keyOfCuts[i]);
        }
        m_cuts = std::move(cuts);
        m_keyOfCuts = std::move(keys);
        m_ordered = true;
    }
    QStringList taken;
    cylinder.forEachTaken(m_cuts, [&](std::size_t i) { taken.append(m_keyIds.at(m_keyOfCuts[i])); });
    return taken;
}

bool isPinnedFromCrossKeys(bool isCrossKeyed, const QStringList& crossKeys)
{
    return isCrossKeyed &&
           std::any_of(crossKeys.begin(), crossKeys.end(), [](const QString& keyId) { return !isNoKeyId(keyId); });
}
