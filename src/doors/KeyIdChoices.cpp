#include "doors/KeyIdChoices.h"

#include "common/KeyId.h"
#include "platform/db/Database.h"

std::optional<std::vector<KeyIdLine>> keyIdsForDoors(const ActiveSystem& system, KeyIdOrder order, QString* error)
{
    std::vector<KeyIdLine> lines;
    const QString sql = order == KeyIdOrder::ByLabel
                            ? QStringLiteral("SELECT Label, Description FROM Patterns WHERE SystemNumber = ? AND "
                                             "Master = 0 ORDER BY Label")
                            : QStringLiteral("SELECT Label, Description FROM Patterns WHERE SystemNumber = ? AND "
                                             "Master = 0 ORDER BY PageNumber, Position");
    const bool read = system.keyDb.forEachRow(
        sql, {system.number},
        [&lines](const QVariantList& v) {
            const QString label = v.at(0).toString();
            if (!isNoKeyId(label))
                lines.push_back({label, v.at(1).toString()});
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return lines;
}
