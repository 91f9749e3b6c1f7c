#pragma once

#include "common/SystemNumber.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace db {
class Database;
class Recordset;
} // namespace db

// One row of the Key ID register (`AllKeys`), every field of it but the row identity: a Key ID, the key it was
// given to and the day. Every reader and writer of the table (the register's save, the page's dates, the doors of a
// master's keys, the list reports) goes through this type and its one column list, so a field added to the table is
// added here once. The cuts are held plain: the scramble they are stored in is ScrambledCuts' business.
struct RegisterRow
{
    SystemNumber systemNumber = 0;
    int pageNumber = 0;
    int position = 0;
    QString keyId;     // padded
    QString keyWay;    // padded to its field
    QString cuts;      // plain
    QString dateGiven; // CustomCuts: the day the key received the ID, as text

    friend bool operator==(const RegisterRow&, const RegisterRow&) = default;
};

// The fields of `AllKeys` in the order of its column list; a reader that needs only a few of them for speed, and
// a write that gives a few of them, names them from here.
enum class RegisterField
{
    SystemNumber,
    PageNumber,
    Position,
    KeyId,
    KeyWay,
    Cuts,
    DateGiven,
};
using RegisterFields = std::vector<RegisterField>;

// Every field, in the order of the column list.
const RegisterFields& allRegisterFields();
// Where a row's key sits: what the page reads of every register row of the system when it shows a page, to find
// the rows whose day it shows.
const RegisterFields& registerPlaceFields();

// The fields in the order registerRowOf reads them, for SELECT.
const QString& registerColumns();
RegisterRow registerRowOf(const QVariantList& values);

// The rows the tail picks ("WHERE ... ORDER BY ..." with its bound values), one by one until take says to stop;
// false with the database's text when they cannot be read.
bool readRegisterRows(const db::Database& keyDb, const QString& tail, const QVariantList& params,
                      const std::function<bool(const RegisterRow&)>& take, QString* error = nullptr);

// The same, each row with its row id: what the register's save finds of the rows before it writes them.
bool readRegisterRows(const db::Database& keyDb, const QString& tail, const QVariantList& params,
                      const std::function<bool(qint64 rowid, const RegisterRow&)>& take, QString* error = nullptr);

// Adds the row with every field it holds.
bool insertRegisterRow(const db::Database& keyDb, const RegisterRow& row, QString* error = nullptr);
// Gives the fields named the row's values in every row the tail picks ("WHERE ..." with its bound values); the other
// fields stay as stored.
bool updateRegisterFields(const db::Database& keyDb, const RegisterFields& fields, const RegisterRow& row,
                          const QString& tail, const QVariantList& params, QString* error = nullptr);
// Both refuse, with the reason and nothing written, a value its field cannot hold and cuts that hold a character
// the scramble cannot store.

// The shared recordset on `AllKeys` (rsAllKeys), which the main window's doors pane walks, is read by the names of
// the column list.

// Opens the recordset on the register rows of the system.
bool openRegister(db::Recordset& allKeys, const db::Database& keyDb, SystemNumber systemNumber,
                  QString* error = nullptr);
// The fields named of the row the recordset stands on; the others keep a new row's values.
RegisterRow registerRowOf(const db::Recordset& allKeys, const RegisterFields& fields = allRegisterFields());
