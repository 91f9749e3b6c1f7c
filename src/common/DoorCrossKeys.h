#pragma once

#include "common/CylinderDepths.h"
#include "common/KeyIdIndex.h"
#include "common/SystemNumber.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
}

// The keys a cross-keyed door's cylinder is pinned for, read where a window below the door register needs them:
// the key editor, which must not free a Key ID a cylinder is pinned for, and every list of the doors a key opens.

// The Key IDs named in the cross-key slots of a system's doors, by DoorID, as stored, the empty slots left out. A
// door with several rows has those of its last, which its cross-key page shows. A row whose door the system no
// longer holds is left out: no cylinder is pinned from it. Nothing, with the database's text, when the rows cannot
// be read.
using DoorCrossKeys = QHash<qint32, QStringList>;
// The same rows handed to visit one by one as they are read, in the order they were stored (a door's last row last):
// the door's DoorID and the slots that name a key. visit returns false to stop. False, with the database's text, when
// the rows cannot be read.
bool forEachDoorCrossKeyRow(const db::Database& keyDb, SystemNumber systemNumber,
                            const std::function<bool(qint32 doorId, const QStringList& named)>& visit,
                            QString* error = nullptr);
std::optional<DoorCrossKeys> readDoorCrossKeys(const db::Database& keyDb, SystemNumber systemNumber,
                                               QString* error = nullptr);

// The keys of a system that carry a Key ID, with their plain cuts: what a cross-keyed door's cylinder is pinned from
// and the keys it is matched against.
class KeyIdCuts
{
public:
    KeyIdCuts(int pinCount, const QString& grandMaster) : m_pinCount(pinCount), m_grandMaster(grandMaster) {}

    // The first key added with a Key ID speaks for it.
    void add(const QString& keyId, const QString& plainCuts);
    // The cuts of the key a slot names (namesKeyId); empty when it names none.
    QString cutsOf(const QString& keyId) const;
    // The cylinder of a door cross-keyed to these Key IDs.
    CylinderDepths cylinderOf(const QStringList& crossKeys) const;
    // The Key IDs, as added, of the keys the cylinder takes.
    QStringList keysTakenBy(const CylinderDepths& cylinder) const;

private:
    int m_pinCount;
    QString m_grandMaster;
    KeyIdIndex m_index;
    // By the number of the key in m_index.
    std::vector<QString> m_cutsOfKey;
    QStringList m_keyIds;
    // Ascending cuts numbers with the place of their key in m_keyIds; ordered when first asked for.
    mutable std::vector<quint32> m_cuts;
    mutable std::vector<int> m_keyOfCuts;
    mutable bool m_ordered = true;
};

// Whether a door is pinned from its cross keys (KeyIdCuts::cylinderOf): one ticked cross-keyed whose page names a key.
// A door ticked with no key named is pinned as any door, for its own key and the masters over it.
bool isPinnedFromCrossKeys(bool isCrossKeyed, const QStringList& crossKeys);
