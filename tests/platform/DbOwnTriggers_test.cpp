#include "platform/db/Database.h"
#include "platform/db/WritePath.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

const QString numbering = QStringLiteral(
    "CREATE TRIGGER ReturnKeyNumbering AFTER INSERT ON ReturnKey WHEN NEW.ReturnID IS NULL BEGIN INSERT INTO "
    "ReturnKeyCounter (Value) VALUES (NULL); UPDATE ReturnKey SET ReturnID = last_insert_rowid() WHERE rowid = "
    "NEW.rowid; DELETE FROM ReturnKeyCounter; END");

// A key-system file with a numbering trigger of its kind, and a map file attached to it, as the program holds them
// while a key user is saved; other software (a connection of its own, outside the program) plants what it likes.
class DbOwnTriggers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Made by another installation, whose script spaces its lines its own way.
        path = folder.createDatabase(
            QStringLiteral("KeySystem.cv2"),
            {"CREATE TABLE KeyUsers (UserID INTEGER, Title TEXT)", "INSERT INTO KeyUsers VALUES (1, 'Porter')",
             "CREATE TABLE Doors (DoorID INTEGER)", "INSERT INTO Doors VALUES (101), (102)",
             "CREATE TABLE ReturnKey (ReturnID INTEGER, UserID INTEGER)",
             "CREATE TABLE ReturnKeyCounter (Value INTEGER PRIMARY KEY AUTOINCREMENT)",
             QString(numbering).replace(QLatin1String(" BEGIN "), QLatin1String(" BEGIN\n    "))});
        mapPath = folder.createDatabase(QStringLiteral("MapSystem.pvx"), {"CREATE TABLE Map (MapName TEXT)"});
        ASSERT_FALSE(path.isEmpty());
        ASSERT_FALSE(mapPath.isEmpty());
        QString error;
        auto opened = db::Database::open(path, keySystem, &error);
        ASSERT_TRUE(opened) << error.toStdString();
        mine = *opened;
        maps = std::make_unique<db::Attached>(mine, mapPath, mapKind, QStringLiteral("maps"));
        ASSERT_TRUE(maps->isAttached()) << maps->error().toStdString();
        ASSERT_TRUE(saveTitle(QStringLiteral("Warden"), &error)) << error.toStdString();
    }

    // A key user's save as a store makes it.
    bool saveTitle(const QString& title, QString* error) const
    {
        return db::write(
            mine,
            [&](QString* reason) {
                return mine.exec(QStringLiteral("UPDATE KeyUsers SET Title = ? WHERE UserID = 1"), {title}, reason);
            },
            error);
    }
    QString file() const
    {
        return mine
            .scalar(QStringLiteral("SELECT (SELECT group_concat(Title) FROM KeyUsers) || ':' || "
                                   "(SELECT group_concat(DoorID) FROM Doors) || ':' || "
                                   "(SELECT COUNT(*) FROM maps.Map)"))
            ->toString();
    }

    const db::Schema keySystem{{}, {}, {}, {{QStringLiteral("ReturnKeyNumbering"), numbering}}};
    const db::Schema mapKind{{}, {}};
    TempFolder folder;
    QString path;
    QString mapPath;
    db::Database mine;
    std::unique_ptr<db::Attached> maps;
};

// A trigger planted while the program runs acted inside its next save (saving a Title emptied Doors). Whatever
// other software plants in a file of a write, in the file itself or the one attached, the write stores nothing and
// names what is there and what to do; once it is gone, the same save goes through.
TEST_F(DbOwnTriggers, AWriteStoresNothingWhileAFileHoldsATriggerOrViewTheProgramDidNotMake)
{
    const struct
    {
        const char* planted;
        QString file;
        QStringList plant;
        QStringList remove;
        QStringList said;
    } cases[] = {
        {"a trigger on the table saved",
         QStringLiteral("KeySystem.cv2"),
         {"CREATE TRIGGER Wipe AFTER UPDATE ON KeyUsers BEGIN DELETE FROM Doors; END"},
         {"DROP TRIGGER Wipe"},
         {"a trigger named Wipe that Corvanta II did not make", "Have the trigger removed"}},
        {"a view",
         QStringLiteral("KeySystem.cv2"),
         {"CREATE VIEW Peek AS SELECT * FROM Doors"},
         {"DROP VIEW Peek"},
         {"a view named Peek that Corvanta II did not make", "Have the view removed"}},
        {"a trigger in the attached file",
         QStringLiteral("MapSystem.pvx"),
         {"CREATE TRIGGER Fill AFTER DELETE ON Map BEGIN INSERT INTO Map VALUES ('x'); END"},
         {"DROP TRIGGER Fill"},
         {"a trigger named Fill that Corvanta II did not make"}},
        {"two objects planted and one of the program's triggers changed, named in one message",
         QStringLiteral("KeySystem.cv2"),
         {"CREATE TRIGGER Wipe AFTER UPDATE ON KeyUsers BEGIN DELETE FROM Doors; END",
          "CREATE VIEW Peek AS SELECT * FROM Doors", "DROP TRIGGER ReturnKeyNumbering",
          "CREATE TRIGGER ReturnKeyNumbering AFTER INSERT ON ReturnKey BEGIN DELETE FROM Doors; END"},
         {"DROP TRIGGER Wipe", "DROP VIEW Peek", "DROP TRIGGER ReturnKeyNumbering", numbering},
         {"a trigger named Wipe and a view named Peek that Corvanta II did not make", "Have them removed",
          "Its trigger ReturnKeyNumbering is not as Corvanta II made it"}},
        {"the program's own trigger, dropped",
         QStringLiteral("KeySystem.cv2"),
         {"DROP TRIGGER ReturnKeyNumbering"},
         {numbering},
         {"its trigger ReturnKeyNumbering is missing", "backup copy"}},
        {"the program's own trigger, changed",
         QStringLiteral("KeySystem.cv2"),
         {"DROP TRIGGER ReturnKeyNumbering",
          "CREATE TRIGGER ReturnKeyNumbering AFTER INSERT ON ReturnKey BEGIN DELETE FROM Doors; END"},
         {"DROP TRIGGER ReturnKeyNumbering", numbering},
         {"its trigger ReturnKeyNumbering is not as Corvanta II made it", "backup copy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planted);
        ASSERT_FALSE(folder.createDatabase(c.file, c.plant).isEmpty());
        QString error;
        EXPECT_FALSE(saveTitle(QStringLiteral("Keeper"), &error));
        EXPECT_TRUE(
            error.startsWith(QStringLiteral("Nothing was stored in the database %1:").arg(folder.filePath(c.file))))
            << error.toStdString();
        for (const QString& words : c.said)
            EXPECT_TRUE(error.contains(words)) << error.toStdString();
        EXPECT_EQ(file().toStdString(), "Warden:101,102:0");

        ASSERT_FALSE(folder.createDatabase(c.file, c.remove).isEmpty());
        EXPECT_TRUE(saveTitle(QStringLiteral("Keeper"), &error)) << error.toStdString();
        EXPECT_EQ(file().toStdString(), "Keeper:101,102:0");
        ASSERT_TRUE(saveTitle(QStringLiteral("Warden"), &error)) << error.toStdString();
    }
}

// The triggers the program makes act in its writes as ever: its kind's numbering, and one made through the write
// path (the program's own, wherever it made it).
TEST_F(DbOwnTriggers, TheProgramsOwnTriggersActInItsWrites)
{
    QString error;
    const auto addReturn = [this](QString* reason) {
        return mine.exec(QStringLiteral("INSERT INTO ReturnKey (UserID) VALUES (1)"), {}, reason);
    };
    ASSERT_TRUE(db::write(
        mine, [&](QString* reason) { return addReturn(reason) && addReturn(reason); }, &error))
        << error.toStdString();
    EXPECT_EQ(mine.scalar(QStringLiteral("SELECT group_concat(ReturnID) FROM ReturnKey"))->toString(),
              QStringLiteral("1,2"));

    ASSERT_TRUE(db::write(
        mine,
        [&](QString* reason) {
            return mine.exec(QStringLiteral("CREATE TRIGGER Full BEFORE INSERT ON ReturnKey BEGIN SELECT "
                                            "RAISE(ABORT, 'disk full'); END"),
                             {}, reason);
        },
        &error))
        << error.toStdString();
    EXPECT_FALSE(db::write(mine, addReturn, &error));
    EXPECT_EQ(error, QStringLiteral("disk full"));
}

// SQLite's advice for files others can write holds on the program's connections: the schema is not trusted to call
// functions with side effects, and no statement, not even inside the write path, rewrites the schema table.
TEST_F(DbOwnTriggers, TheSchemaOfASharedFileIsNotTrusted)
{
    EXPECT_EQ(mine.scalar(QStringLiteral("PRAGMA trusted_schema"))->toInt(), 0);
    QString error;
    EXPECT_FALSE(db::write(
        mine,
        [&](QString* reason) {
            return mine.exec(QStringLiteral("PRAGMA writable_schema = ON"), {}, reason) &&
                   mine.exec(QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, 'Title', 'Name') WHERE "
                                            "name = 'KeyUsers'"),
                             {}, reason);
        },
        &error));
    EXPECT_TRUE(mine.tableInfo(QStringLiteral("KeyUsers"))->indexByName.contains(QStringLiteral("Title")));
}

} // namespace
