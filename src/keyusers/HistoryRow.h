#pragma once

#include "common/SystemNumber.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
}

// Which history: the returned units (`ReturnKey`) or the lost ones (`LostKeys`). The two tables hold the same
// fields; only their names and the name of the number the database gives each row differ.
enum class HistoryKind
{
    Returned,
    Lost,
};

QString historyTable(HistoryKind kind);
// ReturnID or LostID.
QString historyIdField(HistoryKind kind);

// One row of `ReturnKey` or `LostKeys`, every field of it. The return or loss of a unit and the returned and lost
// grids read and write the tables through this type and its one column list, so a field added to the tables is
// added here once. A Null field reads as an invalid date or a null text and is written back as Null.
struct HistoryRow
{
    QDateTime date; // the day, at midnight
    QDateTime time; // the time of day, on the day the stored tables give a time without a date
    QString keyId;
    QString unitId;
    QString userName;
    QString userDepartment;
    QString loggedUser;
    SystemNumber systemNumber = 0;
    QString report;
    std::optional<qint32> entryId; // ReturnID or LostID: numbered by the database when the row is added, never written

    friend bool operator==(const HistoryRow&, const HistoryRow&) = default;
};

// The fields the writer writes, in the order of the column list.
enum class HistoryField
{
    Date,
    Time,
    KeyId,
    UnitId,
    UserName,
    UserDepartment,
    LoggedUser,
    SystemNumber,
    Report,
};
using HistoryFields = std::vector<HistoryField>;

// Every field the writer writes: what a new row is written with.
const HistoryFields& allHistoryFields();

// The stored forms of a day and of a time of day.
QDateTime storedDay(QDate day);
QDateTime storedTimeOfDay(QTime time);

// The fields of the table in the order historyRowOf reads them, the entry number last.
QString historyColumns(HistoryKind kind);
HistoryRow historyRowOf(const QVariantList& values);

// The rows the tail picks ("WHERE ... ORDER BY ..." with its bound values), each with its row id, one by one until
// take says to stop; false with the database's text when they cannot be read.
bool readHistoryRows(const db::Database& keyDb, HistoryKind kind, const QString& tail, const QVariantList& params,
                     const std::function<bool(qint64 rowid, const HistoryRow&)>& take, QString* error = nullptr);

// Adds the row with every field it holds but the entry number, which the database gives.
bool insertHistoryRow(const db::Database& keyDb, HistoryKind kind, const HistoryRow& row, QString* error = nullptr);
// Gives the fields named the row's values in the row with that row id; the others stay as stored, so a value the
// reader could not take (a date another program wrote in a form of its own) is not lost by an edit of another.
bool updateHistoryRow(const db::Database& keyDb, HistoryKind kind, qint64 rowid, const HistoryFields& fields,
                      const HistoryRow& row, QString* error = nullptr);
