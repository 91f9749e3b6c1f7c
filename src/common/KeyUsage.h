#pragma once

#include "common/SystemNumber.h"
#include <QString>

#include <optional>

namespace db {
class Database;
}

// Whether a Key ID of a system is in use by the doors and key-user records, read from their tables so
// that the key editor can guard a rename without reaching up to the windows that keep those records.
// Nothing when the rows cannot be read.

// A unit of the Key ID is issued in the system (assigned or not, returned or lost), or an assignment still
// names it: renamed, the key would leave them naming a key there is not.
std::optional<bool> hasKeyUnitsIssued(const db::Database& keyDb, SystemNumber systemNumber, const QString& keyId,
                                      QString* error = nullptr);
// A door of the system itself is keyed to the Key ID, or names it in a cross-key slot: renamed, the key would leave
// the door's cross-key page naming a key there is not, and the cylinder pinned from it shut to the key.
std::optional<bool> hasDoorsAssigned(const db::Database& keyDb, SystemNumber systemNumber, const QString& keyId,
                                     QString* error = nullptr);
