/*
 * Checks CreateKeySystem and nextSystemNumber against the key database of a fresh test folder,
 * with the map database opened beside it. Each test builds a four-pin system with fourPinSystem
 * and compares what was stored with what GenerateKeyPatterns yields for the same parameters, or
 * with the counts of the touched tables. The tests cover the system row, every pattern row and the
 * special last row, and how the next system number is chosen. Failing writes are checked to leave
 * KeySystem and Patterns empty and no transaction open.
 */
#include "keysystem/CreateKeySystem.h"

#include "common/ProgramState.h"
#include "common/TextScrambler.h"
#include "keysystem/CutsText.h"
#include "platform/db/Recordset.h"
#include "shell/DeliveredFiles.h"

#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// With the defaults this is a Standard system with no special cuts; the special-row test passes an
// angled or IC-core type with its four-character cuts.
NewKeySystem fourPinSystem(KeyType type = KeyType::Standard, const QString& specialCuts = QString())
{
    NewKeySystem system = typedKeySystem(QStringLiteral("North Campus"), 4, QStringLiteral("9630"));
    system.address = QStringLiteral("1 Main St");
    system.notes = QStringLiteral("first floor");
    system.params.keyType = type;
    system.params.specialCuts = specialCuts;
    return system;
}

// params is taken by value, so setting the system number here leaves the caller's copy as it was;
// the callback returns true for every row and keeps each one, in the order the generator yields
// them.
std::vector<KeyPattern> generated(KeySystemParams params, SystemNumber systemNumber)
{
    params.systemNumber = systemNumber;
    std::vector<KeyPattern> rows;
    GenerateKeyPatterns(params, [&rows](const KeyPattern& row) {
        rows.push_back(row);
        return true;
    });
    return rows;
}

// DecodeText works in place and reports success; a failure is flagged but the test goes on with
// whatever text is left.
QString decoded(const QString& stored)
{
    QString text = stored;
    EXPECT_TRUE(DecodeText(text));
    return text;
}

// The map database is opened from the delivered file in the test's own folder; a failed open stops
// the test in SetUp, so the tests may dereference m_mapDb.
class CreateKeySystemTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        QString failure;
        m_mapDb = db::Database::open(folder.file(DeliveredFiles::mapDbFileName), &failure);
        ASSERT_TRUE(m_mapDb) << failure.toStdString();
    }

    const db::Database& keyDb() { return *ps().keyDb; }

    // The table name is pasted into the SQL, so only the fixed names of these tests are passed.
    int count(const QString& table)
    {
        return keyDb().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table))->toInt();
    }

    std::optional<db::Database> m_mapDb;
};

// Only the pin increment is typed here; the row shows the typed texts stored as text, and number 1
// follows from the empty KeySystem table.
TEST_F(CreateKeySystemTest, StoresTheSystemRowWithTheTypedTextsAndTheScrambledMaster)
{
    NewKeySystem system = fourPinSystem();
    system.pinIncrementText = QStringLiteral("2");
    SystemNumber number = 0;
    QString error;
    ASSERT_TRUE(CreateKeySystem(keyDb(), &*m_mapDb, system, &number, &error)) << error.toStdString();
    EXPECT_EQ(number, 1);

    db::Recordset row;
    ASSERT_TRUE(row.openTable(keyDb(), QStringLiteral("KeySystem")));
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.integer("SystemID"), 1);
    EXPECT_EQ(row.text("SystemName"), "North Campus");
    EXPECT_EQ(row.text("Address"), "1 Main St");
    EXPECT_EQ(row.text("LockBrand"), "Acme");
    EXPECT_EQ(row.text("Notes"), "first floor");
    EXPECT_EQ(row.text("minimumpin"), "0");
    EXPECT_EQ(row.text("MaximumPin"), "9");
    EXPECT_EQ(row.text("SafetyFactor"), "7");
    EXPECT_EQ(row.text("NumberOfPins"), "4");
    EXPECT_EQ(row.text("PinIncrement"), "2");
    EXPECT_EQ(decoded(row.text("MasterKey")), "9630");
    EXPECT_EQ(row.number("MapFileID"), 0) << "a new system shows its own maps";
}

// A null map database is passed: creation still stores every pattern. With four pins and these
// parameters the generator yields 421 rows, which must come back in its order.
TEST_F(CreateKeySystemTest, StoresEveryPatternInGeneratorOrderWithTheFixedFieldsOfANewRow)
{
    const NewKeySystem system = fourPinSystem();
    SystemNumber number = 0;
    ASSERT_TRUE(CreateKeySystem(keyDb(), nullptr, system, &number));
    const std::vector<KeyPattern> expected = generated(system.params, number);
    ASSERT_EQ(expected.size(), 421u);

    db::Recordset rows;
    ASSERT_TRUE(rows.open(keyDb(), QStringLiteral("Patterns"), QStringLiteral("WHERE SystemNumber = ?"), {number}));
    ASSERT_EQ(rows.recordCount(), 421);
    for (const KeyPattern& pattern : expected) {
        ASSERT_FALSE(rows.eof());
        EXPECT_EQ(decoded(rows.text("Cuts")), pattern.cutsText);
        EXPECT_EQ(rows.integer("PageNumber"), pattern.pageNumber);
        EXPECT_EQ(rows.integer("Position"), pattern.position);
        EXPECT_EQ(rows.boolean("Master"), pattern.master);
        EXPECT_EQ(rows.integer("Serial"), *pattern.serial);
        // Ordinary rows get blank-padded Label, Department and Description of 20, 34 and 80
        // characters, an empty but not null AlphaCode, and a null KeyWay.
        EXPECT_EQ(rows.text("Label"), QString(20, u' '));
        EXPECT_EQ(rows.text("Department"), QString(34, u' '));
        EXPECT_EQ(rows.text("Description"), QString(80, u' '));
        EXPECT_FALSE(rows.isNull("AlphaCode"));
        EXPECT_EQ(rows.text("AlphaCode"), "");
        EXPECT_TRUE(rows.isNull("KeyWay"));
        rows.moveNext();
    }
}

// An angled or IC-core system stores one row more than the 421: a master row, last at position 190
// or 200 on page 4, with cuts built from the special cuts and the system number.
TEST_F(CreateKeySystemTest, SpecialRowsComeLastWithTheirLabelAndNoSerial)
{
    struct Case
    {
        KeyType type;
        QString specialCuts;
        int position;
        QString label;
    };
    const std::vector<Case> cases = {
        {KeyType::AngledCut, QStringLiteral("ABCD"), 190, QStringLiteral("éZZYYZZé")},
        {KeyType::IcCore23, QStringLiteral("2468"), 200, QStringLiteral("éZZZZZZé")},
    };
    for (const Case& c : cases) {
        SystemNumber number = 0;
        ASSERT_TRUE(CreateKeySystem(keyDb(), nullptr, fourPinSystem(c.type, c.specialCuts), &number));
        db::Recordset rows;
        ASSERT_TRUE(rows.open(keyDb(), QStringLiteral("Patterns"), QStringLiteral("WHERE SystemNumber = ?"), {number}));
        EXPECT_EQ(rows.recordCount(), 422);
        rows.moveLast();
        EXPECT_EQ(rows.integer("Position"), c.position);
        EXPECT_EQ(decoded(rows.text("Cuts")), masterCutsText(c.specialCuts, number));
        EXPECT_EQ(rows.text("Label"), c.label);
        EXPECT_TRUE(rows.boolean("Master"));
        EXPECT_EQ(rows.integer("PageNumber"), 4);
        // Unlike ordinary rows, the special row has a null Serial and a null AlphaCode.
        EXPECT_TRUE(rows.isNull("Serial"));
        EXPECT_TRUE(rows.isNull("AlphaCode"));
        EXPECT_EQ(rows.text("Department"), QString(34, u' '));
        EXPECT_EQ(rows.text("Description"), QString(80, u' '));
    }
}

// The next number is one above the greatest of KeySystem.SystemID, Activity.SystemNumber and, when
// a map database is given, Map.SystemNumber. For example, 9 then 7 gives 10, Activity 12 gives 13,
// and Map 15 gives 16, or 4 when the map database is left out.
TEST_F(CreateKeySystemTest, ANewNumberIsAboveEveryNumberLeftInKeySystemActivityAndMap)
{
    struct Case
    {
        const char* name;
        QStringList keyRows;
        QStringList mapRows;
        bool withMapDb;
        int expected;
    };
    const std::vector<Case> cases = {
        {"empty tables", {}, {}, true, 1},
        {"last stored row is not the greatest",
         {"INSERT INTO KeySystem (SystemID) VALUES (9)", "INSERT INTO KeySystem (SystemID) VALUES (7)"},
         {},
         true,
         10},
        {"legend rows of a deleted system",
         {"INSERT INTO KeySystem (SystemID) VALUES (3)", "INSERT INTO Activity (SystemNumber) VALUES (12)"},
         {},
         true,
         13},
        {"maps of a deleted system",
         {"INSERT INTO KeySystem (SystemID) VALUES (3)"},
         {"INSERT INTO Map (SystemNumber) VALUES (15)"},
         true,
         16},
        {"no map database open",
         {"INSERT INTO KeySystem (SystemID) VALUES (3)"},
         {"INSERT INTO Map (SystemNumber) VALUES (15)"},
         false,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three tables are cleared for each case, so no case sees rows left by the one before.
        fixture::write(keyDb(), QStringLiteral("DELETE FROM KeySystem"));
        fixture::write(keyDb(), QStringLiteral("DELETE FROM Activity"));
        fixture::write(*m_mapDb, QStringLiteral("DELETE FROM Map"));
        for (const QString& sql : c.keyRows) {
            ASSERT_TRUE(fixture::write(keyDb(), sql));
        }
        for (const QString& sql : c.mapRows) {
            ASSERT_TRUE(fixture::write(*m_mapDb, sql));
        }
        EXPECT_EQ(nextSystemNumber(keyDb(), c.withMapDb ? &*m_mapDb : nullptr), c.expected);
    }
}

// The trigger aborts every insert on page 3, after earlier pages went in; the whole creation must
// roll back and pass on the trigger's text.
TEST_F(CreateKeySystemTest, AFailedWriteLeavesNothingStoredAndGivesTheDatabaseText)
{
    // A pattern row that the database refuses half way through the system.
    ASSERT_TRUE(fixture::write(
        keyDb(), QStringLiteral("CREATE TRIGGER RefusePageThree BEFORE INSERT ON Patterns "
                                "WHEN NEW.PageNumber = 3 BEGIN SELECT RAISE(ABORT, 'disk is full'); END")));
    SystemNumber number = 0;
    QString error;
    EXPECT_FALSE(CreateKeySystem(keyDb(), nullptr, fourPinSystem(), &number, &error));
    EXPECT_TRUE(error.contains("disk is full")) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("KeySystem")), 0);
    EXPECT_EQ(count(QStringLiteral("Patterns")), 0);
    EXPECT_FALSE(keyDb().inTransaction());
}

TEST_F(CreateKeySystemTest, ASystemNumberBeyondSixteenBitsIsRefusedWithNothingWritten)
{
    // The next number would be 32768, one past the greatest signed 16-bit value, so creation
    // refuses with an Overflow error before the system row is written.
    ASSERT_TRUE(fixture::write(keyDb(), QStringLiteral("INSERT INTO Activity (SystemNumber) VALUES (32767)")));
    QString error;
    SystemNumber number = 0;
    EXPECT_FALSE(CreateKeySystem(keyDb(), nullptr, fourPinSystem(), &number, &error));
    EXPECT_TRUE(error.contains("Overflow")) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("KeySystem")), 0);
}

TEST_F(CreateKeySystemTest, AnAngleTextThatCannotBeScrambledIsRefusedWithNothingWritten)
{
    QString error;
    SystemNumber number = 0;
    // The special cuts hold a character outside what the scrambler takes; the refusal comes with
    // an error text and leaves both tables empty.
    EXPECT_FALSE(CreateKeySystem(keyDb(), nullptr, fourPinSystem(KeyType::AngledCut, QStringLiteral("AB\u4e2dD")),
                                 &number, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(count(QStringLiteral("KeySystem")), 0);
    EXPECT_EQ(count(QStringLiteral("Patterns")), 0);
}

} // namespace
