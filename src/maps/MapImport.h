#pragma once

#include "common/ActiveSystem.h"
#include "common/SystemNumber.h"

#include <QString>

#include <optional>

// Copies the maps and doors of another key system into the open one: each map and door a new row, the
// links between the copied maps and from the copied doors to them translated to the copies' MapIDs.
// Bitmap files and cross-key rows are not copied; the source system's rows stay as they are.

// The source typed in the map files window: a whole system number that is not the open system's own
// (openNumber; a fraction that rounds to it is refused as the open system); nothing with the message otherwise.
std::optional<SystemNumber> parseImportSource(const QString& text, SystemNumber openNumber, QString* message = nullptr);

struct ImportSummary
{
    int maps = 0;
    int doors = 0;
    int skippedDoors = 0; // a door copied before has the label
};

// Runs the import into the system handed as one write of both its databases, committed together; on an
// error (the commit's own included), or when the system has maps or doors of its own by then, nothing is
// copied in either file and the reason comes back. Afterwards the run shows the system's own maps and doors
// (currentMapFileID, rsMap, rsDoors) and lastDoorNumber holds the number of the last door copied.
std::optional<ImportSummary> importMapsAndDoors(const ActiveSystem& system, SystemNumber source,
                                                QString* error = nullptr);

// "3 maps and 5 doors were imported; 1 door was left out because ..."
QString importSummaryText(const ImportSummary& summary);
