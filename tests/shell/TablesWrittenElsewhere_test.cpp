// Several installations share one key-system file, and a window keeps what it read while the stamps of its tables
// stay. The file counts the rows written to each of its tables, whoever writes them, so that another installation's
// write moves the stamps of the tables it wrote and no others: a door described elsewhere is no reason to read every
// Key ID again.
#include "platform/db/Database.h"
#include "platform/db/WritePath.h"
#include "shell/DeliveredFiles.h"
#include "support/KeySystemFixture.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

namespace {

using DeliveredFiles::keyDbFileName;
using DeliveredFiles::keySystemSchema;

const QStringList watched{"Patterns", "Doors", "KeyUsers", "ReturnKey"};

// The program's connection to a copy, in the folder, of the key-system file kept as the program made it at a
// version; none (the test failed) when there is no such file or it does not open.
std::optional<db::Database> programOnCopy(const TempFolder& folder, int version)
{
    const QString kept =
        QStringLiteral(CORVANTA_SOURCE_DIR "/tests/shell/fixtures/v%1/%2").arg(version).arg(keyDbFileName);
    const QString copy = folder.filePath(keyDbFileName);
    if (!QFile::copy(kept, copy)) {
        ADD_FAILURE() << "No key-system file of version " << version << " is kept as " << kept.toStdString();
        return std::nullopt;
    }
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    QString error;
    std::optional<db::Database> program = db::Database::open(copy, keySystemSchema(), &error);
    if (!program)
        ADD_FAILURE() << error.toStdString();
    return program;
}

std::vector<quint64> stamps(const db::Database& program, const QStringList& tables = watched)
{
    std::vector<quint64> taken;
    for (const QString& table : tables)
        taken.push_back(program.changeStamp(table));
    return taken;
}

QStringList movedSince(const db::Database& program, const std::vector<quint64>& before,
                       const QStringList& tables = watched)
{
    const std::vector<quint64> now = stamps(program, tables);
    QStringList moved;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        if (now[i] != before[i])
            moved << tables[i];
    }
    return moved;
}

// The triggers by name, with their text: as the program makes them, and as the file holds them.
QMap<QString, QString> triggersMade()
{
    QMap<QString, QString> made;
    for (const db::SchemaTrigger& trigger : keySystemSchema().triggers)
        made.insert(trigger.name, trigger.sql);
    return made;
}

QMap<QString, QString> triggersHeld(const db::Database& program)
{
    QMap<QString, QString> held;
    program.forEachRow(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger'"), {},
                       [&held](const QVariantList& row) {
                           held.insert(row.at(0).toString(), row.at(1).toString());
                           return true;
                       });
    return held;
}

// Another installation (a connection of its own, which the program hears of only through the file) writes rows of a
// table, after what the case sets up: the stamps of that table move, the others stay. A change of the schema, or a
// write the file did not count, moves them all, as any write of another installation did before the file counted.
// The same holds in a file made at the version before, once it is opened and brought up to date.
TEST(TablesWrittenElsewhere, MoveTheStampsOfTheTablesWrittenAndNoOthers)
{
    const struct
    {
        const char* what;
        QStringList mine;      // written by this installation first
        QStringList elsewhere; // written by the other installation first
        QString written;       // what the other installation writes then
        QStringList moved;
    } cases[] = {
        {"a door added", {}, {}, "INSERT INTO Doors (DoorID, SystemNumber) VALUES (1, 1)", {"Doors"}},
        {"a door described",
         {},
         {"INSERT INTO Doors (DoorID, SystemNumber) VALUES (1, 1)"},
         "UPDATE Doors SET DoorDescription = 'Boiler room' WHERE DoorID = 1",
         {"Doors"}},
        {"a door deleted",
         {},
         {"INSERT INTO Doors (DoorID, SystemNumber) VALUES (1, 1)"},
         "DELETE FROM Doors",
         {"Doors"}},
        {"a returned key, numbered by its trigger",
         {},
         {},
         "INSERT INTO ReturnKey (KeyID, SystemNumber) VALUES ('AA1', 1)",
         {"ReturnKey"}},
        {"a key changed after this installation saved a key user, whose save is not taken for another's",
         {"INSERT INTO KeyUsers (UserID, Lastname, SystemNumber) VALUES (1, 'Marsh', 1)"},
         {},
         "INSERT INTO Patterns (SystemNumber, Cuts, Label) VALUES (1, '1234', 'AA')",
         {"Patterns"}},
        {"the schema changed", {}, {}, "CREATE INDEX DoorsByLabel ON Doors (DoorLabel)", watched},
        {"a write counted nowhere, once other software dropped a counting trigger",
         {},
         {"DROP TRIGGER DoorsInserted"},
         "INSERT INTO Doors (DoorID, SystemNumber) VALUES (1, 1)",
         watched},
    };
    for (const int version : {keySystemSchema().version(), 1}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << ", in a file made at version " << version);
            TempFolder folder;
            std::optional<db::Database> program = programOnCopy(folder, version);
            if (!program)
                return;
            EXPECT_EQ(program->scalar(QStringLiteral("PRAGMA user_version"))->toInt(), keySystemSchema().version());
            for (const QString& statement : c.mine)
                ASSERT_TRUE(fixture::write(*program, statement));
            ASSERT_FALSE(folder.createDatabase(keyDbFileName, c.elsewhere).isEmpty());
            const std::vector<quint64> before = stamps(*program);
            ASSERT_FALSE(folder.createDatabase(keyDbFileName, {c.written}).isEmpty());
            EXPECT_EQ(movedSince(*program, before), c.moved);
            EXPECT_EQ(movedSince(*program, stamps(*program)), QStringList()) << "and stay until the next write";
        }
    }
}

// A SQLite tool that modifies a table makes it anew under another name, copies the rows, drops the table (and the
// triggers on it with it) and renames the new one; a rename rewrites the text of the triggers on the table. The
// triggers the program makes hold no data: its next save makes them again as it makes them and stores, and the file
// counts again, so that another installation's write to the table moves that table's stamp and no other.
TEST(TablesWrittenElsewhere, TheNextSaveMakesTheProgramsTriggersAgainAndTheFileCountsAgain)
{
    const QStringList rebuilt{
        "CREATE TABLE new_Department (rowid INTEGER PRIMARY KEY AUTOINCREMENT, Department VARCHAR(34), "
        "SystemNumber SMALLINT)",
        "INSERT INTO new_Department SELECT * FROM Department", "DROP TABLE Department",
        "ALTER TABLE new_Department RENAME TO Department"};
    const struct
    {
        const char* what;
        QStringList done;
        QString table;
    } cases[] = {
        {"a counting trigger dropped", {"DROP TRIGGER DoorsUpdated"}, "Doors"},
        {"a counting trigger changed",
         {"DROP TRIGGER DoorsUpdated", "CREATE TRIGGER DoorsUpdated AFTER UPDATE ON Doors BEGIN SELECT 1; END"},
         "Doors"},
        {"the counting triggers rewritten as their table was renamed and named back",
         {"ALTER TABLE KeyUsers RENAME TO OldKeyUsers", "ALTER TABLE OldKeyUsers RENAME TO KeyUsers"},
         "KeyUsers"},
        {"a table rebuilt", rebuilt, "Department"},
        {"a table rebuilt and its count gone",
         rebuilt + QStringList{"DELETE FROM TableChanges WHERE TableName = 'Department'"}, "Department"},
        {"a numbering trigger dropped", {"DROP TRIGGER ReturnKeyNumbering"}, "ReturnKey"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        std::optional<db::Database> program = programOnCopy(folder, keySystemSchema().version());
        if (!program)
            return;
        ASSERT_EQ(triggersHeld(*program), triggersMade());
        ASSERT_FALSE(folder.createDatabase(keyDbFileName, c.done).isEmpty());
        ASSERT_NE(triggersHeld(*program), triggersMade());

        QString error;
        EXPECT_TRUE(fixture::write(*program, QStringLiteral("INSERT INTO %1 (SystemNumber) VALUES (1)").arg(c.table),
                                   {}, &error))
            << error.toStdString();
        EXPECT_EQ(program->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table))->toInt(), 1);
        EXPECT_EQ(triggersHeld(*program), triggersMade());

        const QStringList tables = QStringList(watched) << QStringLiteral("Department");
        const std::vector<quint64> before = stamps(*program, tables);
        ASSERT_FALSE(
            folder.createDatabase(keyDbFileName, {QStringLiteral("UPDATE %1 SET SystemNumber = 2").arg(c.table)})
                .isEmpty());
        EXPECT_EQ(movedSince(*program, before, tables), QStringList{c.table});
    }
}

// Until then, a table whose writes the file no longer counts (its counting trigger dropped, or its count row
// deleted) counts as written at every look after another installation's write: a transaction that wrote it beside a
// counted table moves the stamps of both, not of the counted one alone.
TEST(TablesWrittenElsewhere, ATableTheFileNoLongerCountsCountsAsWrittenAtEveryLook)
{
    const struct
    {
        const char* what;
        QString done;
    } cases[] = {
        {"its counting trigger dropped", "DROP TRIGGER DoorsInserted"},
        {"its count deleted", "DELETE FROM TableChanges WHERE TableName = 'Doors'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        std::optional<db::Database> program = programOnCopy(folder, keySystemSchema().version());
        if (!program)
            return;
        ASSERT_FALSE(folder.createDatabase(keyDbFileName, {c.done}).isEmpty());
        stamps(*program); // the look that finds it done

        std::vector<quint64> before = stamps(*program);
        ASSERT_FALSE(
            folder
                .createDatabase(keyDbFileName, {"BEGIN", "INSERT INTO Doors (DoorID, SystemNumber) VALUES (1, 1)",
                                                "INSERT INTO KeyUsers (UserID, SystemNumber) VALUES (1, 1)", "COMMIT"})
                .isEmpty());
        EXPECT_EQ(movedSince(*program, before), (QStringList{"Doors", "KeyUsers"}));
        EXPECT_EQ(movedSince(*program, stamps(*program)), QStringList()) << "and stay until the next write";

        before = stamps(*program);
        ASSERT_FALSE(folder.createDatabase(keyDbFileName, {"UPDATE KeyUsers SET Lastname = 'Marsh'"}).isEmpty());
        EXPECT_EQ(movedSince(*program, before), (QStringList{"Doors", "KeyUsers"}))
            << "a write of the counted table alone may have come with one of the other";
    }
}

} // namespace
