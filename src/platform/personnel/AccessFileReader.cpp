#include "platform/personnel/AccessFileReader.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <mdbtools.h>

#include <cmath>
#include <memory>
#include <vector>

namespace personnel {
namespace {

struct HandleCloser
{
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct TableFreer
{
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using Handle = std::unique_ptr<MdbHandle, HandleCloser>;
using Table = std::unique_ptr<MdbTableDef, TableFreer>;

std::nullopt_t fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return std::nullopt;
}

// Jet counts a date in days from 30 December 1899; the fraction is the time of day, added forwards
// even for days before that (-1.25 is 29 December 1899, 06:00).
QDateTime jetDateTime(double days)
{
    const double whole = std::trunc(days);
    qint64 seconds = std::llround(std::fabs(days - whole) * 86400.0);
    QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
    if (seconds >= 86400) {
        date = date.addDays(1);
        seconds -= 86400;
    }
    return QDateTime(date, QTime(0, 0).addSecs(static_cast<int>(seconds)));
}

// Jet keeps a currency as a 64-bit count of ten-thousandths.
double jetCurrency(MdbHandle* mdb, int at)
{
    const auto low = static_cast<quint32>(mdb_pg_get_int32(mdb, at));
    const auto high = static_cast<qint32>(mdb_pg_get_int32(mdb, at + 4));
    return static_cast<double>((static_cast<qint64>(high) << 32) | low) / 10000.0;
}

// Numbers and dates are taken from the row's own bytes, which still lie in the page buffer after the
// fetch: libmdb's text forms of them follow the C locale of the moment and give no date before 1900.
QVariant fieldValue(MdbHandle* mdb, const MdbColumn& column, const char* text, int length)
{
    if (length <= 0)
        return {};
    const int at = column.cur_value_start;
    switch (column.col_type) {
    case MDB_BOOL:
        return QVariant(text[0] == '1');
    case MDB_BYTE:
        return QVariant(static_cast<int>(mdb_pg_get_byte(mdb, at)));
    case MDB_INT:
        return QVariant(static_cast<int>(static_cast<qint16>(mdb_pg_get_int16(mdb, at))));
    case MDB_LONGINT:
        return QVariant(static_cast<int>(static_cast<qint32>(mdb_pg_get_int32(mdb, at))));
    case MDB_MONEY:
        return QVariant(jetCurrency(mdb, at));
    case MDB_FLOAT:
        return QVariant(mdb_pg_get_single(mdb, at));
    case MDB_DOUBLE:
        return QVariant(mdb_pg_get_double(mdb, at));
    case MDB_DATETIME:
        return QVariant(jetDateTime(mdb_pg_get_double(mdb, at)));
    case MDB_OLE:
    case MDB_BINARY:
        return {};
    default:
        return QVariant(QString::fromUtf8(text, length));
    }
}

// Jet finds tables by name without regard to case, in every alphabet.
MdbCatalogEntry* findTable(MdbHandle* mdb, const QString& name)
{
    for (guint i = 0; i < mdb->catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE &&
            QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return nullptr;
}

// The tables the operator may name: the file's own, not those Access keeps for itself.
QStringList userTableNames(MdbHandle* mdb)
{
    QStringList names;
    for (guint i = 0; i < mdb->catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            names.append(QString::fromUtf8(entry->object_name));
    }
    // The catalog keeps them in no order a reader could follow.
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool readRows(MdbHandle* mdb, MdbTableDef* table, TableContents& contents)
{
    const int columnCount = static_cast<int>(table->num_cols);
    std::vector<std::vector<char>> buffers(columnCount, std::vector<char>(mdb->bind_size));
    std::vector<int> lengths(columnCount, 0);
    for (int c = 0; c < columnCount; ++c) {
        const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, c));
        contents.columnNames.append(QString::fromUtf8(column->name));
        if (mdb_bind_column(table, c + 1, buffers[c].data(), &lengths[c]) == -1)
            return false;
    }
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
        QVector<QVariant> row(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, c));
            row[c] = fieldValue(mdb, *column, buffers[c].data(), lengths[c]);
        }
        contents.rows.append(std::move(row));
    }
    return true;
}

} // namespace

std::optional<TableContents> readAccessTable(const QString& file, const QString& table, QString* error)
{
    if (file.isEmpty())
        return fail(error, "No database file is named.");
    if (table.isEmpty())
        return fail(error, "No table is named.");
    if (!QFileInfo(file).isFile())
        return fail(error, QString("The file \"%1\" does not exist.").arg(file));

    const Handle mdb(mdb_open(QFile::encodeName(file).constData(), MDB_NOFLAGS));
    if (!mdb || !mdb_read_catalog(mdb.get(), MDB_TABLE))
        return fail(error, QString("The file \"%1\" cannot be opened as an Access database.").arg(file));
    mdb_set_boolean_fmt_numbers(mdb.get());

    MdbCatalogEntry* entry = findTable(mdb.get(), table);
    if (!entry) {
        const QStringList tables = userTableNames(mdb.get());
        return fail(error, tables.isEmpty()
                               ? QString("The database \"%1\" has no table \"%2\"; it has no tables.").arg(file, table)
                               : QString("The database \"%1\" has no table \"%2\"; its tables are %3.")
                                     .arg(file, table, tables.join(", ")));
    }

    TableContents contents;
    const Table tableDef(mdb_read_table(entry));
    if (!tableDef || !mdb_read_columns(tableDef.get()) || !readRows(mdb.get(), tableDef.get(), contents))
        return fail(error, QString("The table \"%1\" of \"%2\" cannot be read.").arg(table, file));
    return contents;
}

} // namespace personnel
