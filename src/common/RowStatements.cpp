/*
 * Builds INSERT and UPDATE texts with one ? mark for each name in a comma-separated column list.
 */
#include "common/RowStatements.h"

#include <QStringList>

namespace {

QStringList columnNames(const QString& columns)
{
    // SkipEmptyParts drops empty pieces, so a trailing comma adds no mark.
    return columns.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

QString insertRowStatement(const QString& table, const QString& columns)
{
    const QStringList marks(columnNames(columns).size(), QStringLiteral("?"));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks.join(QStringLiteral(", ")));
}

QString updateRowsStatement(const QString& table, const QString& columns, const QString& tail)
{
    QStringList assignments;
    // Trimmed, so "A, B" gives "A = ?, B = ?"; the tail follows after one blank, and its marks are
    // bound after the columns' marks.
    for (const QString& column : columnNames(columns))
        assignments << column.trimmed() + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %1 SET %2 %3").arg(table, assignments.join(QStringLiteral(", ")), tail);
}
