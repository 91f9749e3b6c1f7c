/*
 * Gives rows read by readAccessTableApart a recordset's walk: open moves the contents into one
 * shared, read-only block, and each copy moves only its own position over it. A cell is found by
 * the current position and a column name looked up on every value or text call.
 */
#include "platform/personnel/AccessTable.h"

#include "platform/personnel/ReaderProcess.h"
#include "platform/vb/VbDate.h"

#include <QDateTime>

namespace personnel {

std::optional<AccessTable> AccessTable::open(const QString& file, const QString& table, QString* error)
{
    // The reader fills error itself; open only passes the failure on.
    std::optional<TableContents> contents = readAccessTableApart(file, table, error);
    if (!contents)
        return std::nullopt;
    return AccessTable(std::make_shared<const TableContents>(std::move(*contents)));
}

AccessTable::AccessTable(std::shared_ptr<const TableContents> contents) : m_contents(std::move(contents)) {}

QStringList AccessTable::columnNames() const
{
    return m_contents->columnNames;
}

int AccessTable::columnIndex(const QString& column) const
{
    const QStringList& names = m_contents->columnNames;
    for (int i = 0; i < names.size(); ++i) {
        // When two stored names differ only in case, the first in stored order wins.
        if (names[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool AccessTable::hasColumn(const QString& column) const
{
    return columnIndex(column) >= 0;
}

int AccessTable::recordCount() const
{
    return static_cast<int>(m_contents->rows.size());
}

void AccessTable::moveFirst()
{
    m_position = 0;
}

void AccessTable::moveNext()
{
    // Stopping at recordCount keeps eof true afterwards; on an empty table the position stays 0.
    if (m_position < recordCount())
        ++m_position;
}

bool AccessTable::eof() const
{
    return m_position >= recordCount();
}

// The walk only goes forward from the first row, so only an empty table stands before its first row.
bool AccessTable::bof() const
{
    return recordCount() == 0;
}

QVariant AccessTable::value(const QString& column) const
{
    const int index = columnIndex(column);
    // The eof check keeps rows[m_position] from being read past the last row.
    if (index < 0 || eof())
        return {};
    return m_contents->rows[m_position][index];
}

QString AccessTable::text(const QString& column) const
{
    const QVariant field = value(column);
    switch (field.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::Bool:
        return field.toBool() ? "True" : "False";
    // Single and double precision numbers read with the digits each holds, so 0.15 stays "0.15".
    case QMetaType::Float:
        // A single 0.15 widens to the double 0.150000006; seven significant digits give back
        // "0.15".
        return QString::number(field.toDouble(), 'g', 7);
    case QMetaType::Double:
        return QString::number(field.toDouble(), 'g', 15);
    case QMetaType::QDateTime: {
        const QDateTime dateTime = field.toDateTime();
        const QString date = vb::shortDate(dateTime.date());
        // A time of exactly midnight reads as the date alone, like a date with no time.
        return dateTime.time() == QTime(0, 0) ? date : date + ' ' + dateTime.time().toString("HH:mm:ss");
    }
    default:
        return field.toString();
    }
}

} // namespace personnel
