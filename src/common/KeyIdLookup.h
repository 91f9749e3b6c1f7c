#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// Looking up the rows that name a key in SQL. A stored Key ID names a key as namesKeyId says: its first 12 characters,
// in any letter case, however padded. SQLite's own comparisons cannot say so exactly (its LIKE folds the letter case
// of plain ASCII letters alone), so a lookup narrows the rows inside SQLite to those that may name the key, and each
// row found is then matched with namesKeyId.

// A clause ("(...)") with its bound values that every row naming the key in one of the columns passes: the column's
// text begins with the key's stored form less its trailing blanks, plain letters in any case and any other character
// for one of the key's beyond plain ASCII; or the text holds a character beyond plain ASCII, which in another letter
// case may be a plain letter.
struct KeyIdCandidates
{
    QString clause;
    QVariantList values;
};
KeyIdCandidates mayNameKeyId(const QStringList& columns, const QString& keyId);
