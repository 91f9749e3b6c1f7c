/*
 * A Qt table model over the return or loss history rows of one key system, for an editable grid.
 * Each row keeps its row id (0 for a row added in the grid and not yet inserted), the entry as
 * edited, the entry as it was read, and any text typed into a date or time cell that could not yet
 * be read as one. Reads replace or merge the rows, setData edits them in place, and saveChanges
 * writes every changed row through a guarded write and then reads the table again.
 * keepGoneRowsAsAdded and showStored let typed changes outlive rows deleted or changed elsewhere.
 */
#include "keyusers/HistoryModel.h"

#include "common/GuardedWrite.h"
#include "platform/db/Database.h"

#include <QLocale>

#include <algorithm>
#include <optional>

namespace {

// Column order is the grid's order: kShownFields is indexed by these values up to IdColumn, and
// loops over "column < IdColumn" cover only the shown fields, leaving out the entry number.
enum Column
{
    DateColumn,
    TimeColumn,
    KeyIdColumn,
    UnitIdColumn,
    UserNameColumn,
    DepartmentColumn,
    ReportColumn,
    LoggedUserColumn,
    IdColumn,
    ColumnCount,
};

// The grid's headings: the stored names of the fields it shows.
const char* const kShownFields[] = {"Date",     "Time",           "KeyID",  "UnitID",
                                    "UserName", "UserDepartment", "Report", "LoggedUser"};

// The field of a row a column shows: a date or time, or a text; none for the entry number.
QDateTime HistoryRow::*dateField(int column)
{
    // Only the Date and Time columns get a member; callers fall back to textField for every other
    // column below IdColumn.
    return column == DateColumn ? &HistoryRow::date : column == TimeColumn ? &HistoryRow::time : nullptr;
}

// The field of the table a column shows; none for the entry number.
std::optional<HistoryField> fieldOf(int column)
{
    // The entry number column maps to no field, so changedFields never lists it and an update
    // never writes it.
    switch (column) {
    case DateColumn:
        return HistoryField::Date;
    case TimeColumn:
        return HistoryField::Time;
    case KeyIdColumn:
        return HistoryField::KeyId;
    case UnitIdColumn:
        return HistoryField::UnitId;
    case UserNameColumn:
        return HistoryField::UserName;
    case DepartmentColumn:
        return HistoryField::UserDepartment;
    case ReportColumn:
        return HistoryField::Report;
    case LoggedUserColumn:
        return HistoryField::LoggedUser;
    }
    return std::nullopt;
}

// Returns no member for the date, time and entry number columns.
QString HistoryRow::*textField(int column)
{
    switch (column) {
    case KeyIdColumn:
        return &HistoryRow::keyId;
    case UnitIdColumn:
        return &HistoryRow::unitId;
    case UserNameColumn:
        return &HistoryRow::userName;
    case DepartmentColumn:
        return &HistoryRow::userDepartment;
    case ReportColumn:
        return &HistoryRow::report;
    case LoggedUserColumn:
        return &HistoryRow::loggedUser;
    }
    return nullptr;
}

QString shownValue(int column, const QVariant& value)
{
    // An invalid value (an unset date or a null text) shows as an empty cell.
    if (!value.isValid())
        return QString();
    // Both date and time are stored as QDateTime: the Date column shows only the day in the
    // locale's short form, and the Time column shows only the time of day.
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime when = value.toDateTime();
        return column == DateColumn ? QLocale().toString(when.date(), QLocale::ShortFormat)
                                    : when.time().toString(QStringLiteral("hh:mm:ss"));
    }
    return value.toString();
}

// A typed date or time: the form the grid shows, or ISO. Nothing for a text that is neither.
std::optional<QDateTime> typedDateTime(int column, const QString& text)
{
    // The locale's short form is tried first, so the grid's own display reads back; ISO is the
    // fallback.
    if (column == DateColumn) {
        QDate date = QLocale().toDate(text, QLocale::ShortFormat);
        if (!date.isValid())
            date = QDate::fromString(text, Qt::ISODate);
        return date.isValid() ? std::optional<QDateTime>(storedDay(date)) : std::nullopt;
    }
    // Seconds are optional: "10:30" fails "hh:mm:ss" and is read by "h:mm".
    QTime time = QTime::fromString(text, QStringLiteral("hh:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(text, QStringLiteral("h:mm"));
    return time.isValid() ? std::optional<QDateTime>(storedTimeOfDay(time)) : std::nullopt;
}

} // namespace

HistoryModel::HistoryModel(HistoryKind kind, SystemNumber systemNumber, QObject* parent)
    : QAbstractTableModel(parent), m_kind(kind), m_systemNumber(systemNumber)
{
}

QString HistoryModel::tableName() const
{
    return historyTable(m_kind);
}

QString HistoryModel::idField() const
{
    return historyIdField(m_kind);
}

// Reads this system's rows in row id order; each starts with its edited entry equal to the stored
// one and no typed texts. Returns nothing, with error set by the read, when the read fails.
std::optional<std::vector<HistoryModel::Row>> HistoryModel::readRows(const ActiveSystem& system, QString* error) const
{
    std::vector<Row> rows;
    const bool read = readHistoryRows(
        system.keyDb, m_kind, QStringLiteral("WHERE SystemNumber = ? ORDER BY rowid"), {m_systemNumber},
        [&rows](qint64 rowid, const HistoryRow& entry) {
            rows.push_back({rowid, entry, entry, {}});
            return true;
        },
        error);
    if (!read)
        return std::nullopt;
    return rows;
}

bool HistoryModel::reload(const ActiveSystem& system, QString* error)
{
    std::optional<std::vector<Row>> rows = readRows(system, error);
    if (!rows)
        return false;
    // The rows are replaced only after a successful read, so a failed reload leaves the grid as it
    // was.
    beginResetModel();
    m_rows = std::move(*rows);
    endResetModel();
    return true;
}

bool HistoryModel::showStored(const ActiveSystem& system, QString* error)
{
    std::optional<std::vector<Row>> read = readRows(system, error);
    if (!read)
        return false;
    std::vector<Row>& rows = *read;
    // Only changed rows are carried over; an unchanged row takes the stored state, and one deleted
    // elsewhere disappears. A changed row not found again, whether added here or deleted
    // elsewhere, is appended.
    for (const Row& typed : m_rows) {
        if (!isChanged(typed))
            continue;
        const auto now = std::find_if(rows.begin(), rows.end(), [&typed](const Row& row) {
            return typed.rowid != 0 && row.rowid == typed.rowid;
        });
        if (now == rows.end()) {
            rows.push_back(typed);
            continue;
        }
        bool isConflict = false;
        // For each cell the operator changed or left with unread typing, the typed value goes over
        // the row read now. A conflict is a cell stored now with a value that is neither the one
        // first shown nor the one typed.
        for (int column = 0; column < IdColumn; ++column) {
            const QVariant shown = cellValue(typed.stored, column);
            const QVariant inCell = cellValue(typed.entry, column);
            const QVariant storedNow = cellValue(now->stored, column);
            if (inCell == shown && !typed.typedTexts.contains(column))
                continue;
            if (const auto date = dateField(column))
                now->entry.*date = typed.entry.*date;
            else
                now->entry.*textField(column) = typed.entry.*textField(column);
            isConflict = isConflict || (storedNow != shown && storedNow != inCell);
        }
        now->typedTexts = typed.typedTexts;
        // On a conflict the row keeps the baseline it was first read with, so the fields compared
        // by changedFields are measured against what the operator saw.
        if (isConflict)
            now->stored = typed.stored;
    }
    // Each row shown keeps its place for what points at it: a stored row by its row id, an added one by its turn.
    emit layoutAboutToBeChanged();
    // Stored rows are found again by row id; added rows by their order among added rows. For
    // example, old row 3 with one added row above it maps to the second row with row id 0 in the
    // new list. -1 means the row is gone.
    const auto newPlace = [&rows, this](int oldRow) {
        const Row& old = m_rows[size_t(oldRow)];
        int added = 0;
        for (int r = 0; r < oldRow; ++r)
            added += m_rows[size_t(r)].rowid == 0 ? 1 : 0;
        for (int r = 0; r < int(rows.size()); ++r) {
            if (old.rowid != 0 ? rows[size_t(r)].rowid == old.rowid : rows[size_t(r)].rowid == 0 && added-- == 0)
                return r;
        }
        return -1;
    };
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& index : before) {
        const int row = newPlace(index.row());
        after.append(row < 0 ? QModelIndex() : createIndex(row, index.column()));
    }
    m_rows = std::move(rows);
    changePersistentIndexList(before, after);
    emit layoutChanged();
    // Values may have changed even where rows kept their places, so every cell is reported
    // changed.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
    return true;
}

bool HistoryModel::writeRow(const db::Database& keyDb, const Row& row, QString* error) const
{
    // A row with no row id is inserted whole; a stored row is updated in only the fields that
    // differ from what was read.
    return row.rowid == 0 ? insertHistoryRow(keyDb, m_kind, row.entry, error)
                          : updateHistoryRow(keyDb, m_kind, row.rowid, changedFields(row), row.entry, error);
}

QVariant HistoryModel::cellValue(const HistoryRow& entry, int column)
{
    if (const auto date = dateField(column))
        return (entry.*date).isValid() ? QVariant(entry.*date) : QVariant();
    if (const auto text = textField(column))
        return (entry.*text).isNull() ? QVariant() : QVariant(entry.*text);
    // The remaining column is the entry number, present only on stored rows.
    return entry.entryId ? QVariant(*entry.entryId) : QVariant();
}

RowKind HistoryModel::rowKind() const
{
    // Return histories lock their rows as return entries; every other kind locks them as loss
    // entries.
    return m_kind == HistoryKind::Returned ? RowKind::ReturnEntry : RowKind::LossEntry;
}

GuardedWrite HistoryModel::writeInto(const ActiveSystem& system) const
{
    // The rows are those of the system the model was made for.
    ActiveSystem rowsSystem = system;
    rowsSystem.number = m_systemNumber;
    return GuardedWrite::into(rowsSystem);
}

// Finds the first row still holding text that was not read as a date or time, and the cell of its
// first such text.
QModelIndex HistoryModel::notADateOrTime() const
{
    for (size_t r = 0; r < m_rows.size(); ++r) {
        if (!m_rows[r].typedTexts.empty())
            return index(int(r), m_rows[r].typedTexts.begin()->first);
    }
    return {};
}

bool HistoryModel::saveChanges(const ActiveSystem& system, QString* error)
{
    // Such a cell refuses the whole save before anything is written. The message quotes the typed
    // text and names the row, and for a date it gives an example date in the grid's format.
    if (const QModelIndex cell = notADateOrTime(); cell.isValid()) {
        const bool isDate = cell.column() == DateColumn;
        *error = QStringLiteral("The %1 \"%2\" of %3 is not a %4. Type a %4 such as %5, or leave the cell empty. "
                                "Nothing has been stored.")
                     .arg(QLatin1String(kShownFields[cell.column()]), cell.data().toString(), rowCaption(cell.row()),
                          isDate ? QStringLiteral("date") : QStringLiteral("time of day"),
                          isDate ? shownValue(DateColumn, storedDay(QDate(2025, 1, 5)))
                                 : QStringLiteral("10:30 or 10:30:00"));
        return false;
    }
    GuardedWrite write = writeInto(system);
    for (const Row& row : m_rows) {
        // Only stored rows are named to the guard; added rows have no row id yet.
        if (row.rowid != 0 && isChanged(row))
            write.acting(rowKind(), row.rowid);
    }
    const bool written = write.run(
        [&](QString* reason) {
            for (const Row& row : m_rows) {
                // The first failing write stops the loop, with its reason.
                if (isChanged(row) && !writeRow(system.keyDb, row, reason))
                    return false;
            }
            return true;
        },
        error);
    // The rows are read again only after the write succeeded, giving inserted rows their row ids
    // and entry numbers.
    return written && reload(system, error);
}

bool HistoryModel::keepGoneRowsAsAdded(const ActiveSystem& system, QString* error)
{
    for (size_t r = 0; r < m_rows.size(); ++r) {
        Row& row = m_rows[r];
        if (row.rowid == 0 || !isChanged(row))
            continue;
        bool isStored = false;
        // A single match is enough, so the callback stops the read at the first row.
        if (!readHistoryRows(
                system.keyDb, m_kind, QStringLiteral("WHERE rowid = ? AND SystemNumber = ?"),
                {row.rowid, m_systemNumber},
                [&isStored](qint64, const HistoryRow&) {
                    isStored = true;
                    return false;
                },
                error))
            return false;
        if (isStored)
            continue;
        // The row is turned back into an added row, so the next save inserts it instead of
        // updating a row that no longer exists.
        row.rowid = 0;
        row.entry.entryId.reset();
        emit dataChanged(index(int(r), IdColumn), index(int(r), IdColumn));
    }
    return true;
}

bool HistoryModel::deleteRow(const ActiveSystem& system, int row, QString* error)
{
    // A row outside the list is ignored and counts as success.
    if (row < 0 || row >= int(m_rows.size()))
        return true;
    const qint64 rowid = m_rows[size_t(row)].rowid;
    // Only a stored row needs a delete under the guard; an added row just leaves the model. When
    // the delete fails, the row stays shown.
    if (rowid != 0 &&
        !writeInto(system)
             .acting(rowKind(), rowid)
             .run(
                 [&](QString* reason) {
                     return system.keyDb.exec(
                         QStringLiteral("DELETE FROM %1 WHERE rowid = ? AND SystemNumber = ?").arg(tableName()),
                         {rowid, m_systemNumber}, reason);
                 },
                 error))
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    return true;
}

int HistoryModel::addRow()
{
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    Row added;
    // The added row carries the model's system number, so its insert is stored under that system.
    added.entry.systemNumber = m_systemNumber;
    m_rows.push_back(added);
    endInsertRows();
    return row;
}

bool HistoryModel::hasChanges() const
{
    return std::any_of(m_rows.begin(), m_rows.end(), isChanged);
}

HistoryFields HistoryModel::changedFields(const Row& row)
{
    HistoryFields fields;
    // The entry number column has no field and is skipped. A cell holding only unread typing does
    // not differ here, but saveChanges refuses such rows first.
    for (int column = 0; column < ColumnCount; ++column) {
        const std::optional<HistoryField> field = fieldOf(column);
        if (field && cellValue(row.stored, column) != cellValue(row.entry, column))
            fields.push_back(*field);
    }
    return fields;
}

QString HistoryModel::rowCaption(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return QStringLiteral("this record");
    const Row& shown = m_rows[size_t(row)];
    // For example, Key ID "A1", unit "3", no user and a date gives "the record of Key ID A1 unit 3
    // on" followed by the shown date. Empty parts are left out.
    const auto cell = [&shown](int column) { return shownValue(column, cellValue(shown.entry, column)).trimmed(); };
    QString parts;
    const std::pair<const char*, int> pieces[] = {
        {" Key ID ", KeyIdColumn}, {" unit ", UnitIdColumn}, {" of ", UserNameColumn}, {" on ", DateColumn}};
    for (const auto& [lead, column] : pieces) {
        if (!cell(column).isEmpty())
            parts += QLatin1String(lead) + cell(column);
    }
    if (!parts.isEmpty())
        return QStringLiteral("the record of") + parts;
    return shown.rowid == 0 ? QStringLiteral("the new record") : QStringLiteral("this record");
}

int HistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int HistoryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString HistoryModel::shownText(const Row& row, int column)
{
    const auto typed = row.typedTexts.find(column);
    // Unread typing shows as typed, in place of the stored value.
    return typed != row.typedTexts.end() ? typed->second : shownValue(column, cellValue(row.entry, column));
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Row& row = m_rows[size_t(index.row())];
    // A cell with unread typing also sorts by its text; otherwise texts sort upper-cased, so case
    // does not matter, and dates and times sort by their value.
    if (role == Qt::DisplayRole || role == Qt::EditRole ||
        (role == SortRole && row.typedTexts.contains(index.column())))
        return shownText(row, index.column());
    const QVariant value = cellValue(row.entry, index.column());
    if (role == SortRole)
        return value.typeId() == QMetaType::QString ? QVariant(value.toString().toUpper()) : value;
    return {};
}

bool HistoryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() == IdColumn)
        return false;
    const int column = index.column();
    const QString text = value.toString();
    Row& row = m_rows[size_t(index.row())];
    if (const auto date = dateField(column)) {
        // A text that is not a date or time yet stays as typed, to be finished or refused by the save; nothing
        // typed is dropped without a word.
        const std::optional<QDateTime> when = text.isEmpty() ? QDateTime() : typedDateTime(column, text);
        if (when) {
            row.entry.*date = *when;
            row.typedTexts.erase(column);
        } else {
            row.typedTexts[column] = text;
        }
    } else {
        row.entry.*textField(column) = text;
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags HistoryModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() != IdColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section < IdColumn ? QString::fromLatin1(kShownFields[section]) : idField();
}
