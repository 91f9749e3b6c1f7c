/*
 * Tests GuardedWrite, which runs a write's work only while the system and the row a window acts on
 * still exist, and otherwise refuses with a set text and rolls back. OtherInstallation opens the
 * same files to delete rows behind the program's back. The fixture seeds systems 4 and 5 with
 * matching rows, so a refusal must come from system 4's rows alone. A write that goes through is
 * counted across both the key and the map databases.
 */
#include "common/GuardedWrite.h"
#include "common/ProgramState.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// System 4 with one row of each kind a window acts on, and the same of system 5 beside it.
class GuardedWriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString failure;
        ASSERT_TRUE(folder.openDatabases(&failure)) << failure.toStdString();
        // The map database is opened on its own and kept in the program state beside the key
        // database.
        ps().mapDb = db::Database::open(folder.file(QStringLiteral("MapSystem.pvx")));
        ASSERT_TRUE(ps().mapDb);
        for (SystemNumber system : {4, 5}) {
            fixture::addKeySystem(keyDb(), system, QStringLiteral("Plant"));
            fixture::addDepartment(keyDb(), system, QStringLiteral("SHOP"));
            fixture::addDepartment(keyDb(), system, QStringLiteral("HALL"));
            // Ids derive from the system: doors 40001 and 50001, units 401 and 501. The key user
            // U1 is in both systems.
            fixture::write(keyDb(), QStringLiteral("INSERT INTO Doors (DoorID, SystemNumber) VALUES (?, ?)"),
                           {system * 10000 + 1, system});
            fixture::write(keyDb(),
                           QStringLiteral("INSERT INTO KeyUsers (UserIDNumber, SystemNumber) VALUES ('U1', ?)"),
                           {system});
            fixture::write(keyDb(), QStringLiteral("INSERT INTO KeyUnit (UnitIDNumber, SystemNumber) VALUES (?, ?)"),
                           {system * 100 + 1, system});
        }
        // The program user belongs to no system.
        fixture::write(keyDb(),
                       QStringLiteral("INSERT INTO ProgramUsers (ProgramUserID, UserName) VALUES (7, 'CLERK')"));
        fixture::write(*ps().mapDb, QStringLiteral("INSERT INTO Map (MapName, SystemNumber) VALUES ('Lobby', 4)"));
        // MapID is assigned by the database, so it is read back for the map case.
        mapId = ps().mapDb->scalar(QStringLiteral("SELECT MAX(MapID) FROM Map"))->toInt();
        ps().currentSystemID = 4;
    }

    static const db::Database& keyDb() { return *ps().keyDb; }

    // The write a window makes: one Activity row of the open system, and one map row, which the map
    // database joined to the key-system connection takes.
    bool writeActing(GuardedWrite write, QString* error) const
    {
        // withMaps brings the map database into the write, so both inserts stand or fall together,
        // and written() then gives 2 or 0.
        return write.withMaps().run(
            [](QString* reason) {
                return keyDb().exec(QStringLiteral("INSERT INTO Activity (SystemNumber) VALUES (4)"), {}, reason) &&
                       keyDb().exec(QStringLiteral("INSERT INTO Map (MapName, SystemNumber) VALUES ('New', 4)"), {},
                                    reason);
            },
            error);
    }

    int written() const
    {
        return fixture::countRows(keyDb(), QStringLiteral("Activity"), 4) +
               ps().mapDb->scalar(QStringLiteral("SELECT COUNT(*) FROM Map WHERE MapName = 'New'"))->toInt();
    }

    ProgramFolder folder;
    int mapId = 0;
};

struct Acting
{
    const char* what;
    RowKind kind;
    QVariant key;
    QString deletion; // as the other installation deletes the row
    // How the refusal says the row went: a row found by its name may have been renamed.
    const char* gone = "deleted";
};

TEST_F(GuardedWriteTest, ARowDeletedElsewhereIsRefusedByItsNameAndNothingIsWritten)
{
    // The key-user deletion and the last department deletion touch system 4 alone. System 5 keeps
    // matching rows, so only a check bound to system 4 refuses.
    const QList<Acting> cases{
        {"door", RowKind::Door, 40001, "DELETE FROM Doors WHERE DoorID = 40001"},
        {"key user", RowKind::KeyUser, "U1", "DELETE FROM KeyUsers WHERE SystemNumber = 4"},
        {"unit", RowKind::Unit, 401, "DELETE FROM KeyUnit WHERE UnitIDNumber = 401"},
        {"map", RowKind::Map, QVariant(), "DELETE FROM Map WHERE MapName = 'Lobby'"},
        {"program user", RowKind::ProgramUser, 7, "DELETE FROM ProgramUsers WHERE ProgramUserID = 7"},
        {"department", RowKind::Department, "HALL",
         "UPDATE Department SET Department = 'LOBBY' WHERE Department = 'HALL' AND SystemNumber = 4",
         "renamed or deleted"},
        {"department", RowKind::Department, "SHOP", "DELETE FROM Department WHERE SystemNumber = 4",
         "renamed or deleted"},
    };
    OtherInstallation otherKeys(ps().keyDbPath);
    OtherInstallation otherMaps(folder.file(QStringLiteral("MapSystem.pvx")));
    for (const Acting& c : cases) {
        SCOPED_TRACE(c.what);
        // The Map case takes its key from the fixture, since the id is known only at run time.
        const QVariant key = c.kind == RowKind::Map ? QVariant(mapId) : c.key;
        QString error;
        ASSERT_TRUE(writeActing(GuardedWrite::into(*activeSystem()).acting(c.kind, key), &error))
            << error.toStdString();
        // The write must pass while the row exists, so the later refusal can only come from the
        // deletion.
        EXPECT_EQ(written(), 2);
        // Cleared so each case counts from 0. Deletions are not undone and pile up across cases;
        // each case still passes first, so the guard looks only at its own row.
        fixture::write(keyDb(), QStringLiteral("DELETE FROM Activity"));
        fixture::write(*ps().mapDb, QStringLiteral("DELETE FROM Map WHERE MapName = 'New'"));

        (c.kind == RowKind::Map ? otherMaps : otherKeys).exec(c.deletion);
        EXPECT_FALSE(writeActing(GuardedWrite::into(*activeSystem()).acting(c.kind, key), &error));
        EXPECT_EQ(error, QStringLiteral("This %1 was %2 after it was shown here. Nothing has been stored.")
                             .arg(QLatin1String(c.what), QLatin1String(c.gone)));
        EXPECT_EQ(refusalOf(error), WriteRefusal::RowGone);
        EXPECT_EQ(written(), 0);
        // A refusal leaves no transaction open on either database.
        EXPECT_FALSE(keyDb().inTransaction());
        EXPECT_FALSE(ps().mapDb->inTransaction());
    }
}

TEST_F(GuardedWriteTest, ASystemDeletedElsewhereRefusesEveryWriteIntoItButNotTheProgramsOwnRows)
{
    OtherInstallation other(ps().keyDbPath);
    other.deleteSystem(4);
    QString error;
    // With system 4 gone, even a write acting on no row is refused.
    EXPECT_FALSE(writeActing(GuardedWrite::into(*activeSystem()), &error));
    EXPECT_EQ(error, goneSystemText());
    EXPECT_EQ(refusalOf(error), WriteRefusal::SystemGone);
    EXPECT_EQ(written(), 0);

    // The rows every system shares are no one system's, nor are they kept beside any map.
    EXPECT_TRUE(GuardedWrite::intoProgramData(keyDb())
                    .acting(RowKind::ProgramUser, 7)
                    .run(
                        [](QString* reason) {
                            return keyDb().exec(QStringLiteral("UPDATE ProgramUsers SET UserName = 'DESK' WHERE "
                                                               "ProgramUserID = 7"),
                                                {}, reason);
                        },
                        &error))
        << error.toStdString();
    // Text that is not one of the refusal messages is classed as Other.
    EXPECT_EQ(refusalOf(QStringLiteral("disk full")), WriteRefusal::Other);
}

// The work writes on the database the write is handed, so that database's transaction must hold it, whatever
// the program state holds: a work that fails leaves nothing, one that succeeds is committed.
TEST_F(GuardedWriteTest, AWriteIsWholeOnTheDatabaseItIsHandedAlone)
{
    // The key database is taken out of the program state while the writes run, so only the handle
    // passed to intoSystem can hold them.
    std::optional<db::Database> handed = std::move(ps().keyDb);
    // Moving from an optional leaves it engaged with a moved-from value; reset empties it.
    ps().keyDb.reset();
    const auto addActivity = [&](bool thenFail, QString* error) {
        return GuardedWrite::intoSystem(*handed, 4)
            .acting(RowKind::Door, 40001)
            .run(
                [&](QString* reason) {
                    return handed->exec(QStringLiteral("INSERT INTO Activity (SystemNumber) VALUES (4)"), {}, reason) &&
                           (!thenFail || db::refuse(reason, QStringLiteral("stopped")));
                },
                error);
    };
    QString failed;
    QString stored;
    const bool failedWrote = addActivity(true, &failed);
    const int afterFailure = fixture::countRows(*handed, QStringLiteral("Activity"), 4);
    const bool storedWrote = addActivity(false, &stored);
    const int afterStore = fixture::countRows(*handed, QStringLiteral("Activity"), 4);
    // Read before the database goes back, so it checks the handed connection after both writes.
    const bool leftOpen = handed->inTransaction();
    // Put back before the checks, so the program state is whole again whatever they find.
    ps().keyDb = std::move(handed);
    EXPECT_FALSE(failedWrote);
    EXPECT_EQ(failed, "stopped");
    EXPECT_EQ(afterFailure, 0);
    EXPECT_TRUE(storedWrote) << stored.toStdString();
    EXPECT_EQ(afterStore, 1);
    EXPECT_FALSE(leftOpen);
}

} // namespace
