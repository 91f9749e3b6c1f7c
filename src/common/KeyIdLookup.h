#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace db {
class Database;
class Record;
} // namespace db

// Looking up the rows that name a key in SQL. A stored Key ID names a key as namesKeyId says: its first 12 characters,
// in any letter case, however padded. SQLite's own comparisons cannot say so exactly (its LIKE and upper() fold the
// letter case of plain ASCII letters alone), so a lookup narrows the rows inside SQLite to those that may name the key,
// and each row found is then matched with namesKeyId.
//
// A row that may name the key passes two narrowings. Its text begins with the key's stored form less its trailing
// blanks, plain letters in any case and any other character for one of the key's beyond plain ASCII (LIKE), or holds
// a character beyond plain ASCII, which in another letter case may be a plain letter: cheap for each row SQLite walks.
// And a form SQLite makes of the text equals the key's or is the one form of every other text: for a text of plain
// ASCII its first 12 characters in capitals less their trailing blanks, which is namedKeyForm's less the blanks; for
// any other text (beyond plain ASCII, or a value stored as a number or bytes) one form that every lookup takes in.
// The register's index of Key IDs (AllKeysByKeyId) is made on that form, so that its lookups walk no other rows.

// A clause ("(...)") with its bound values that every row naming the key in one of the columns passes.
struct KeyIdCandidates
{
    QString clause;
    QVariantList values;
};
KeyIdCandidates mayNameKeyId(const QStringList& columns, const QString& keyId);

// Reads the rows of the query that name the key, in the query's order, until the reader asks to stop: the query
// selects the column first ("SELECT <column>, ... WHERE ... %1 ..."), the candidates' clause goes for %1, after every
// value of the query's own, and a row is handed to the reader when its first value names the key.
bool forEachRowNamingKey(const db::Database& keyDb, const QString& query, const QVariantList& values,
                         const QString& column, const QString& keyId,
                         const std::function<bool(const db::Record&)>& read, QString* error = nullptr);

// Whether a row of the query names the key, read as forEachRowNamingKey reads them; nothing when they cannot be read.
std::optional<bool> anyRowNamesKey(const db::Database& keyDb, const QString& query, const QVariantList& values,
                                   const QString& column, const QString& keyId, QString* error = nullptr);
