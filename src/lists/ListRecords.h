#pragma once

#include "common/ActiveSystem.h"
#include "common/DoorCrossKeys.h"
#include "common/PatternRow.h"
#include "doors/DoorRow.h"
#include "keyusers/KeyUserStore.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The rows the list reports print from, read straight from the key-system database for one printout or one
// filling of a list. Every reader gives nothing, with the reason, when the rows cannot be read.

// The open key system as the printouts name it.
struct ReportSystem
{
    QString name;
    int pinCount = 0;
    // The grand master's cut digits.
    QString grandMaster;
};

struct RegisteredKey
{
    QString keyId;
    // The plain cuts text.
    QString cuts;
};

struct UnitAssignment
{
    QString userId;
    QString keyId;
    QString unitId;
};

std::optional<ReportSystem> readReportSystem(const ActiveSystem& system, QString* error = nullptr);

// What the key and door printouts read first: the system as they name it, and its patterns.
struct ReportBasis
{
    ReportSystem system;
    std::vector<PatternRow> patterns;
};
std::optional<ReportBasis> readReportBasis(const ActiveSystem& system, QString* error = nullptr);
// The same with only the patterns that carry a Key ID (readKeyIdPatterns): for the printouts that name keys by them.
std::optional<ReportBasis> readKeyIdReportBasis(const ActiveSystem& system, QString* error = nullptr);
std::optional<std::vector<RegisteredKey>> readRegisteredKeys(const ActiveSystem& system, QString* error = nullptr);
// The doors the main window lists: those of the map-file number, in stored order.
std::optional<std::vector<Door>> readMapFileDoors(const ActiveSystem& system, QString* error = nullptr);
// The cross keys of those doors.
std::optional<DoorCrossKeys> readMapFileDoorCrossKeys(const ActiveSystem& system, QString* error = nullptr);
// The doors the system itself holds, by label without regard to case.
std::optional<std::vector<Door>> readSystemDoorsByLabel(const ActiveSystem& system, QString* error = nullptr);
std::optional<std::vector<KeyUser>> readKeyUsers(const ActiveSystem& system, QString* error = nullptr);
// Grouped by the holder's key user ID, each holder's units in stored order.
std::optional<std::vector<UnitAssignment>> readUnitAssignments(const ActiveSystem& system, QString* error = nullptr);
