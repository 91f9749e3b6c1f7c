#pragma once

#include "platform/db/FieldTypes.h"

#include <QList>
#include <QString>

#include <functional>

namespace db {

class Database;

// Brings a file of one schema version to the next. It runs inside the one write that brings the file up
// to date, so a step that fails leaves the file as it was, earlier steps included.
using SchemaStep = std::function<bool(const Database& database, QString* error)>;

// A trigger the program makes in a file of one kind, as its schema script gives it, and the table it is on.
struct SchemaTrigger
{
    QString name;
    QString sql;
    QString table;
};

// One kind of database file the program makes and reads. Installations of different ages share the
// files, so each file carries the version of its schema (SQLite's user_version; a file without one is
// version 1): an older file is brought up to date when it is opened, and a newer one is refused untouched.
struct Schema
{
    // No default: an empty list ({}) passed where tables or a schema may go means the tables.
    Schema(QList<RequiredTable> tables, QList<SchemaStep> steps, QStringList readFirst = {},
           QList<SchemaTrigger> triggers = {}, QString changeCounts = {})
        : tables(std::move(tables)), steps(std::move(steps)), readFirst(std::move(readFirst)),
          triggers(std::move(triggers)), changeCounts(std::move(changeCounts))
    {
    }

    // What the program reads of the file, as the newest version declares it.
    QList<RequiredTable> tables;
    // steps[0] brings version 1 to 2, steps[1] version 2 to 3, and so on: adding a step is what makes a
    // new version, and the steps are never changed or taken out once an installation has run them.
    QList<SchemaStep> steps;
    // The tables read before any other (by start-up, the logon and the chooser): the look at a file of the kind
    // reads their pages, so that a damaged one is named with its file before it is used, not met later by a read
    // whose failure names neither. Only these: a look at every page would cost what the file holds. Every version of
    // the file holds them (a step may change their fields, never take them away): the look at an older file, whose
    // fields come with the steps, finds them by name, so that a file of another kind is not taken for an older one.
    QStringList readFirst;
    // The triggers of the newest version. Other software can write the shared files too: the program writes a
    // file of the kind only while it holds these as given here and no other trigger or view but one the program
    // made itself (OwnTriggers.h).
    QList<SchemaTrigger> triggers;
    // The table in which the file counts the rows written to each of its tables, whoever writes them (its triggers
    // do): a row per table, its name in TableName and its count in Changes. Empty where the kind keeps none. It tells
    // an installation which tables another one wrote (Database::changeStamp).
    QString changeCounts;

    // The version this program makes and reads.
    int version() const { return int(steps.size()) + 1; }
};

// What kept a file from being opened or looked at, beside the text that says it, for an opener that answers some
// of them its own way.
enum class OpenFailure
{
    Other,
    Locked,  // another installation held the file past the wait: a moment later it may open
    Damaged, // pages of the file are damaged: the text names the file and what to do
};

// The version a file's stamp says; a file without one (0) is of the first version.
int versionOfStamp(qint64 userVersion);

// Why a file made by a newer program is not used.
QString newerFileText(const QString& path, int fileVersion, int knownVersion);

// Stamps the file with its version: inside the write that makes the file or brings it up to date.
bool stampVersion(const Database& database, int version, QString* error);

// Runs the steps from the file's version to the schema's, stamps the file and checks its required tables,
// all in one write: a step that fails, or a table still lacking after them, leaves the file as it was.
// The version is read again inside the write, since another installation may have brought the file up
// to date (or further) since it was first looked at.
bool bringUpToDate(const Database& database, const Schema& schema, QString* error);

} // namespace db
