#pragma once

#include "common/ActiveSystem.h"
#include "platform/forms/Form.h"

#include <QStringList>

#include <optional>

// Where a window's rows of a key system were read from, as it stands now: the system and the change stamps of the
// key-system file's tables named, and of the system's map file's tables named (while it has one open). None without a
// system (no key-system file open): the window reads at every coming back.
std::optional<forms::StoredStamp> keyFileStamp(const std::optional<ActiveSystem>& system, const QStringList& tables,
                                               const QStringList& mapTables = {});
// The change stamps of a file's tables named, as they stand now: the settings file's, say.
forms::StoredStamp fileStamp(const db::Database& file, const QStringList& tables);
