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
