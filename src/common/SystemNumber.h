#pragma once

#include <QtGlobal>

// The number of a key system: `KeySystem.SystemID`, and `SystemNumber` in every per-system table, where
// it is stored as a 16-bit integer.
using SystemNumber = qint16;
