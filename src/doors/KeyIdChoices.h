#pragma once

#include "common/ActiveSystem.h"

#include <QString>

#include <optional>
#include <vector>

// The Key IDs of the key system a door can be keyed to: its patterns that are no master and carry a
// Key ID, each with its description as stored.

struct KeyIdLine
{
    QString label;
    QString description;
};

enum class KeyIdOrder
{
    ByLabel,
    ByPage, // page, then position on the page
};

// Nothing, with the database's text, when the patterns cannot be read.
std::optional<std::vector<KeyIdLine>> keyIdsForDoors(const ActiveSystem& system, KeyIdOrder order,
                                                     QString* error = nullptr);
