#include "common/PatternRow.h"

#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "common/TextScrambler.h"
#include "platform/db/WritePath.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

class PatternRowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString failure;
        ASSERT_TRUE(folder.openDatabases(&failure)) << failure.toStdString();
    }

    static const db::Database& keyDb() { return *ps().keyDb; }

    static bool insert(const PatternRow& row, QString* error = nullptr)
    {
        return db::write(
            keyDb(), [&row](QString* reason) { return insertPatternRow(keyDb(), row, reason); }, error);
    }

    static std::vector<PatternRow> readAll()
    {
        PatternFields fields{PatternField::RowId};
        fields.insert(fields.end(), allPatternFields().begin(), allPatternFields().end());
        std::vector<PatternRow> rows;
        EXPECT_TRUE(
            readPatternRows(keyDb(), fields, QStringLiteral("ORDER BY rowid"), {}, [&rows](const PatternRow& row) {
                rows.push_back(row);
                return true;
            }));
        return rows;
    }

    ProgramFolder folder;
};

// A field the file declares but the column list lacks would be dropped by every writer and never read.
TEST_F(PatternRowTest, TheColumnListIsEveryDeclaredFieldButTheRowIdInTableOrder)
{
    const auto table = keyDb().tableInfo(QStringLiteral("Patterns"));
    ASSERT_TRUE(table);
    QStringList declared;
    for (const db::FieldInfo& field : table->fields) {
        if (field.name != QLatin1String("rowid"))
            declared << field.name;
    }
    EXPECT_EQ(patternColumns(), declared.join(QStringLiteral(", ")));
}

// Every field set to a value of its own comes back as written, so a field the row type holds but its
// writer or reader misses fails here.
TEST_F(PatternRowTest, ARowWithEveryFieldSetIsReadBackWhole)
{
    PatternRow row;
    row.systemNumber = 7;
    row.pageNumber = 12;
    row.position = 34;
    row.master = true;
    row.cuts = QStringLiteral("35271*007");
    row.serial = 4321;
    row.label = QStringLiteral("AA12");
    row.keyWay = QStringLiteral("KW9");
    row.department = QStringLiteral("SHOP");
    row.description = QStringLiteral("back door\r\nsecond line");
    row.alphaCode = QStringLiteral("12/13/2026");
    QString error;
    ASSERT_TRUE(insert(row, &error)) << error.toStdString();

    const std::vector<PatternRow> read = readAll();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_NE(read[0].rowid, 0);
    row.rowid = read[0].rowid;
    EXPECT_EQ(read[0], row);
}

// Older installations read the same file: the cuts are kept scrambled, and a text or serial number never
// given stays Null rather than becoming an empty text or 0.
TEST_F(PatternRowTest, TheCutsAreStoredScrambledAndFieldsNeverGivenStayNull)
{
    PatternRow row;
    row.systemNumber = 3;
    row.cuts = QStringLiteral("1234 003");
    row.alphaCode = QStringLiteral("");
    ASSERT_TRUE(insert(row));

    const auto stored = [](const char* sql) { return keyDb().scalar(QString::fromLatin1(sql)).value(); };
    QString scrambled = row.cuts;
    ASSERT_TRUE(EncodeText(scrambled));
    EXPECT_EQ(stored("SELECT Cuts FROM Patterns").toString(), scrambled);
    EXPECT_EQ(stored("SELECT typeof(Serial) || typeof(Label) || typeof(KeyWay) FROM Patterns").toString(),
              "nullnullnull");
    EXPECT_EQ(stored("SELECT typeof(AlphaCode) FROM Patterns").toString(), "text");
    EXPECT_EQ(readAll().at(0).cuts, row.cuts);
}

// The printouts and list reports read a system's rows in serial order, Null first and equal numbers in table
// order, as the query ordering them would give them, and only that system's rows.
TEST_F(PatternRowTest, TheSystemsPatternsComeInSerialThenTableOrder)
{
    const std::optional<int> serials[] = {5, std::nullopt, 3, 5, std::nullopt, 3, 12, 0};
    for (int i = 0; i < int(std::size(serials)); ++i) {
        for (SystemNumber system : {2, 9}) {
            PatternRow row;
            row.systemNumber = system;
            row.pageNumber = i / 4 + 1;
            row.position = i;
            row.cuts = QStringLiteral("1357 00%1").arg(i);
            row.serial = serials[i];
            row.label = QStringLiteral("K%1").arg(i);
            row.description = QStringLiteral("Door %1").arg(i);
            ASSERT_TRUE(insert(row));
        }
    }
    std::vector<PatternRow> ordered;
    ASSERT_TRUE(readPatternRows(keyDb(), allPatternFields(),
                                QStringLiteral("WHERE SystemNumber = ? ORDER BY Serial, rowid"), {2},
                                [&ordered](const PatternRow& row) {
                                    ordered.push_back(row);
                                    return true;
                                }));
    ASSERT_EQ(ordered.size(), std::size(serials));

    const db::Database& database = keyDb();
    const std::optional<std::vector<PatternRow>> read =
        readSystemPatterns(ActiveSystem{database, nullptr, 2, QString(), 0, false, QString()});
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, ordered);
    EXPECT_EQ(read->front().position, 1);
    EXPECT_EQ(read->back().position, 6);
}

// The lists that name keys by their Key IDs read only the rows that carry one, in the same order as every row.
TEST_F(PatternRowTest, TheRowsWithAKeyIdComeInSerialOrderWithoutTheRowsOfKeysThatHaveNone)
{
    const struct
    {
        std::optional<int> serial;
        QString label;
    } rows[] = {{5, QStringLiteral("K0")},
                {std::nullopt, QStringLiteral("K1")},
                {3, QString(20, u' ')},
                {5, QString()},
                {std::nullopt, QStringLiteral("")},
                {3, QStringLiteral(" K5")},
                {12, QStringLiteral("\u00e9Angle")},
                {0, QStringLiteral("K7")},
                {3, QStringLiteral("K8")}};
    for (int i = 0; i < int(std::size(rows)); ++i) {
        PatternRow row;
        row.systemNumber = 2;
        row.position = i;
        row.cuts = QStringLiteral("1357 00%1").arg(i);
        row.serial = rows[i].serial;
        row.label = rows[i].label;
        ASSERT_TRUE(insert(row));
    }
    const ActiveSystem system{keyDb(), nullptr, 2, QString(), 0, false, QString()};
    const std::optional<std::vector<PatternRow>> every = readSystemPatterns(system);
    ASSERT_TRUE(every);
    std::vector<PatternRow> withKeyId;
    std::copy_if(every->begin(), every->end(), std::back_inserter(withKeyId),
                 [](const PatternRow& row) { return !isNoKeyId(row.label); });

    const std::optional<std::vector<PatternRow>> read = readKeyIdPatterns(system);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, withKeyId);
    std::vector<int> positions;
    for (const PatternRow& row : *read)
        positions.push_back(row.position);
    EXPECT_EQ(positions, (std::vector<int>{1, 7, 8, 0, 6}));
}

TEST_F(PatternRowTest, CutsThatCannotBeScrambledAreRefusedWithNothingWritten)
{
    PatternRow row;
    row.cuts = QStringLiteral("12\u4e2d4");
    QString error;
    EXPECT_FALSE(insert(row, &error));
    EXPECT_EQ(error, QStringLiteral("The cuts 12\u4e2d4 hold a character that cannot be stored."));
    EXPECT_TRUE(readAll().empty());
}

} // namespace
