#pragma once

#include "common/SystemNumber.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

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
std::optional<DoorCrossKeys> readDoorCrossKeys(const db::Database& keyDb, SystemNumber systemNumber,
                                               QString* error = nullptr);

// The Key IDs that open a door, as stored: the one it is keyed to (blank for none) and, while it is cross-keyed,
// every other key of its cross-key row, each once.
QStringList keysOpeningDoor(const QString& cutsLabel, bool isCrossKeyed, const QStringList& crossKeys);
