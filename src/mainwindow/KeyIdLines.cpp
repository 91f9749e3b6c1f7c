#include "mainwindow/KeyIdLines.h"

std::optional<std::vector<PatternRow>> readKeyIdLinePatterns(const ActiveSystem& system, QString* error)
{
    using enum PatternField;
    std::vector<PatternRow> rows;
    // A label of blanks only is no Key ID and widens no column: left where it lies.
    const bool read = readPatternRows(
        system.keyDb, {Label, Department, Description, PageNumber, Position},
        QStringLiteral("WHERE SystemNumber = ? AND rtrim(Label) <> ''"), {system.number},
        [&rows](const PatternRow& row) {
            rows.push_back(row);
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return rows;
}
