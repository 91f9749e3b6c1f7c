/*
 * Reads one system's patterns for a Key ID list through readPatternRows. ChangeKeys keeps rows
 * with Master = 0, and PageKeys keeps positions below 150. ByLabel sorts by label, and ByPage
 * sorts by page and then position, with rowid breaking ties.
 */
#include "doors/KeyIdChoices.h"

#include "common/KeyId.h"
#include "common/PatternRow.h"

std::optional<std::vector<KeyIdLine>> readKeyIdLines(const ActiveSystem& system, KeyIdKeys keys, KeyIdOrder order,
                                                     QString* error)
{
    const QString kind =
        keys == KeyIdKeys::ChangeKeys ? QStringLiteral("Master = 0") : QStringLiteral("Position < 150");
    const QString sort =
        order == KeyIdOrder::ByLabel ? QStringLiteral("Label") : QStringLiteral("PageNumber, Position");
    std::vector<KeyIdLine> lines;
    // Unlabelled patterns (blanks) are left out where they lie.
    const bool read = readPatternRows(
        system.keyDb, {PatternField::Label, PatternField::Description},
        QStringLiteral("WHERE SystemNumber = ? AND %1 AND substr(Label, 1, 1) NOT IN ('', ' ') ORDER BY %2, rowid")
            .arg(kind, sort),
        {system.number},
        [&lines](const PatternRow& row) {
            // Rows that pass the SQL but whose label isNoKeyId rejects are dropped here.
            if (!isNoKeyId(row.label))
                lines.push_back({row.label, row.description});
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return lines;
}
