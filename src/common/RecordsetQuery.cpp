/*
 * Opens a shared recordset on a RecordsetQuery, taking the whole table when its clause is empty.
 */
#include "common/RecordsetQuery.h"

bool openRecordset(db::Recordset& rs, const db::Database& database, const RecordsetQuery& query, RecordsetQuery* last,
                   QString* error)
{
    const bool opened = query.clause.isEmpty() ? rs.openTable(database, query.table, error)
                                               : rs.open(database, query.table, query.clause, query.values, error);
    // A failed open leaves `last` as it was.
    if (opened && last)
        *last = query;
    return opened;
}
