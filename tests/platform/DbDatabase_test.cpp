/*
 * Tests db::Database and its helpers over SQLite files in a temporary folder. The areas are
 * opening and refusing files, bound values, row-by-row reads under a ReadPulse, transactions, and
 * two connections on one file. They also cover busy and damaged files, and how the database tracks
 * written rows and per-table change stamps. The fixture creates KeySystem.cv2 with a Department
 * table, and openDatabase gives a fresh connection to it on each call. Warnings are captured
 * through a Qt message handler, so closing connections can be checked for silence.
 */
#include "platform/db/Database.h"
#include "platform/db/ReadPulse.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/WritePath.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

// Global because a Qt message handler is a plain function with no place for state.
QStringList capturedWarnings;

void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug and info messages are let through; warnings, criticals and fatals are collected.
    if (type != QtDebugMsg && type != QtInfoMsg)
        capturedWarnings.append(message);
}

class DbDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder must exist before a database can be created in it.
        ASSERT_TRUE(folder.isValid());
        path = folder.createDatabase(QStringLiteral("KeySystem.cv2"),
                                     {QStringLiteral("CREATE TABLE Department (Department VARCHAR(34), "
                                                     "SystemNumber SMALLINT)")});
        ASSERT_FALSE(path.isEmpty());
    }

    // Each call opens a separate connection to the same file, as another installation would.
    db::Database openDatabase()
    {
        QString error;
        auto database = db::Database::open(path, &error);
        EXPECT_TRUE(database.has_value()) << error.toStdString();
        return *database;
    }

    static qint64 rowCount(const db::Database& database)
    {
        // Counts every row of Department, whatever its SystemNumber.
        return database.scalar(QStringLiteral("SELECT count(*) FROM Department"))->toLongLong();
    }

    TempFolder folder;
    QString path;
};

TEST_F(DbDatabase, MissingFileIsAnErrorAndNoFileIsMade)
{
    const QString missing = folder.filePath(QStringLiteral("Sysinfo.cvx"));
    QString error;
    // open reports the missing path instead of creating an empty database there.
    EXPECT_FALSE(db::Database::open(missing, &error).has_value());
    EXPECT_TRUE(error.contains(missing)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("was not found"))) << error.toStdString();
    // Checked on disk, since SQLite would otherwise create a missing file when opening it.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(DbDatabase, FilesThatAreNotDatabasesOfThisProgramAreRefusedUntouched)
{
    struct Case
    {
        const char* what;
        QString path;
    };
    // A folder named like a database file, to be refused like the files.
    QDir(folder.path()).mkdir(QStringLiteral("folder.cv2"));
    const std::vector<Case> cases = {
        {"text file", folder.writeFile(QStringLiteral("notes.cv2"), "Key system notes\nline two\n")},
        {"empty file", folder.writeFile(QStringLiteral("empty.cv2"), QByteArray())},
        {"header only", folder.writeFile(QStringLiteral("torn.cv2"), QByteArray("SQLite format 3\0garbage", 24))},
        {"database without tables", folder.createDatabase(QStringLiteral("bare.cv2"), {})},
        {"folder", folder.filePath(QStringLiteral("folder.cv2"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.path.isEmpty());
        // Size is compared after the attempt, to show the refused file was not written to.
        const qint64 sizeBefore = QFileInfo(c.path).size();
        QString error;
        EXPECT_FALSE(db::Database::open(c.path, &error).has_value());
        // Every kind of refusal gives the same text, naming the path.
        EXPECT_EQ(error, QStringLiteral("The file '%1' is not a database of this program.").arg(c.path));
        EXPECT_EQ(QFileInfo(c.path).size(), sizeBefore);
    }
}

TEST_F(DbDatabase, OpensSharedWithARollbackJournalAndNamesMissingTables)
{
    db::Database database = openDatabase();
    EXPECT_TRUE(database.isOpen());
    EXPECT_EQ(database.path(), QFileInfo(path).absoluteFilePath());
    // Opened in delete journal mode, where a reader's lock blocks another connection's commit.
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT journal_mode FROM pragma_journal_mode"))->toString(),
              QStringLiteral("delete"));

    // Table names are matched without regard to case.
    EXPECT_TRUE(database.hasTable(QStringLiteral("department")));
    EXPECT_FALSE(database.hasTable(QStringLiteral("Doors")));
    QString error;
    // tableInfo returns null for a missing table and names it in the error.
    EXPECT_EQ(database.tableInfo(QStringLiteral("Doors"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("'Doors' is missing"))) << error.toStdString();
}

// A file is looked at read only before it is opened for use: one refused for a missing table or field is
// left byte for byte as it was, with no journal or log beside it, whatever journal mode it was kept in.
TEST_F(DbDatabase, RequiredTablesAndFieldsAreCheckedBeforeTheFileIsTouched)
{
    // Each required table with the fields it must have; the ProgramUsers tables made below lack
    // Password.
    const QList<db::RequiredTable> required{{QStringLiteral("Department"), {"Department", "SystemNumber"}},
                                            {QStringLiteral("ProgramUsers"), {"UserName", "Password"}}};
    const QString users = QStringLiteral("CREATE TABLE ProgramUsers (ProgramUserID SMALLINT, UserName VARCHAR(50))");
    // Table and field named in other cases than in the required list, so that the missing Password
    // alone is what refuses this file.
    const QString department =
        QStringLiteral("CREATE TABLE department (DEPARTMENT VARCHAR(34), SystemNumber SMALLINT)");
    const struct
    {
        const char* what;
        QString path;
        QString reason;
    } cases[] = {
        {"foreign file kept with a write-ahead log",
         folder.createDatabase(QStringLiteral("foreign.cv2"), {QStringLiteral("PRAGMA journal_mode=WAL"),
                                                               QStringLiteral("CREATE TABLE Notes (Text)")}),
         QStringLiteral("its table Department is missing.")},
        {"a field missing", folder.createDatabase(QStringLiteral("nopassword.cv2"), {department, users}),
         QStringLiteral("its table ProgramUsers lacks the field Password.")},
        {"a field missing, write-ahead log",
         folder.createDatabase(QStringLiteral("nopasswordwal.cv2"),
                               {QStringLiteral("PRAGMA journal_mode=WAL"), department, users}),
         QStringLiteral("its table ProgramUsers lacks the field Password.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.path.isEmpty());
        // File list before, so any journal, log or shared-memory file left beside the database
        // would show.
        const QStringList filesBefore = QDir(folder.path()).entryList(QDir::Files);
        QFile file(c.path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        QString error;
        // The check alone and the open with requirements both refuse with the same text.
        EXPECT_FALSE(db::Database::check(c.path, required, &error));
        EXPECT_EQ(error, QStringLiteral("The database %1 cannot be used: %2").arg(c.path, c.reason));
        EXPECT_FALSE(db::Database::open(c.path, required, &error).has_value());
        EXPECT_EQ(error, QStringLiteral("The database %1 cannot be used: %2").arg(c.path, c.reason));

        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before) << "the refused file is unchanged";
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), filesBefore) << "no file is made beside it";
    }

    // Required names given in other cases than the fixture's are still found; passing nullptr for
    // the error is accepted.
    ASSERT_TRUE(db::Database::open(path, {{QStringLiteral("DEPARTMENT"), {"department"}}}, nullptr).has_value())
        << "tables and fields are found without regard to case";
}

TEST_F(DbDatabase, ValuesAreBoundNeverPastedIntoTheStatement)
{
    db::Database database = openDatabase();
    // Contains a quote and a second statement, and is bound, so it is stored as text.
    const QString name = QStringLiteral("O'BRIEN'); DROP TABLE Department; --");
    QString error;
    ASSERT_TRUE(fixture::write(
        database, QStringLiteral("INSERT INTO Department (Department, SystemNumber) VALUES (?, ?)"), {name, 3}, &error))
        << error.toStdString();
    // The table is still there, so the text was never run as SQL.
    EXPECT_TRUE(database.hasTable(QStringLiteral("Department")));
    EXPECT_EQ(
        database.scalar(QStringLiteral("SELECT Department FROM Department WHERE SystemNumber = ?"), {3})->toString(),
        name);
    // No matching row yields an invalid value, not an empty optional.
    EXPECT_FALSE(
        database.scalar(QStringLiteral("SELECT Department FROM Department WHERE SystemNumber = ?"), {4})->isValid());

    // Errors from SQLite come through in the error text for writes and for reads.
    EXPECT_FALSE(fixture::write(database, QStringLiteral("INSERT INTO Doors VALUES (?)"), {1}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no such table"))) << error.toStdString();
    EXPECT_FALSE(database.scalar(QStringLiteral("SELECT nothing FROM Department"), {}, &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("nothing"))) << error.toStdString();
}

TEST_F(DbDatabase, RowsAreHandedOverOneByOneUntilTheReaderOrItsPulseStopsOrAStepFails)
{
    db::Database database = openDatabase();
    // Row 2 has a null Department.
    for (const auto& [name, number] :
         {std::pair<QVariant, int>{QStringLiteral("A"), 1}, {QVariant(), 2}, {QStringLiteral("C"), 3}}) {
        ASSERT_TRUE(fixture::write(database, QStringLiteral("INSERT INTO Department VALUES (?, ?)"), {name, number}));
    }
    QList<QVariantList> rows;
    const auto keep = [&](const QVariantList& values) {
        rows.append(values);
        return true;
    };
    const QString select =
        QStringLiteral("SELECT Department, SystemNumber FROM Department WHERE SystemNumber >= ? ORDER BY 2");
    QString error;
    // SystemNumber >= 2 selects rows 2 and 3 in that order.
    ASSERT_TRUE(database.forEachRow(select, {2}, keep, &error)) << error.toStdString();
    ASSERT_EQ(rows.size(), 2);
    // A null column arrives as an invalid QVariant.
    EXPECT_FALSE(rows[0][0].isValid()); // Null
    EXPECT_EQ(rows[0][1].toInt(), 2);
    EXPECT_EQ(rows[1][0].toString(), QStringLiteral("C"));

    int seen = 0;
    // The reader returns false after its second row; a stop by the reader still counts as a whole
    // read.
    EXPECT_TRUE(database.forEachRow(select, {1}, [&](const QVariantList&) { return ++seen < 2; }));
    EXPECT_EQ(seen, 2);

    // A pulse that says stop after the first row fails the read, so that no half-read rows are taken for all.
    {
        int beats = 0;
        // The pulse returns ++beats < 1, which is false on the first beat, so the read stops after
        // one row. It applies only while the pulse object lives in this block.
        const db::ReadPulse pulse([&beats] { return ++beats < 1; });
        rows.clear();
        EXPECT_FALSE(database.forEachRow(select, {1}, keep, &error));
        EXPECT_EQ(rows.size(), 1);
        EXPECT_EQ(error, QStringLiteral("The read was cancelled."));
    }
    rows.clear();
    // With the pulse gone, the same read gives all three rows.
    EXPECT_TRUE(database.forEachRow(select, {1}, keep));
    EXPECT_EQ(rows.size(), 3);

    // The third row's value overflows: the rows before it came, and the failure is not taken for the end.
    rows.clear();
    // For SystemNumber 1, 2 and 3 the difference is -9223372036854775806, -807 and -808. The last
    // is the lowest 64-bit integer, whose abs overflows on the third row.
    EXPECT_FALSE(database.forEachRow(QStringLiteral("SELECT abs(-9223372036854775805 - SystemNumber) FROM Department"),
                                     {}, keep, &error));
    EXPECT_EQ(rows.size(), 2);
    EXPECT_TRUE(error.contains(QStringLiteral("overflow"))) << error.toStdString();
    // A statement that fails to prepare fails the read, with the error naming the column.
    EXPECT_FALSE(database.forEachRow(QStringLiteral("SELECT nothing FROM Department"), {}, keep, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("nothing"))) << error.toStdString();
}

TEST_F(DbDatabase, RollbackLeavesNothingAndCommitKeeps)
{
    db::Database database = openDatabase();
    const QString insert = QStringLiteral("INSERT INTO Department (Department) VALUES (?)");

    // An explicit transaction rolled back leaves no row.
    ASSERT_TRUE(database.transaction());
    fixture::write(database, insert, {QStringLiteral("SHOP")});
    ASSERT_TRUE(database.rollback());
    EXPECT_EQ(rowCount(database), 0);

    {
        // A Transaction left without commit rolls back when it goes out of scope.
        db::Transaction transaction(database);
        ASSERT_TRUE(transaction.isActive()) << transaction.error().toStdString();
        fixture::write(database, insert, {QStringLiteral("SHOP")});
    } // left without commit
    EXPECT_EQ(rowCount(database), 0);
    EXPECT_FALSE(database.inTransaction());

    {
        db::Transaction outer(database);
        fixture::write(database, insert, {QStringLiteral("OFFICE")});
        {
            // An inner Transaction left without commit rolls back only its own YARD row; the outer
            // one then commits OFFICE.
            db::Transaction inner(database);
            fixture::write(database, insert, {QStringLiteral("YARD")});
        }
        QString error;
        ASSERT_TRUE(outer.commit(&error)) << error.toStdString();
    }
    // Exactly one row, so YARD was undone while OFFICE was kept.
    EXPECT_EQ(rowCount(database), 1);
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT Department FROM Department"))->toString(),
              QStringLiteral("OFFICE"));

    QString error;
    // Commit with no open transaction fails and says why.
    EXPECT_FALSE(database.commit(&error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(DbDatabase, TwoConnectionsShareTheFileAndCloseWithoutWarnings)
{
    capturedWarnings.clear();
    // Previous handler kept so it can be put back after the block.
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
    {
        db::Database first = openDatabase();
        db::Database second = openDatabase();
        db::Recordset departments;
        // The recordset stays open on the first connection while it is closed below.
        ASSERT_TRUE(departments.openTable(first, QStringLiteral("Department")));
        ASSERT_TRUE(fixture::write(second, QStringLiteral("INSERT INTO Department (Department) VALUES (?)"), {"SHOP"}));
        // A row written through the second connection is seen through the first.
        EXPECT_EQ(rowCount(first), 1);

        // The first connection is closed while the recordset still holds it, which must not warn.
        first.close();
        EXPECT_FALSE(first.isOpen());
        // A recordset on a closed database answers with an error instead of failing hard.
        EXPECT_FALSE(departments.value(QStringLiteral("Department")).isValid());
        EXPECT_FALSE(departments.addNew());
        // The second connection keeps working after the first is closed.
        EXPECT_EQ(rowCount(second), 1);
    }
    qInstallMessageHandler(previous);
    // Lists any warnings raised while the connections closed.
    EXPECT_TRUE(capturedWarnings.isEmpty()) << capturedWarnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DbDatabase, AFileAnotherInstallationIsWritingSaysSoAfterAShortWait)
{
    db::Database writer = openDatabase();
    db::Database other = openDatabase();
    // Default wait on a locked file is 1500 ms.
    EXPECT_EQ(other.scalar(QStringLiteral("PRAGMA busy_timeout"))->toInt(), 1500);
    // What the refusal says comes of the wait, however long it is.
    waitBrieflyForLocks(other);
    // The writer holds an uncommitted insert, so the file is locked against the other connection's
    // writes.
    db::Transaction writing(writer);
    ASSERT_TRUE(writing.isActive());
    ASSERT_TRUE(fixture::write(writer, QStringLiteral("INSERT INTO Department (Department) VALUES (?)"), {"SHOP"}));

    const QString said = QStringLiteral("Another installation of Corvanta II is writing to the database just now, so "
                                        "nothing was stored. Try again in a moment.");
    QString error;
    EXPECT_FALSE(
        fixture::write(other, QStringLiteral("INSERT INTO Department (Department) VALUES (?)"), {"HALL"}, &error));
    EXPECT_EQ(error, said);
    // Beginning a transaction is refused the same way, with the same text.
    db::Transaction refused(other);
    EXPECT_FALSE(refused.isActive());
    EXPECT_EQ(refused.error(), said);

    // Once the writer commits, the other connection writes and both rows are there.
    ASSERT_TRUE(writing.commit());
    EXPECT_TRUE(fixture::write(other, QStringLiteral("INSERT INTO Department (Department) VALUES (?)"), {"HALL"}));
    EXPECT_EQ(rowCount(writer), 2);
}

// Damage met after opening (a page of a table that opening does not read) names the file that holds it and the way
// out, in the words of the look at opening: met by a read, by a write, and in a file attached for a write.
TEST_F(DbDatabase, DamageMetAfterOpeningNamesTheFileAndWhatToDo)
{
    // Makes a file with a Doors table and a named table, then fills that table's root page with
    // one repeated byte.
    const auto damagedTable = [this](const QString& name, const QString& table) {
        const QString file = folder.createDatabase(name, {QStringLiteral("CREATE TABLE Doors (DoorID INTEGER)"),
                                                          QStringLiteral("INSERT INTO Doors VALUES (1)"),
                                                          QStringLiteral("CREATE TABLE %1 (Name TEXT)").arg(table),
                                                          QStringLiteral("INSERT INTO %1 VALUES ('A1')").arg(table)});
        std::optional<db::Database> opened = db::Database::open(file);
        EXPECT_TRUE(opened);
        const qint64 pageSize = opened->scalar(QStringLiteral("PRAGMA page_size"))->toLongLong();
        // Page number of the table's root page in the SQLite schema.
        const qint64 page =
            opened->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table})->toLongLong();
        opened->close();
        QFile bytes(file);
        // Pages are numbered from 1, so page 3 with a 4096-byte page starts at byte 8192.
        EXPECT_TRUE(bytes.open(QIODevice::ReadWrite) && bytes.seek((page - 1) * pageSize));
        EXPECT_EQ(bytes.write(QByteArray(int(pageSize), char(0xA5))), pageSize);
        return file;
    };
    const auto said = [](const QString& file) {
        return QStringLiteral("The database file '%1' is damaged and cannot be used (database disk image is "
                              "malformed). Put back the last backup copy of that file.")
            .arg(file);
    };
    // Two damaged files: one opened, the other attached for a write.
    const QString plant = damagedTable(QStringLiteral("Plant.cv2"), QStringLiteral("Patterns"));
    const QString maps = damagedTable(QStringLiteral("MapSystem.pvx"), QStringLiteral("Map"));
    QString error;
    std::optional<db::Database> opened = db::Database::open(plant, &error);
    // Opening succeeds because it does not read the damaged page.
    ASSERT_TRUE(opened) << error.toStdString();

    EXPECT_FALSE(opened->scalar(QStringLiteral("SELECT Name FROM Patterns"), {}, &error));
    EXPECT_EQ(error, said(plant));
    EXPECT_FALSE(fixture::write(*opened, QStringLiteral("UPDATE Patterns SET Name = 'B2'"), {}, &error));
    EXPECT_EQ(error, said(plant));

    const db::Attached attached(*opened, maps, {{}, {}}, QStringLiteral("maps"));
    ASSERT_TRUE(attached.isAttached()) << attached.error().toStdString();
    // Damage in the attached file names that file, not the main one.
    EXPECT_FALSE(fixture::write(*opened, QStringLiteral("UPDATE maps.Map SET Name = 'B2'"), {}, &error));
    EXPECT_EQ(error, said(maps));
    // Doors sits on an undamaged page and still reads.
    EXPECT_EQ(opened->scalar(QStringLiteral("SELECT COUNT(*) FROM Doors"))->toInt(), 1) << "the rest reads as before";
}

// A reader that keeps a table's rows reads again only the rows written since it read, as long as every one of them
// is known: the rows its connection writes are; after another connection's write (another installation's), an
// undone write, or more rows than the log keeps, none are, and the reader reads the table whole.
TEST_F(DbDatabase, RowsWrittenSinceAMarkAreKnownUntilWhatWasWrittenCannotBeTold)
{
    db::Database program = openDatabase();
    const QString insert = QStringLiteral("INSERT INTO Department (Department, SystemNumber) VALUES (?, 1)");
    for (const char* department : {"SHOP", "HALL", "YARD"})
        ASSERT_TRUE(fixture::write(program, insert, {department}));
    const auto written = [&](const db::RowMark& mark) {
        return program.rowsWrittenSince(QStringLiteral("Department"), mark);
    };
    using Rows = std::optional<std::vector<qint64>>;

    // Watched under one case of the table name and queried under another.
    db::RowMark mark = program.watchRows(QStringLiteral("department"));
    // Right after the mark nothing is written yet: an empty list, not nullopt.
    EXPECT_EQ(written(mark), Rows(std::vector<qint64>{}));
    ASSERT_TRUE(fixture::write(program, QStringLiteral("UPDATE Department SET Department = 'GATE' WHERE rowid = 3")));
    ASSERT_TRUE(fixture::write(program, QStringLiteral("DELETE FROM Department WHERE rowid = 1")));
    ASSERT_TRUE(fixture::write(program, insert, {"DOCK"}));
    ASSERT_TRUE(fixture::write(program, QStringLiteral("UPDATE Department SET SystemNumber = 2 WHERE rowid = 3")));
    // Row 3 written twice, row 1 deleted, row 4 inserted: each rowid appears once, in ascending
    // order.
    EXPECT_EQ(written(mark), Rows(std::vector<qint64>{1, 3, 4}));

    mark = program.watchRows(QStringLiteral("Department"));
    QString error;
    // The body writes, then refuses, so db::write rolls the update back and returns false.
    EXPECT_FALSE(db::write(
        program,
        [&](QString* reason) {
            return program.exec(QStringLiteral("UPDATE Department SET Department = 'NONE'"), {}, reason) &&
                   db::refuse(reason, QStringLiteral("undone"));
        },
        &error));
    // After a rollback the rows written cannot be told, so nullopt asks for a full read.
    EXPECT_EQ(written(mark), std::nullopt) << "a write undone";

    mark = program.watchRows(QStringLiteral("Department"));
    // A separate connection's delete, which this connection cannot see row by row.
    ASSERT_TRUE(fixture::write(openDatabase(), QStringLiteral("DELETE FROM Department WHERE rowid = 2")));
    EXPECT_EQ(written(mark), std::nullopt) << "another connection's write";

    mark = program.watchRows(QStringLiteral("Department"));
    // Inserts 2000 rows with a recursive count.
    ASSERT_TRUE(fixture::write(program, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                       "WHERE i < 2000) INSERT INTO Department (Department) SELECT "
                                                       "'D' || i FROM n")));
    EXPECT_EQ(written(mark), std::nullopt) << "more rows than the log keeps";
}

// A window that keeps rows of some tables reads them again after this installation wrote them, and not after a write
// to other tables: a statement moves the stamps of the tables it wrote rows of, a trigger's included. One that may
// have changed any table without writing rows one by one (a table emptied whole, a schema change) moves them all, as
// another installation's write does, of which the file cannot say which tables it wrote.
TEST_F(DbDatabase, AWriteMovesTheStampsOfTheTablesItWroteAndNoOthers)
{
    // The trigger writes Audit whenever Doors gets a row, so a Doors insert also moves Audit's
    // stamp.
    const QString stamped = folder.createDatabase(
        QStringLiteral("Stamped.cv2"),
        {QStringLiteral("CREATE TABLE Department (Department VARCHAR(34))"),
         QStringLiteral("CREATE TABLE Doors (DoorID INTEGER)"), QStringLiteral("CREATE TABLE Audit (Note TEXT)"),
         QStringLiteral(
             "CREATE TRIGGER DoorAdded AFTER INSERT ON Doors BEGIN INSERT INTO Audit VALUES ('door'); END")});
    QString error;
    std::optional<db::Database> program = db::Database::open(stamped, &error);
    ASSERT_TRUE(program) << error.toStdString();
    const QStringList tables{"Department", "Doors", "Audit"};
    // Returns the tables whose change stamp differs after the write, in the order of tables.
    const auto moved = [&](const std::function<void()>& write) {
        std::vector<quint64> before;
        for (const QString& table : tables)
            before.push_back(program->changeStamp(table));
        write();
        QStringList moved;
        for (int i = 0; i < tables.size(); ++i) {
            if (program->changeStamp(tables[i]) != before[i])
                moved << tables[i];
        }
        return moved;
    };
    const struct
    {
        const char* write;
        QStringList moved;
    } cases[] = {
        {"INSERT INTO Department VALUES ('SHOP')", {"Department"}},
        {"UPDATE Department SET Department = 'HALL'", {"Department"}},
        {"INSERT INTO Doors VALUES (1)", {"Doors", "Audit"}},
        {"DELETE FROM Doors", tables},
        {"CREATE TABLE Maps (Name TEXT)", tables},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.write);
        // ASSERT inside the lambda ends only the lambda, so a failed write would show as a stamp
        // mismatch as well.
        EXPECT_EQ(moved([&] { ASSERT_TRUE(fixture::write(*program, QString::fromLatin1(c.write))); }), c.moved);
    }
    const OtherInstallation other(stamped);
    // Another installation's write moves every stamp, since this connection cannot tell which
    // tables it wrote.
    EXPECT_EQ(moved([&] { other.exec(QStringLiteral("INSERT INTO Audit VALUES ('elsewhere')")); }), tables)
        << "another installation's write";
}

} // namespace
