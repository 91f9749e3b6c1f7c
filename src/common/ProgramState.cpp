/*
 * Holds the run's single ProgramState in a function-local static built on first use; ps() hands it
 * out and resetProgramState overwrites it with a default one.
 */
#include "common/ProgramState.h"

namespace {
ProgramState& storage()
{
    static ProgramState state;
    return state;
}
} // namespace

ProgramState& ps()
{
    return storage();
}

void resetProgramState()
{
    storage() = ProgramState();
}

const db::Database* openKeyDb(QString* error)
{
    if (!ps().keyDb || !ps().keyDb->isOpen()) {
        if (error)
            *error = QStringLiteral("The key-system database is not open.");
        return nullptr;
    }
    return &*ps().keyDb;
}
