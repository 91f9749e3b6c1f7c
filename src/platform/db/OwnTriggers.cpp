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

// "a trigger named A", "a trigger named A and a view named B", "a, b and c".
QString listed(const QStringList& items)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

QString foreignText(const QList<SchemaObject>& foreign)
{
    QStringList named;
    for (const SchemaObject& object : foreign)
        named << QStringLiteral("a %1 named %2").arg(object.type, object.name);
    const bool isOne = foreign.size() == 1;
    return QStringLiteral("it holds %1 that Corvanta II did not make, which could change the file beyond what is "
                          "saved. Another program put %2 there. Have %3 removed from the file (or put back the last "
                          "backup copy of the file), then save again.")
        .arg(listed(named), isOne ? QStringLiteral("it") : QStringLiteral("them"),
             isOne ? QStringLiteral("the ") + foreign.first().type : QStringLiteral("them"));
}

QString changedText(const QList<SchemaObject>& changed, bool isAlso)
{
    QStringList names;
    for (const SchemaObject& object : changed)
        names << object.name;
    const bool isOne = changed.size() == 1;
    return QStringLiteral("%1 %2 %3 %4 not as Corvanta II made %5, so %6 could change the file beyond what is saved. "
                          "Another program changed %5. Put back the last backup copy of the file, then save again.")
        .arg(isAlso ? QStringLiteral("Its") : QStringLiteral("its"),
             isOne ? QStringLiteral("trigger") : QStringLiteral("triggers"), listed(names),
             isOne ? QStringLiteral("is") : QStringLiteral("are"),
             isOne ? QStringLiteral("it") : QStringLiteral("them"),
             isOne ? QStringLiteral("it") : QStringLiteral("they"));
}

QString missingText(const QList<SchemaTrigger>& missing, bool isAlso)
{
    QStringList names;
    for (const SchemaTrigger& trigger : missing)
        names << trigger.name;
    const bool isOne = missing.size() == 1;
    return QStringLiteral("%1 %2 %3 %4 missing, so a save would leave the file otherwise than Corvanta II keeps it. "
                          "Another program removed %5. Put back the last backup copy of the file, then save again.")
        .arg(isAlso ? QStringLiteral("Its") : QStringLiteral("its"),
             isOne ? QStringLiteral("trigger") : QStringLiteral("triggers"), listed(names),
             isOne ? QStringLiteral("is") : QStringLiteral("are"),
             isOne ? QStringLiteral("it") : QStringLiteral("them"));
}

} // namespace

QString foreignObjectsFinding(const QString& path, const QString& canonicalPath, const FileKind& kind, bool current,
                              const QList<SchemaObject>& objects)
{
    QList<SchemaObject> foreign;
    QList<SchemaObject> changed;
    for (const SchemaObject& object : objects) {
        const auto own =
            std::find_if(kind.triggers.cbegin(), kind.triggers.cend(), [&object](const SchemaTrigger& trigger) {
                return object.type == QLatin1String("trigger") &&
                       trigger.name.compare(object.name, Qt::CaseInsensitive) == 0;
            });
        // SQLite keeps a statement's text as it was given; the spacing of a script's lines may differ between makers.
        if (own != kind.triggers.cend()) {
            if (current && own->sql.simplified() != object.sql.simplified())
                changed << object;
        } else if (!madeHere().value(canonicalPath).contains(object.name.toLower())) {
            foreign << object;
        }
    }
    QList<SchemaTrigger> missing;
    for (const SchemaTrigger& trigger : kind.triggers) {
        const bool held = std::any_of(objects.cbegin(), objects.cend(), [&trigger](const SchemaObject& object) {
            return object.type == QLatin1String("trigger") &&
                   trigger.name.compare(object.name, Qt::CaseInsensitive) == 0;
        });
        if (current && !held)
            missing << trigger;
    }
    if (foreign.isEmpty() && changed.isEmpty() && missing.isEmpty())
        return QString();
    QString text = QStringLiteral("Nothing was stored in the database %1: ").arg(path);
    if (!foreign.isEmpty())
        text += foreignText(foreign);
    if (!changed.isEmpty())
        text += (foreign.isEmpty() ? QString() : QStringLiteral(" ")) + changedText(changed, !foreign.isEmpty());
    if (!missing.isEmpty()) {
        const bool isAlso = !foreign.isEmpty() || !changed.isEmpty();
        text += (isAlso ? QStringLiteral(" ") : QString()) + missingText(missing, isAlso);
    }
    return text;
}

void noteObjectMade(const QString& canonicalPath, const QString& name)
{
    madeHere()[canonicalPath].insert(name.toLower());
}

} // namespace db
