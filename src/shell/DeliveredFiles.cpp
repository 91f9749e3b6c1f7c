#include "shell/DeliveredFiles.h"

#include "common/AppSettings.h"
#include "common/PasswordHash.h"
#include "platform/db/WritePath.h"
#include "shell/ProgramUsers.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUuid>

#include <functional>
#include <utility>

#include <sys/stat.h>

namespace DeliveredFiles {

namespace {

// The statements of a schema script. Each statement ends with ';' at the end of a line, so a trigger
// body keeps its inner ';' on the line of its END.
QStringList schemaStatements(const QString& script)
{
    QStringList statements;
    QString current;
    for (const QString& rawLine : script.split(QLatin1Char('\n'))) {
        const qsizetype comment = rawLine.indexOf(QLatin1String("--"));
        const QString line = (comment < 0 ? rawLine : rawLine.left(comment)).trimmed();
        if (line.isEmpty())
            continue;
        current += line + QLatin1Char(' ');
        if (line.endsWith(QLatin1Char(';'))) {
            statements << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

QString schemaScript(const QString& resource, QString* error)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        db::refuse(error, QStringLiteral("The table definitions %1 cannot be read.").arg(resource));
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

bool runSchema(const db::Database& database, const QString& resource, QString* error)
{
    const QString script = schemaScript(resource, error);
    if (script.isEmpty())
        return false;
    for (const QString& statement : schemaStatements(script)) {
        if (!database.exec(statement, {}, error))
            return false;
    }
    return true;
}

// The delivered key-system database holds one program user, the built-in administrator with every
// permission; its password is the installation's administrator password.
bool addAdministrator(const db::Database& database, QString* error)
{
    const std::optional<QString> password = AppSettings::adminPassword();
    if (!password || !programusers::isLongEnough(*password))
        return db::refuse(error, QStringLiteral("The administrator's password (adminPassword in %1) is empty, shorter "
                                                "than %2 characters or cannot be read. Set it to the password the "
                                                "administrator is to log on with.")
                                     .arg(AppSettings::settingsFile())
                                     .arg(programusers::shortestPassword));
    const std::optional<QString> hash = PasswordHash::hashPassword(*password);
    if (!hash)
        return db::refuse(error, QStringLiteral("The administrator's password cannot be protected."));
    programusers::FoundUser administrator;
    administrator.programUserID = programusers::administratorID;
    administrator.passwordHash = *hash;
    administrator.rights = {QStringLiteral("Administrator"), true, true, true, true, true, true, true};
    return programusers::insertProgramUserRow(database, administrator, error);
}

using Filler = std::function<bool(const db::Database&, QString*)>;

// Runs the script, stamps the schema's version and runs the filler when there is one, in one write on the
// new file at path.
bool buildDatabase(const QString& path, const QString& resource, int version, const Filler& fill, QString* error)
{
    std::optional<db::Database> database = db::Database::create(path, error);
    if (!database)
        return false;
    const bool built = db::write(
        *database,
        [&](QString* reason) {
            return runSchema(*database, resource, reason) && db::stampVersion(*database, version, reason) &&
                   (!fill || fill(*database, reason));
        },
        error);
    database->close();
    return built;
}

// A temporary file is the owner's alone; the finished database is made as any file the user saves, as the
// umask decides, so that a copy put on a share can be opened by the other installations' accounts.
bool giveSavedFilePermissions(const QString& path)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::chmod(QFile::encodeName(path).constData(), 0666 & ~mask) == 0;
}

bool makeDatabase(const QString& folder, const QString& fileName, const QString& resource, int version,
                  const Filler& fill, QString* error)
{
    const QString path = folder + QLatin1Char('/') + fileName;
    QString why;
    QTemporaryFile temporary(folder + QLatin1Char('/') + fileName + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return db::refuse(error,
                          QStringLiteral("%1 cannot be made in %2: %3").arg(fileName, folder, temporary.errorString()));
    temporary.close();
    if (!buildDatabase(temporary.fileName(), resource, version, fill, &why))
        return db::refuse(error, QStringLiteral("%1 cannot be made in %2: %3").arg(fileName, folder, why));
    if (!giveSavedFilePermissions(temporary.fileName()))
        return db::refuse(
            error, QStringLiteral("%1 cannot be made in %2: its permissions cannot be set.").arg(fileName, folder));
    if (!QFile::rename(temporary.fileName(), path)) {
        // Another copy of the program may have made the file meanwhile; theirs is kept.
        if (QFileInfo::exists(path))
            return true;
        return db::refuse(
            error,
            QStringLiteral("%1 cannot be made in %2: the finished file cannot be renamed.").arg(fileName, folder));
    }
    temporary.setAutoRemove(false);
    return true;
}

bool makeBlankMap(const QString& folder, const QString& fileName, int width, int height, QString* error)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QSaveFile file(folder + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "BMP") || !file.commit())
        return db::refuse(error,
                          QStringLiteral("%1 cannot be made in %2: %3").arg(fileName, folder, file.errorString()));
    return true;
}

// What a schema script makes, read from a database made of the script in memory: the named tables with their
// fields as it declares them (the declared row identities are not fields), and its triggers.
struct ScriptObjects
{
    QList<db::RequiredTable> tables;
    QList<db::SchemaTrigger> triggers;
};

ScriptObjects objectsOfSchema(const QString& resource, const QStringList& tables)
{
    const QString connection = QStringLiteral("DeliveredSchema-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    ScriptObjects objects;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        QString error;
        const QString script = schemaScript(resource, &error);
        if (script.isEmpty() || !db.open())
            qFatal("The delivered schema %s cannot be read: %s", qPrintable(resource), qPrintable(error));
        for (const QString& statement : schemaStatements(script)) {
            QSqlQuery query(db);
            if (!query.exec(statement))
                qFatal("The delivered schema %s cannot be read: %s", qPrintable(resource),
                       qPrintable(query.lastError().text()));
        }
        for (const QString& table : tables) {
            db::RequiredTable read{table, {}};
            QSqlQuery fields(db);
            fields.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE lower(name) <> 'rowid'"));
            fields.addBindValue(table);
            fields.exec();
            while (fields.next())
                read.fields.append(fields.value(0).toString());
            objects.tables.append(read);
        }
        QSqlQuery triggers(db);
        triggers.exec(QStringLiteral("SELECT name, sql, tbl_name FROM sqlite_master WHERE type = 'trigger'"));
        while (triggers.next())
            objects.triggers.append(
                {triggers.value(0).toString(), triggers.value(1).toString(), triggers.value(2).toString()});
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return objects;
}

// Key-system file, version 1 to 2: the file counts the rows written to each of its tables, whoever writes them, so
// that an installation tells which tables another one wrote. The tables and the statements as version 2 has them,
// written out here: a later version's script may differ, and this step may not.
bool countTableChanges(const db::Database& database, QString* error)
{
    static const char* const tables[] = {
        "KeySystem",        "KeySystemCounter", "Patterns",     "AllKeys",     "Department",   "Doors",
        "CrossKeyed",       "KeyUsers",         "KeyUnit",      "UsertoUnit",  "ReturnKey",    "LostKeys",
        "ReturnKeyCounter", "LostKeysCounter",  "ProgramUsers", "CompanyInfo", "Manufacturer", "Activity"};
    if (!database.exec(QStringLiteral("CREATE TABLE TableChanges (TableName VARCHAR(64) PRIMARY KEY, Changes INTEGER "
                                      "NOT NULL DEFAULT 0) WITHOUT ROWID"),
                       {}, error))
        return false;
    for (const char* table : tables) {
        const QString name = QString::fromLatin1(table);
        if (!database.exec(QStringLiteral("INSERT INTO TableChanges (TableName) VALUES (?)"), {name}, error))
            return false;
        static const std::pair<const char*, const char*> events[] = {
            {"INSERT", "Inserted"}, {"UPDATE", "Updated"}, {"DELETE", "Deleted"}};
        for (const auto& [event, made] : events) {
            if (!database.exec(
                    QStringLiteral("CREATE TRIGGER %1%2 AFTER %3 ON %1 BEGIN UPDATE TableChanges SET Changes "
                                   "= Changes + 1 WHERE TableName = '%1'; END")
                        .arg(name, QLatin1String(made), QLatin1String(event)),
                    {}, error))
                return false;
        }
    }
    return true;
}

// Key-system file, version 2 to 3: the register's Key IDs indexed by the form a lookup of an ID compares, so that a
// Key ID change finds the rows of an ID without reading the system's whole register. Written out here as version 3
// makes it.
bool indexRegisterKeyIds(const db::Database& database, QString* error)
{
    return database.exec(
        QStringLiteral("CREATE INDEX AllKeysByKeyId ON AllKeys (SystemNumber, (CASE WHEN typeof(KeyID) = 'text' AND "
                       "length(KeyID) = length(CAST(KeyID AS BLOB)) THEN upper(rtrim(substr(KeyID, 1, 12))) WHEN KeyID "
                       "IS NOT NULL THEN 'other' END))"),
        {}, error);
}

} // namespace

// The steps that bring an older file of each kind up to date, oldest first (see db::Schema): the key-system file has
// two (version 2 counts the rows written to each table, version 3 indexes the register's Key IDs); the settings and
// map files are of the first version still.
// The tables read first are those start-up, the logon and the chooser read, and a system's maps when it is opened.
// A trigger's text in the scripts is part of the file format: a save makes each trigger of a file of the current
// version that reads otherwise again, so installations of one version whose scripts differed would make each other's
// triggers again at every save, and a trigger changes only with a schema step. The files kept in tests/shell/fixtures,
// made at each version, fail their tests otherwise.
const db::Schema& settingsSchema()
{
    static const ScriptObjects made = objectsOfSchema(QStringLiteral(":/schema/Sysinfo.sql"), {"SystemInfo"});
    static const db::Schema schema{made.tables, {}, {QStringLiteral("SystemInfo")}, made.triggers};
    return schema;
}

const db::Schema& keySystemSchema()
{
    static const ScriptObjects made = objectsOfSchema(
        QStringLiteral(":/schema/KeySystem.sql"),
        {"KeySystem", "Patterns", "AllKeys", "Department", "Doors", "CrossKeyed", "KeyUsers", "KeyUnit", "UsertoUnit",
         "ReturnKey", "LostKeys", "ProgramUsers", "CompanyInfo", "Manufacturer", "Activity"});
    static const db::Schema schema{
        made.tables,
        {countTableChanges, indexRegisterKeyIds},
        {QStringLiteral("KeySystem"), QStringLiteral("CompanyInfo"), QStringLiteral("ProgramUsers")},
        made.triggers,
        QStringLiteral("TableChanges")};
    return schema;
}

const db::Schema& mapSchema()
{
    static const ScriptObjects made = objectsOfSchema(QStringLiteral(":/schema/MapSystem.sql"), {"Map"});
    static const db::Schema schema{made.tables, {}, {QStringLiteral("Map")}, made.triggers};
    return schema;
}

bool makeMissingDeliveredFiles(const QString& programFolder, QString* error)
{
    if (!QDir().mkpath(programFolder))
        return db::refuse(error, QStringLiteral("The program folder %1 cannot be made.").arg(programFolder));

    struct Database
    {
        QString fileName;
        QString resource;
        const db::Schema& schema;
        Filler fill;
    };
    const Database databases[] = {
        {settingsDbFileName, QStringLiteral(":/schema/Sysinfo.sql"), settingsSchema(), nullptr},
        {keyDbFileName, QStringLiteral(":/schema/KeySystem.sql"), keySystemSchema(), addAdministrator},
        {mapDbFileName, QStringLiteral(":/schema/MapSystem.sql"), mapSchema(), nullptr},
    };
    for (const Database& database : databases) {
        if (!QFileInfo::exists(programFolder + QLatin1Char('/') + database.fileName) &&
            !makeDatabase(programFolder, database.fileName, database.resource, database.schema.version(), database.fill,
                          error))
            return false;
    }

    struct BlankMap
    {
        QString fileName;
        int width;
        int height;
    };
    const BlankMap maps[] = {
        {smallBlankMapFileName, 500, 400},
        {mediumBlankMapFileName, 1000, 800},
        {largeBlankMapFileName, 1500, 1200},
    };
    for (const BlankMap& map : maps) {
        if (!QFileInfo::exists(programFolder + QLatin1Char('/') + map.fileName) &&
            !makeBlankMap(programFolder, map.fileName, map.width, map.height, error))
            return false;
    }
    return true;
}

} // namespace DeliveredFiles
