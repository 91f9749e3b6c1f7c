#pragma once

#include <QString>

#include <optional>
#include <vector>

// The key patterns of the open system as the printed charts read them: the rows of the shared patterns
// recordset, in the order its last opener left, with their cuts decoded.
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

// Every row of rsPatterns from its first to its last; nothing when it cannot be read (error says why).
std::optional<std::vector<ChartPattern>> readSharedPatterns(QString* error);

// A row without Key ID: its label is empty or begins with a blank.
bool isUnlabelled(const ChartPattern& pattern);

// The description on one line, or 63 underscores for one never entered (stored as blanks) or empty.
QString chartDescription(const QString& description);
