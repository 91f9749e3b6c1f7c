#include "doors/KeyIdChoices.h"

#include "common/KeyId.h"
#include "common/ProgramState.h"

std::optional<std::vector<KeyIdLine>> keyIdsForDoors(KeyIdOrder order, QString* error)
{
    std::vector<KeyIdLine> lines;
    if (!ps().keyDb)
        return lines;
    const QString sql = order == KeyIdOrder::ByLabel
                            ? QStringLiteral("SELECT Label, Description FROM Patterns WHERE SystemNumber = ? AND "
                                             "Master = 0 ORDER BY Label")
                            : QStringLiteral("SELECT Label, Description FROM Patterns WHERE SystemNumber = ? AND "
                                             "Master = 0 ORDER BY PageNumber, Position");
    const bool read = ps().keyDb->forEachRow(
        sql, {ps().currentSystemID},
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
