#pragma once

#include "common/ActiveSystem.h"

#include <QString>

#include <optional>

// The lock brand of a key system as its row holds it now. Another installation may give the open system another
// brand while it is open, so what shows or prints the system's pin lengths reads the brand when it needs it rather
// than keeping the one the system was opened with. Nothing when the row cannot be read or is gone, which error then
// says.
std::optional<QString> storedLockBrand(const ActiveSystem& system, QString* error = nullptr);
