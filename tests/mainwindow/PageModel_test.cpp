/*
 * Checks PageModel's page load against the Patterns rows of key systems stored through
 * CreateKeySystem. Each fixture opens fresh databases through ProgramFolder. It passes LoadPage a
 * PageLoadSource that points at the shared recordsets in ps(), so a load fills the model's cell
 * arrays and also leaves state in program state for the tests to read. expectedCells rebuilds a
 * page on its own from a plain serial-ordered query, and the pin-count test compares every cell of
 * three pages with it. Other tests change rows between loads, directly, through another connection
 * or through another program, and check that each load shows the rows as they are now.
 */
#include "mainwindow/PageModel.h"

#include "common/ProgramState.h"
#include "common/SystemRecordsets.h"
#include "common/TextScrambler.h"
#include "keysystem/CreateKeySystem.h"
#include "keysystem/CutsText.h"
#include "platform/vb/VbText.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include <map>

// Stores a key system made from params through the create window's store; its number, or nothing.
// Shared with the view tests.
std::optional<int> storeTestKeySystem(const db::Database& keyDb, const KeySystemParams& params)
{
    NewKeySystem system;
    system.systemName = QStringLiteral("Test");
    system.params = params;
    SystemNumber number = 0;
    QString error;
    // CreateKeySystem reports the new system's number through number. On failure its error text
    // becomes the test's failure message and the caller gets nullopt, so a following ASSERT_TRUE
    // or ASSERT_EQ against a number stops the test.
    if (!CreateKeySystem(keyDb, nullptr, system, &number, &error)) {
        ADD_FAILURE() << error.toStdString();
        return std::nullopt;
    }
    return number;
}

// Builds the parameters every test here uses: depths from 0 to maximum in steps of 2, with safety
// factor 4. Every call passes a grand master of exactly pins characters, which the master rules
// below cut at pins - 3.
KeySystemParams testSystemParams(int pins, int maximum, const char* grandMaster)
{
    KeySystemParams params;
    params.pinCount = pins;
    params.minimumPin = 0;
    params.maximumPin = maximum;
    params.pinIncrement = 2;
    params.safetyFactor = 4;
    params.grandMaster = QString::fromLatin1(grandMaster);
    return params;
}

namespace {

// One Patterns row as expectedCells reads it, with the cuts already decoded to plain text.
struct StoredRow
{
    int page;
    int position;
    QString plainCuts;
    float serial;
};

// The page load as the window has always done it: every row of the system in serial order, twice.
std::map<int, StoredRow> expectedCells(const db::Database& keyDb, SystemNumber systemNumber, int page, int pins,
                                       const QString& grandMaster)
{
    // Reads every row of the system ordered by Serial and then rowid, so when two rows claim one
    // cell, the later one in that order wins.
    db::Recordset rows;
    EXPECT_TRUE(rows.openSnapshot(keyDb,
                                  QStringLiteral("SELECT PageNumber, Position, Cuts, Serial FROM Patterns "
                                                 "WHERE SystemNumber = ? ORDER BY Serial, rowid"),
                                  {systemNumber}));
    std::vector<StoredRow> all;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        QString cuts = rows.text(QStringLiteral("Cuts"));
        // Cuts are stored encoded; DecodeText restores the plain text in place so it can be
        // compared with the grand master.
        DecodeText(cuts);
        all.push_back({int(rows.integer(QStringLiteral("PageNumber"))), int(rows.integer(QStringLiteral("Position"))),
                       cuts, float(rows.number(QStringLiteral("Serial")))});
    }
    // The page's first cuts are those of its row at position 0. If the page has no such row, first
    // stays empty and no master above the page is looked for, which the empty-cell test relies on.
    QString first;
    for (const StoredRow& row : all) {
        if (row.page == page && row.position == 0) {
            first = row.plainCuts;
        }
    }
    std::map<int, QString> masters;
    // f counts the leading cuts that the lowest level above the page keeps. With 5 pins, first
    // 13579 and grand master 24680, f is 2: cell 104 expects 13680, cell 105 expects 14680 and
    // cell 106 expects 24680 itself.
    const int f = pins - 3;
    if (!first.isEmpty()) {
        for (int k = 0; k <= f; ++k) {
            masters[104 + k] = first.left(f - k) + grandMaster.mid(f - k);
        }
    }
    std::map<int, StoredRow> cells;
    // One walk over all rows of the system, on any page. A row whose first pins cuts equal a
    // master fills that master's cell, the lowest cell when masters repeat. A row of the requested
    // page then also fills its own position.
    for (const StoredRow& row : all) {
        for (const auto& [cell, master] : masters) {
            if (row.plainCuts.left(pins) == master) {
                cells[cell] = row;
                break;
            }
        }
        // Positions of 189 and above are left out of the expected page.
        if (row.page == page && row.position < 189) {
            cells[row.position] = row;
        }
    }
    return cells;
}

class PageModelTest : public ::testing::Test
{
protected:
    // Builds the load request for one system. The patterns recordsets and department cells are the
    // shared ones in ps(), so LoadPage leaves its query and rows there for tests to check.
    // showCuts is on, which puts the tag into tooltips.
    PageLoadSource source(const KeySystemParams& params, SystemNumber systemNumber = 1)
    {
        PageLoadSource s;
        s.keyDb = keyDb;
        s.systemNumber = systemNumber;
        s.pinCount = params.pinCount;
        s.grandMaster = params.grandMaster;
        s.showCuts = true;
        s.rsPatterns = &ps().rsPatterns;
        s.sqlPatterns = &ps().sqlPatterns;
        s.cellDepartment = &ps().cellDepartment;
        return s;
    }

    // The highest page number stored for the system, used to pick the middle and last pages.
    int lastPage(SystemNumber systemNumber)
    {
        return keyDb
            .scalar(QStringLiteral("SELECT MAX(PageNumber) FROM Patterns WHERE SystemNumber = ?"), {systemNumber})
            ->toInt();
    }

    // Declaration order matters: folder and opened are initialized before keyDb, so keyDb takes
    // the key database from ps() only after openDatabases has run.
    ProgramFolder folder;
    bool opened = folder.openDatabases();
    // Throws, and so fails the test, when the databases could not be made.
    db::Database keyDb = ps().keyDb.value();
};

struct PinCase
{
    int pins;
    int maximum;
    const char* grandMaster;
};

class PageModelPins : public PageModelTest, public ::testing::WithParamInterface<PinCase>
{
};

// Every cell of the first, a middle and the last page holds what the full two-pass walk would put there,
// the masters above the page are the page's first cuts over the grand master, and the rest is empty.
TEST_P(PageModelPins, CellsAndMastersMatchTheFullWalk)
{
    const PinCase pinCase = GetParam();
    const KeySystemParams params = testSystemParams(pinCase.pins, pinCase.maximum, pinCase.grandMaster);
    // A system with the same cuts stored before this one must not leak into its masters.
    ASSERT_TRUE(storeTestKeySystem(keyDb, params));
    // The second system is the one checked; its number is taken from the store rather than
    // assumed.
    const auto id = storeTestKeySystem(keyDb, params);
    ASSERT_TRUE(id);
    const int last = lastPage(*id);
    // At least two pages are needed so the three pages checked are not all one page; with last 9
    // they are 1, 5 and 9.
    ASSERT_GT(last, 1);

    PageModel model;
    for (int page : {1, (last + 1) / 2, last}) {
        SCOPED_TRACE(page);
        QString error;
        // LoadPage returns the page it actually loaded, which must be the one asked for.
        ASSERT_EQ(model.LoadPage(source(params, *id), page, &error), page) << error.toStdString();
        const auto expected = expectedCells(keyDb, *id, page, params.pinCount, params.grandMaster);
        for (int cell = 0; cell < kPageCellCount; ++cell) {
            SCOPED_TRACE(cell);
            const auto found = expected.find(cell);
            // A cell the full walk does not fill must read as empty and carry the tag every empty
            // cell carries.
            if (found == expected.end()) {
                EXPECT_TRUE(model.isCellEmpty(cell));
                EXPECT_EQ(model.cellTag[cell], QStringLiteral("0000000 "));
                continue;
            }
            EXPECT_FALSE(model.isCellEmpty(cell));
            // The tag is the first pinCount + 1 characters of the plain cuts, and the serial must
            // match exactly as a float.
            EXPECT_EQ(model.cellTag[cell], found->second.plainCuts.left(params.pinCount + 1));
            EXPECT_EQ(model.cellSerial[cell], found->second.serial);
            // Master status depends only on the index: every fifth cell among the first 80 (4, 9,
            // 14 and so on) and every cell from 80 on.
            EXPECT_EQ(model.cellIsMaster[cell], cell % 5 == 4 || cell >= 80);
        }
        // The levels above the page: filled up to the grand master, empty above it.
        for (int cell = 104; cell <= 108; ++cell) {
            // Levels run from cell 104 to 101 + pinCount. With 4 pins, 104 and 105 are filled and
            // 106 to 108 are empty; with 7 pins all five are filled.
            EXPECT_EQ(model.isCellEmpty(cell), cell > 101 + params.pinCount) << cell;
        }
        // The top filled level is the grand master, padded by one blank to the tag's width.
        EXPECT_EQ(model.cellTag[101 + params.pinCount], params.grandMaster + QLatin1Char(' '));
        const QString firstCuts = model.cellTag[0].left(params.pinCount);
        const int f = params.pinCount - 3;
        // The lowest level keeps the first pinCount - 3 cuts of cell 0 and takes the rest from the
        // grand master, the same rule expectedCells applies.
        EXPECT_EQ(model.cellTag[104].left(params.pinCount), firstCuts.left(f) + params.grandMaster.mid(f));
    }
}

// Four pin counts, each with a grand master of exactly that many cuts.
INSTANTIATE_TEST_SUITE_P(FourToSevenPins, PageModelPins,
                         ::testing::Values(PinCase{4, 9, "1357"}, PinCase{5, 9, "24680"}, PinCase{6, 5, "135135"},
                                           PinCase{7, 5, "1313131"}));

TEST(MastersAbovePage, LevelsKeepFewerPageCutsUpToTheGrandMaster)
{
    // mastersAbovePage gives one optional text per level. With 4 pins the first level keeps one
    // page cut (3579 over 1111 gives 3111), the second is the grand master and the third is empty.
    const auto four = mastersAbovePage(u"3579", u"1111", 4);
    EXPECT_EQ(four[0], QStringLiteral("3111"));
    EXPECT_EQ(four[1], QStringLiteral("1111"));
    EXPECT_FALSE(four[2]);
    // With 7 pins the levels keep 4, 3, 2, 1 and 0 page cuts, so the fifth level is the grand
    // master.
    const auto seven = mastersAbovePage(u"2345678", u"9999999", 7);
    EXPECT_EQ(seven[0], QStringLiteral("2345999"));
    EXPECT_EQ(seven[1], QStringLiteral("2349999"));
    EXPECT_EQ(seven[3], QStringLiteral("2999999"));
    EXPECT_EQ(seven[4], QStringLiteral("9999999"));
}

// A page that lacks a pattern the previous page had shows that cell empty, not the previous page's key.
TEST_F(PageModelTest, PageLoadEmptiesCellsItDoesNotFill)
{
    const KeySystemParams params = testSystemParams(5, 9, "24680");
    // In a fresh database the first stored system gets number 1, which source() uses by default.
    ASSERT_EQ(storeTestKeySystem(keyDb, params), 1);
    ASSERT_TRUE(fixture::write(
        keyDb, QStringLiteral("UPDATE Patterns SET Label = 'ALPHA' WHERE PageNumber = 1 AND Position = 7")));
    // Deleting position 0 on page 2 removes that page's first key; position 7 is the cell that
    // page 1 filled with a label.
    ASSERT_TRUE(
        fixture::write(keyDb, QStringLiteral("DELETE FROM Patterns WHERE PageNumber = 2 AND Position IN (0, 7)")));

    PageModel model;
    ASSERT_TRUE(model.LoadPage(source(params), 1));
    ASSERT_FALSE(model.isCellEmpty(7));
    ASSERT_EQ(vb::rtrim(model.cellLabel[7]), QStringLiteral("ALPHA"));
    ASSERT_FALSE(model.isCellEmpty(104));

    ASSERT_TRUE(model.LoadPage(source(params), 2));
    EXPECT_TRUE(model.isCellEmpty(7));
    EXPECT_EQ(model.cellTag[7], QStringLiteral("0000000 "));
    EXPECT_EQ(model.cellLabel[7], QString(20, u' '));
    EXPECT_TRUE(model.cellToolTip[7].isEmpty());
    // The department text lives in the shared array in ps(), which the load must blank as well.
    EXPECT_EQ(ps().cellDepartment[7], QString(34, u' '));
    // Without the page's first key no master above it is found; only the page's own rows fill those cells.
    EXPECT_FALSE(model.isCellEmpty(104));
    EXPECT_TRUE(model.isCellEmpty(105));
    EXPECT_TRUE(model.isCellEmpty(106));
}

TEST_F(PageModelTest, DetailsToolTipsAndDatesOfTheLoadedPage)
{
    const KeySystemParams params = testSystemParams(4, 9, "1357");
    ASSERT_EQ(storeTestKeySystem(keyDb, params), 1);
    // Mixes padded and unpadded texts in one row, so the checks show which fields are trimmed and
    // which are padded to a fixed width.
    ASSERT_TRUE(
        fixture::write(keyDb,
                       QStringLiteral("UPDATE Patterns SET Label = ?, KeyWay = ?, Department = ?, Description = ? "
                                      "WHERE PageNumber = 1 AND Position = 2"),
                       {QStringLiteral("FRONT       "), QStringLiteral("KW1"), QStringLiteral("Sales"),
                        QStringLiteral("Front door   ")}));
    // The grand master got its ID on page 1; its date shows on that page only.
    ASSERT_TRUE(fixture::write(
        keyDb, QStringLiteral("INSERT INTO AllKeys (SystemNumber, PageNumber, Position, KeyID, CustomCuts) "
                              "VALUES (1, 1, 2, 'FRONT', '03/04/2024'), (1, 1, 105, 'GM', '01/01/2020'), "
                              "(2, 1, 3, 'OTHER', '09/09/2009')")));

    PageModel model;
    ASSERT_TRUE(model.LoadPage(source(params), 1));
    const QString tag = model.cellTag[2];
    // The tooltip joins the trimmed label, the cell's tag and the trimmed description with single
    // blanks.
    EXPECT_EQ(model.cellToolTip[2], QStringLiteral("FRONT ") + tag + QStringLiteral(" Front door"));
    EXPECT_EQ(model.cellLabel[2], QStringLiteral("FRONT").leftJustified(20));
    EXPECT_EQ(model.cellKeyway[2], QStringLiteral("KW1     "));
    EXPECT_EQ(model.cellKeyway[3], QString(8, u' ')) << "a keyway without value reads as blanks";
    EXPECT_EQ(model.cellDescription[2], QStringLiteral("Front door").leftJustified(250));
    EXPECT_EQ(ps().cellDepartment[2], QStringLiteral("Sales").leftJustified(34));
    // The creation date comes from the CustomCuts column of the AllKeys row with the same system,
    // page and position.
    EXPECT_EQ(model.cellDateCreated[2], QStringLiteral("03/04/2024"));
    EXPECT_EQ(model.cellDateCreated[105], QStringLiteral("01/01/2020"));
    // The AllKeys row at position 3 belongs to system 2, so cell 3 of system 1 gets no date.
    EXPECT_TRUE(model.cellDateCreated[3].isEmpty());
    EXPECT_TRUE(model.isPageJustLoaded);

    ASSERT_TRUE(model.LoadPage(source(params), 2));
    // Page 2 has no AllKeys rows, so no date of page 1 may carry over, including the master's at
    // 105.
    EXPECT_TRUE(model.cellDateCreated[2].isEmpty());
    EXPECT_TRUE(model.cellDateCreated[105].isEmpty());

    PageLoadSource noCuts = source(params);
    noCuts.showCuts = false;
    // Without cuts shown the tag drops out of the tooltip, and reloading page 1 finds its dates
    // again.
    ASSERT_TRUE(model.LoadPage(noCuts, 1));
    EXPECT_EQ(model.cellToolTip[2], QStringLiteral("FRONT Front door"));
    EXPECT_EQ(model.cellDateCreated[2], QStringLiteral("03/04/2024")) << "paging back gives the same dates";
}

// The key editor's texts change between page loads and a key system's rows can go; each load shows the
// rows as they are now.
TEST_F(PageModelTest, EachLoadReadsTheRowsAsTheyAreNow)
{
    const KeySystemParams params = testSystemParams(4, 9, "1357");
    ASSERT_EQ(storeTestKeySystem(keyDb, params), 1);
    PageModel model;
    ASSERT_TRUE(model.LoadPage(source(params), 1));
    ASSERT_FALSE(model.isCellEmpty(6));

    ASSERT_TRUE(fixture::write(keyDb, QStringLiteral("UPDATE Patterns SET Label = 'SIDE', Description = 'Side gate' "
                                                     "WHERE PageNumber = 1 AND Position = 2")));
    ASSERT_TRUE(fixture::write(keyDb, QStringLiteral("DELETE FROM Patterns WHERE PageNumber = 1 AND Position = 6")));
    // Reloading the same page must read the changed label and description and find the deleted row
    // gone.
    ASSERT_TRUE(model.LoadPage(source(params), 1));
    EXPECT_EQ(vb::rtrim(model.cellLabel[2]), QStringLiteral("SIDE"));
    EXPECT_EQ(model.cellToolTip[2], QStringLiteral("SIDE ") + model.cellTag[2] + QStringLiteral(" Side gate"));
    EXPECT_TRUE(model.isCellEmpty(6));
}

// Who rewrites a key of the open system between two page loads: this connection, another connection of this
// program on the same file, or another program, which this one learns of only from the file.
enum class Rewriter
{
    ThisConnection,
    OtherConnection,
    OtherProgram,
};

class PageModelRewritten : public PageModelTest, public ::testing::WithParamInterface<Rewriter>
{
protected:
    // Runs one statement on the key database through the writer the parameter names. In the third
    // case a plain Qt SQLite connection opens the same file. The inner block destroys the
    // connection handle and the query before removeDatabase, because Qt expects no handle to the
    // connection to be left in use at that point.
    void write(const QString& sql)
    {
        switch (GetParam()) {
        case Rewriter::ThisConnection:
            ASSERT_TRUE(fixture::write(keyDb, sql));
            break;
        case Rewriter::OtherConnection:
            // A second installation opened on the same file gives a connection of this program
            // other than keyDb.
            ASSERT_TRUE(fixture::write(OtherInstallation(keyDb.path()).database(), sql));
            break;
        case Rewriter::OtherProgram: {
            {
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
                other.setDatabaseName(keyDb.path());
                ASSERT_TRUE(other.open());
                QSqlQuery query(other);
                ASSERT_TRUE(query.exec(sql));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
            break;
        }
        }
    }
};

// The rows held are kept from one page load to the next, but a key rewritten since (its row deleted and a new one
// put in its place, with other cuts) is shown as it is now, whoever wrote it.
TEST_P(PageModelRewritten, AKeyRewrittenSinceTheLastLoadShowsItsNewCuts)
{
    const KeySystemParams params = testSystemParams(4, 9, "1357");
    ASSERT_EQ(storeTestKeySystem(keyDb, params), 1);
    PageModel model;
    // Loading pages 1, 2 and then 1 again means page 1's rows are already held from an earlier
    // load when the rewrite happens.
    ASSERT_TRUE(model.LoadPage(source(params), 1));
    ASSERT_TRUE(model.LoadPage(source(params), 2));
    ASSERT_TRUE(model.LoadPage(source(params), 1));
    const QString fifthTag = model.cellTag[5];
    // Cells 3 and 5 must differ, or finding fifthTag in cell 3 afterwards would prove nothing.
    ASSERT_NE(model.cellTag[3], fifthTag);

    write(QStringLiteral("DELETE FROM Patterns WHERE SystemNumber = 1 AND PageNumber = 1 AND Position = 3"));
    // The copy of position 5 gets a new rowid, so only its contents tie it to the deleted row at
    // position 3.
    write(QStringLiteral("INSERT INTO Patterns (SystemNumber, PageNumber, Position, Master, Cuts, Serial, Label, "
                         "KeyWay, Department, Description, AlphaCode) SELECT SystemNumber, PageNumber, 3, Master, "
                         "Cuts, Serial, Label, KeyWay, Department, Description, AlphaCode FROM Patterns WHERE "
                         "SystemNumber = 1 AND PageNumber = 1 AND Position = 5"));
    ASSERT_TRUE(model.LoadPage(source(params), 1));
    EXPECT_FALSE(model.isCellEmpty(3));
    EXPECT_EQ(model.cellTag[3], fifthTag);
}

INSTANTIATE_TEST_SUITE_P(Writers, PageModelRewritten,
                         ::testing::Values(Rewriter::ThisConnection, Rewriter::OtherConnection, Rewriter::OtherProgram),
                         [](const ::testing::TestParamInfo<Rewriter>& info) {
                             switch (info.param) {
                             case Rewriter::ThisConnection:
                                 return std::string("ThisConnection");
                             case Rewriter::OtherConnection:
                                 return std::string("OtherConnection");
                             case Rewriter::OtherProgram:
                                 return std::string("OtherProgram");
                             }
                             return std::string();
                         });

TEST_F(PageModelTest, LeavesPatternsInSerialOrderAndTakesPageZeroAsOne)
{
    const KeySystemParams params = testSystemParams(4, 9, "1357");
    ASSERT_EQ(storeTestKeySystem(keyDb, params), 1);
    // Opens the shared recordset in Position order, so the later check shows that LoadPage left it
    // in serial order.
    ASSERT_TRUE(ps().rsPatterns.open(keyDb, QStringLiteral("Patterns"), QStringLiteral("ORDER BY Position")));

    PageModel model;
    // Page 0 is loaded as page 1, and LoadPage reports the page it took.
    EXPECT_EQ(model.LoadPage(source(params), 0), 1);
    EXPECT_EQ(model.LoadPage(source(params), 2), 2);
    EXPECT_EQ(ps().sqlPatterns, patternsInSerialOrder(1));
    db::Recordset& patterns = ps().rsPatterns;
    // More than 105 rows must be present, so the order check runs over many rows.
    ASSERT_GT(patterns.recordCount(), 105);
    // Serial must never fall from one row to the next; rows with a null serial are skipped and do
    // not reset previous.
    qint64 previous = -1;
    for (patterns.moveFirst(); !patterns.eof(); patterns.moveNext()) {
        if (!patterns.isNull(QStringLiteral("Serial"))) {
            EXPECT_GE(patterns.integer(QStringLiteral("Serial")), previous);
            previous = patterns.integer(QStringLiteral("Serial"));
        }
    }
}

TEST_F(PageModelTest, AKeyWhoseCutsAreAllZeroIsNotAnEmptyCell)
{
    KeySystemParams params = testSystemParams(7, 5, "1313131");
    ASSERT_EQ(storeTestKeySystem(keyDb, params), 1);
    // The all-zero cuts are stored encoded, like any other row, so the model decodes them the
    // usual way.
    QString zeros = QStringLiteral("0000000  1");
    EncodeText(zeros);
    ASSERT_TRUE(fixture::write(
        keyDb, QStringLiteral("UPDATE Patterns SET Cuts = ? WHERE PageNumber = 1 AND Position = 1"), {zeros}));

    PageModel model;
    ASSERT_TRUE(model.LoadPage(source(params), 1));
    // The tag equals the one empty cells show, yet the cell is not empty, so emptiness is not read
    // from the tag.
    EXPECT_EQ(model.cellTag[1], QStringLiteral("0000000 "));
    EXPECT_FALSE(model.isCellEmpty(1));
}

TEST(PageCellPlace, KindsAndGridPlaces)
{
    struct Case
    {
        int cell;
        PageCellKind kind;
        int column, block, row;
    };
    // Each case names a cell and the kind, column, block and row that pageCellPlace must give it;
    // the cases from 104 on give zeros for all three places.
    const Case cases[] = {
        {37, PageCellKind::ChangeKey, 1, 3, 2},     {64, PageCellKind::BlockMaster, 3, 0, 0},
        {93, PageCellKind::LineMaster, 0, 2, 3},    {89, PageCellKind::AreaMaster, 0, 1, 0},
        {102, PageCellKind::ColumnMaster, 2, 0, 0}, {104, PageCellKind::PageMaster, 0, 0, 0},
        {107, PageCellKind::HigherMaster, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const PageCellPlace place = pageCellPlace(c.cell);
        EXPECT_EQ(place.kind, c.kind) << c.cell;
        EXPECT_EQ(place.column, c.column) << c.cell;
        EXPECT_EQ(place.block, c.block) << c.cell;
        EXPECT_EQ(place.row, c.row) << c.cell;
    }
}

} // namespace
