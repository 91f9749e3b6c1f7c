#pragma once

#include "common/ActiveSystem.h"

#include <QString>

namespace report {
class ReportJob;
}

// The key list chart: every Key ID of the system in Key ID order with the units made of it, its page,
// department and the first line of its description, 26 keys to a sheet, each sheet numbered at its foot. It
// re-opens rsPatterns in Label order and rsKeyUnit in unit-number order, as later readers find them; false
// with the reason when the database cannot be read.
bool printKeyListChart(report::ReportJob& job, const ActiveSystem& system, const QString& grandMasterTag,
                       QString* error);

// The first line of a description, at most 40 characters.
QString keyListDescription(const QString& description);
