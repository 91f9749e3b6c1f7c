#pragma once

#include "common/ActiveSystem.h"

#include <QString>

#include <optional>
#include <vector>

// The Key IDs of the key system its windows offer: its patterns that carry a Key ID, each with its description
// as stored.

struct KeyIdLine
{
    QString label;
    QString description;
};

// Which patterns a list offers.
enum class KeyIdKeys
{
    ChangeKeys, // no master: the keys a door is keyed to
    PageKeys,   // every key on the pages, masters too, the special rows not: the keys key users hold units of
};

enum class KeyIdOrder
{
    ByLabel,
    ByPage, // page, then position on the page
};

// Nothing, with the database's text, when the patterns cannot be read.
std::optional<std::vector<KeyIdLine>> readKeyIdLines(const ActiveSystem& system, KeyIdKeys keys, KeyIdOrder order,
                                                     QString* error = nullptr);
