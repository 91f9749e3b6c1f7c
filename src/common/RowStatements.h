#pragma once

#include <QString>

// The statements a row type's writer runs, made from its one column list, so that a field added to the list is
// written without a second list to keep in step. Every value is a bound parameter, in the order of the columns.

// "INSERT INTO <table> (<columns>) VALUES (?, ...)", one mark for each column.
QString insertRowStatement(const QString& table, const QString& columns);

// "UPDATE <table> SET <column> = ?, ... <tail>", the tail picking the rows ("WHERE ...") with marks of its own
// after the columns' ones.
QString updateRowsStatement(const QString& table, const QString& columns, const QString& tail);
