/*
 * Tests personnel::AccessTable, a cursor over one table of a database file. open returns an empty
 * optional and writes an error text when it fails. moveFirst, moveNext and eof walk the rows. text
 * and value read the current row's columns by name, without regard to case. The sample files and
 * accessTestFile come from the support header, and each test skips when those files are absent.
 * The last two tests feed the reader missing, empty, cut and byte-altered files, and expect a
 * refusal with a readable error instead of a crash or a hang.
 */
#include "platform/personnel/AccessTable.h"
#include "support/AccessFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using personnel::AccessTable;

namespace {

// Lets callers use a plain AccessTable: a failed open becomes a test failure, and a table from a
// known-good file is returned in its place so the test can go on.
AccessTable openOrFail(const QString& file, const QString& table)
{
    QString error;
    std::optional<AccessTable> opened = AccessTable::open(file, table, &error);
    if (!opened) {
        ADD_FAILURE() << error.toStdString();
        // The fallback is dereferenced unchecked, so it relies on that file and table opening.
        return *AccessTable::open(accessTestFile("nwind.mdb"), "Shippers", nullptr);
    }
    return *opened;
}

// Walks from the first row to the first whose key column reads as the key; false when none does.
bool seek(AccessTable& table, const QString& keyColumn, const QString& key)
{
    // Starts again at the first row, so where the cursor stood before does not matter; when
    // nothing is found, the table is left at eof.
    for (table.moveFirst(); !table.eof(); table.moveNext()) {
        if (table.text(keyColumn) == key)
            return true;
    }
    return false;
}

} // namespace

TEST(AccessTable, ReadsEveryRowInStoredOrderAndFindsColumnsWithoutRegardToCase)
{
    SKIP_WITHOUT_ACCESS_TEST_FILES();
    AccessTable employees = openOrFail(accessTestFile("nwind.mdb"), "employees");
    EXPECT_EQ(employees.recordCount(), 9);
    // Names keep their stored case even though lookups ignore it; value(1) gives an empty string
    // if the table has fewer than two columns, so the check fails.
    EXPECT_EQ(employees.columnNames().value(1), "LastName") << "names keep their stored case";
    EXPECT_FALSE(employees.bof());

    QStringList names;
    // "LASTNAME" and "firstname" both find their columns despite the case.
    for (employees.moveFirst(); !employees.eof(); employees.moveNext())
        names << employees.text("LASTNAME") + ", " + employees.text("firstname");
    ASSERT_EQ(names.size(), 9);
    EXPECT_EQ(names.first(), "Davolio, Nancy");
    EXPECT_EQ(names.last(), "Dodsworth, Anne");

    // Moving on past the last row leaves the table at eof; reading there gives empty text.
    employees.moveNext();
    EXPECT_TRUE(employees.eof()) << "moving on at the end stays at the end";
    EXPECT_EQ(employees.text("LastName"), "") << "no current row";

    employees.moveFirst();
    EXPECT_EQ(employees.value("EmployeeID"), QVariant(1));
    EXPECT_EQ(employees.value("ReportsTo"), QVariant(2)) << "a number stored after a memo and a picture";
    EXPECT_EQ(employees.value("HireDate").toDateTime(), QDateTime(QDate(1992, 5, 1), QTime(0, 0)));
    // An unknown column is no error: hasColumn is false, text is empty and value is an invalid
    // QVariant.
    EXPECT_FALSE(employees.hasColumn("TM"));
    EXPECT_EQ(employees.text("TM"), "");
    EXPECT_FALSE(employees.value("TM").isValid());
    // The picture column reads as an invalid QVariant, like a Null.
    EXPECT_FALSE(employees.value("Photo").isValid()) << "pictures are not read";

    // The copy keeps its own position, so moving the original leaves the copy on Davolio.
    AccessTable copy = employees;
    employees.moveNext();
    EXPECT_EQ(copy.text("LastName"), "Davolio") << "a copy keeps its own current row";
    EXPECT_EQ(employees.text("LastName"), "Fuller");
    // Fuller's ReportsTo is Null: value gives an invalid QVariant and text gives an empty string.
    EXPECT_FALSE(employees.value("ReportsTo").isValid()) << "Null";
    EXPECT_EQ(employees.text("ReportsTo"), "");
}

// One field check: find the row whose keyColumn reads as key, then read column as text.
struct FieldCase
{
    const char* file;
    const char* table;
    const char* keyColumn;
    // Held as text because seek compares it with text(keyColumn), so a numeric key such as 10332
    // is written "10332".
    QString key;
    const char* column;
    QString expected;
};

class AccessTableFields : public testing::TestWithParam<FieldCase>
{
};

TEST_P(AccessTableFields, ReadsTheValueAsText)
{
    SKIP_WITHOUT_ACCESS_TEST_FILES();
    const FieldCase& c = GetParam();
    AccessTable table = openOrFail(accessTestFile(c.file), c.table);
    ASSERT_TRUE(seek(table, c.keyColumn, c.key)) << c.key.toStdString();
    // Shows how values read as text: booleans as "True" or "False", numbers such as "0.15" and
    // "1995.5", and a Null Fax as empty.
    EXPECT_EQ(table.text(c.column), c.expected) << c.table << "." << c.column;
}

// Each entry runs as its own ReadsTheValueAsText test; the list includes a table name with a
// non-ASCII letter.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, AccessTableFields,
    testing::Values(
        // Texts of a Jet 3 file in the Windows code page come out as Unicode.
        FieldCase{"nwind.mdb", "Customers", "CustomerID", "ANTON", "CompanyName", "Antonio Moreno Taquería"},
        FieldCase{"nwind.mdb", "Customers", "CustomerID", "ANTON", "Fax", ""},
        FieldCase{"nwind.mdb", "UMSÄTZE", "OrderID", "10332", "ShipCity", "Montréal"},
        FieldCase{"nwind.mdb", "Order Details", "OrderID", "10959", "Discount", "0.15"},
        FieldCase{"nwind.mdb", "Order Details", "OrderID", "10959", "UnitPrice", "7.75"},
        FieldCase{"nwind.mdb", "Order Details", "OrderID", "10959", "Quantity", "20"},
        FieldCase{"nwind.mdb", "Products", "ProductName", "Chai", "Discontinued", "False"},
        FieldCase{"nwind.mdb", "Products", "ProductName", "Chef Anton's Gumbo Mix", "Discontinued", "True"},
        FieldCase{"DateTestDatabase.mdb", "DateTest", "IDCol", "3", "ShortTextCol", "Pre-1900 years"},
        FieldCase{"DateTestDatabase.mdb", "DateTest", "IDCol", "2", "LongTextCol", "Year 9999"},
        FieldCase{"ASampleDatabase.accdb", "Asset Items", "Asset No", "30050", "Make", "GEO Rocket"},
        FieldCase{"ASampleDatabase.accdb", "Asset Items", "Asset No", "30050", "Cost", "1995.5"},
        FieldCase{"ASampleDatabase.accdb", "Asset Items", "Asset No", "30050", "Warranty", "12"}));

TEST(AccessTable, ReadsDatesBefore1900AndUpTo9999)
{
    SKIP_WITHOUT_ACCESS_TEST_FILES();
    AccessTable dates = openOrFail(accessTestFile("DateTestDatabase.mdb"), "DateTest");
    EXPECT_EQ(dates.recordCount(), 6);
    // Dates from the year 632 to 9999 must all come back exactly, at midnight.
    const std::pair<QString, QDate> expected[] = {
        {"1", QDate(2021, 12, 2)}, {"2", QDate(9999, 1, 1)}, {"3", QDate(1898, 1, 1)}, {"4", QDate(632, 1, 1)}};
    // Each id is sought again from the first row, so the order of the expected list does not
    // matter.
    for (const auto& [id, date] : expected) {
        ASSERT_TRUE(seek(dates, "IDCol", id));
        EXPECT_EQ(dates.value("DateTimeCol").toDateTime(), QDateTime(date, QTime(0, 0))) << id.toStdString();
    }
}

TEST(AccessTable, Access2007FileWithBlankInTableName)
{
    SKIP_WITHOUT_ACCESS_TEST_FILES();
    // The newer file format and a table name with a blank in it both open; the table has 65 rows.
    EXPECT_EQ(openOrFail(accessTestFile("ASampleDatabase.accdb"), "Asset Items").recordCount(), 65);
}

TEST(AccessTable, FailuresGiveAReadableErrorAndNoTable)
{
    SKIP_WITHOUT_ACCESS_TEST_FILES();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes the bytes to a file in the temporary folder and returns its full path; a failed open
    // is reported and the test goes on.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QFile nwind(accessTestFile("nwind.mdb"));
    ASSERT_TRUE(nwind.open(QIODevice::ReadOnly));

    // Covers an empty file name, an empty table name, a wrong table, a missing file, a folder, a
    // text file, an empty file, and the first 300000 bytes of a real file, each with a part of the
    // error it must give.
    const struct
    {
        QString file;
        QString table;
        QString errorPart;
    } cases[] = {
        {"", "Employees", "No database file"},
        {accessTestFile("nwind.mdb"), "", "No table"},
        {accessTestFile("nwind.mdb"), "Employee", "has no table \"Employee\""},
        {dir.filePath("missing.mdb"), "Employees", "does not exist"},
        {dir.path(), "Employees", "does not exist"},
        {write("notes.mdb", "TM;Name\n1;SMITH, ANN\n"), "Employees", "cannot be opened as an Access database"},
        {write("empty.mdb", ""), "Employees", "cannot be opened as an Access database"},
        {write("cut.mdb", nwind.read(300000)), "Employees", "has no table"},
    };
    for (const auto& c : cases) {
        QString error;
        // Each open must fail and give an error containing that part; the file name is streamed,
        // so a failing case can be told apart.
        EXPECT_FALSE(AccessTable::open(c.file, c.table, &error)) << c.file.toStdString();
        EXPECT_TRUE(error.contains(c.errorPart)) << error.toStdString();
    }
}

// Files damaged in ways that make the reading library crash or read without end: each is refused, and
// the test goes on, which it could not if the library ran inside it.
TEST(AccessTable, DamagedFilesAreRefusedWithoutTakingTheProgramDown)
{
    SKIP_WITHOUT_ACCESS_TEST_FILES();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Copies the source file, cuts it to length unless length is negative (-1 keeps it whole),
    // then overwrites single bytes at the offsets given, which must lie within what is kept.
    const auto damaged = [&](const char* name, const char* source, qsizetype length,
                             std::initializer_list<std::pair<qsizetype, char>> changes) {
        QFile original(accessTestFile(source));
        EXPECT_TRUE(original.open(QIODevice::ReadOnly));
        QByteArray bytes = original.readAll();
        if (length >= 0)
            bytes.truncate(length);
        for (const auto& [offset, value] : changes)
            bytes[offset] = value;
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const struct
    {
        const char* what;
        QString file;
        const char* table;
    } cases[] = {
        // Cut off inside a page: the catalog read goes round for ever.
        {"truncated", damaged("truncated.mdb", "DateTestDatabase.mdb", 150909, {}), "DateTest"},
        // Two bytes of the catalog's table definition: the catalog read crashes.
        {"catalog definition changed",
         damaged("definition.mdb", "nwind.mdb", -1, {{4131, char(173)}, {4160, char(184)}}), "Employees"},
#ifndef __SANITIZE_ADDRESS__
        // One byte of a catalog row: the catalog read goes round for ever, growing its address space until the
        // reader's limit stops it. A sanitizer build cannot limit the address space (the sanitizer reserves
        // terabytes of it), so the case is the plain build's.
        {"catalog row changed", damaged("row.mdb", "DateTestDatabase.mdb", -1, {{71677, char(85)}}), "DateTest"},
#endif
    };
    // Each damaged file must be refused with an error that starts with the fixed sentence naming
    // the file; SCOPED_TRACE tells which case failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(AccessTable::open(c.file, c.table, &error));
        EXPECT_TRUE(error.startsWith(QString("The file \"%1\" cannot be read as an Access database").arg(c.file)))
            << error.toStdString();
    }
}
