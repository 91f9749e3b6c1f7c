// The delivered triggers' text is part of the file format: a save into a file stamped with the version this program
// makes finds its triggers as the program makes them, or makes them again so, and installations of one version share
// files (two that made them otherwise would make them again at each other's every save, and every save of either
// would read as a change of the schema to the other). So files made by the program at that version are kept here as
// they were made (fixtures/v<version>, by make_format_fixtures), and each must take a save that leaves its schema as
// it was: a trigger whose text was edited in resources/schema without a schema step fails here.
#include "platform/db/Database.h"
#include "platform/db/WritePath.h"
#include "shell/DeliveredFiles.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace DeliveredFiles;

struct FormatFile
{
    QLatin1String fileName;
    const db::Schema& (*schema)();
    // A save into it that its triggers act on, where it has any, and what the file then reads.
    QStringList save;
    QString readBack;
    QString expected;
};

const FormatFile formatFiles[] = {
    {keyDbFileName,
     keySystemSchema,
     {"INSERT INTO ReturnKey (KeyID, SystemNumber) VALUES ('AA1', 1)",
      "INSERT INTO LostKeys (KeyID, SystemNumber) VALUES ('AA2', 1)"},
     "SELECT (SELECT ReturnID FROM ReturnKey) || ':' || (SELECT LostID FROM LostKeys)",
     "1:1"},
    {mapDbFileName,
     mapSchema,
     {"INSERT INTO Map (MapName, SystemNumber) VALUES ('Ground floor', 1)"},
     "SELECT MapID FROM Map",
     "1"},
    {settingsDbFileName,
     settingsSchema,
     {"INSERT INTO SystemInfo (NetworkPath) VALUES ('/share')"},
     "SELECT COUNT(*) FROM SystemInfo",
     "1"},
};

// A copy of the file kept for the schema's version, to write in; empty (the test failed) when there is none.
QString copyOfFixture(const TempFolder& folder, const FormatFile& file)
{
    const int version = file.schema().version();
    const QString kept =
        QStringLiteral(CORVANTA_SOURCE_DIR "/tests/shell/fixtures/v%1/%2").arg(version).arg(file.fileName);
    const QString copy = folder.filePath(file.fileName);
    if (!QFile::copy(kept, copy)) {
        ADD_FAILURE() << "No file of version " << version << " is kept as " << kept.toStdString()
                      << ": make the files of the new version with make_format_fixtures.";
        return QString();
    }
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

bool save(const db::Database& database, const QStringList& statements, QString* error)
{
    return db::write(
        database,
        [&](QString* reason) {
            for (const QString& statement : statements) {
                if (!database.exec(statement, {}, reason))
                    return false;
            }
            return true;
        },
        error);
}

TEST(FileFormat, AFileMadeAtTheCurrentVersionTakesASave)
{
    for (const FormatFile& file : formatFiles) {
        SCOPED_TRACE(file.fileName.data());
        TempFolder folder;
        const QString path = copyOfFixture(folder, file);
        if (path.isEmpty())
            continue;
        QString error;
        std::optional<db::Database> database = db::Database::open(path, file.schema(), &error);
        ASSERT_TRUE(database) << error.toStdString();
        EXPECT_EQ(database->scalar(QStringLiteral("PRAGMA user_version"))->toInt(), file.schema().version())
            << "the kept file is of the version its folder names";
        const int schemaVersion = database->scalar(QStringLiteral("PRAGMA schema_version"))->toInt();
        EXPECT_TRUE(save(*database, file.save, &error)) << error.toStdString();
        EXPECT_EQ(database->scalar(file.readBack)->toString(), file.expected);
        EXPECT_EQ(database->scalar(QStringLiteral("PRAGMA schema_version"))->toInt(), schemaVersion)
            << "the save found the file's triggers as the program makes them";
    }
}

// What the test above catches: the same files, with the program's triggers as an edit of their text would leave
// them, have the trigger made again by their save, which changes their schema.
TEST(FileFormat, ATriggerEditedWithoutASchemaStepChangesTheKeptFilesAtTheirSave)
{
    for (const FormatFile& file : formatFiles) {
        const db::Schema& schema = file.schema();
        if (schema.triggers.isEmpty())
            continue;
        SCOPED_TRACE(file.fileName.data());
        TempFolder folder;
        const QString path = copyOfFixture(folder, file);
        if (path.isEmpty())
            continue;
        QList<db::SchemaTrigger> edited = schema.triggers;
        edited.first().sql.replace(QLatin1String(" END"), QLatin1String(" SELECT 1; END"));
        ASSERT_NE(edited.first().sql, schema.triggers.first().sql);
        const db::Schema editedSchema{schema.tables, schema.steps, schema.readFirst, edited};
        QString error;
        std::optional<db::Database> database = db::Database::open(path, editedSchema, &error);
        ASSERT_TRUE(database) << error.toStdString();
        const int schemaVersion = database->scalar(QStringLiteral("PRAGMA schema_version"))->toInt();
        EXPECT_TRUE(save(*database, file.save, &error)) << error.toStdString();
        EXPECT_NE(database->scalar(QStringLiteral("PRAGMA schema_version"))->toInt(), schemaVersion);
        EXPECT_EQ(
            database->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {edited.first().name})
                ->toString(),
            edited.first().sql);
    }
}

} // namespace
