#include "common/KeyFileStamp.h"

#include "common/ProgramState.h"

std::optional<forms::StoredStamp> keyFileStamp(const QStringList& tables)
{
    if (!ps().keyDb)
        return std::nullopt;
    forms::StoredStamp stamp{quint64(ps().currentSystemID)};
    for (const QString& table : tables)
        stamp.push_back(ps().keyDb->changeStamp(table));
    return stamp;
}
