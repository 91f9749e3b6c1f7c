// What a read depends on is what it touched: SQLite names every table a statement reads to the connection's authorizer
// as the statement is prepared, and a recordset that reads rows it holds names its table again. A window reads again
// when one of those moves, so no list of tables beside a read can be wrong.
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TablesRead.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class DbTablesRead : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = folder.createDatabase(QStringLiteral("Reads.cv2"),
                                     {QStringLiteral("CREATE TABLE Doors (DoorID INTEGER, DoorLabel TEXT)"),
                                      QStringLiteral("CREATE TABLE KeyUsers (UserID INTEGER, Lastname TEXT)"),
                                      QStringLiteral("CREATE TABLE Patterns (Position INTEGER, Label TEXT)"),
                                      QStringLiteral("CREATE VIEW LabelledDoors AS SELECT DoorLabel FROM Doors"),
                                      QStringLiteral("INSERT INTO Doors VALUES (1, 'D1')"),
                                      QStringLiteral("INSERT INTO KeyUsers VALUES (1, 'Smith')")});
        ASSERT_FALSE(path.isEmpty());
        QString error;
        auto opened = db::Database::open(path, &error);
        ASSERT_TRUE(opened.has_value()) << error.toStdString();
        database = *opened;
    }

    db::TablesRead readOf(const std::function<void()>& read) const
    {
        db::TablesRead tables;
        const db::RecordingReads recording(tables);
        read();
        return tables;
    }

    TempFolder folder;
    QString path;
    std::optional<db::Database> database;
};

// Whatever form the read takes, the tables it touched are what it depends on, and only those.
TEST_F(DbTablesRead, AReadDependsOnTheTablesItsStatementTouched)
{
    const struct
    {
        const char* select;
        QStringList tables;
    } cases[] = {
        {"SELECT DoorLabel FROM Doors WHERE DoorID = 1", {"doors"}},
        {"SELECT COUNT(*) FROM KeyUsers", {"keyusers"}},
        {"SELECT d.DoorLabel, u.Lastname FROM Doors d JOIN KeyUsers u ON u.UserID = d.DoorID", {"doors", "keyusers"}},
        {"SELECT 1 WHERE EXISTS (SELECT 1 FROM Patterns)", {"patterns"}},
        {"SELECT DoorLabel FROM LabelledDoors", {"doors", "labelleddoors"}},
        {"SELECT name FROM sqlite_master", {}},
        {"SELECT 42", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.select);
        // Twice: the statement is kept prepared, and the authorizer is not asked again.
        for (int time = 0; time < 2; ++time) {
            const db::TablesRead read = readOf([&] { database->scalar(QString::fromLatin1(c.select)); });
            QStringList tables = read.tables();
            tables.sort();
            EXPECT_EQ(tables, c.tables);
        }
    }
}

// A recordset reads its rows from what it holds, a snapshot from the copy it took: the table it holds them of is read
// all the same, and a read of it made outside any recording leaves the recordings that follow untouched.
TEST_F(DbTablesRead, ARecordsetReadFromWhatItHoldsDependsOnItsTable)
{
    db::Recordset doors;
    ASSERT_TRUE(doors.openTable(*database, QStringLiteral("Doors")));
    db::Recordset users;
    ASSERT_TRUE(users.openSnapshot(*database, QStringLiteral("SELECT Lastname FROM KeyUsers")));
    doors.moveFirst();
    EXPECT_EQ(doors.text(QStringLiteral("DoorLabel")), QStringLiteral("D1"));

    EXPECT_EQ(readOf([&] { doors.text(QStringLiteral("DoorLabel")); }).tables(), QStringList{"doors"});
    EXPECT_EQ(readOf([&] { users.text(QStringLiteral("Lastname")); }).tables(), QStringList{"keyusers"});
    EXPECT_EQ(readOf([&] { doors.eof(); }).tables(), QStringList{"doors"});
}

// A read is stale once a table it touched moves, by a write of this process or of another installation, and stays
// as read while only other tables move; its file closed, it is stale. A recording within another notes the tables in
// both.
TEST_F(DbTablesRead, AReadMovesWithTheTablesItTouchedAndNoOthers)
{
    db::TablesRead outer;
    db::TablesRead doors;
    {
        const db::RecordingReads recordingOuter(outer);
        database->scalar(QStringLiteral("SELECT COUNT(*) FROM KeyUsers"));
        const db::RecordingReads recordingDoors(doors);
        database->scalar(QStringLiteral("SELECT COUNT(*) FROM Doors"));
    }
    EXPECT_EQ(outer.tables(), (QStringList{"keyusers", "doors"}));
    EXPECT_EQ(doors.tables(), QStringList{"doors"});
    EXPECT_FALSE(doors.hasMoved());

    ASSERT_TRUE(fixture::write(*database, QStringLiteral("INSERT INTO Patterns VALUES (1, 'K1')")));
    EXPECT_FALSE(doors.hasMoved()) << "moved by a write to another table";
    ASSERT_TRUE(fixture::write(*database, QStringLiteral("UPDATE Doors SET DoorLabel = 'D2'")));
    EXPECT_TRUE(doors.hasMoved());

    const db::TablesRead again = readOf([&] { database->scalar(QStringLiteral("SELECT COUNT(*) FROM Doors")); });
    EXPECT_FALSE(again.hasMoved());
    // This file keeps no counts: another installation's write moves every table.
    OtherInstallation(path).exec(QStringLiteral("UPDATE Doors SET DoorLabel = 'D3'"));
    EXPECT_TRUE(again.hasMoved());

    const db::TablesRead beforeClose =
        readOf([&] { database->scalar(QStringLiteral("SELECT COUNT(*) FROM KeyUsers")); });
    database->close();
    EXPECT_TRUE(beforeClose.hasMoved());
}

// A window's code at work (its event handled) reads for the window, unless another window's read or event is under way
// inside it: a window handed a row reads it as its own. A window's read of what it shows takes what is read inside it,
// whoever reads.
TEST_F(DbTablesRead, AReadAtWorkGoesToTheInnermostWindow)
{
    db::TablesRead giver;
    db::TablesRead taker;
    db::TablesRead part;
    {
        const db::RecordingReads atWork([&giver] { return &giver; });
        database->scalar(QStringLiteral("SELECT COUNT(*) FROM KeyUsers"));
        {
            const db::RecordingReads own(taker, db::RecordingReads::Of::Window);
            database->scalar(QStringLiteral("SELECT COUNT(*) FROM Doors"));
        }
        {
            const db::RecordingReads takersEvent([&taker] { return &taker; });
            database->scalar(QStringLiteral("SELECT COUNT(*) FROM Patterns"));
        }
    }
    {
        const db::RecordingReads shown(part, db::RecordingReads::Of::Window);
        const db::RecordingReads takersEvent([&taker] { return &taker; });
        database->scalar(QStringLiteral("SELECT COUNT(*) FROM KeyUsers"));
    }
    {
        const db::RecordingReads gone([]() -> db::TablesRead* { return nullptr; });
        database->scalar(QStringLiteral("SELECT COUNT(*) FROM Doors"));
    }
    EXPECT_EQ(giver.tables(), QStringList{"keyusers"});
    EXPECT_EQ(taker.tables(), (QStringList{"doors", "patterns", "keyusers"}));
    EXPECT_EQ(part.tables(), QStringList{"keyusers"});
}

} // namespace
