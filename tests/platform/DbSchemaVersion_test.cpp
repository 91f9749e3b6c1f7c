#include "platform/db/Database.h"
#include "platform/db/SchemaVersion.h"
#include "platform/db/WritePath.h"
#include "support/OtherInstallation.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DbSchemaVersion : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // A door file as the version of its stamp made it (0: never stamped, the first version).
    QString doorFile(const QString& name, int stamp) const
    {
        const QString colour = stamp >= 2 ? QStringLiteral(", Colour VARCHAR(10)") : QString();
        return folder.createDatabase(
            name, {QStringLiteral("CREATE TABLE Doors (DoorID DOUBLE, Room VARCHAR(20)%1)").arg(colour),
                   QStringLiteral("INSERT INTO Doors (DoorID, Room) VALUES (10001, 'HALL')"),
                   QStringLiteral("PRAGMA user_version = %1").arg(stamp)});
    }

    // Version 3 of the door file: step 1 adds Colour, step 2 adds Width and fills it. Each step notes its run.
    db::Schema doorSchema(const QStringList& required = {"DoorID", "Room", "Colour", "Width"})
    {
        return {{{QStringLiteral("Doors"), required}},
                {[this](const db::Database& database, QString* error) {
                     ran.append(1);
                     return database.exec(QStringLiteral("ALTER TABLE Doors ADD COLUMN Colour VARCHAR(10)"), {}, error);
                 },
                 [this](const db::Database& database, QString* error) {
                     ran.append(2);
                     return database.exec(QStringLiteral("ALTER TABLE Doors ADD COLUMN Width SMALLINT"), {}, error) &&
                            database.exec(QStringLiteral("UPDATE Doors SET Width = 900"), {}, error);
                 }}};
    }

    TempFolder folder;
    QList<int> ran;
};

TEST_F(DbSchemaVersion, AnOlderFileIsBroughtUpToDateByTheStepsItHasNotRun)
{
    const struct
    {
        int stamp;
        QList<int> steps;
    } cases[] = {{0, {1, 2}}, {1, {1, 2}}, {2, {2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp);
        const QString path = doorFile(QStringLiteral("Doors%1.cv2").arg(c.stamp), c.stamp);
        ASSERT_FALSE(path.isEmpty());
        ran.clear();
        const db::Schema schema = doorSchema();
        QString error;
        // The look alone passes an older file on its version: its fields are known only after its steps.
        EXPECT_TRUE(db::Database::check(path, schema, &error)) << error.toStdString();
        EXPECT_TRUE(ran.isEmpty());

        std::optional<db::Database> database = db::Database::open(path, schema, &error);
        ASSERT_TRUE(database) << error.toStdString();
        EXPECT_EQ(ran, c.steps);
        EXPECT_EQ(database->scalar(QStringLiteral("PRAGMA user_version"))->toInt(), 3);
        EXPECT_EQ(database->scalar(QStringLiteral("SELECT Room || ' ' || Width FROM Doors"))->toString(),
                  QStringLiteral("HALL 900"));
        database->close();

        // Up to date now: opened again, it runs nothing.
        ran.clear();
        ASSERT_TRUE(db::Database::open(path, schema, &error)) << error.toStdString();
        EXPECT_TRUE(ran.isEmpty());
    }
}

// The steps, the stamp and the check of the tables are one write: a step that fails, or a field still
// missing after the steps, leaves the file byte for byte as it was, earlier steps included.
TEST_F(DbSchemaVersion, AnUpdateThatFailsLeavesTheFileAsItWas)
{
    const QString path = doorFile(QStringLiteral("Doors.cv2"), 0);
    ASSERT_FALSE(path.isEmpty());
    const QByteArray before = bytesOf(path);
    const QStringList filesBefore = QDir(folder.path()).entryList(QDir::Files);

    db::Schema failingStep = doorSchema();
    failingStep.steps.append(
        [](const db::Database&, QString* error) { return db::refuse(error, QStringLiteral("no room")); });
    const db::Schema fieldStillMissing = doorSchema({"DoorID", "Height"});
    const struct
    {
        const char* what;
        const db::Schema& schema;
        QString said;
    } cases[] = {
        {"a step fails", failingStep,
         QStringLiteral("The database %1 cannot be brought up to date from schema version 1 to 4, so it was left "
                        "as it was: no room")},
        {"a field missing after the steps", fieldStillMissing,
         QStringLiteral("The database %1 cannot be brought up to date from schema version 1 to 3, so it was left "
                        "as it was: The database %1 cannot be used: its table Doors lacks the field Height.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(db::Database::open(path, c.schema, &error));
        EXPECT_EQ(error, c.said.arg(QDir(folder.path()).absoluteFilePath(QStringLiteral("Doors.cv2"))));
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), filesBefore);
    }
}

// A file a newer installation made may declare its fields otherwise: it is refused for its version before
// its fields are looked at, by the look and by the opening, and nothing in it is touched.
TEST_F(DbSchemaVersion, ANewerFileIsRefusedUntouchedWithAWordToUpdate)
{
    const QString path = doorFile(QStringLiteral("Doors.cv2"), 7);
    ASSERT_FALSE(path.isEmpty());
    const QByteArray before = bytesOf(path);
    const db::Schema schema = doorSchema();
    const QString said =
        QStringLiteral("The database %1 was made by a newer version of Corvanta II (its schema version is 7; this "
                       "installation knows versions up to 3). Update this installation to use it; the file was left "
                       "as it is.")
            .arg(path);

    QString error;
    EXPECT_FALSE(db::Database::check(path, schema, &error));
    EXPECT_EQ(error, said);
    EXPECT_FALSE(db::Database::open(path, schema, &error));
    EXPECT_EQ(error, said);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Doors.cv2")});
}

// The look reads the pages of the tables the kind reads first, so that a damaged one refuses the file with its name,
// its table and the way out; and the opener learns what kept a refused file, a lock that passes from the rest.
TEST_F(DbSchemaVersion, TheLookSaysWhatKeptAFile)
{
    const QString path = doorFile(QStringLiteral("Doors.cv2"), 3);
    const db::Schema readingDoorsFirst{{{QStringLiteral("Doors"), {QStringLiteral("DoorID")}}}, {{}, {}}, {"Doors"}};
    std::optional<db::Database> opened = db::Database::open(path, readingDoorsFirst);
    ASSERT_TRUE(opened);
    const qint64 pageSize = opened->scalar(QStringLiteral("PRAGMA page_size"))->toLongLong();
    const qint64 doorsPage =
        opened->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Doors'"))->toLongLong();
    opened->close();

    const auto damageDoors = [&] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek((doorsPage - 1) * pageSize));
        ASSERT_EQ(file.write(QByteArray(int(pageSize), '\0')), pageSize);
    };
    const QString gone = folder.filePath(QStringLiteral("Gone.cv2"));
    std::optional<OtherInstallation> other;
    const struct
    {
        const char* what;
        QString file;
        std::function<void()> make;
        db::OpenFailure kind;
        QString said;
    } cases[] = {
        {"missing", gone, [] {}, db::OpenFailure::Other,
         QStringLiteral("The database file '%1' was not found.").arg(gone)},
        {"locked", path, [&] { other.emplace(path).holdExclusiveLock(); }, db::OpenFailure::Locked,
         QStringLiteral("The database file '%1' is locked by another installation").arg(path)},
        {"damaged", path,
         [&] {
             other.reset();
             damageDoors();
         },
         db::OpenFailure::Damaged,
         QStringLiteral("The database file '%1' is damaged and cannot be used (its table Doors: ").arg(path)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        QString error;
        db::OpenFailure kind = db::OpenFailure::Other;
        EXPECT_FALSE(db::Database::check(c.file, readingDoorsFirst, &error, &kind));
        EXPECT_EQ(kind, c.kind);
        EXPECT_TRUE(error.startsWith(c.said)) << error.toStdString();
        kind = db::OpenFailure::Other;
        EXPECT_FALSE(db::Database::open(c.file, readingDoorsFirst, &error, &kind));
        EXPECT_EQ(kind, c.kind);
    }
    QString error;
    db::Database::check(path, readingDoorsFirst, &error);
    EXPECT_TRUE(error.endsWith(QStringLiteral(". Put back the last backup copy of that file."))) << error.toStdString();
}

// An installation already running when another, newer one brings the file up to a schema it does not know
// keeps the file open: its next write reads the version inside the write and stores nothing.
TEST_F(DbSchemaVersion, AWriteIsRefusedOnceANewerInstallationHasTakenTheFileOn)
{
    const QString path = doorFile(QStringLiteral("Doors.cv2"), 0);
    ASSERT_FALSE(path.isEmpty());
    QString error;
    std::optional<db::Database> mine = db::Database::open(path, doorSchema(), &error);
    ASSERT_TRUE(mine) << error.toStdString();
    const auto addDoor = [&](int doorId) {
        return db::write(
            *mine,
            [&](QString* reason) {
                return mine->exec(QStringLiteral("INSERT INTO Doors (DoorID) VALUES (?)"), {doorId}, reason);
            },
            &error);
    };
    ASSERT_TRUE(addDoor(10002)) << error.toStdString();

    OtherInstallation newer(path);
    newer.exec(QStringLiteral("PRAGMA user_version = 4"));
    EXPECT_FALSE(addDoor(10003));
    EXPECT_EQ(error, db::newerFileText(mine->path(), 4, 3));
    EXPECT_EQ(newer.contents({QStringLiteral("Doors")}), QStringLiteral("Doors:|10001|HALL||900\n|10002|||\n"));
}

// A write over two files checks the attached one as it checks its own: a map file a newer installation
// has taken on refuses the write, and neither file gets anything of it.
TEST_F(DbSchemaVersion, AWriteOverTwoFilesIsRefusedWhenTheAttachedOneIsNewer)
{
    const QString path = doorFile(QStringLiteral("Doors.cv2"), 0);
    const QString mapPath =
        folder.createDatabase(QStringLiteral("MapSystem.pvx"), {QStringLiteral("CREATE TABLE Map (MapID INTEGER)")});
    ASSERT_FALSE(path.isEmpty() || mapPath.isEmpty());
    const db::Schema mapSchema{{{QStringLiteral("Map"), {QStringLiteral("MapID")}}}, {}};
    QString error;
    std::optional<db::Database> mine = db::Database::open(path, doorSchema(), &error);
    ASSERT_TRUE(mine) << error.toStdString();
    OtherInstallation other(path);
    OtherInstallation newerMaps(mapPath);
    const QString doorsBefore = other.contents({QStringLiteral("Doors")});

    const db::Attached maps(*mine, mapPath, mapSchema, QStringLiteral("maps"));
    ASSERT_TRUE(maps.isAttached()) << maps.error().toStdString();
    newerMaps.exec(QStringLiteral("PRAGMA user_version = 2"));
    const QString said = db::newerFileText(mapPath, 2, 1);
    EXPECT_FALSE(db::write(
        *mine,
        [&](QString* reason) {
            return mine->exec(QStringLiteral("INSERT INTO Doors (DoorID) VALUES (10002)"), {}, reason) &&
                   mine->exec(QStringLiteral("INSERT INTO maps.Map (MapID) VALUES (1)"), {}, reason);
        },
        &error));
    EXPECT_EQ(error, said);
    EXPECT_EQ(other.contents({QStringLiteral("Doors")}), doorsBefore);
    EXPECT_EQ(newerMaps.contents({QStringLiteral("Map")}), QStringLiteral("Map:"));

    // Attached afresh, the file is refused at once, by the look that opening it takes.
    const db::Attached again(*mine, mapPath, mapSchema, QStringLiteral("maps2"));
    EXPECT_FALSE(again.isAttached());
    EXPECT_EQ(again.error(), said);
}

} // namespace
