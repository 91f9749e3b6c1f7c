#include "platform/db/Connection.h"
#include "platform/db/WritePath.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"
#include "support/TempFolder.h"

#include <QSqlError>

#include <gtest/gtest.h>

namespace {

class DbWritePath : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.createDatabase(QStringLiteral("KeySystem.cv2"),
                                     {QStringLiteral("CREATE TABLE Doors (DoorID DOUBLE, SystemNumber SMALLINT)")});
        ASSERT_FALSE(path.isEmpty());
        QString error;
        auto opened = db::Database::open(path, &error);
        ASSERT_TRUE(opened.has_value()) << error.toStdString();
        mine = *opened;
        waitBrieflyForLocks(mine);
    }

    qint64 doors() const { return mine.scalar(QStringLiteral("SELECT COUNT(*) FROM Doors"))->toLongLong(); }

    bool addDoor(qint32 doorId, QString* error) const
    {
        return mine.exec(QStringLiteral("INSERT INTO Doors (DoorID, SystemNumber) VALUES (?, 1)"), {doorId}, error);
    }

    TempFolder folder;
    QString path;
    db::Database mine;
};

// The other installation's change lands between the window's look and its write: the check inside the
// write sees it, and nothing of the refused work stays.
TEST_F(DbWritePath, TheCheckSeesTheFileAsItIsWhenTheWriteBeginsAndARefusalLeavesNothing)
{
    OtherInstallation other(path);
    other.exec(QStringLiteral("INSERT INTO Doors (DoorID, SystemNumber) VALUES (10001, 1)"));
    other.exec(QStringLiteral("DELETE FROM Doors WHERE DoorID = 10001"));
    QString error;
    const bool stored = db::write(
        mine,
        [&](QString* reason) {
            const std::optional<bool> there =
                db::hasRow(mine, QStringLiteral("Doors"), {QStringLiteral("DoorID")}, {10001}, reason);
            return addDoor(10002, reason) && there && (*there || db::refuse(reason, QStringLiteral("gone")));
        },
        &error);
    EXPECT_FALSE(stored);
    EXPECT_EQ(error, QStringLiteral("gone"));
    EXPECT_EQ(doors(), 0);
    EXPECT_FALSE(mine.inTransaction());

    EXPECT_TRUE(db::write(
        mine, [&](QString* reason) { return addDoor(10003, reason); }, &error))
        << error.toStdString();
    EXPECT_EQ(other.database().scalar(QStringLiteral("SELECT COUNT(*) FROM Doors"))->toLongLong(), 1);
}

// Each way SQLite can turn a write down reaches the operator in words that say what to do about it, and
// the files stay as they were.
TEST_F(DbWritePath, EveryWayAWriteCanFailIsSaidInTheProgramsWordsAndLeavesTheFileAsItWas)
{
    OtherInstallation other(path);
    const auto attempt = [&] {
        QString error;
        EXPECT_FALSE(db::write(
            mine, [&](QString* reason) { return addDoor(10001, reason); }, &error));
        return error;
    };

    // Another installation writing: the lock is named once the wait is over.
    other.holdWriteLock();
    EXPECT_EQ(attempt(), QStringLiteral("Another installation of Corvanta II is writing to the database just now, "
                                        "so nothing was stored. Try again in a moment."));
    other.release();

    // Another installation reading through the commit: the write begins but cannot commit.
    other.holdReadLock();
    EXPECT_TRUE(attempt().startsWith(QStringLiteral("Another installation of Corvanta II is writing")));
    other.release();
    EXPECT_EQ(doors(), 0);
    QString said;

    // A full disk: the file may not grow by a page.
    const qint64 pages = mine.scalar(QStringLiteral("PRAGMA page_count"))->toLongLong();
    ASSERT_TRUE(fixture::write(mine, QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
    EXPECT_FALSE(db::write(
        mine,
        [&](QString* reason) {
            return mine.exec(QStringLiteral("INSERT INTO Doors (DoorID) SELECT 1 FROM (WITH RECURSIVE n(i) AS "
                                            "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) SELECT i FROM n)"),
                             {}, reason);
        },
        &said));
    EXPECT_EQ(said, QStringLiteral("The disk holding the database is full (database or disk is full)."));
    EXPECT_EQ(doors(), 0);
}

// The outcomes the machine of a test cannot bring about (a read-only file for a user who may write
// anything, a failing disk, a damaged file) are told by their SQLite codes.
TEST(DbErrorWords, EachSqliteOutcomeHasItsOwnWordsWithSqlitesText)
{
    const struct
    {
        const char* code;
        QString said;
    } cases[] = {
        {"8", "The database cannot be written: the file or its folder is read-only here (sqlite says)."},
        {"1288", "The database cannot be written: the file or its folder is read-only here (sqlite says)."},
        {"10", "The database file could not be read or written: the disk or the network failed (sqlite says)."},
        {"3338", "The database file could not be read or written: the disk or the network failed (sqlite says)."},
        {"11", "The database file '/data/Plant.cv2' is damaged and cannot be used (sqlite says). Put back the last "
               "backup copy of that file."},
        {"26", "The database file '/data/Plant.cv2' is damaged and cannot be used (sqlite says). Put back the last "
               "backup copy of that file."},
        {"13", "The disk holding the database is full (sqlite says)."},
        {"1", "sqlite says"},
    };
    for (const auto& c : cases) {
        const QSqlError error(QStringLiteral("driver text"), QStringLiteral("sqlite says"), QSqlError::StatementError,
                              QString::fromLatin1(c.code));
        EXPECT_EQ(db::Connection::errorText(error, QStringLiteral("/data/Plant.cv2")), c.said) << c.code;
    }
}

// A store's write called inside another store's write is part of it: undone when the outer one fails.
TEST_F(DbWritePath, AWriteInsideAWriteIsKeptOrUndoneWithIt)
{
    QString error;
    EXPECT_FALSE(db::write(
        mine,
        [&](QString* reason) {
            return db::write(
                       mine, [&](QString* inner) { return addDoor(10001, inner); }, reason) &&
                   db::refuse(reason, QStringLiteral("outer refused"));
        },
        &error));
    EXPECT_EQ(error, QStringLiteral("outer refused"));
    EXPECT_EQ(doors(), 0);
    EXPECT_TRUE(db::write(
        mine,
        [&](QString* reason) {
            return db::write(
                       mine, [&](QString* inner) { return addDoor(10001, inner); }, reason) &&
                   addDoor(10002, reason);
        },
        &error));
    EXPECT_EQ(doors(), 2);
}

// Two files written as one, the second attached to the first's connection: a lock on the second refuses the
// write before anything is written, and otherwise both commit together.
TEST_F(DbWritePath, TwoFilesJoinedForOneWriteAreLockedFirstAndCommittedTogether)
{
    const QString mapPath =
        folder.createDatabase(QStringLiteral("MapSystem.pvx"), {QStringLiteral("CREATE TABLE Map (MapID INTEGER)")});
    OtherInstallation otherMaps(mapPath);
    otherMaps.holdWriteLock();
    const db::Attached maps(mine, otherMaps.database(), QStringLiteral("maps"));
    ASSERT_TRUE(maps.isAttached()) << maps.error().toStdString();
    const auto both = [&](QString* reason) {
        return addDoor(10001, reason) &&
               mine.exec(QStringLiteral("INSERT INTO maps.Map (MapID) VALUES (1)"), {}, reason);
    };
    QString error;
    EXPECT_FALSE(db::write(mine, both, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Another installation"))) << error.toStdString();
    EXPECT_FALSE(mine.inTransaction());
    otherMaps.release();
    EXPECT_EQ(doors(), 0);
    EXPECT_TRUE(db::write(mine, both, &error)) << error.toStdString();
    EXPECT_EQ(doors(), 1);
    EXPECT_EQ(otherMaps.database().scalar(QStringLiteral("SELECT COUNT(*) FROM Map"))->toInt(), 1);
}

} // namespace
