#pragma once

#include "common/GuardedWrite.h"
#include "common/SystemNumber.h"
#include "keyusers/HistoryRow.h"

#include <QAbstractTableModel>

#include <map>
#include <optional>
#include <vector>

// The history rows of one key system as an editable table: Date, Time, KeyID, UnitID, UserName,
// UserDepartment, Report, LoggedUser and the row key the database gives. Changes and added rows wait
// until saveChanges() writes them in one transaction; added rows carry the system's number.
class HistoryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    HistoryModel(HistoryKind kind, SystemNumber systemNumber, QObject* parent = nullptr);

    // The stored table's name and the field of its row key.
    QString tableName() const;
    QString idField() const;

    // Reads the rows afresh from the system's database, dropping changes not saved. False with the database's text.
    bool reload(const ActiveSystem& system, QString* error);
    // Reads the rows as stored now, keeping what was typed: a cell typed in keeps its typing over the row as now
    // stored, and the row as read where another program changed that cell too, so that its save is refused as changed
    // elsewhere; a row typed in and deleted elsewhere stays for its save to say so, and rows added stay. Rows keep
    // their places in the grid (its current cell with them). False with the database's text.
    bool showStored(const ActiveSystem& system, QString* error);
    // Writes every changed and added row; on failure nothing is written and the changes stay. A date or time cell
    // typed with a text that is not one is refused before anything is written (notADateOrTime names it).
    bool saveChanges(const ActiveSystem& system, QString* error);
    // The first cell that holds a date or time typed with a text that is not one yet; invalid when none does.
    QModelIndex notADateOrTime() const;
    // After a save refused because another installation deleted a row typed in: each such row is kept as typed, as an
    // added row the next save stores anew. False with the database's text.
    bool keepGoneRowsAsAdded(const ActiveSystem& system, QString* error);
    // Deletes a row at once (a row not yet saved only leaves the grid).
    bool deleteRow(const ActiveSystem& system, int row, QString* error);
    // A new empty row at the end, to be typed in.
    int addRow();
    bool hasChanges() const;
    // How a question names a row: "the record of Key ID A1 unit 7 of SMITH, JOHN on 1/5/25", each part only
    // where its cell holds something; "the new record" or "this record" where none does.
    QString rowCaption(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The value a column sorts by: dates and times as such, texts as typed.
    static constexpr int SortRole = Qt::UserRole;

private:
    struct Row
    {
        qint64 rowid = 0;  // 0: added, not stored yet
        HistoryRow stored; // as read
        HistoryRow entry;  // as the grid shows it now
        // A date or time cell typed with a text that is not one (yet), by column: kept as typed, in place of the
        // entry's value, until it is typed as one; a save refuses it.
        std::map<int, QString> typedTexts;
    };
    // The cells whose value differs from the row as read: all that a save of a stored row writes.
    static HistoryFields changedFields(const Row& row);
    static bool isChanged(const Row& row)
    {
        return row.rowid == 0 || !row.typedTexts.empty() || !changedFields(row).empty();
    }
    // What a cell shows: its typed text that is no date or time, else its value as the grid shows it.
    static QString shownText(const Row& row, int column);
    // A row's value in a column: a date or time, a text, the entry number; an invalid value for Null.
    static QVariant cellValue(const HistoryRow& entry, int column);
    // The system's rows as stored, each shown as read; none, with the database's text, when they cannot be read.
    std::optional<std::vector<Row>> readRows(const ActiveSystem& system, QString* error) const;
    bool writeRow(const db::Database& keyDb, const Row& row, QString* error) const;
    // A write into this model's system, on the databases of the system handed.
    GuardedWrite writeInto(const ActiveSystem& system) const;
    RowKind rowKind() const;

    HistoryKind m_kind;
    SystemNumber m_systemNumber;
    std::vector<Row> m_rows;
};
