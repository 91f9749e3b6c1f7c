#pragma once

#include "common/CylinderDepths.h"
#include "common/DoorCrossKeys.h"
#include "common/KeyIdIndex.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Which doors a key opens, the one rule of the main window's doors pane and the door lists: a door opens for the key
// it is keyed to and, through that key, for every master whose key mask covers it; a door pinned from its cross keys
// opens for its own key and for every key, change key or master, whose cuts its cylinder takes.

// The key mask of a master: "x" where its cut equals the grand master's, else its own cut.
QString keyMask(const QString& masterCuts, const QString& grandMaster, int pinCount);
// A key is under the master when each chamber's mask character is "x" or the key's cut.
bool isUnderMaster(const QString& mask, const QString& cuts);

// A door as the rule sees it.
struct KeyedDoor
{
    QString cutsLabel; // the Key ID it is keyed to, as stored
    bool isCrossKeyed = false;
    QStringList crossKeys; // its cross-key slots that name a key, as stored
};

// The key asked about.
struct OpeningKey
{
    QString keyId; // as stored or typed; a text that names no key (isNoKeyId) opens no pinned door as its own
    QString cuts;  // its plain cuts
    bool isMaster = false;
};

// The keys and doors of a system, looked up once, so that each question grows with the doors it finds and the keys
// it tries, never with every key each cylinder takes. The keys are added first, then the doors.
class DoorsOpened
{
public:
    DoorsOpened(int pinCount, const QString& grandMaster);

    // A key a cylinder can be pinned from (the first added with a Key ID speaks for it).
    void addCylinderKey(const QString& keyId, const QString& plainCuts);
    // A registered key: what a master opens doors through.
    void addRegisteredKey(const QString& keyId, const QString& plainCuts);
    // The next door; its place is the number of doors added before it.
    void addDoor(const KeyedDoor& door);

    // The places of the doors the key opens, ascending, each once.
    std::vector<int> doorsOf(const OpeningKey& key) const;
    // Whether a cylinder key (by its Key ID) opens any door: a door is keyed to it or a cylinder takes its cuts.
    bool opensADoor(const QString& keyId) const;

private:
    // The cylinder of the i-th door pinned from its cross keys, worked out when first asked for: a question a key's own
    // doors answer, or the first cylinders tried, needs no other.
    const CylinderDepths& cylinder(std::size_t i) const;
    // Per chamber and depth, one bit per pinned door: the cylinders that take that depth there.
    void indexCylinders() const;

    int m_pinCount;
    QString m_grandMaster;
    KeyIdCuts m_cylinderKeys;
    std::vector<std::pair<QString, QString>> m_registered;
    // The keys doors are keyed to, and by the number of each there the places of its doors.
    KeyIdIndex m_ownKeys;
    std::vector<std::vector<int>> m_doorsOfOwnKey;
    // The doors pinned from their cross keys: their places and cross keys, and their cylinders once worked out.
    std::vector<std::pair<int, QStringList>> m_pinnedFrom;
    mutable std::vector<std::optional<CylinderDepths>> m_cylinders;
    // Whether a key was tried against every cylinder since the last door was added: the next are tried through the
    // index.
    mutable bool m_hasTriedEveryCylinder = false;
    std::vector<bool> m_isPinned;
    mutable std::vector<std::vector<quint64>> m_takingDepth;
};
