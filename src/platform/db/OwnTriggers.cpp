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

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

OwnObjectsFinding findOwnObjects(const QString& canonicalPath, const FileKind& kind, const QList<SchemaObject>& objects)
{
    OwnObjectsFinding finding;
    QSet<QString> held; // the kind's triggers the file holds as the kind makes them, by lower-case name
    for (const SchemaObject& object : objects) {
        const auto own =
            std::find_if(kind.triggers.cbegin(), kind.triggers.cend(), [&object](const SchemaTrigger& trigger) {
                return object.type == QLatin1String("trigger") &&
                       trigger.name.compare(object.name, Qt::CaseInsensitive) == 0;
            });
        // SQLite keeps a statement's text as it was given; the spacing of a script's lines may differ between makers.
        if (own == kind.triggers.cend()) {
            if (!madeHere().value(canonicalPath).contains(object.name.toLower()))
                finding.foreign << object;
        } else if (own->sql.simplified() == object.sql.simplified()) {
            held.insert(own->name.toLower());
        } else {
            finding.toDrop << object.name;
        }
    }
    for (const SchemaTrigger& trigger : kind.triggers) {
        if (!held.contains(trigger.name.toLower()))
            finding.toMake << trigger;
    }
    return finding;
}

QString foreignObjectsText(const QString& path, const QList<SchemaObject>& foreign)
{
    QStringList named;
    for (const SchemaObject& object : foreign)
        named << QStringLiteral("a %1 named %2").arg(object.type, object.name);
    const bool isOne = foreign.size() == 1;
    return QStringLiteral("Nothing was stored in the database %1: it holds %2 that Corvanta II did not make, which "
                          "could change the file beyond what is saved. Another program put %3 there. Have %4 removed "
                          "from the file (or put back the last backup copy of the file), then save again.")
        .arg(path, listed(named), isOne ? QStringLiteral("it") : QStringLiteral("them"),
             isOne ? QStringLiteral("the ") + foreign.first().type : QStringLiteral("them"));
}

QString missingTablesText(const QString& path, const QStringList& tables)
{
    const bool isOne = tables.size() == 1;
    return QStringLiteral("Nothing was stored in the database %1: its %2 %3 %4 missing, which Corvanta II's own "
                          "triggers need. Another program removed %5. Put back the last backup copy of the file, then "
                          "save again.")
        .arg(path, isOne ? QStringLiteral("table") : QStringLiteral("tables"), listed(tables),
             isOne ? QStringLiteral("is") : QStringLiteral("are"),
             isOne ? QStringLiteral("it") : QStringLiteral("them"));
}

QStringList makingAgain(const QString& schema, const OwnObjectsFinding& finding)
{
    QStringList statements;
    for (const QString& name : finding.toDrop)
        statements << QStringLiteral("DROP TRIGGER %1.%2").arg(schema, quoted(name));
    // A kind's text is as SQLite keeps it, "CREATE TRIGGER " and the statement from the trigger's name on: made under
    // the schema's name, it reads so in an attached file too.
    static const QString made = QStringLiteral("CREATE TRIGGER ");
    for (const SchemaTrigger& trigger : finding.toMake)
        statements << made + schema + QLatin1Char('.') + trigger.sql.mid(made.size());
    return statements;
}

QStringList tablesOf(const QList<SchemaTrigger>& triggers)
{
    QStringList tables;
    for (const SchemaTrigger& trigger : triggers) {
        if (!tables.contains(trigger.table, Qt::CaseInsensitive))
            tables << trigger.table;
    }
    return tables;
}

void noteObjectMade(const QString& canonicalPath, const QString& name)
{
    madeHere()[canonicalPath].insert(name.toLower());
}

} // namespace db
