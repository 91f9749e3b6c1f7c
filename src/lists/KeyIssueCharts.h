#pragma once

#include "lists/ListRecords.h"

#include <QImage>
#include <QStringList>

#include <optional>
#include <vector>

class PrintProgress;

// The key issue charts: the units key users hold, by key user or by department, each key line coloured by the
// level of its key (black a change key, cyan a master, green the grand master).

struct KeyIssueSource : ReportBasis
{
    std::vector<KeyUser> keyUsers;
    std::vector<UnitAssignment> units;
};

// The system's rows as they stand when Print is clicked.
std::optional<KeyIssueSource> readKeyIssueSource(const ActiveSystem& system, QString* error);

// For each chosen key user (by key user ID), one line per unit held, the units of all of them in the order of
// their ID, name, Key ID and unit ID. One job; a printer failure aborts it through AbortPrintJob. The job's
// steps go on progress, which the caller showed before it read the source.
bool printKeyIssueByUser(const QStringList& userIds, const KeyIssueSource& source, const QImage& logo,
                         PrintProgress& progress);

// For each chosen department, its key users and under each the units held. One job, as above.
bool printKeyIssueByDepartment(const QStringList& departments, const KeyIssueSource& source, const QImage& logo,
                               PrintProgress& progress);
