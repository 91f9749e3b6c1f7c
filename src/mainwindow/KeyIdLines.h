#pragma once

#include "common/ActiveSystem.h"
#include "common/PatternRow.h"

#include <optional>
#include <vector>

// The patterns of the open system that carry a Key ID, as the main window's All Key IDs pane lists them: Key ID,
// department, description and where the key stands. Read straight from the file, the rows only: a pane brought back
// after another installation wrote reads them once, not every pattern of the system through a recordset.
// Nothing, with the database's text, when they cannot be read.
std::optional<std::vector<PatternRow>> readKeyIdLinePatterns(const ActiveSystem& system, QString* error = nullptr);
