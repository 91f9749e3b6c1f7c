#include "platform/db/OwnTriggers.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace db {

namespace {

// By canonical file path, the lower-case names: kept for the life of the process, as a file closed and opened
// again still holds what was made in it.
QHash<QString, QSet<QString>>& madeHere()
{
    static QHash<QString, QSet<QString>> names;
    return names;
}

QString foreignText(const QString& path, const QString& type, const QString& name)
{
    return QStringLiteral("Nothing was stored in the database %1: it holds a %2 named %3 that Corvanta II did not "
                          "make, which could change the file beyond what is saved. Another program put it there. "
                          "Have the %2 removed from the file (or put back the last backup copy of the file), then "
                          "save again.")
        .arg(path, type, name);
}

QString changedText(const QString& path, const QString& name)
{
    return QStringLiteral("Nothing was stored in the database %1: its trigger %2 is not as Corvanta II made it, so "
                          "it could change the file beyond what is saved. Another program changed it. Put back the "
                          "last backup copy of the file, then save again.")
        .arg(path, name);
}

} // namespace

QString foreignObjectFinding(const QString& path, const QString& canonicalPath, const FileKind& kind, bool current,
                             const SchemaObject& object)
{
    const auto own =
        std::find_if(kind.triggers.cbegin(), kind.triggers.cend(), [&object](const SchemaTrigger& trigger) {
            return object.type == QLatin1String("trigger") &&
                   trigger.name.compare(object.name, Qt::CaseInsensitive) == 0;
        });
    // SQLite keeps a statement's text as it was given; the spacing of a script's lines may differ between makers.
    if (own != kind.triggers.cend())
        return !current || own->sql.simplified() == object.sql.simplified() ? QString()
                                                                            : changedText(path, object.name);
    return madeHere().value(canonicalPath).contains(object.name.toLower())
               ? QString()
               : foreignText(path, object.type, object.name);
}

void noteObjectMade(const QString& canonicalPath, const QString& name)
{
    madeHere()[canonicalPath].insert(name.toLower());
}

} // namespace db
