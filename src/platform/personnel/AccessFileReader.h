#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

namespace personnel {

// The whole contents of one table of an Access file: column names as stored and rows in stored order.
struct TableContents
{
    QStringList columnNames;
    QVector<QVector<QVariant>> rows;
};

// Reads the named table (found without regard to case) of an Access database file, read only. A table the file
// lacks is refused with the names of the tables it has.
// Texts come out as Unicode; numbers, dates and Booleans as such; a Null, a zero-length text (the
// file does not tell the two apart) and pictures or other binary data as a null QVariant.
std::optional<TableContents> readAccessTable(const QString& file, const QString& table, QString* error);

} // namespace personnel
