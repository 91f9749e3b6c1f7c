#pragma once

#include "common/SystemNumber.h"

#include <QString>

#include <optional>

namespace db {
class Database;
}

// The key system the operator has open, as stores, readers and printouts are handed it. They read and write
// what they are handed, never the program state, so that what a function reads shows at its signature and a
// test can hand it any system. The databases belong to the program state and outlive every use of this.
struct ActiveSystem
{
    const db::Database& keyDb;
    // Absent when no map database could be opened for the system.
    const db::Database* mapDb = nullptr;
    SystemNumber number = 0;
    // The number its doors and maps are kept under, as text: its own number unless it shares another's maps.
    QString mapFileId;
    int pinCount = 0;
    bool hasControlKey = false;
    QString controlKeyCuts;
};

// The open system as this run holds it; nothing, with the reason, when the key-system database is not open.
std::optional<ActiveSystem> activeSystem(QString* error = nullptr);
