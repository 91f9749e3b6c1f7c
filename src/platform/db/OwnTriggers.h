#pragma once

#include "platform/db/SchemaVersion.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

// What the program knows of a file's kind: the schema version it makes and reads (0: a file opened as none of its
// kinds), the triggers it makes there, and its table of change counts (Schema::changeCounts), in which every table one
// of those triggers is on has its count.
struct FileKind
{
    int version = 0;
    QList<SchemaTrigger> triggers;
    QString changeCounts;
};

// A trigger or view (type) a file holds.
struct SchemaObject
{
    QString type;
    QString name;
    QString sql;
};

// The shared files are files other software can write too, and a trigger or view it plants there would act inside
// the program's own writes: the program writes a file of its kinds only while every trigger and view in it is its
// own, one of the kind's triggers or one made through this process's write path in the file (canonicalPath). The
// kind's triggers hold no data, and a tool that rebuilds a table drops the triggers on it (and one that renames a
// table rewrites their text), so one missing or held otherwise than the kind makes it is made again, as the kind
// makes it, inside the next write of a file of the newest version (an older one is brought up to date by steps that
// may make its triggers anew).
struct OwnObjectsFinding
{
    // The triggers and views the program did not make.
    QList<SchemaObject> foreign;
    // The kind's triggers the file lacks or holds otherwise, and the names under which it holds those otherwise.
    QList<SchemaTrigger> toMake;
    QStringList toDrop;
};
OwnObjectsFinding findOwnObjects(const QString& canonicalPath, const FileKind& kind,
                                 const QList<SchemaObject>& objects);

// Why the file at path is not written while it holds foreign objects, every one named with what to do.
QString foreignObjectsText(const QString& path, const QList<SchemaObject>& foreign);
// Why the file at path is not written while it lacks tables the kind's triggers are on, or its table of counts: the
// triggers cannot be made again there, or the counting triggers would fail every write.
QString missingTablesText(const QString& path, const QStringList& tables);
// The statements that make the triggers of finding again in the file under schema (main, or the name it is attached
// under): those held otherwise are dropped first.
QStringList makingAgain(const QString& schema, const OwnObjectsFinding& finding);
// The tables the triggers are on, each once, as the triggers name them.
QStringList tablesOf(const QList<SchemaTrigger>& triggers);

// Notes a trigger or view made through the write path in the file.
void noteObjectMade(const QString& canonicalPath, const QString& name);

} // namespace db
