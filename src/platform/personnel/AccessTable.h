#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace personnel {

struct TableContents;

// One table of a customer's Access database, read whole into memory at opening and walked row by row
// like a forward recordset. Copies share the rows; each copy keeps its own current row.
class AccessTable
{
public:
    // Reads the named table (found without regard to case) of the Access file, in a process of its own
    // (ReaderProcess.h). A missing or empty path, a file that is not an Access database, a damaged file
    // and an unknown table (the error naming the tables there are) give nothing and a readable error.
    static std::optional<AccessTable> open(const QString& file, const QString& table, QString* error);

    // Column names as stored, in stored order.
    QStringList columnNames() const;
    // Columns are found by name without regard to case, as Jet finds them.
    bool hasColumn(const QString& column) const;

    int recordCount() const;
    void moveFirst();
    // Past the last row the table stands at its end; further moves keep it there.
    void moveNext();
    bool eof() const;
    bool bof() const;

    // The current row's value: a null QVariant for a Null, an unknown column or no current row.
    QVariant value(const QString& column) const;
    // The value as text: "" for a Null, an unknown column or no current row; "True"/"False" for a
    // Boolean; numbers with up to 7 (single) or 15 significant digits; a date in the computer's
    // short-date format, with the time when it has one.
    QString text(const QString& column) const;

private:
    explicit AccessTable(std::shared_ptr<const TableContents> contents);
    int columnIndex(const QString& column) const;

    std::shared_ptr<const TableContents> m_contents;
    int m_position = 0;
};

} // namespace personnel
