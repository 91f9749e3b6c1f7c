#pragma once

#include "platform/db/SchemaVersion.h"

#include <QList>
#include <QString>

namespace db {

// What the program knows of a file's kind: the schema version it makes and reads (0: a file opened as none of its
// kinds), the triggers it makes there, and its table of change counts (Schema::changeCounts).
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

// The shared files are files other software can write too, and a trigger it plants there would act inside the
// program's own writes. The program writes a file of its kinds only while every trigger and view in it is one the
// program made: one of the kind's triggers, as the kind makes it (current: the file is of the newest version; an
// older one is brought up to date by steps that may make its triggers anew), or one made through this process's
// write path in the file (canonicalPath); and a file of the newest version holds every trigger of its kind, as one
// missing would leave a save's work half done (a count another installation reads, a number). Why the file at path
// is not written while it holds the objects, every one the program did not make (or made otherwise) and every one
// missing named at once; empty when the file holds the program's own as it made them.
QString foreignObjectsFinding(const QString& path, const QString& canonicalPath, const FileKind& kind, bool current,
                              const QList<SchemaObject>& objects);
// Notes a trigger or view made through the write path in the file.
void noteObjectMade(const QString& canonicalPath, const QString& name);

} // namespace db
