#pragma once

#include "common/ActiveSystem.h"
#include "common/PatternRow.h"

#include <QString>

#include <optional>
#include <vector>

// A row without Key ID: its label is empty or begins with a blank.
bool isUnlabelled(const PatternRow& pattern);

// The description on one line, or 63 underscores for one never entered (stored as blanks) or empty.
QString chartDescription(const QString& description);
