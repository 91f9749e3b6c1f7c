#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/WriteGuard.h"
#include "platform/db/WritePath.h"
#include "support/OtherInstallation.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class DbWriteGuard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.createDatabase(QStringLiteral("KeySystem.cv2"),
                                     {QStringLiteral("CREATE TABLE Department (Department VARCHAR(34))"),
                                      QStringLiteral("INSERT INTO Department VALUES ('SHOP')")});
        ASSERT_FALSE(path.isEmpty());
        QString error;
        auto opened = db::Database::open(path, &error);
        ASSERT_TRUE(opened) << error.toStdString();
        mine = *opened;
        ASSERT_TRUE(departments.openTable(mine, QStringLiteral("Department"), &error)) << error.toStdString();
    }
    void TearDown() override { db::setOutsideWrites(before); }

    QString stored() const
    {
        return mine.scalar(QStringLiteral("SELECT group_concat(Department, ',') FROM Department"))->toString();
    }
    QString said(const QString& what) const { return db::outsideWriteText(mine.path(), what); }

    // The reads, each handed a statement: a statement that writes must not get past them.
    struct Read
    {
        const char* entry;
        std::function<bool(const QString& sql, QString* error)> run;
    };
    std::vector<Read> reads() const
    {
        return {
            {"scalar", [this](const QString& sql, QString* error) { return mine.scalar(sql, {}, error).has_value(); }},
            {"forEachRow",
             [this](const QString& sql, QString* error) {
                 return mine.forEachRow(
                     sql, {}, [](const QVariantList&) { return true; }, error);
             }},
            {"openSnapshot",
             [this](const QString& sql, QString* error) {
                 db::Recordset snapshot;
                 return snapshot.openSnapshot(mine, sql, {}, error);
             }},
        };
    }

    const db::OutsideWrites before = db::outsideWrites();
    TempFolder folder;
    QString path;
    db::Database mine;
    db::Recordset departments;
};

// Every way of writing refuses to run outside db::write, and refusing loses nothing: the edit is still
// there to be stored through the write path.
TEST_F(DbWriteGuard, AWriteOutsideTheWritePathIsRefusedWithTheReasonAndNothingIsStored)
{
    db::setOutsideWrites(db::OutsideWrites::Refuse);
    QString error;
    EXPECT_FALSE(mine.exec(QStringLiteral("INSERT INTO Department VALUES (?)"), {"HALL"}, &error));
    EXPECT_EQ(error, said(QStringLiteral("INSERT INTO Department VALUES (?)")));

    ASSERT_TRUE(departments.addNew());
    ASSERT_TRUE(departments.set(QStringLiteral("Department"), QStringLiteral("YARD")));
    EXPECT_FALSE(departments.update(&error));
    EXPECT_EQ(error, said(QStringLiteral("a row added to Department")));
    EXPECT_TRUE(departments.isEditing());
    EXPECT_TRUE(db::write(
        mine, [&](QString* reason) { return departments.update(reason); }, &error))
        << error.toStdString();

    departments.moveFirst();
    ASSERT_TRUE(departments.edit());
    ASSERT_TRUE(departments.set(QStringLiteral("Department"), QStringLiteral("OFFICE")));
    EXPECT_FALSE(departments.update(&error));
    EXPECT_EQ(error, said(QStringLiteral("a row edited in Department")));
    departments.cancelUpdate();
    EXPECT_FALSE(departments.remove(&error));
    EXPECT_EQ(error, said(QStringLiteral("a row deleted from Department")));

    // The write path of another handle on the same file is not this one's.
    std::optional<db::Database> other = db::Database::open(path);
    ASSERT_TRUE(other);
    EXPECT_FALSE(db::write(
        *other, [&](QString* reason) { return mine.exec(QStringLiteral("DELETE FROM Department"), {}, reason); },
        &error));
    EXPECT_EQ(error, said(QStringLiteral("DELETE FROM Department")));
    EXPECT_EQ(stored(), QStringLiteral("SHOP,YARD"));
}

// A statement that writes is a write whichever way it is run and whatever comes before its first word (SQLite's
// look at the parsed statement decides): handed to a read outside db::write it is refused as exec refuses it, and
// would otherwise write in autocommit. Inside, it runs; and having run there, it is refused outside again.
TEST_F(DbWriteGuard, AStatementThatWritesHandedToAReadIsRefusedOutsideTheWritePath)
{
    db::setOutsideWrites(db::OutsideWrites::Refuse);
    for (const Read& read : reads()) {
        SCOPED_TRACE(read.entry);
        QString error;
        for (const QString& writes :
             {QStringLiteral("DELETE FROM Department"), QStringLiteral("/* all */ DELETE FROM Department"),
              QStringLiteral("WITH gone AS (SELECT 1) DELETE FROM Department"),
              QStringLiteral("PRAGMA user_version = 9"), QStringLiteral("CREATE TEMP TABLE Scratch (Name TEXT)")}) {
            EXPECT_FALSE(read.run(writes, &error)) << writes.toStdString();
            EXPECT_EQ(error, said(writes));
        }
        EXPECT_TRUE(stored().startsWith(QStringLiteral("SHOP")));
        EXPECT_EQ(mine.scalar(QStringLiteral("PRAGMA user_version"))->toInt(), 0);

        const QString add = QStringLiteral("INSERT INTO Department VALUES ('%1')").arg(read.entry);
        EXPECT_TRUE(db::write(
            mine, [&](QString* reason) { return read.run(add, reason); }, &error))
            << error.toStdString();
        EXPECT_FALSE(read.run(add, &error));
        EXPECT_EQ(error, said(add));
        // Reads and the connection's own settings write nothing.
        for (const QString& nothingWritten :
             {QStringLiteral("SELECT COUNT(*) FROM Department"), QStringLiteral("PRAGMA user_version"),
              QStringLiteral("PRAGMA journal_mode"), QStringLiteral("SELECT name FROM pragma_table_info('Department')"),
              QStringLiteral("PRAGMA busy_timeout = 1500"), QStringLiteral("PRAGMA locking_mode")})
            EXPECT_TRUE(read.run(nothingWritten, &error))
                << nothingWritten.toStdString() << ": " << error.toStdString();
    }
    EXPECT_EQ(stored(), QStringLiteral("SHOP,scalar,forEachRow,openSnapshot"));
}

// A read that began a transaction or set the exclusive locking mode kept its lock after it, and no other installation
// could write the file from then on. Only the write path begins a transaction, and nothing sets the locking mode:
// such a statement handed to a read is refused, inside db::write too, even once the write path has prepared the same
// text for its own transaction; the other installation's write goes through after each.
TEST_F(DbWriteGuard, AReadTakesNoLockThatShutsTheOtherInstallationsOut)
{
    db::setOutsideWrites(db::OutsideWrites::Refuse);
    QString error;
    // A write within a write: the write path's own BEGIN IMMEDIATE and SAVEPOINT level1 have run.
    ASSERT_TRUE(db::write(
        mine,
        [&](QString* reason) {
            return db::write(
                mine, [&](QString* inner) { return mine.exec("INSERT INTO Department VALUES ('HALL')", {}, inner); },
                reason);
        },
        &error))
        << error.toStdString();
    auto other = db::Database::open(path, &error);
    ASSERT_TRUE(other) << error.toStdString();
    waitBrieflyForLocks(*other);
    const auto otherWrites = [&other](const QString& department) {
        QString why;
        EXPECT_TRUE(db::write(
            *other,
            [&](QString* reason) {
                return other->exec(QStringLiteral("INSERT INTO Department VALUES (?)"), {department}, reason);
            },
            &why))
            << why.toStdString();
    };
    const QStringList locks{QStringLiteral("BEGIN IMMEDIATE"),
                            QStringLiteral("BEGIN EXCLUSIVE"),
                            QStringLiteral("BEGIN"),
                            QStringLiteral("/* keep */ begin deferred transaction"),
                            QStringLiteral("SAVEPOINT level1"),
                            QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"),
                            QStringLiteral("pragma main.locking_mode=exclusive")};
    for (const Read& read : reads()) {
        SCOPED_TRACE(read.entry);
        for (const QString& lock : locks) {
            EXPECT_FALSE(read.run(lock, &error)) << lock.toStdString();
            EXPECT_EQ(error, db::outsideLockText(mine.path(), lock));
            EXPECT_FALSE(mine.inTransaction());
            EXPECT_FALSE(db::write(
                mine, [&](QString* reason) { return read.run(lock, reason); }, &error));
            EXPECT_EQ(error, db::outsideLockText(mine.path(), lock));
            EXPECT_TRUE(read.run(QStringLiteral("SELECT COUNT(*) FROM Department"), &error)) << error.toStdString();
            otherWrites(QStringLiteral("%1 %2").arg(read.entry, lock));
        }
    }
    EXPECT_EQ(mine.scalar(QStringLiteral("PRAGMA locking_mode"))->toString(), QStringLiteral("normal"));
}

// SQLite calls PRAGMA optimize read only, yet it gathers statistics into a table it makes: outside db::write it is
// refused as any write is, and runs inside.
TEST_F(DbWriteGuard, PragmaOptimizeIsAWrite)
{
    db::setOutsideWrites(db::OutsideWrites::Refuse);
    QString error;
    ASSERT_TRUE(db::write(
        mine, [&](QString* reason) { return mine.exec("CREATE INDEX ByName ON Department (Department)", {}, reason); },
        &error))
        << error.toStdString();
    // A query through the index is what makes optimize gather its statistics.
    ASSERT_TRUE(mine.scalar("SELECT COUNT(*) FROM Department WHERE Department = 'SHOP'"));
    const auto statistics = [this] {
        return mine.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")->toInt();
    };
    for (const Read& read : reads()) {
        SCOPED_TRACE(read.entry);
        for (const QString& optimize : {QStringLiteral("PRAGMA optimize"), QStringLiteral(" pragma main.OPTIMIZE"),
                                        QStringLiteral("-- statistics\nPRAGMA optimize")}) {
            EXPECT_FALSE(read.run(optimize, &error));
            EXPECT_EQ(error, said(optimize.simplified()));
        }
    }
    EXPECT_EQ(statistics(), 0);
    EXPECT_TRUE(db::write(
        mine, [&](QString* reason) { return reads().front().run("PRAGMA optimize", reason); }, &error))
        << error.toStdString();
    EXPECT_EQ(statistics(), 1);
}

// A file attached through a read would be one whose schema version no write looks at, so a later write could store
// into a file newer than the program: only db::Attached attaches, and a read refuses ATTACH and DETACH even inside
// db::write, whatever comes before the first word, and a statement that attaches as it runs (VACUUM its copy).
TEST_F(DbWriteGuard, AttachingIsRefusedToTheReads)
{
    db::setOutsideWrites(db::OutsideWrites::Refuse);
    const QString other = folder.createDatabase(QStringLiteral("MapSystem.pvx"), {"CREATE TABLE Map (MapName TEXT)"});
    const auto attached = [this] { return mine.scalar("SELECT COUNT(*) FROM pragma_database_list")->toInt(); };
    for (const Read& read : reads()) {
        SCOPED_TRACE(read.entry);
        for (const QString& attach : {QStringLiteral("ATTACH DATABASE '%1' AS other").arg(other),
                                      QStringLiteral("/* maps */ ATTACH DATABASE '%1' AS other").arg(other),
                                      QStringLiteral("-- maps\nATTACH '%1' AS other").arg(other)}) {
            QString error;
            EXPECT_FALSE(read.run(attach, &error));
            EXPECT_EQ(error, db::outsideAttachText(mine.path(), attach.simplified()));
            EXPECT_FALSE(db::write(
                mine, [&](QString* reason) { return read.run(attach, reason); }, &error));
            EXPECT_EQ(error, db::outsideAttachText(mine.path(), attach.simplified()));
            EXPECT_EQ(attached(), 1);
        }
        QString error;
        EXPECT_FALSE(read.run(QStringLiteral("VACUUM"), &error));
        EXPECT_EQ(error, db::outsideAttachText(mine.path(), QStringLiteral("VACUUM")));
    }
    {
        const db::Attached maps(mine, other, {{}, {}}, QStringLiteral("maps"));
        ASSERT_TRUE(maps.isAttached()) << maps.error().toStdString();
        QString error;
        EXPECT_FALSE(mine.scalar("DETACH DATABASE maps", {}, &error));
        EXPECT_EQ(error, db::outsideAttachText(mine.path(), "DETACH DATABASE maps"));
        EXPECT_EQ(attached(), 2);
    }
    EXPECT_EQ(attached(), 1) << "the way of attaching detaches";
}

// Debug builds stop at the faulty write, so that a test run names the store that forgot the write path.
TEST_F(DbWriteGuard, StoppingEndsTheProgramAtTheFaultyWrite)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    db::setOutsideWrites(db::OutsideWrites::Stop);
    EXPECT_DEATH(mine.exec(QStringLiteral("DELETE FROM Department")),
                 "outside its write path \\(DELETE FROM Department\\)");
    EXPECT_DEATH(departments.remove(), "outside its write path \\(a row deleted from Department\\)");
    for (const Read& read : reads()) {
        SCOPED_TRACE(read.entry);
        EXPECT_DEATH(read.run(QStringLiteral("DELETE FROM Department"), nullptr),
                     "outside its write path \\(DELETE FROM Department\\)");
    }
    EXPECT_DEATH(mine.scalar(QStringLiteral("BEGIN EXCLUSIVE")), "outside its write path \\(BEGIN EXCLUSIVE\\)");
    EXPECT_DEATH(mine.scalar(QStringLiteral("/* maps */ ATTACH DATABASE 'other.pvx' AS other")),
                 "outside its way of attaching files \\(/\\* maps \\*/ ATTACH DATABASE 'other.pvx' AS other\\)");
    EXPECT_EQ(stored(), QStringLiteral("SHOP"));
}

} // namespace
