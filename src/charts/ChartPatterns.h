#pragma once

#include "common/ActiveSystem.h"

#include <QString>

#include <optional>
#include <vector>

// The key patterns of the open system as the printed charts read them, with their cuts decoded.
struct ChartPattern
{
    int page = 0;
    int position = 0;
    bool master = false;
    QString cuts; // the decoded cuts text: N cuts, then the marker or a blank, then the system number
    QString label;
    int serial = 0;
    QString keyWay;
    QString description;
    QString department;
};

// Every pattern of the system in the charts' own order: by serial number, as the main window's page leaves
// the shared rsPatterns, and in table order among equal serial numbers. The charts read them afresh, so rows
// that tie come out the same whichever window last opened the shared set and in whatever order. Nothing when
// they cannot be read (error says why).
std::optional<std::vector<ChartPattern>> readChartPatterns(const ActiveSystem& system, QString* error);

// A row without Key ID: its label is empty or begins with a blank.
bool isUnlabelled(const ChartPattern& pattern);

// The description on one line, or 63 underscores for one never entered (stored as blanks) or empty.
QString chartDescription(const QString& description);
