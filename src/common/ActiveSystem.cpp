/*
 * Builds the handed-over view of the open key system from the program state, once the key-system
 * database opens.
 */
#include "common/ActiveSystem.h"

#include "common/ProgramState.h"

std::optional<ActiveSystem> activeSystem(QString* error)
{
    const db::Database* keyDb = openKeyDb(error);
    if (!keyDb)
        return std::nullopt;
    const ProgramState& s = ps();
    // A map database that exists but is not open is handed over as absent.
    return ActiveSystem{*keyDb,
                        s.mapDb && s.mapDb->isOpen() ? &*s.mapDb : nullptr,
                        s.currentSystemID,
                        s.currentMapFileID,
                        s.pinCount,
                        s.hasControlKey,
                        s.controlKeyCuts};
}
