#pragma once

#include "platform/forms/Form.h"

#include <QStringList>

#include <optional>

// Where a window's rows of the open key system were read from, as it stands now: the system open and the change
// stamps of the key-system file's tables named. None while no key-system file is open.
std::optional<forms::StoredStamp> keyFileStamp(const QStringList& tables);
