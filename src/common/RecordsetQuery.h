#pragma once

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariantList>

// What a shared recordset was last opened on: its table, the clause that picks and orders the rows,
// and the values bound into the clause. A later user compares it to know whether the set already holds
// the rows it needs in the order it needs; it is never SQL text, so no value is ever pasted into one.
struct RecordsetQuery
{
    QString table;
    QString clause; // empty: the whole table in table order
    QVariantList values;

    bool operator==(const RecordsetQuery& other) const = default;
};

// Opens the recordset on the query and, when it opened, records the query in `last`.
bool openRecordset(db::Recordset& rs, const db::Database& database, const RecordsetQuery& query,
                   RecordsetQuery* last = nullptr, QString* error = nullptr);
