/*
 * A table recordset reads only the row ids on opening, then fetches field values in blocks of
 * growing size as the cursor reaches them. Those values are kept as a cache, checked against a
 * change stamp the connection keeps per table. Each cached row carries the epoch it was read
 * under, and a moved stamp raises the epoch, so every row is fetched again on its next visit.
 * Writes go through prepared statements held by weak pointers, move the stamp through noteWrite
 * and keep the keyset in step, with deleted rows held as gaps. A snapshot copies all rows of its
 * SELECT at once.
 */
#include "platform/db/Recordset.h"

#include "platform/db/WritePath.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace db {

namespace {

const QString recordDeleted = QStringLiteral("Record is deleted.");
const QString noCurrentRecord = QStringLiteral("No current record.");
const QString notOpen = QStringLiteral("The recordset is not open.");
const QString readOnly = QStringLiteral("Cannot update. Database or object is read-only.");
const QString noEdit = QStringLiteral("Update or CancelUpdate without AddNew or Edit.");

// Reads of rows whose cache went stale start with one row and grow while the walk goes on.
constexpr int largestFetch = 512;

// Doubles each double quote in the name and wraps it in double quotes: a"b becomes "a""b".
QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

// Gives the statement in slot while something still owns it; otherwise builds the SQL with
// makeSql, prepares it through the connection and keeps only a weak reference, so the connection
// decides how long it lives. A failed prepare returns null and leaves slot empty.
template <typename MakeSql>
std::shared_ptr<QSqlQuery> Recordset::prepared(std::weak_ptr<QSqlQuery>& slot, MakeSql makeSql, QString* error) const
{
    if (auto query = slot.lock())
        return query;
    auto query = m_connection->statement(makeSql(), error);
    slot = query;
    return query;
}

// No clause and no parameters: every row, in the order SELECT rowid returns them.
bool Recordset::openTable(const Database& database, const QString& table, QString* error)
{
    return open(database, table, QString(), {}, error);
}

// The part shared by every table opening: table info, the lowercased key used for stamps and read
// recordings, and the quoted select list in stored field order.
std::optional<Recordset> Recordset::emptyTableSet(const Database& database, const QString& table, QString* reason)
{
    const auto& connection = database.m_connection;
    auto info = database.tableInfo(table, reason);
    if (!info)
        return std::nullopt;
    Recordset fresh;
    fresh.m_mode = Mode::Table;
    fresh.m_connection = connection;
    fresh.m_table = info;
    fresh.m_tableKey = info->name.toLower();
    QStringList names;
    for (const FieldInfo& field : info->fields)
        names.append(quoted(field.name));
    fresh.m_selectList = names.join(QLatin1Char(','));

    // Outside changes are checked before the stamp is taken, so m_seenStamp starts at the value
    // left by that check and the empty cache counts as current.
    connection->checkForeignChanges();
    fresh.m_stamp = connection->stampOf(fresh.m_tableKey);
    fresh.m_seenStamp = fresh.m_stamp.value();
    return fresh;
}

// Epoch 0 never equals m_epoch, which starts at 1 and is only incremented, so the row's values are
// fetched on its first visit; m_largestRowid lets insertRow spot a reused row id.
void Recordset::appendKey(qint64 rowid)
{
    Row row;
    row.rowid = rowid;
    row.epoch = 0;
    m_largestRowid = qMax(m_largestRowid, rowid);
    m_rows.append(std::move(row));
}

bool Recordset::open(const Database& database, const QString& table, const QString& whereAndOrder,
                     const QVariantList& params, QString* error)
{
    QString reason;
    std::optional<Recordset> fresh = emptyTableSet(database, table, &reason);
    if (!fresh)
        return reportError(error, reason);

    // Only the keyset is read here; the values are read in blocks as the rows are visited, so opening a
    // large set costs little more than its row ids.
    QString sql = QStringLiteral("SELECT rowid FROM ") + quoted(fresh->m_table->name);
    // The clause is appended as it stands after one space; a blank clause selects the whole table.
    if (!whereAndOrder.trimmed().isEmpty())
        sql += QLatin1Char(' ') + whereAndOrder;
    auto query = fresh->m_connection->statement(sql, &reason);
    if (!query || !fresh->m_connection->run(*query, params, &reason))
        return reportError(error, reason);
    while (query->next())
        fresh->appendKey(query->value(0).toLongLong());
    // finish tells the driver no more rows will be fetched from this run of the statement.
    query->finish();
    *this = std::move(*fresh);
    return true;
}

// The ids are taken as given and not checked here: one no longer in the table is passed over as
// not present when visited, and an id given twice is held twice.
bool Recordset::openRows(const Database& database, const QString& table, const std::vector<qint64>& rowids,
                         QString* error)
{
    QString reason;
    std::optional<Recordset> fresh = emptyTableSet(database, table, &reason);
    if (!fresh)
        return reportError(error, reason);
    fresh->m_rows.reserve(qsizetype(rowids.size()));
    for (qint64 rowid : rowids)
        fresh->appendKey(rowid);
    *this = std::move(*fresh);
    return true;
}

bool Recordset::openSnapshot(const Database& database, const QString& select, const QVariantList& params,
                             QString* error)
{
    const auto& connection = database.m_connection;
    if (!connection)
        return reportError(error, QStringLiteral("The database is not open."));
    QString reason;
    Recordset fresh;
    // This RecordingReads object, scoped over the SELECT, collects into m_snapshotRead what it
    // read; noteRead reports that for this snapshot later.
    const RecordingReads recording(fresh.m_snapshotRead);
    auto query = connection->statement(select, &reason);
    if (!query || !connection->run(*query, params, &reason))
        return reportError(error, reason);

    fresh.m_mode = Mode::Snapshot;
    fresh.m_connection = connection;
    const QSqlRecord record = query->record();
    // Column names keep their order and case; the lookup index is lowercased, and a repeated name
    // (two joined tables' id, say) keeps its first column.
    for (int i = 0; i < record.count(); ++i) {
        fresh.m_snapshotFields.append(record.fieldName(i));
        if (!fresh.m_snapshotIndex.contains(record.fieldName(i).toLower()))
            fresh.m_snapshotIndex.insert(record.fieldName(i).toLower(), i);
    }
    while (query->next()) {
        Row row;
        row.values.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row.values.append(query->isNull(i) ? QVariant() : query->value(i));
        fresh.m_rows.append(std::move(row));
    }
    query->finish();
    *this = std::move(fresh);
    return true;
}

// A default recordset holds no connection, table or rows and is in Mode::Closed.
void Recordset::close()
{
    *this = Recordset();
}

QString Recordset::tableName() const
{
    return m_table ? m_table->name : QString();
}

QStringList Recordset::fieldNames() const
{
    // A snapshot has no table, so the SELECT's column names are given; a closed recordset gives an
    // empty list.
    if (!m_table)
        return m_snapshotFields;
    QStringList names;
    for (const FieldInfo& field : m_table->fields)
        names.append(field.name);
    return names;
}

bool Recordset::onRemovedRow() const
{
    return onRow() && m_rows.at(m_pos).removed;
}

// Only while some RecordingReads is on: a table notes its connection and table key, a snapshot
// what its SELECT read, a closed recordset nothing.
void Recordset::noteRead() const
{
    if (!RecordingReads::isOn())
        return;
    if (m_mode == Mode::Table)
        RecordingReads::note(m_connection, m_tableKey);
    else if (m_mode == Mode::Snapshot)
        RecordingReads::note(m_snapshotRead);
}

int Recordset::recordCount() const
{
    noteRead();
    // Keyset size less the gaps left by remove: 10 keys with 2 removed gives 8.
    return int(m_rows.size()) - m_removedCount;
}

bool Recordset::bof() const
{
    noteRead();
    // With no countable row left, a cursor standing on a removed gap is not at bof or eof. For
    // example, removing the only row leaves both false while the cursor is on the gap, and after
    // moveNext both are true.
    return m_pos < 0 || (recordCount() == 0 && !onRemovedRow());
}

bool Recordset::eof() const
{
    noteRead();
    return m_pos >= m_rows.size() || (recordCount() == 0 && !onRemovedRow());
}

bool Recordset::onRow() const
{
    return m_pos >= 0 && m_pos < m_rows.size();
}

// Counts the rows before the cursor, less the removed gaps among them: at index 5 with gaps at 1
// and 3 it gives 3. Rows deleted elsewhere still count.
int Recordset::absolutePosition() const
{
    if (!onRow() || m_rows.at(m_pos).removed)
        return -1;
    int position = m_pos;
    for (int i = 0; m_removedCount > 0 && i < m_pos; ++i)
        position -= m_rows.at(i).removed ? 1 : 0;
    return position;
}

// Every move starts here: the last error is cleared, an edit in progress is dropped and the read
// is recorded before the cursor changes.
void Recordset::beginMove(Connection::ForeignCheck check)
{
    m_lastError.clear();
    cancelUpdate();
    noteRead();
    // Other programs' changes are looked for here rather than at every read, which keeps reading fast.
    if (m_mode == Mode::Table && m_connection->isOpen())
        m_connection->checkForeignChanges(check);
}

void Recordset::skipForward()
{
    // isPresent fetches values ahead in the direction of travel; the walk stops at m_rows.size(),
    // the position eof reports.
    while (m_pos < m_rows.size() && !isPresent(m_pos, 1))
        ++m_pos;
}

void Recordset::skipBackward()
{
    // Stops at -1, the position bof reports.
    while (m_pos >= 0 && !isPresent(m_pos, -1))
        --m_pos;
}

void Recordset::moveFirst()
{
    beginMove(Connection::ForeignCheck::Always);
    // On an empty set m_pos stays 0, which equals the size, so eof holds.
    m_pos = 0;
    skipForward();
}

void Recordset::moveLast()
{
    beginMove(Connection::ForeignCheck::Always);
    // On an empty set m_pos is -1, so bof holds.
    m_pos = int(m_rows.size()) - 1;
    skipBackward();
}

void Recordset::moveNext()
{
    // Neighbouring moves use the throttled check for outside changes; moveFirst, moveLast and
    // moveToLastModified always check.
    beginMove(Connection::ForeignCheck::Throttled);
    // Already past the end, the cursor stays where it is and lastError says no current record.
    if (m_pos >= m_rows.size()) {
        m_lastError = noCurrentRecord;
        return;
    }
    ++m_pos;
    skipForward();
}

void Recordset::movePrevious()
{
    beginMove(Connection::ForeignCheck::Throttled);
    if (m_pos < 0) {
        m_lastError = noCurrentRecord;
        return;
    }
    --m_pos;
    skipBackward();
}

bool Recordset::moveToLastModified()
{
    // Searched from the end, where rows added here are appended. The cursor is set without
    // isPresent, so a row deleted elsewhere reads as deleted instead of being skipped.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (m_rows.at(i).rowid == m_lastModified && !m_rows.at(i).removed && m_mode == Mode::Table) {
            beginMove(Connection::ForeignCheck::Always);
            m_pos = i;
            return true;
        }
    }
    return false;
}

// When the table's stamp moved since the cache was read, raising m_epoch stales every cached row
// at once, and the fetch size drops back to one row. For example, seen 7 and now 9: epoch 3
// becomes 4, and every row still at epoch 3 is fetched again when visited.
void Recordset::refreshStamp() const
{
    const quint64 now = m_stamp.value();
    if (now != m_seenStamp) {
        m_seenStamp = now;
        ++m_epoch;
        m_fetchSize = 1;
    }
}

void Recordset::load(int index, int direction) const
{
    QVector<int> wanted;
    // isPresent calls this only for a stale, non-removed row at index, so wanted is never empty;
    // up to m_fetchSize stale rows are gathered from there in the direction given.
    for (int i = index; i >= 0 && i < m_rows.size() && wanted.size() < m_fetchSize; i += direction) {
        if (m_rows.at(i).epoch != m_epoch && !m_rows.at(i).removed)
            wanted.append(i);
    }
    // A few fixed sizes, padded with a repeated row id, keep the number of prepared statements small.
    int size = 1;
    int sizeIndex = 0;
    // m_fetchSize never exceeds 512, so sizeIndex stays within the four slots: 20 wanted rows give
    // size 64 and sizeIndex 2.
    while (size < wanted.size()) {
        size *= 8;
        ++sizeIndex;
    }
    auto query = prepared(
        m_fetchStatements[sizeIndex],
        [&] {
            QStringList marks;
            for (int i = 0; i < size; ++i)
                marks.append(Connection::placeholder(i));
            return QStringLiteral("SELECT rowid,") + m_selectList + QStringLiteral(" FROM ") + quoted(m_table->name) +
                   QStringLiteral(" WHERE rowid IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        },
        &m_lastError);
    // On failure lastError holds the reason and the rows stay stale, so isPresent reports them as
    // not present.
    if (!query)
        return;
    QVariantList params;
    QHash<qint64, int> indexOfRowid;
    // Marks past the last wanted row repeat its id: with 20 wanted and size 64, marks 20 to 63 all
    // carry the 20th row id.
    for (int i = 0; i < size; ++i) {
        const int at = wanted.at(qMin(i, int(wanted.size()) - 1));
        params.append(m_rows.at(at).rowid);
        indexOfRowid.insert(m_rows.at(at).rowid, at);
    }
    if (!m_connection->runNamed(*query, params, &m_lastError))
        return;
    // Each wanted row is marked read under this epoch and absent before results arrive, so a row
    // id the query does not return, deleted elsewhere, stays not present and the moves pass over
    // it.
    for (int at : wanted) {
        m_rows[at].epoch = m_epoch;
        m_rows[at].present = false;
        m_rows[at].values.clear();
    }
    const int count = int(m_table->fields.size());
    while (query->next()) {
        // Column 0 maps the row id back to its keyset index; the values follow in stored field
        // order, as m_selectList lists them.
        Row& row = m_rows[indexOfRowid.value(query->value(0).toLongLong())];
        row.present = true;
        row.values.reserve(count);
        for (int i = 0; i < count; ++i)
            row.values.append(query->value(i + 1));
    }
    query->finish();
    // Each further load is eight times larger, up to 512: 1, 8, 64, then 512 rows while the walk
    // goes on.
    m_fetchSize = qMin(m_fetchSize * 8, largestFetch);
}

bool Recordset::isPresent(int index, int direction) const
{
    // Snapshot rows are always present; a removed gap is never read again.
    if (m_mode != Mode::Table)
        return true;
    if (m_rows.at(index).removed)
        return false;
    refreshStamp();
    if (m_rows.at(index).epoch != m_epoch)
        load(index, direction);
    return m_rows.at(index).epoch == m_epoch && m_rows.at(index).present;
}

const Recordset::Row* Recordset::currentRow() const
{
    noteRead();
    if (m_mode == Mode::Closed) {
        m_lastError = notOpen;
        return nullptr;
    }
    if (!onRow()) {
        m_lastError = noCurrentRecord;
        return nullptr;
    }
    if (!isPresent(m_pos, 1)) {
        // Only a row known gone (removed here, or fetched this epoch and not returned) says
        // "Record is deleted."; after a failed load the load's own error stays in lastError.
        if (m_rows.at(m_pos).epoch == m_epoch || m_rows.at(m_pos).removed)
            m_lastError = recordDeleted;
        return nullptr;
    }
    return &m_rows.at(m_pos);
}

int Recordset::fieldIndex(const QString& field) const
{
    // Snapshot columns are found through the lowercased index, so their names match in any case.
    const int index = m_table ? m_table->indexOf(field) : m_snapshotIndex.value(field.toLower(), -1);
    if (index < 0) {
        m_lastError = m_mode == Mode::Closed
                          ? notOpen
                          : QStringLiteral("Item not found in this collection: there is no field '%1' in %2.")
                                .arg(field, m_table ? QLatin1Char('\'') + m_table->name + QLatin1Char('\'')
                                                    : QStringLiteral("the query"));
    }
    return index;
}

QVariant Recordset::value(const QString& field) const
{
    m_lastError.clear();
    const int index = fieldIndex(field);
    if (index < 0)
        return {};
    // During an edit a set field reads back from pending. An unset field of a new row is Null,
    // while an unset field of an edited row reads the current row.
    if (m_edit != EditMode::None) {
        if (m_pending.isSet.at(index))
            return fromStored(m_table->fields.at(index), m_pending.values.at(index));
        if (m_edit == EditMode::Adding)
            return {};
    }
    const Row* row = currentRow();
    if (!row)
        return {};
    // Table values are converted out of stored form; snapshot values are given as copied.
    return m_table ? fromStored(m_table->fields.at(index), row->values.at(index)) : row->values.at(index);
}

bool Recordset::isNull(const QString& field) const
{
    return !value(field).isValid();
}

QString Recordset::text(const QString& field) const
{
    const QVariant read = value(field);
    return read.isValid() ? toText(read) : QString();
}

qint64 Recordset::integer(const QString& field) const
{
    double read = 0;
    // std::nearbyint follows the current rounding mode, by default to nearest with ties to even:
    // 2.5 gives 2. Null or a non-number gives 0.
    return toNumber(value(field), &read) ? qint64(std::nearbyint(read)) : 0;
}

double Recordset::number(const QString& field) const
{
    double read = 0;
    return toNumber(value(field), &read) ? read : 0.0;
}

bool Recordset::boolean(const QString& field) const
{
    bool read = false;
    // False for Null or for a value toFlag cannot read.
    return toFlag(value(field), &read) && read;
}

bool Recordset::reportError(QString* error, const QString& text) const
{
    // The text becomes lastError and goes on to refuse, whose result every caller returns.
    m_lastError = text;
    return refuse(error, text);
}

bool Recordset::checkEditable(QString* error) const
{
    // The checks run in this order, so the message says closed first, then read-only for a
    // snapshot, then a table whose connection was closed.
    if (m_mode == Mode::Closed)
        return reportError(error, notOpen);
    if (m_mode == Mode::Snapshot)
        return reportError(error, readOnly);
    if (!m_connection->isOpen())
        return reportError(error, QStringLiteral("The database '%1' is closed.").arg(m_connection->path()));
    return true;
}

bool Recordset::addNew(QString* error)
{
    if (!checkEditable(error))
        return false;
    // Any earlier pending values are cleared; a new row needs no current row, and the cursor does
    // not move.
    m_pending.reset(int(m_table->fields.size()));
    m_edit = EditMode::Adding;
    return true;
}

bool Recordset::edit(QString* error)
{
    if (!checkEditable(error))
        return false;
    // An earlier edit is dropped first; editing needs a current, present row, and its error is
    // passed on.
    cancelUpdate();
    if (!currentRow())
        return refuse(error, m_lastError);
    m_pending.reset(int(m_table->fields.size()));
    m_edit = EditMode::Editing;
    return true;
}

bool Recordset::set(const QString& field, const QVariant& value, QString* error)
{
    if (!checkEditable(error))
        return false;
    if (m_edit == EditMode::None)
        return reportError(error, noEdit);
    const int index = fieldIndex(field);
    if (index < 0)
        return refuse(error, m_lastError);
    QVariant stored;
    QString reason;
    // The value is converted with the field's rules before it is kept, so a bad value fails here
    // rather than at update.
    if (!toStored(m_table->name, m_table->fields.at(index), value, &stored, &reason))
        return reportError(error, reason);
    m_pending.set(index, stored);
    return true;
}

bool Recordset::update(QString* error)
{
    if (!checkEditable(error))
        return false;
    if (m_edit == EditMode::None)
        return reportError(error, noEdit);
    QString refused;
    // The connection may refuse the write, with a reason naming the table.
    if (!m_connection->mayWrite(
            (m_edit == EditMode::Adding ? QStringLiteral("a row added to ") : QStringLiteral("a row edited in ")) +
                m_table->name,
            &refused))
        return reportError(error, refused);
    if (!(m_edit == EditMode::Adding ? insertRow(error) : updateRow(error)))
        return false;
    // The edit ends only after a successful write, so after a failure the values can be corrected
    // and update tried again.
    cancelUpdate();
    return true;
}

void Recordset::cancelUpdate()
{
    if (m_edit == EditMode::None)
        return;
    m_edit = EditMode::None;
    // The vectors keep their size; only the entries that were set are cleared.
    m_pending.reset(int(m_pending.values.size()));
}

void Recordset::Pending::reset(int fieldCount)
{
    // Clears just the entries named in fields, so the cost follows the number of fields set rather
    // than the table's width.
    for (int field : std::as_const(fields)) {
        values[field] = QVariant();
        isSet[field] = false;
    }
    fields.clear();
    values.resize(fieldCount);
    isSet.resize(fieldCount);
}

void Recordset::Pending::set(int field, const QVariant& value)
{
    if (!isSet.at(field)) {
        isSet[field] = true;
        // fields stays sorted and without repeats, so edits that set the same fields in any order
        // give equal lists and reuse one prepared statement.
        fields.insert(std::lower_bound(fields.begin(), fields.end(), field), field);
    }
    values[field] = value;
}

// Moves the table's stamp for every reader. When this cache was current, it takes the new value as
// seen and returns true so the caller may patch its row: seen 4, now 4, bumped to 5, seen 5. A
// stale cache stays stale.
bool Recordset::noteWrite()
{
    const bool cacheWasCurrent = m_stamp.value() == m_seenStamp;
    m_stamp.bump();
    // This recordset knows what it wrote, so its own cache stays good; every other reader re-reads.
    if (cacheWasCurrent)
        m_seenStamp = m_stamp.value();
    return cacheWasCurrent;
}

bool Recordset::insertRow(QString* error)
{
    // The prepared INSERT is reused only while the same fields are set; a different set of fields
    // drops the slot so a new one is built.
    if (m_insertStatement.fields != m_pending.fields) {
        m_insertStatement.fields = m_pending.fields;
        m_insertStatement.query.reset();
    }
    QVariantList params;
    for (int field : std::as_const(m_pending.fields))
        params.append(m_pending.values.at(field));
    QString reason;
    auto query = prepared(
        m_insertStatement.query,
        [&] {
            if (m_pending.fields.isEmpty())
                return QStringLiteral("INSERT INTO ") + quoted(m_table->name) + QStringLiteral(" DEFAULT VALUES");
            QStringList names;
            QStringList marks;
            for (int field : std::as_const(m_pending.fields)) {
                marks.append(Connection::placeholder(int(names.size())));
                names.append(quoted(m_table->fields.at(field).name));
            }
            return QStringLiteral("INSERT INTO ") + quoted(m_table->name) + QStringLiteral(" (") +
                   names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) +
                   QLatin1Char(')');
        },
        &reason);
    if (!query || !m_connection->runNamed(*query, params, &reason))
        return reportError(error, reason);
    // The new row's id is the driver's last insert id.
    const qint64 rowid = query->lastInsertId().toLongLong();
    query->finish();
    noteWrite();
    m_lastModified = rowid;

    // The new row joins the set at the end; values the table filled in are read when it is visited.
    // SQLite hands out the number of a deleted last row again; the row this recordset held under it is gone.
    if (rowid <= m_largestRowid) {
        for (Row& held : m_rows) {
            if (held.rowid == rowid && !held.removed)
                markRemoved(held);
        }
    }
    m_largestRowid = qMax(m_largestRowid, rowid);
    // A cursor past the end stays past it after the append, so eof still holds; a cursor on a row
    // stays on it.
    const bool wasAtEnd = m_pos >= m_rows.size();
    Row row;
    row.rowid = rowid;
    row.epoch = 0;
    m_rows.append(std::move(row));
    if (wasAtEnd)
        m_pos = int(m_rows.size());
    return true;
}

bool Recordset::updateRow(QString* error)
{
    const Row* current = currentRow();
    if (!current)
        return refuse(error, m_lastError);
    // Nothing set means nothing to write: success without moving the stamp.
    if (m_pending.fields.isEmpty())
        return true;
    const qint64 rowid = current->rowid;
    if (m_updateStatement.fields != m_pending.fields) {
        m_updateStatement.fields = m_pending.fields;
        m_updateStatement.query.reset();
    }
    QVariantList params;
    for (int field : std::as_const(m_pending.fields))
        params.append(m_pending.values.at(field));
    // The row id binds to the last placeholder, after the set values in field order.
    params.append(rowid);
    QString reason;
    auto query = prepared(
        m_updateStatement.query,
        [&] {
            QStringList assignments;
            for (int field : std::as_const(m_pending.fields)) {
                assignments.append(quoted(m_table->fields.at(field).name) + QLatin1Char('=') +
                                   Connection::placeholder(int(assignments.size())));
            }
            return QStringLiteral("UPDATE ") + quoted(m_table->name) + QStringLiteral(" SET ") +
                   assignments.join(QLatin1Char(',')) + QStringLiteral(" WHERE rowid=") +
                   Connection::placeholder(int(assignments.size()));
        },
        &reason);
    if (!query || !m_connection->runNamed(*query, params, &reason))
        return reportError(error, reason);
    const int changed = query->numRowsAffected();
    query->finish();
    // No row changed means the row was deleted elsewhere after it was read.
    if (changed == 0)
        return reportError(error, recordDeleted);
    m_lastModified = rowid;
    // The cached row is patched only if the cache was current and the row was read under this
    // epoch; otherwise it is fetched again on the next visit.
    if (noteWrite()) {
        Row& row = m_rows[m_pos];
        if (row.epoch == m_epoch) {
            for (int field : std::as_const(m_pending.fields))
                row.values[field] = m_pending.values.at(field);
        }
    }
    return true;
}

bool Recordset::remove(QString* error)
{
    if (!checkEditable(error))
        return false;
    QString refused;
    // The write is asked for before the edit is dropped and the row looked up; this DELETE is not
    // kept in a slot of the recordset.
    if (!m_connection->mayWrite(QStringLiteral("a row deleted from ") + m_table->name, &refused))
        return reportError(error, refused);
    cancelUpdate();
    const Row* current = currentRow();
    if (!current)
        return refuse(error, m_lastError);
    QString reason;
    auto query = m_connection->statement(
        QStringLiteral("DELETE FROM ") + quoted(m_table->name) + QStringLiteral(" WHERE rowid=?"), &reason);
    if (!query || !m_connection->run(*query, {current->rowid}, &reason))
        return reportError(error, reason);
    const int changed = query->numRowsAffected();
    query->finish();
    if (changed == 0)
        return reportError(error, recordDeleted);
    noteWrite();
    // The row stays in the keyset as a gap, so the cursor stays on its place and moveNext goes on from it.
    markRemoved(m_rows[m_pos]);
    return true;
}

// The values are dropped and the row is never fetched again; m_removedCount feeds recordCount and
// absolutePosition.
void Recordset::markRemoved(Row& row)
{
    row.removed = true;
    row.present = false;
    row.values.clear();
    ++m_removedCount;
}

} // namespace db
