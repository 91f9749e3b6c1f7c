/*
 * Tests db::Recordset against a temporary SQLite file holding one Patterns table, opened afresh by
 * SetUp for each test. Rows are added either through addPatterns or through fixture::write
 * statements. Each test then checks how a recordset opened by openTable, by open with a filter and
 * order, or by openSnapshot walks, reads, edits and removes those rows. Recordset writes go
 * through the update and remove helpers, which wrap Recordset::update and Recordset::remove in
 * db::write. The cases cover cursor limits, changes made elsewhere, type checks in set, Null
 * reads, exact text round trips, snapshots and transactions.
 */
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/WritePath.h"
#include "support/KeySystemFixture.h"
#include "support/TempFolder.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order, so the database closes before folder removes the file it
// lives in.
class DbRecordset : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The declared column types and sizes are what the type checks below measure values
        // against. For example, Label VARCHAR(12) accepts 12 characters and refuses 13, and
        // Position SMALLINT refuses 32768.
        path = folder.createDatabase(
            QStringLiteral("KeySystem.cv2"),
            {QStringLiteral("CREATE TABLE Patterns (PageNumber SMALLINT, Position SMALLINT, Cuts VARCHAR(20), "
                            "Label VARCHAR(12), Description TEXT, Serial INTEGER, Weight FLOAT, Amount DOUBLE, "
                            "Keyed BOOLEAN, Issued DATETIME, SystemNumber SMALLINT)")});
        // An empty path means the file could not be made; a fatal assertion in SetUp keeps the
        // test body from running at all.
        ASSERT_FALSE(path.isEmpty());
        QString error;
        // Database::open returns an empty optional on failure and puts the reason in error, which
        // the assertion prints.
        auto opened = db::Database::open(path, &error);
        ASSERT_TRUE(opened.has_value()) << error.toStdString();
        database = *opened;
    }

    // Adds patterns of a system with the given positions, in that (table) order.
    void addPatterns(int system, const std::vector<int>& positions)
    {
        // A recordset can be reused across rows: each row is stored before the next addNew, so
        // rows land in the order of positions. That insertion order is the table order later walks
        // expect.
        db::Recordset patterns;
        ASSERT_TRUE(patterns.openTable(*database, QStringLiteral("Patterns")));
        for (int position : positions) {
            ASSERT_TRUE(patterns.addNew());
            ASSERT_TRUE(patterns.set(QStringLiteral("SystemNumber"), system));
            ASSERT_TRUE(patterns.set(QStringLiteral("Position"), position));
            ASSERT_TRUE(patterns.set(QStringLiteral("Label"), QStringLiteral("K%1").arg(position)));
            QString error;
            ASSERT_TRUE(update(patterns, &error)) << error.toStdString();
        }
    }

    // Stores the recordset's edit, or deletes its current row, through the write path as the program does.
    bool update(db::Recordset& rs, QString* error = nullptr) const
    {
        // The lambda captures rs by reference and lets db::write decide when the recordset's own
        // update runs; the write's failure text ends up in error.
        return db::write(
            *database, [&](QString* reason) { return rs.update(reason); }, error);
    }
    bool remove(db::Recordset& rs, QString* error = nullptr) const
    {
        return db::write(
            *database, [&](QString* reason) { return rs.remove(reason); }, error);
    }

    // The positions a walk from the first row visits.
    static std::vector<qint64> walk(db::Recordset& patterns)
    {
        // The loop ends at eof and leaves the cursor there; later tests rely on that, for example
        // adding a row right after a walk.
        std::vector<qint64> seen;
        for (patterns.moveFirst(); !patterns.eof(); patterns.moveNext())
            seen.push_back(patterns.integer(QStringLiteral("Position")));
        return seen;
    }

    TempFolder folder;
    QString path;
    std::optional<db::Database> database;
};

using Positions = std::vector<qint64>;

TEST_F(DbRecordset, HoldsTableOrderOrTheOpenersFilterAndOrder)
{
    // Table order is insertion order across both calls: 5, 1, 3 of system 3, then 2 of system 4.
    addPatterns(3, {5, 1, 3});
    addPatterns(4, {2});

    db::Recordset patterns;
    ASSERT_TRUE(patterns.openTable(*database, QStringLiteral("Patterns")));
    EXPECT_EQ(walk(patterns), (Positions{5, 1, 3, 2}));

    // The single placeholder is bound to 3, so the row of system 4 is filtered out and the three
    // left are sorted, giving a count of 3 and the walk 1, 3, 5.
    ASSERT_TRUE(patterns.open(*database, QStringLiteral("Patterns"),
                              QStringLiteral("WHERE SystemNumber = ? ORDER BY Position"), {3}));
    EXPECT_EQ(patterns.recordCount(), 3);
    EXPECT_EQ(walk(patterns), (Positions{1, 3, 5}));

    // A failed opening keeps the rows the last opener left.
    QString error;
    // Doors does not exist, so opening fails and error names it; the recordset keeps its earlier
    // filtered rows rather than being emptied.
    EXPECT_FALSE(patterns.openTable(*database, QStringLiteral("Doors"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Doors"))) << error.toStdString();
    EXPECT_EQ(walk(patterns), (Positions{1, 3, 5}));
}

TEST_F(DbRecordset, MovesKeepTheStoredTablesBofAndEof)
{
    db::Recordset patterns;
    ASSERT_TRUE(patterns.openTable(*database, QStringLiteral("Patterns")));
    // On an empty table the cursor is at both limits at once, and absolutePosition reports -1 for
    // no row.
    EXPECT_TRUE(patterns.bof());
    EXPECT_TRUE(patterns.eof());
    EXPECT_EQ(patterns.absolutePosition(), -1);

    addPatterns(3, {1, 2});
    ASSERT_TRUE(patterns.openTable(*database, QStringLiteral("Patterns")));
    EXPECT_FALSE(patterns.bof());
    EXPECT_EQ(patterns.integer(QStringLiteral("Position")), 1);
    patterns.moveLast();
    // absolutePosition counts from zero, so the last of two rows is 1.
    EXPECT_EQ(patterns.absolutePosition(), 1);
    patterns.moveNext();
    EXPECT_TRUE(patterns.eof());
    // Past the last row a read gives an invalid QVariant and sets lastError, instead of returning
    // stale values.
    EXPECT_FALSE(patterns.value(QStringLiteral("Position")).isValid());
    EXPECT_EQ(patterns.lastError(), QStringLiteral("No current record."));
    // A second moveNext at eof stays at eof, and movePrevious from there returns to the last row,
    // position 2.
    patterns.moveNext();
    EXPECT_TRUE(patterns.eof());
    patterns.movePrevious();
    EXPECT_EQ(patterns.integer(QStringLiteral("Position")), 2);
    patterns.moveFirst();
    // Moving before the first row sets bof only; eof stays false because the table is not empty.
    patterns.movePrevious();
    EXPECT_TRUE(patterns.bof());
    EXPECT_FALSE(patterns.eof());
}

TEST_F(DbRecordset, ChangesMadeAnywhereAreSeenByEveryReader)
{
    addPatterns(3, {1, 2, 3});
    db::Recordset reader;
    db::Recordset writer;
    ASSERT_TRUE(reader.openTable(*database, QStringLiteral("Patterns")));
    ASSERT_TRUE(writer.open(*database, QStringLiteral("Patterns"), QStringLiteral("ORDER BY Position DESC")));
    reader.moveLast();
    ASSERT_EQ(reader.text(QStringLiteral("Label")), QStringLiteral("K3"));

    // Through another recordset: seen without moving.
    ASSERT_TRUE(writer.edit());
    // Ordered by Position descending, the writer starts on position 3, the same row the reader
    // stands on after moveLast.
    ASSERT_TRUE(writer.set(QStringLiteral("Label"), QStringLiteral("MASTER")));
    ASSERT_TRUE(update(writer));
    EXPECT_EQ(reader.text(QStringLiteral("Label")), QStringLiteral("MASTER"));

    // Through a statement, and through a second connection of this program.
    ASSERT_TRUE(
        fixture::write(*database, QStringLiteral("UPDATE Patterns SET Label = ? WHERE Position = ?"), {"EXEC", 3}));
    EXPECT_EQ(reader.text(QStringLiteral("Label")), QStringLiteral("EXEC"));
    auto second = db::Database::open(path);
    ASSERT_TRUE(
        fixture::write(*second, QStringLiteral("UPDATE Patterns SET Label = ? WHERE Position = ?"), {"SECOND", 3}));
    EXPECT_EQ(reader.text(QStringLiteral("Label")), QStringLiteral("SECOND"));

    // Through a program that knows nothing of ours: seen from the next walk on, even by a recordset
    // that holds every row's values.
    ASSERT_TRUE(reader.openTable(*database, QStringLiteral("Patterns")));
    ASSERT_EQ(reader.text(QStringLiteral("Label")), QStringLiteral("K1"));
    {
        // The scope destroys the query and the connection copy before removeDatabase runs; Qt
        // warns when a connection is removed while still in use.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-program"));
        other.setDatabaseName(path);
        ASSERT_TRUE(other.open());
        QSqlQuery query(other);
        ASSERT_TRUE(query.exec(QStringLiteral("UPDATE Patterns SET Label = 'OTHER' WHERE Position = 1")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other-program"));
    reader.moveFirst();
    EXPECT_EQ(reader.text(QStringLiteral("Label")), QStringLiteral("OTHER"));
}

TEST_F(DbRecordset, RemoveWhileWalkingVisitsEveryRowOnce)
{
    // The loop removes positions 2, 4, 5 and 6 (the even ones and 5), leaving 1 and 3.
    addPatterns(3, {1, 2, 3, 4, 5, 6});
    db::Recordset patterns;
    ASSERT_TRUE(patterns.openTable(*database, QStringLiteral("Patterns")));
    Positions visited;
    for (patterns.moveFirst(); !patterns.eof(); patterns.moveNext()) {
        const qint64 position = patterns.integer(QStringLiteral("Position"));
        visited.push_back(position);
        if (position % 2 == 0 || position == 5) {
            QString error;
            ASSERT_TRUE(remove(patterns, &error)) << error.toStdString();
            // After a remove the cursor stays on the deleted row: reads fail with "Record is
            // deleted.", eof stays false, and a second remove of the same row fails. moveNext then
            // goes on to the following row, so no row is skipped.
            EXPECT_FALSE(patterns.value(QStringLiteral("Position")).isValid());
            EXPECT_EQ(patterns.lastError(), QStringLiteral("Record is deleted."));
            EXPECT_FALSE(patterns.eof());
            EXPECT_FALSE(remove(patterns));
        }
    }
    EXPECT_EQ(visited, (Positions{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(walk(patterns), (Positions{1, 3}));
    // Rows removed through this recordset drop out of recordCount, and the last remaining row sits
    // at zero-based position 1.
    EXPECT_EQ(patterns.recordCount(), 2);
    patterns.moveLast();
    EXPECT_EQ(patterns.absolutePosition(), 1);
    // Counting straight from the table confirms the removals were stored and not only hidden from
    // the recordset.
    EXPECT_EQ(database->scalar(QStringLiteral("SELECT count(*) FROM Patterns"))->toInt(), 2);
}

TEST_F(DbRecordset, RowsDeletedElsewhereArePassedOver)
{
    addPatterns(3, {1, 2, 3});
    db::Recordset reader;
    db::Recordset deleter;
    ASSERT_TRUE(reader.openTable(*database, QStringLiteral("Patterns")));
    ASSERT_TRUE(deleter.openTable(*database, QStringLiteral("Patterns")));
    // The deleter moves from position 1 to position 2 and removes it; the reader, opened before,
    // skips it without being reopened.
    deleter.moveNext();
    ASSERT_TRUE(remove(deleter));
    EXPECT_EQ(walk(reader), (Positions{1, 3}));

    // The row under the cursor going away is a readable error, not stale values.
    reader.moveFirst();
    // The row under the reader's cursor is deleted by a statement, so value and edit both fail
    // with the deleted-row text.
    ASSERT_TRUE(fixture::write(*database, QStringLiteral("DELETE FROM Patterns WHERE Position = 1")));
    EXPECT_FALSE(reader.value(QStringLiteral("Label")).isValid());
    EXPECT_EQ(reader.lastError(), QStringLiteral("Record is deleted."));
    QString error;
    EXPECT_FALSE(reader.edit(&error));
    EXPECT_EQ(error, QStringLiteral("Record is deleted."));

    // SQLite gives a new row the number of a deleted last row; the reader still lists it once.
    deleter.moveLast();
    ASSERT_TRUE(remove(deleter));
    ASSERT_TRUE(reader.addNew());
    ASSERT_TRUE(reader.set(QStringLiteral("Position"), 7));
    ASSERT_TRUE(update(reader));
    EXPECT_EQ(walk(reader), (Positions{7}));
}

TEST_F(DbRecordset, LargeSetsReadTheValuesOfEachRowWhenItIsVisited)
{
    // More rows than one read fetches, so walks cross several reads in both directions.
    constexpr int count = 1200;
    // One recursive statement inserts positions 1 to 1200 with labels K1 to K1200 for system 3;
    // the bound value sets the upper limit.
    ASSERT_TRUE(fixture::write(*database,
                               QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                              "WHERE i < ?) INSERT INTO Patterns (SystemNumber, Position, Label) "
                                              "SELECT 3, i, 'K' || i FROM n"),
                               {count}));
    db::Recordset patterns;
    ASSERT_TRUE(patterns.open(*database, QStringLiteral("Patterns"),
                              QStringLiteral("WHERE SystemNumber = ? ORDER BY Position DESC"), {3}));
    ASSERT_EQ(patterns.recordCount(), count);

    // Changed and deleted after the opening, before any row was read: the rows keep the opener's order,
    // their values are the changed ones and the deleted rows are passed over (yet counted).
    ASSERT_TRUE(
        fixture::write(*database, QStringLiteral("UPDATE Patterns SET Position = -Position WHERE Position % 100 = 0")));
    auto second = db::Database::open(path);
    // The second connection deletes positions 501 to 599, 99 rows. The walk yields 1101 positions
    // while recordCount still reports 1200.
    ASSERT_TRUE(fixture::write(*second, QStringLiteral("DELETE FROM Patterns WHERE Position BETWEEN 501 AND 599")));
    Positions expected;
    // The expected list runs from 1200 down to 1, skipping 501 to 599 and negating the multiples
    // of 100: -1200, 1199, ..., -600, -500, 499, ..., 1.
    for (int position = count; position >= 1; --position) {
        if (position < 501 || position > 599)
            expected.push_back(position % 100 == 0 ? -position : position);
    }
    EXPECT_EQ(walk(patterns), expected);
    EXPECT_EQ(patterns.recordCount(), count);

    // Backwards from the last row of a fresh opening.
    ASSERT_TRUE(patterns.open(*database, QStringLiteral("Patterns"),
                              QStringLiteral("WHERE SystemNumber = ? ORDER BY abs(Position) DESC"), {3}));
    Positions backwards;
    for (patterns.moveLast(); !patterns.bof(); patterns.movePrevious())
        backwards.push_back(patterns.integer(QStringLiteral("Position")));
    EXPECT_EQ(backwards, Positions(expected.rbegin(), expected.rend()));

    // A row already read sees a later change too.
    ASSERT_TRUE(fixture::write(*second, QStringLiteral("UPDATE Patterns SET Label = 'LATE' WHERE Position = 2")));
    // After the backward walk the cursor is at bof; moveLast reaches position 1, and movePrevious
    // steps to position 2, a row already read.
    patterns.moveLast();
    patterns.movePrevious();
    EXPECT_EQ(patterns.text(QStringLiteral("Label")), QStringLiteral("LATE"));
}

TEST_F(DbRecordset, AddedRowsJoinAtTheEndWhileTheCursorStays)
{
    addPatterns(3, {1, 2});
    db::Recordset patterns;
    ASSERT_TRUE(patterns.open(*database, QStringLiteral("Patterns"), QStringLiteral("WHERE SystemNumber = ?"), {3}));
    ASSERT_TRUE(patterns.addNew());
    ASSERT_TRUE(patterns.set(QStringLiteral("Position"), 9));
    // Before update, reads come from the edit buffer, so the new Position shows while Label, never
    // set, is Null.
    EXPECT_EQ(patterns.integer(QStringLiteral("Position")), 9); // the edit buffer reads back
    EXPECT_TRUE(patterns.isNull(QStringLiteral("Label")));
    ASSERT_TRUE(update(patterns));
    // Storing the added row returns the cursor to the row it was on before addNew, the first row
    // (position 1). moveToLastModified reaches the new row.
    EXPECT_EQ(patterns.integer(QStringLiteral("Position")), 1);
    EXPECT_EQ(patterns.recordCount(), 3);
    ASSERT_TRUE(patterns.moveToLastModified());
    EXPECT_EQ(patterns.integer(QStringLiteral("Position")), 9);
    // Fields not set stay Null; the added row joins although it is not of system 3.
    EXPECT_TRUE(patterns.isNull(QStringLiteral("SystemNumber")));
    // The new row joins the end of the walk, although the filter on system 3 would exclude it.
    EXPECT_EQ(walk(patterns), (Positions{1, 2, 9}));

    // At the end, adding keeps eof.
    ASSERT_TRUE(patterns.addNew());
    ASSERT_TRUE(update(patterns));
    EXPECT_TRUE(patterns.eof());
    EXPECT_EQ(patterns.recordCount(), 4);
}

TEST_F(DbRecordset, EditingNeedsAddNewOrEditAndMovingDropsIt)
{
    addPatterns(3, {1, 2});
    db::Recordset patterns;
    ASSERT_TRUE(patterns.openTable(*database, QStringLiteral("Patterns")));
    QString error;
    // set is refused until addNew or edit has started a change.
    EXPECT_FALSE(patterns.set(QStringLiteral("Label"), QStringLiteral("X"), &error));
    EXPECT_EQ(error, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));

    ASSERT_TRUE(patterns.edit());
    ASSERT_TRUE(patterns.set(QStringLiteral("Label"), QStringLiteral("DROPPED")));
    // Moving off the row drops the pending edit, so the row still reads K1 and a later update
    // finds nothing to store.
    patterns.moveNext();
    patterns.movePrevious();
    EXPECT_EQ(patterns.text(QStringLiteral("Label")), QStringLiteral("K1"));
    EXPECT_FALSE(update(patterns, &error));

    ASSERT_TRUE(patterns.edit());
    ASSERT_TRUE(patterns.set(QStringLiteral("Label"), QStringLiteral("CANCELLED")));
    patterns.cancelUpdate();
    EXPECT_EQ(patterns.text(QStringLiteral("Label")), QStringLiteral("K1"));

    // An unknown field gives an invalid read and a lastError naming it in quotes; set on it fails
    // the same way.
    EXPECT_FALSE(patterns.value(QStringLiteral("Colour")).isValid());
    EXPECT_TRUE(patterns.lastError().contains(QStringLiteral("'Colour'"))) << patterns.lastError().toStdString();
    ASSERT_TRUE(patterns.edit());
    EXPECT_FALSE(patterns.set(QStringLiteral("Colour"), 1, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("'Colour'"))) << error.toStdString();
    // Field names match without regard to case, as the stored tables did.
    ASSERT_TRUE(patterns.set(QStringLiteral("label"), QStringLiteral("LOWER")));
    ASSERT_TRUE(update(patterns));
    EXPECT_EQ(patterns.text(QStringLiteral("LABEL")), QStringLiteral("LOWER"));
}

TEST_F(DbRecordset, NullReadsAsEmptyTextZeroAndFalse)
{
    // The statement leaves every column of the new row Null, not only Position.
    ASSERT_TRUE(fixture::write(*database, QStringLiteral("INSERT INTO Patterns (Position) VALUES (NULL)")));
    db::Recordset patterns;
    ASSERT_TRUE(patterns.openTable(*database, QStringLiteral("Patterns")));
    for (const char* field : {"Position", "Cuts", "Description", "Serial", "Weight", "Keyed", "Issued"}) {
        SCOPED_TRACE(field);
        const QString name = QString::fromLatin1(field);
        EXPECT_FALSE(patterns.value(name).isValid());
        EXPECT_TRUE(patterns.isNull(name));
        // A Null field is not an error, unlike an unknown field or a deleted row, so lastError
        // stays empty. The typed getters give empty text, 0, 0.0 and false.
        EXPECT_TRUE(patterns.lastError().isEmpty());
        EXPECT_EQ(patterns.text(name), QString());
        EXPECT_EQ(patterns.integer(name), 0);
        EXPECT_EQ(patterns.number(name), 0.0);
        EXPECT_FALSE(patterns.boolean(name));
    }
}

// One set call and its expected outcome: the field name, the value given to set, the value read
// back from the stored row, and the expected refusal text.
struct TypeCase
{
    const char* field;
    QVariant value;
    QVariant readBack; // invalid when the value is refused
    const char* error; // part of the refusal's text
};

TEST_F(DbRecordset, ValuesAreCheckedAgainstTheFieldTypes)
{
    const QDateTime issued(QDate(2024, 2, 29), QTime(13, 5, 9));
    const QString longText(100000, QLatin1Char('m'));
    // As the cases show, SMALLINT and INTEGER refuse values outside their 16-bit and 32-bit
    // ranges, and halves round to the even neighbour (2.5 gives 2, 3.5 gives 4). Text is trimmed
    // before conversion and true stores -1. FLOAT keeps single precision, so 0.1 reads back as
    // float(0.1) and 3.5e38 overflows. Boolean fields take nonzero numbers as true and accept the
    // text False.
    const std::vector<TypeCase> cases = {
        {"Position", 32767, qlonglong(32767), ""},
        {"Position", -32768, qlonglong(-32768), ""},
        {"Position", 32768, {}, "Overflow: the field 'Patterns.Position'"},
        {"Position", -32769, {}, "Overflow"},
        {"Position", 2.5, qlonglong(2), ""},
        {"Position", 3.5, qlonglong(4), ""},
        {"Position", QStringLiteral(" 12 "), qlonglong(12), ""},
        {"Position", true, qlonglong(-1), ""},
        {"Position", QStringLiteral("12a"), {}, "Data type mismatch in field 'Patterns.Position'"},
        {"Position", QString(), {}, "Data type mismatch"},
        {"Serial", 2147483647LL, qlonglong(2147483647), ""},
        {"Serial", 2147483648LL, {}, "Overflow: the field 'Patterns.Serial'"},
        {"Weight", 0.1, double(float(0.1)), ""},
        {"Weight", 3.5e38, {}, "Overflow: the field 'Patterns.Weight'"},
        {"Amount", 1e300, 1e300, ""},
        {"Amount", QStringLiteral("lots"), {}, "Data type mismatch in field 'Patterns.Amount'"},
        {"Keyed", 5, true, ""},
        {"Keyed", QStringLiteral("False"), false, ""},
        {"Keyed", QStringLiteral("perhaps"), {}, "Data type mismatch in field 'Patterns.Keyed'"},
        {"Label", QStringLiteral("ABCDEFGHIJKL"), QStringLiteral("ABCDEFGHIJKL"), ""},
        {"Label",
         QStringLiteral("ABCDEFGHIJKLM"),
         {},
         "The field 'Patterns.Label' is too small to accept the amount of data you attempted to add."},
        {"Label", 42, QStringLiteral("42"), ""},
        {"Description", longText, longText, ""},
        {"Issued", issued, issued, ""},
        {"Issued", QStringLiteral("2024-02-29 13:05:09"), issued, ""},
        {"Issued", QStringLiteral("someday"), {}, "Data type mismatch in field 'Patterns.Issued'"},
    };
    db::Recordset patterns;
    ASSERT_TRUE(patterns.openTable(*database, QStringLiteral("Patterns")));
    for (const TypeCase& c : cases) {
        // The traced value is cut to 20 characters so the 100000-character text does not flood the
        // failure output.
        SCOPED_TRACE(std::string(c.field) + " <- " + c.value.toString().left(20).toStdString());
        const QString field = QString::fromLatin1(c.field);
        // Each case starts a new row. A refused case cancels its addNew so the next addNew starts
        // clean, and an accepted one is stored and read back from the stored row through
        // moveToLastModified.
        ASSERT_TRUE(patterns.addNew());
        QString error;
        const bool accepted = patterns.set(field, c.value, &error);
        if (!c.readBack.isValid()) {
            EXPECT_FALSE(accepted);
            EXPECT_TRUE(error.contains(QString::fromLatin1(c.error))) << error.toStdString();
            patterns.cancelUpdate();
            continue;
        }
        ASSERT_TRUE(accepted) << error.toStdString();
        ASSERT_TRUE(update(patterns, &error)) << error.toStdString();
        ASSERT_TRUE(patterns.moveToLastModified());
        EXPECT_EQ(patterns.value(field), c.readBack);
    }
}

TEST_F(DbRecordset, TextsKeepEveryCodeIncludingZero)
{
    QString scrambled;
    // The text holds control codes 0 to 31 and codes 128 to 255; cuts puts a zero code first and
    // in the middle.
    for (int code = 0; code < 32; ++code)
        scrambled.append(QChar(code));
    for (int code = 128; code < 256; ++code)
        scrambled.append(QChar(code));
    const QString cuts = QString(QChar(0)) + QStringLiteral("1\x01\t2") + QChar(0) + QChar(0xFF);

    {
        db::Recordset patterns;
        ASSERT_TRUE(patterns.openTable(*database, QStringLiteral("Patterns")));
        ASSERT_TRUE(patterns.addNew());
        ASSERT_TRUE(patterns.set(QStringLiteral("Description"), scrambled));
        ASSERT_TRUE(patterns.set(QStringLiteral("Cuts"), cuts));
        ASSERT_TRUE(update(patterns));
    }
    // Read back from the file through a new connection, a table recordset and a snapshot.
    auto reopened = db::Database::open(path);
    ASSERT_TRUE(reopened.has_value());
    db::Recordset patterns;
    ASSERT_TRUE(patterns.openTable(*reopened, QStringLiteral("Patterns")));
    EXPECT_EQ(patterns.text(QStringLiteral("Description")), scrambled);
    // The length is checked on its own, so a text cut short at a zero code shows as a length
    // mismatch.
    EXPECT_EQ(patterns.text(QStringLiteral("Cuts")).size(), cuts.size());
    EXPECT_EQ(patterns.text(QStringLiteral("Cuts")), cuts);
    db::Recordset snapshot;
    // The stored text is bound as a parameter, so the query matches the row only if the stored
    // text equals it exactly.
    ASSERT_TRUE(snapshot.openSnapshot(*reopened, QStringLiteral("SELECT Cuts FROM Patterns WHERE Cuts = ?"), {cuts}));
    ASSERT_EQ(snapshot.recordCount(), 1);
    EXPECT_EQ(snapshot.text(QStringLiteral("Cuts")), cuts);
}

TEST_F(DbRecordset, SnapshotsAreCopiesThatCannotBeEdited)
{
    // Labels K2, K1 and K2 group into K1 with 1 use and K2 with 2 uses, sorted by label.
    addPatterns(3, {2, 1, 2});
    db::Recordset labels;
    ASSERT_TRUE(labels.openSnapshot(*database,
                                    QStringLiteral("SELECT DISTINCT Label, count(*) AS Uses FROM Patterns "
                                                   "WHERE SystemNumber = ? GROUP BY Label ORDER BY Label"),
                                    {3}));
    EXPECT_TRUE(labels.isSnapshot());
    // fieldNames keeps the query's column names and alias as written, while lookups such as
    // "label" ignore case.
    EXPECT_EQ(labels.fieldNames(), (QStringList{QStringLiteral("Label"), QStringLiteral("Uses")}));
    ASSERT_EQ(labels.recordCount(), 2);
    EXPECT_EQ(labels.text(QStringLiteral("label")), QStringLiteral("K1"));
    labels.moveNext();
    EXPECT_EQ(labels.integer(QStringLiteral("Uses")), 2);

    // Deleting every row leaves the snapshot unchanged, as it is a copy: it still reads K2 on its
    // second row.
    ASSERT_TRUE(fixture::write(*database, QStringLiteral("DELETE FROM Patterns")));
    EXPECT_EQ(labels.text(QStringLiteral("Label")), QStringLiteral("K2"));
    QString error;
    // Snapshots refuse edit, addNew and remove; edit reports the read-only text.
    EXPECT_FALSE(labels.edit(&error));
    EXPECT_EQ(error, QStringLiteral("Cannot update. Database or object is read-only."));
    EXPECT_FALSE(labels.addNew());
    EXPECT_FALSE(remove(labels));
}

TEST_F(DbRecordset, WritesInATransactionAreKeptOrUndoneWithIt)
{
    addPatterns(3, {1});
    db::Recordset patterns;
    ASSERT_TRUE(patterns.openTable(*database, QStringLiteral("Patterns")));
    {
        db::Transaction transaction(*database);
        ASSERT_TRUE(patterns.addNew());
        ASSERT_TRUE(patterns.set(QStringLiteral("Position"), 2));
        // Storing the added row returns the cursor to position 1, so the edit that follows changes
        // the label of row 1, not of the new row.
        ASSERT_TRUE(update(patterns));
        ASSERT_TRUE(patterns.edit());
        ASSERT_TRUE(patterns.set(QStringLiteral("Label"), QStringLiteral("UNDONE")));
        ASSERT_TRUE(update(patterns));
        EXPECT_EQ(walk(patterns), (Positions{1, 2}));
    }
    // The transaction ends without commit, so both the added row and the edit are undone; row 1
    // reads K1 again.
    EXPECT_EQ(walk(patterns), (Positions{1}));
    patterns.moveFirst();
    EXPECT_EQ(patterns.text(QStringLiteral("Label")), QStringLiteral("K1"));

    {
        db::Transaction transaction(*database);
        ASSERT_TRUE(patterns.addNew());
        ASSERT_TRUE(patterns.set(QStringLiteral("Position"), 3));
        ASSERT_TRUE(update(patterns));
        // Only a committed transaction keeps its writes, so position 3 stays after the scope ends.
        ASSERT_TRUE(transaction.commit());
    }
    EXPECT_EQ(walk(patterns), (Positions{1, 3}));
}

} // namespace
