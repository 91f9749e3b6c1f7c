#pragma once

#include "common/ActiveSystem.h"

#include <QString>

#include <array>
#include <optional>

// The cross keys of a cross-keyed door: the `CrossKeyed` row of its DoorID with up to six Key IDs, and
// the facts of the system the cross-key page works from.

inline constexpr int kCrossKeySlots = 6;
using CrossKeys = std::array<QString, kCrossKeySlots>;

// A slot that is empty or only blanks holds no key.
bool isEmptyCrossKey(const QString& slot);

// The door's stored cross keys (the last of its rows when it has several); six empty slots when it
// has none; nothing, with the database's text, when they cannot be read.
std::optional<CrossKeys> loadCrossKeys(const ActiveSystem& system, qint32 doorId, QString* error = nullptr);

// Stores the slots in the door's `CrossKeyed` rows (one is added when it has none), blank slots as
// empty text, and keys the door to the first slot when it holds a key; one transaction. A slot that names no
// key of the system (renamed or removed since it was chosen, or typed) refuses the save (goneKeyIdText).
bool saveCrossKeys(const ActiveSystem& system, qint32 doorId, const CrossKeys& keys, QString* error = nullptr);

// The plain cuts (first pinCount digits) of the pattern whose Key ID is keyId; empty when no pattern
// of the system has it or it cannot be read.
QString cutsOfKeyId(const ActiveSystem& system, const QString& keyId);

// The system's name, its grand master's cuts and its lock brand, as its `KeySystem` row holds them now.
struct OpenSystemFacts
{
    QString name;
    QString grandMaster;
    QString lockBrand;
};
std::optional<OpenSystemFacts> openSystemFacts(const ActiveSystem& system, QString* error = nullptr);
