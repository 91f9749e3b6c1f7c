#pragma once

#include "common/DoorCrossKeys.h"
#include "lists/ListRecords.h"

#include <QImage>
#include <QStringList>

#include <optional>
#include <vector>

class PrintProgress;

// The three door lists print through one engine; they differ in their titles, in which doors they collect and
// in a few details of their page breaks.
enum class DoorList
{
    ByKey,
    Unkeyed,
    ByDepartment,
};

// The print-list entry of the unkeyed-doors list that stands for the doors no key is assigned to.
inline const QString kUnassignedEntry = QStringLiteral("Unassigned");

// What a door list prints from.
struct DoorListSource : ReportBasis
{
    std::vector<RegisteredKey> registeredKeys;
    std::vector<Door> doors;
    DoorCrossKeys crossKeys;
};

// The rows of the system (its patterns that carry a Key ID, its registered keys, and the map-file number's doors with
// their cross keys, as the main window lists them) as they stand when Print is clicked.
std::optional<DoorListSource> readDoorListSource(const ActiveSystem& system, QString* error);

// Prints, for each entry (a stored Key ID; for the unkeyed list also kUnassignedEntry) in the order given, the
// doors it opens: a change key its own doors, a master the doors of every key its key mask covers; a cross-keyed door
// is listed, besides under its own key, under every change key and master whose cuts its cylinder takes. One job on
// the program's printer; a printer failure aborts it through AbortPrintJob. False when nothing was printed. The
// job's steps (an entry each) go on progress, which the caller showed before it read the source.
bool printDoorList(DoorList list, const QStringList& entries, const DoorListSource& source, const QImage& logo,
                   PrintProgress& progress);

// The doors-by-department list's keys: for each department in the order given, the Key IDs of its patterns (by
// page, then position) that open a door (as printDoorList lists them), each Key ID once. A pattern is of the
// department as departments are compared everywhere: without regard to case or trailing blanks.
QStringList departmentDoorKeys(const QStringList& departments, const DoorListSource& source);
