#include "keyusers/HistoryRow.h"

#include "common/RowWrites.h"
#include "platform/db/Database.h"
#include "platform/db/FieldTypes.h"

namespace {

// The day the stored tables give a time of day without a date.
const QDate kTimeOnlyDay(1899, 12, 30);

// Every field the writer writes, in the order historyValues gives them and HistoryField names them; the entry number
// follows them when read.
const QString& writtenColumns()
{
    static const QString columns =
        QStringLiteral("Date, Time, KeyID, UnitID, UserName, UserDepartment, LoggedUser, SystemNumber, Report");
    return columns;
}

// Read as every date field is read, so that the forms other programs store a date in (ISO's with a "T" among them)
// show as dates; a text that is none reads as no date.
QDateTime dateTimeOf(const QVariant& stored)
{
    static const db::FieldInfo dateField{QString(), db::FieldType::DateTime, 0};
    const QVariant when = db::fromStored(dateField, stored);
    return when.typeId() == QMetaType::QDateTime ? when.toDateTime() : QDateTime();
}

QVariant storedDateTime(const QDateTime& when)
{
    return when.isValid() ? QVariant(when) : QVariant();
}

QVariantList historyValues(const HistoryRow& row)
{
    return {storedDateTime(row.date), storedDateTime(row.time), row.keyId,        row.unitId, row.userName,
            row.userDepartment,       row.loggedUser,           row.systemNumber, row.report};
}

} // namespace

QString historyTable(HistoryKind kind)
{
    return kind == HistoryKind::Returned ? QStringLiteral("ReturnKey") : QStringLiteral("LostKeys");
}

QString historyIdField(HistoryKind kind)
{
    return kind == HistoryKind::Returned ? QStringLiteral("ReturnID") : QStringLiteral("LostID");
}

const HistoryFields& allHistoryFields()
{
    static const HistoryFields fields{
        HistoryField::Date,       HistoryField::Time,         HistoryField::KeyId,
        HistoryField::UnitId,     HistoryField::UserName,     HistoryField::UserDepartment,
        HistoryField::LoggedUser, HistoryField::SystemNumber, HistoryField::Report};
    return fields;
}

QDateTime storedDay(QDate day)
{
    return QDateTime(day, QTime(0, 0));
}

QDateTime storedTimeOfDay(QTime time)
{
    return QDateTime(kTimeOnlyDay, time);
}

QString historyColumns(HistoryKind kind)
{
    return writtenColumns() + QStringLiteral(", ") + historyIdField(kind);
}

HistoryRow historyRowOf(const QVariantList& v)
{
    HistoryRow row;
    row.date = dateTimeOf(v.at(0));
    row.time = dateTimeOf(v.at(1));
    row.keyId = v.at(2).toString();
    row.unitId = v.at(3).toString();
    row.userName = v.at(4).toString();
    row.userDepartment = v.at(5).toString();
    row.loggedUser = v.at(6).toString();
    row.systemNumber = SystemNumber(v.at(7).toInt());
    row.report = v.at(8).toString();
    if (v.at(9).isValid())
        row.entryId = qint32(v.at(9).toLongLong());
    return row;
}

bool readHistoryRows(const db::Database& keyDb, HistoryKind kind, const QString& tail, const QVariantList& params,
                     const std::function<bool(qint64 rowid, const HistoryRow&)>& take, QString* error)
{
    return keyDb.forEachRow(
        QStringLiteral("SELECT rowid, %1 FROM %2 %3").arg(historyColumns(kind), historyTable(kind), tail), params,
        [&take](const QVariantList& values) { return take(values.at(0).toLongLong(), historyRowOf(values.mid(1))); },
        error);
}

bool insertHistoryRow(const db::Database& keyDb, HistoryKind kind, const HistoryRow& row, QString* error)
{
    return insertRow(keyDb, historyTable(kind), writtenColumns(), historyValues(row), error);
}

bool updateHistoryRow(const db::Database& keyDb, HistoryKind kind, qint64 rowid, const HistoryFields& fields,
                      const HistoryRow& row, QString* error)
{
    return updateFields(keyDb, historyTable(kind), writtenColumns(), historyValues(row), fields,
                        QStringLiteral("WHERE rowid = ?"), {rowid}, error);
}
