#include "doors/KeyIdChoices.h"

#include "common/KeyId.h"
#include "common/PatternRow.h"

std::optional<std::vector<KeyIdLine>> keyIdsForDoors(const ActiveSystem& system, KeyIdOrder order, QString* error)
{
    std::vector<KeyIdLine> lines;
    const QString tail = order == KeyIdOrder::ByLabel
                             ? QStringLiteral("WHERE SystemNumber = ? AND Master = 0 ORDER BY Label")
                             : QStringLiteral("WHERE SystemNumber = ? AND Master = 0 ORDER BY PageNumber, Position");
    const bool read = readPatternRows(
        system.keyDb, allPatternFields(), tail, {system.number},
        [&lines](const PatternRow& row) {
            if (!isNoKeyId(row.label))
                lines.push_back({row.label, row.description});
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return lines;
}
