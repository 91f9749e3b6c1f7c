#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/TablesRead.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

namespace db {

// The rows of one database the program walks and edits, with one current row.
//
// A table recordset holds the keyset of its rows (in table order or the opener's order) and reads the
// values live, so a change made through any recordset or statement on the file is seen by every reader.
// Rows added through it join it at the end; rows deleted elsewhere are passed over by the moves and
// still count in recordCount() until it is opened again.
//
// A snapshot holds a copy of the rows of any SELECT taken when it was opened; it cannot be edited.
//
// Reading a field of no current row, of a deleted row or a name that is not a field gives Null, and
// lastError() says why. Opening a new set into a recordset releases the old one; a failed opening
// leaves the old one in place.
class Recordset
{
public:
    // A whole table in table order.
    bool openTable(const Database& database, const QString& table, QString* error = nullptr);
    // The rows of one table that a clause picks, in its order: open(db, "Patterns",
    // "WHERE SystemNumber = ? ORDER BY Position", {id}). The clause is program text; every value in it
    // is a bound parameter.
    bool open(const Database& database, const QString& table, const QString& whereAndOrder,
              const QVariantList& params = {}, QString* error = nullptr);
    // The rows of one table by their row ids, in the given order: for a caller that has just read and
    // ordered the rows itself, so the keyset is not read and sorted a second time.
    bool openRows(const Database& database, const QString& table, const std::vector<qint64>& rowids,
                  QString* error = nullptr);
    // A read-only copy of any SELECT's rows (DISTINCT, joins, aggregates).
    bool openSnapshot(const Database& database, const QString& select, const QVariantList& params = {},
                      QString* error = nullptr);
    void close();
    bool isOpen() const { return m_mode != Mode::Closed; }
    bool isSnapshot() const { return m_mode == Mode::Snapshot; }
    // The table's stored name; empty for a snapshot.
    QString tableName() const;
    QStringList fieldNames() const;

    // bof and eof are both True for an empty set; moveNext from the last row gives eof.
    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    // Goes to the row added or edited last through this recordset; False when it is not in the set.
    bool moveToLastModified();
    int recordCount() const;
    // Index of the current row from 0, or -1 when there is none.
    int absolutePosition() const;

    // The field's value as its type holds it (qlonglong, double, bool, QString, QDateTime); Null is an
    // invalid QVariant. During addNew/edit the values set so far are read back.
    QVariant value(const QString& field) const;
    bool isNull(const QString& field) const;
    // Null reads as "" and 0; a Yes/No reads as "True"/"False" and, as a number, True is -1.
    QString text(const QString& field) const;
    qint64 integer(const QString& field) const;
    double number(const QString& field) const;
    bool boolean(const QString& field) const;
    // Why the last read or move found no value; empty when it did.
    QString lastError() const { return m_lastError; }

    // Editing as the stored tables knew it: addNew or edit, set the fields, then update (or cancelUpdate).
    // Fields not set on a new row keep the table's default. After update the current row is the one
    // current before; the new row is at the end. Moving away drops the edit.
    bool addNew(QString* error = nullptr);
    bool edit(QString* error = nullptr);
    bool isEditing() const { return m_edit != EditMode::None; }
    // Checks the value against the field's type at once: overflow, text too long, type mismatch.
    bool set(const QString& field, const QVariant& value, QString* error = nullptr);
    bool update(QString* error = nullptr);
    void cancelUpdate();
    // Deletes the current row. The cursor stays on the deleted position: reading it says
    // "Record is deleted." and moveNext goes on to the row that followed it.
    bool remove(QString* error = nullptr);

private:
    enum class Mode
    {
        Closed,
        Table,
        Snapshot,
    };
    enum class EditMode
    {
        None,
        Editing,
        Adding,
    };
    // One row of the set. In a table recordset the values are a cache, good while epoch matches.
    struct Row
    {
        qint64 rowid = 0;
        quint32 epoch = 0;
        bool present = true;
        bool removed = false; // deleted through this recordset: a gap that is never read again
        QVector<QVariant> values;
    };

    // Values set since addNew or edit, in stored form, by field index; the set fields in stored order.
    struct Pending
    {
        QVector<QVariant> values;
        QVector<bool> isSet;
        QVector<int> fields;

        void reset(int fieldCount);
        void set(int field, const QVariant& value);
    };
    // A statement this recordset used last, kept while the database keeps it prepared.
    struct LastStatement
    {
        QVector<int> fields;
        std::weak_ptr<QSqlQuery> query;
    };

    // A table recordset on table with no rows yet; nothing, with the reason, when the table is missing.
    static std::optional<Recordset> emptyTableSet(const Database& database, const QString& table, QString* reason);
    void appendKey(qint64 rowid);
    template <typename MakeSql>
    std::shared_ptr<QSqlQuery> prepared(std::weak_ptr<QSqlQuery>& slot, MakeSql makeSql, QString* error) const;
    bool onRow() const;
    bool onRemovedRow() const;
    void markRemoved(Row& row);
    int fieldIndex(const QString& field) const;
    const Row* currentRow() const;
    bool isPresent(int index, int direction) const;
    void refreshStamp() const;
    // What the set is read from, for the recordings of reads under way: its table, or what a snapshot's SELECT read.
    void noteRead() const;
    void load(int index, int direction) const;
    void beginMove(Connection::ForeignCheck check);
    void skipForward();
    void skipBackward();
    bool checkEditable(QString* error) const;
    bool noteWrite();
    bool insertRow(QString* error);
    bool updateRow(QString* error);
    bool reportError(QString* error, const QString& text) const;

    Mode m_mode = Mode::Closed;
    std::shared_ptr<Connection> m_connection;
    std::shared_ptr<const TableInfo> m_table;
    QString m_tableKey;
    QString m_selectList; // quoted field list of the table, in stored order
    QStringList m_snapshotFields;
    TablesRead m_snapshotRead;
    QHash<QString, int> m_snapshotIndex;

    mutable QVector<Row> m_rows;
    int m_pos = 0;
    int m_removedCount = 0;
    qint64 m_largestRowid = 0;

    ChangeStamp m_stamp;
    mutable quint64 m_seenStamp = 0;
    mutable quint32 m_epoch = 1;
    mutable int m_fetchSize = 1;

    mutable std::array<std::weak_ptr<QSqlQuery>, 4> m_fetchStatements; // 1, 8, 64 and 512 rows
    LastStatement m_insertStatement;
    LastStatement m_updateStatement;

    EditMode m_edit = EditMode::None;
    Pending m_pending;
    qint64 m_lastModified = -1;
    mutable QString m_lastError;
};

} // namespace db
