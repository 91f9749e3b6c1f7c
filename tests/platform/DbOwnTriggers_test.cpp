#include "platform/db/Database.h"
#include "platform/db/WritePath.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

const QString numbering = QStringLiteral(
    "CREATE TRIGGER ReturnKeyNumbering AFTER INSERT ON ReturnKey WHEN NEW.ReturnID IS NULL BEGIN INSERT INTO "
    "ReturnKeyCounter (Value) VALUES (NULL); UPDATE ReturnKey SET ReturnID = last_insert_rowid() WHERE rowid = "
    "NEW.rowid; DELETE FROM ReturnKeyCounter; END");
const QString counting = QStringLiteral(
    "CREATE TRIGGER KeyUsersUpdated AFTER UPDATE ON KeyUsers BEGIN UPDATE TableChanges SET Changes = Changes + 1 "
    "WHERE TableName = 'KeyUsers'; END");
const QStringList countsTable{
    "CREATE TABLE TableChanges (TableName TEXT PRIMARY KEY, Changes INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID",
    "INSERT INTO TableChanges (TableName) VALUES ('KeyUsers'), ('ReturnKey')"};
const QString naming = QStringLiteral(
    "CREATE TRIGGER MapNaming AFTER INSERT ON Map WHEN NEW.MapName IS NULL BEGIN UPDATE Map SET MapName = 'Unnamed' "
    "WHERE rowid = NEW.rowid; END");

// A key-system file with a numbering trigger and a counting trigger (into its table of change counts) of its kind, and
// a map file with a trigger of its own kind attached to it, as the program holds them while a key user is saved; other
// software (a connection of its own, outside the program) plants, drops and changes what it likes.
class DbOwnTriggers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Made by another installation, whose script spaces its lines its own way.
        path = folder.createDatabase(
            QStringLiteral("KeySystem.cv2"),
            QStringList{"CREATE TABLE KeyUsers (UserID INTEGER, Title TEXT)",
                        "INSERT INTO KeyUsers VALUES (1, 'Porter')", "CREATE TABLE Doors (DoorID INTEGER)",
                        "INSERT INTO Doors VALUES (101), (102)",
                        "CREATE TABLE ReturnKey (ReturnID INTEGER, UserID INTEGER)",
                        "CREATE TABLE ReturnKeyCounter (Value INTEGER PRIMARY KEY AUTOINCREMENT)",
                        QString(numbering).replace(QLatin1String(" BEGIN "), QLatin1String(" BEGIN\n    ")), counting} +
                countsTable);
        mapPath = folder.createDatabase(QStringLiteral("MapSystem.pvx"), {"CREATE TABLE Map (MapName TEXT)", naming});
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

    // The trigger's text as SQLite keeps it in the file.
    QString triggerText(const QString& schema, const QString& name) const
    {
        return mine
            .scalar(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'trigger' AND name = ?").arg(schema),
                    {name})
            ->toString();
    }

    const db::Schema keySystem{{},
                               {},
                               {},
                               {{QStringLiteral("ReturnKeyNumbering"), numbering, QStringLiteral("ReturnKey")},
                                {QStringLiteral("KeyUsersUpdated"), counting, QStringLiteral("KeyUsers")}},
                               QStringLiteral("TableChanges")};
    const db::Schema mapKind{{}, {}, {}, {{QStringLiteral("MapNaming"), naming, QStringLiteral("Map")}}};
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
        {"two objects planted, named in one message, beside one of the program's triggers changed (made again once "
         "they are gone)",
         QStringLiteral("KeySystem.cv2"),
         {"CREATE TRIGGER Wipe AFTER UPDATE ON KeyUsers BEGIN DELETE FROM Doors; END",
          "CREATE VIEW Peek AS SELECT * FROM Doors", "DROP TRIGGER ReturnKeyNumbering",
          "CREATE TRIGGER ReturnKeyNumbering AFTER INSERT ON ReturnKey BEGIN DELETE FROM Doors; END"},
         {"DROP TRIGGER Wipe", "DROP VIEW Peek"},
         {"a trigger named Wipe and a view named Peek that Corvanta II did not make", "Have them removed"}},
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

// A tool that rebuilds or renames a table drops or rewrites the triggers on it, and the program's own hold no data:
// one missing or changed, in the file written or the one attached, is made again as the kind makes it inside the next
// write, which stores; they act in the writes after it.
TEST_F(DbOwnTriggers, TheProgramsOwnTriggersMissingOrChangedAreMadeAgainByTheNextWrite)
{
    const struct
    {
        const char* what;
        QString file;
        QStringList done;
        QString schema;
        QString trigger;
        QString made;
    } cases[] = {
        {"dropped",
         QStringLiteral("KeySystem.cv2"),
         {"DROP TRIGGER ReturnKeyNumbering"},
         QStringLiteral("main"),
         QStringLiteral("ReturnKeyNumbering"),
         numbering},
        {"changed to act otherwise",
         QStringLiteral("KeySystem.cv2"),
         {"DROP TRIGGER ReturnKeyNumbering",
          "CREATE TRIGGER ReturnKeyNumbering AFTER INSERT ON ReturnKey BEGIN DELETE FROM Doors; END"},
         QStringLiteral("main"),
         QStringLiteral("ReturnKeyNumbering"),
         numbering},
        {"rewritten as its table was renamed and named back",
         QStringLiteral("KeySystem.cv2"),
         {"ALTER TABLE ReturnKey RENAME TO Returned", "ALTER TABLE Returned RENAME TO ReturnKey"},
         QStringLiteral("main"),
         QStringLiteral("ReturnKeyNumbering"),
         numbering},
        {"dropped in the attached file",
         QStringLiteral("MapSystem.pvx"),
         {"DROP TRIGGER MapNaming"},
         QStringLiteral("maps"),
         QStringLiteral("MapNaming"),
         naming},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(folder.createDatabase(c.file, c.done).isEmpty());
        ASSERT_NE(triggerText(c.schema, c.trigger), c.made);
        QString error;
        EXPECT_TRUE(saveTitle(QStringLiteral("Keeper"), &error)) << error.toStdString();
        EXPECT_EQ(file().toStdString(), "Keeper:101,102:0");
        EXPECT_EQ(triggerText(c.schema, c.trigger), c.made);

        ASSERT_TRUE(db::write(
            mine,
            [&](QString* reason) {
                return mine.exec(QStringLiteral("INSERT INTO ReturnKey (UserID) VALUES (1)"), {}, reason) &&
                       mine.exec(QStringLiteral("INSERT INTO maps.Map (MapName) VALUES (NULL)"), {}, reason);
            },
            &error))
            << error.toStdString();
        EXPECT_EQ(mine.scalar(QStringLiteral("SELECT (SELECT ReturnID IS NOT NULL FROM ReturnKey) || ':' || "
                                             "(SELECT MapName FROM maps.Map)"))
                      ->toString(),
                  QStringLiteral("1:Unnamed"));
        ASSERT_TRUE(db::write(
            mine,
            [&](QString* reason) {
                return mine.exec(QStringLiteral("DELETE FROM ReturnKey"), {}, reason) &&
                       mine.exec(QStringLiteral("DELETE FROM maps.Map"), {}, reason) &&
                       mine.exec(QStringLiteral("UPDATE KeyUsers SET Title = 'Warden'"), {}, reason);
            },
            &error))
            << error.toStdString();
    }
}

// A trigger cannot be made again on a table another program removed, and the program's counting triggers fail every
// write once another program removed their table of counts alone: the write stores nothing and names the table and
// what to do; with the table back, the same save goes through, and the triggers act as the program makes them.
TEST_F(DbOwnTriggers, AFileLackingATableTheProgramsTriggersNeedTakesNoSave)
{
    const struct
    {
        const char* removed;
        QString table;
        QStringList putBack;
        QString read; // after the save
        QString found;
    } cases[] = {
        {"a table a trigger is on, the trigger with it",
         QStringLiteral("ReturnKey"),
         {"CREATE TABLE ReturnKey (ReturnID INTEGER, UserID INTEGER)"},
         QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'ReturnKeyNumbering'"),
         numbering},
        {"the table of counts alone, its triggers left", QStringLiteral("TableChanges"), countsTable,
         QStringLiteral("SELECT Changes FROM TableChanges WHERE TableName = 'KeyUsers'"), QStringLiteral("1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        ASSERT_FALSE(folder.createDatabase(QStringLiteral("KeySystem.cv2"), {"DROP TABLE " + c.table}).isEmpty());
        QString error;
        EXPECT_FALSE(saveTitle(QStringLiteral("Keeper"), &error));
        EXPECT_EQ(error.toStdString(),
                  QStringLiteral("Nothing was stored in the database %1: its table %2 is missing, which Corvanta II's "
                                 "own triggers need. Another program removed it. Put back the last backup copy of the "
                                 "file, then save again.")
                      .arg(path, c.table)
                      .toStdString());
        EXPECT_EQ(file().toStdString(), "Warden:101,102:0");

        ASSERT_FALSE(folder.createDatabase(QStringLiteral("KeySystem.cv2"), c.putBack).isEmpty());
        EXPECT_TRUE(saveTitle(QStringLiteral("Keeper"), &error)) << error.toStdString();
        EXPECT_EQ(file().toStdString(), "Keeper:101,102:0");
        EXPECT_EQ(mine.scalar(c.read)->toString(), c.found);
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
