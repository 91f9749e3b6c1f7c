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

#include <gtest/gtest.h>

namespace {

using DeliveredFiles::keyDbFileName;
using DeliveredFiles::keySystemSchema;

const QStringList watched{"Patterns", "Doors", "KeyUsers", "ReturnKey"};

// A copy of the key-system file kept as the program made it at a version, in the folder; empty (the test failed)
// when there is none.
QString copyOfKeptFile(const TempFolder& folder, int version)
{
    const QString kept =
        QStringLiteral(CORVANTA_SOURCE_DIR "/tests/shell/fixtures/v%1/%2").arg(version).arg(keyDbFileName);
    const QString copy = folder.filePath(keyDbFileName);
    if (!QFile::copy(kept, copy)) {
        ADD_FAILURE() << "No key-system file of version " << version << " is kept as " << kept.toStdString();
        return QString();
    }
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

std::vector<quint64> stamps(const db::Database& program)
{
    std::vector<quint64> taken;
    for (const QString& table : watched)
        taken.push_back(program.changeStamp(table));
    return taken;
}

QStringList movedSince(const db::Database& program, const std::vector<quint64>& before)
{
    const std::vector<quint64> now = stamps(program);
    QStringList moved;
    for (qsizetype i = 0; i < watched.size(); ++i) {
        if (now[i] != before[i])
            moved << watched[i];
    }
    return moved;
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
            const QString path = copyOfKeptFile(folder, version);
            if (path.isEmpty())
                return;
            QString error;
            std::optional<db::Database> program = db::Database::open(path, keySystemSchema(), &error);
            ASSERT_TRUE(program) << error.toStdString();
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

// A counting trigger other software dropped or changed would leave its table's writes untold: the file takes no
// save until the backup copy is back, as for any trigger of the program's that is not as the program made it.
TEST(TablesWrittenElsewhere, AFileWhoseCountingTriggersWereDroppedOrChangedTakesNoSave)
{
    const struct
    {
        const char* what;
        QStringList done;
        QString said;
    } cases[] = {
        {"dropped", {"DROP TRIGGER DoorsUpdated"}, "its trigger DoorsUpdated is missing"},
        {"changed",
         {"DROP TRIGGER DoorsUpdated", "CREATE TRIGGER DoorsUpdated AFTER UPDATE ON Doors BEGIN SELECT 1; END"},
         "its trigger DoorsUpdated is not as Corvanta II made it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const QString path = copyOfKeptFile(folder, 1);
        if (path.isEmpty())
            return;
        QString error;
        std::optional<db::Database> program = db::Database::open(path, keySystemSchema(), &error);
        ASSERT_TRUE(program) << error.toStdString();
        ASSERT_FALSE(folder.createDatabase(keyDbFileName, c.done).isEmpty());
        EXPECT_FALSE(db::write(
            *program,
            [&](QString* reason) {
                return program->exec(QStringLiteral("INSERT INTO Doors (DoorID, SystemNumber) VALUES (1, 1)"), {},
                                     reason);
            },
            &error));
        EXPECT_TRUE(error.contains(c.said)) << error.toStdString();
        EXPECT_EQ(program->scalar(QStringLiteral("SELECT COUNT(*) FROM Doors"))->toInt(), 0);
    }
}

} // namespace
