/*
 * Checks that map and door writes of the open key system are refused when the system or the row
 * they act on was deleted elsewhere, and that an import or map delete changes both files together
 * or neither. The fixture adds two maps, an unplaced door and an Activity row. It then opens a
 * second connection to each file through OtherInstallation, which the tests use to delete rows or
 * hold locks as another installation would. Each case compares a text dump of the key tables and
 * the map table, taken before and after the write. It also checks that no program connection is
 * left inside a transaction.
 */
#include "common/GuardedWrite.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "maps/FrmMapFiles.h"
#include "maps/MapDoors.h"
#include "maps/MapFilesStore.h"
#include "maps/MapImport.h"
#include "maps/MapLegend.h"
#include "maps/MapRecords.h"
#include "maps/MapTest.h"
#include "support/Clicks.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Key-system tables dumped by everything(); a write that leaks into any of them changes the dump.
const QStringList kKeyTables{"KeySystem", "Doors", "Activity"};
const QStringList kMapTables{"Map"};
// Expected refusal for an import into a system with its own map or door; the window shows it after
// "Nothing was imported: ".
const QString kNotEmpty = QStringLiteral("This key system already has maps or doors of its own. Maps and doors are "
                                         "imported only into a system that has none.");

// Maps Hall and Annex of the open system and a door not yet placed, while another installation shares
// both files.
class StaleMapWrites : public MapTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first; the maps, door and Activity row below are written through
        // ps() after it.
        MapTest::SetUp();
        // Both maps show the same 500 by 400 picture.
        const QString picture = bitmap(QStringLiteral("hall.bmp"), 500, 400);
        hall = addMap(QStringLiteral("Hall"), picture);
        annex = addMap(QStringLiteral("Annex"), picture);
        door = addDoor(QStringLiteral("D1"));
        // An Activity row of form 'legend' for the open system, which the legend write in the
        // first test acts on.
        fixture::write(*ps().keyDb, QStringLiteral("INSERT INTO Activity (SystemNumber, Form) VALUES (?, 'legend')"),
                       {kSystem});
        // The other connections open only after the fixture rows are written, so their dumps start
        // from them.
        otherKeys.emplace(ps().keyDbPath);
        otherMaps.emplace(ps().mapDb->path());
        // Both program connections wait only briefly on a lock held elsewhere; the refusal text
        // does not depend on the length of the wait.
        waitBrieflyForLocks(*ps().keyDb);
        waitBrieflyForLocks(*ps().mapDb);
    }

    // Read through the other connections, so the dump shows what is in the files and not what the
    // program's own connection holds uncommitted.
    QString everything() const { return otherKeys->contents(kKeyTables) + otherMaps->contents(kMapTables); }

    qint32 hall = 0;
    qint32 annex = 0;
    // Door IDs are handled as doubles here, as addDoor returns them.
    double door = 0;
    // Optional so they can be opened in SetUp, after the fixture rows exist.
    std::optional<OtherInstallation> otherKeys;
    std::optional<OtherInstallation> otherMaps;
};

TEST_F(StaleMapWrites, EveryMapWriteRefusesAGoneSystemOrRowAndWritesNothing)
{
    // Expected error for each write whose map was deleted by the other installation.
    const auto mapGone = QStringLiteral("This map was deleted after it was shown here. Nothing has been stored.");
    // LIKE with a trailing % removes the Annex row even if more follows the name.
    const auto deleteAnnex = QStringLiteral("DELETE FROM Map WHERE MapName LIKE 'Annex%'");
    // The door, not yet placed, moved onto the map.
    const auto placeDoor = [&](qint32 mapId, QString* e) {
        // Receives the door as stored; the cases only look at the result and the error.
        Door stored;
        return saveDoorPlace(*activeSystem(), door, mapId,
                             {{"LinkMapID", 0, mapId}, {"Coordx", 0, 5}, {"CoordY", 0, 6}}, &stored, e);
    };
    // Each case gives a write and the map deletion that makes its target gone. Writes with an
    // empty rowDeletion run only in the gone-system pass.
    const struct
    {
        const char* write;
        std::function<bool(QString*)> run;
        QString rowDeletion; // of a map; empty: none the write acts on
        QString rowGone;
    } writes[] = {
        {"map create",
         [&](QString* e) {
             // Creates a new map, so it has no existing row to lose and is tried only against a
             // gone system.
             return addMapRow(*activeSystem(), {"Roof", "roof.bmp"}, e).has_value();
         },
         QString(), QString()},
        {"map placed as a child of the shown one",
         [&](QString* e) {
             MapPlacement placement;
             placement.map = {"Roof", "roof.bmp"};
             // The shown map is Annex, so deleting Annex removes the parent the new map would hang
             // under.
             placement.shownId = annex;
             placement.link = MapLink::AsChild;
             return placeMap(*activeSystem(), placement, e).has_value();
         },
         deleteAnnex, mapGone},
        {"child link", [&](QString* e) { return linkChildMap(*activeSystem(), annex, hall, 10, 10, e); }, deleteAnnex,
         mapGone},
        {"unlink", [&](QString* e) { return unlinkFromParent(*activeSystem(), annex, e); }, deleteAnnex, mapGone},
        {"floor link", [&](QString* e) { return linkFloors(*activeSystem(), hall, annex, e); }, deleteAnnex, mapGone},
        {"map delete", [&](QString* e) { return deleteMapEverywhere(*activeSystem(), annex, e); }, deleteAnnex,
         mapGone},
        {"save to the door of a gone map", [&](QString* e) { return placeDoor(annex, e); }, deleteAnnex, mapGone},
        {"legend",
         [&](QString* e) {
             QStringList stored;
             // Goes through the key database and kSystem directly instead of activeSystem().
             return saveLegend(*ps().keyDb, kSystem, {{"Form", QString(), "changed"}}, &stored, e);
         },
         QString(), QString()},
        {"map folder", [&](QString* e) { return convertMapFolder(*activeSystem(), folder.path(), "/x/", nullptr, e); },
         QString(), QString()},
        {"map file choice", [&](QString* e) { return saveMapFileChoice(*activeSystem(), QString(), kOther, e); },
         QString(), QString()},
    };
    // Snapshots taken on the other connection into temporary tables, which SQLite keeps per
    // connection and outside the file. After each case they put back every deleted row, so each
    // write starts from the fixture rows.
    for (const char* table : {"KeySystem", "Doors"})
        otherKeys->exec(QStringLiteral("CREATE TEMP TABLE Saved%1 AS SELECT * FROM %1").arg(QLatin1String(table)));
    otherMaps->exec(QStringLiteral("CREATE TEMP TABLE SavedMap AS SELECT * FROM Map"));
    // First pass deletes the system row. The second deletes only the map the write acts on, with
    // the system still present.
    for (const bool systemGone : {true, false}) {
        for (const auto& w : writes) {
            // With the system present, a write without a row deletion has nothing to be refused
            // for.
            if (!systemGone && w.rowDeletion.isEmpty())
                continue;
            SCOPED_TRACE(std::string(w.write) + (systemGone ? " into a gone system" : " of a gone map"));
            if (systemGone)
                otherKeys->exec(QStringLiteral("DELETE FROM KeySystem WHERE SystemID = ?"), {kSystem});
            else
                otherMaps->exec(w.rowDeletion);
            // Taken after the deletion, so only what the write itself changes would show.
            const QString before = everything();
            QString error;
            EXPECT_FALSE(w.run(&error));
            // A gone system outranks a gone map: in the first pass every write gives the system
            // text, whatever row it names.
            EXPECT_EQ(error, systemGone ? goneSystemText() : w.rowGone);
            EXPECT_EQ(everything(), before);
            // A refused write must have ended any transaction it began on either connection.
            EXPECT_FALSE(ps().keyDb->inTransaction());
            EXPECT_FALSE(ps().mapDb->inTransaction());
            // Empties and refills each table from its snapshot, so the next case sees the deleted
            // system or map row again.
            for (const char* table : {"KeySystem", "Doors"}) {
                otherKeys->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
                otherKeys->exec(QStringLiteral("INSERT INTO %1 SELECT * FROM temp.Saved%1").arg(QLatin1String(table)));
            }
            otherMaps->exec(QStringLiteral("DELETE FROM Map"));
            otherMaps->exec(QStringLiteral("INSERT INTO Map SELECT * FROM temp.SavedMap"));
        }
    }
    // A door deleted elsewhere is not placed either.
    otherKeys->exec(QStringLiteral("DELETE FROM Doors WHERE DoorID = ?"), {door});
    QString error;
    EXPECT_FALSE(placeDoor(hall, &error));
    EXPECT_EQ(error, QStringLiteral("This door was deleted after it was shown here. Nothing has been stored."));
}

// The import copies into both files in one commit: while another installation reads the map file the
// commit cannot be had, and neither file keeps anything of it.
TEST_F(StaleMapWrites, AnImportThatCannotCommitTheMapFileLeavesBothFilesAndSaysNothingWasImported)
{
    // The import is for a system without maps and doors of its own.
    otherMaps->exec(QStringLiteral("DELETE FROM Map"));
    // Both deletes leave the open system without maps and doors, so the import is allowed.
    otherKeys->exec(QStringLiteral("DELETE FROM Doors"));
    // The source system kOther gets one map and, below, one door to copy.
    fixture::write(*ps().mapDb,
                   QStringLiteral("INSERT INTO Map (MapName, MapPath, SystemNumber) VALUES ('Yard', 'y.bmp', ?)"),
                   {kOther});
    addDoor(QStringLiteral("Gate"), QStringLiteral("        "), 0, 0, 0, kOther, 1);
    // Both files as they stand before any import attempt.
    const QString before = everything();
    nav().open(navigation::Window::MapFiles);
    FrmMapFiles& window = frmMapFiles();
    // Picks the first listed system as the import's source.
    clickListItem(window.lstSystems->item(0));

    // In SQLite's rollback-journal mode a reader's shared lock blocks the writer's commit. The
    // import can write, but it cannot commit the map file.
    otherMaps->holdReadLock();
    // Two yes answers for the import's questions, then OK for the box that reports the outcome.
    dialogs.answerMsgBox(dialogs::vbYes).answerMsgBox(dialogs::vbYes).answerMsgBox(dialogs::vbOK);
    QTest::mouseClick(window.cmdImportMaps, Qt::LeftButton);
    // Released before the checks, so the dump and the later import read freely.
    otherMaps->release();
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("Nothing was imported: Another installation of Corvanta II is writing to the database "
                             "just now, so nothing was stored. Try again in a moment."));
    // The key-system file is unchanged as well, though its part of the write had no lock in its
    // way.
    EXPECT_EQ(everything(), before);

    // With the map file free again the same import goes through, doors and maps together.
    dialogs.answerMsgBox(dialogs::vbYes).answerMsgBox(dialogs::vbYes).answerMsgBox(dialogs::vbOK);
    QTest::mouseClick(window.cmdImportMaps, Qt::LeftButton);
    // The same import, unchanged, succeeds once no lock is held.
    EXPECT_EQ(dialogs.messages().last(), importSummaryText({1, 1, 0}));

    // A second import finds the copies and copies nothing again. (After an import the box shows the map-file
    // number as stored: the source is picked again.)
    const QString imported = everything();
    clickListItem(window.lstSystems->item(0));
    dialogs.answerMsgBox(dialogs::vbYes).answerMsgBox(dialogs::vbYes).answerMsgBox(dialogs::vbOK);
    QTest::mouseClick(window.cmdImportMaps, Qt::LeftButton);
    // The first import gave the open system its own map and door, so a repeat is refused.
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Nothing was imported: ") + kNotEmpty);
    // Compared with the dump after the first import, not with the one from before.
    EXPECT_EQ(everything(), imported);
}

// Whether the open system has maps or doors of its own is asked of the files inside the import's write: another
// installation may have added one since the operator answered the questions.
TEST_F(StaleMapWrites, AnImportIntoASystemWithAMapOrADoorOfItsOwnCopiesNothing)
{
    // The source system kOther gets a map and a door; the open system gets one of its own in each
    // case.
    fixture::write(*ps().mapDb,
                   QStringLiteral("INSERT INTO Map (MapName, MapPath, SystemNumber) VALUES ('Yard', 'y.bmp', ?)"),
                   {kOther});
    addDoor(QStringLiteral("Gate"), QStringLiteral("        "), 0, 0, 0, kOther, 1);
    const struct
    {
        const char* added;
        std::function<void()> add;
    } cases[] = {
        {"a map",
         [&] {
             // Added through the other installation, as a row the operator's window did not know
             // of.
             otherMaps->exec(QStringLiteral("INSERT INTO Map (MapName, SystemNumber) VALUES ('Own', ?)"), {kSystem});
         }},
        {"a door",
         [&] {
             otherKeys->exec(QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, SystemNumber) VALUES "
                                            "(50099, 'Own', ?)"),
                             {kSystem});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.added);
        // Both deletes clear the previous case's row, so exactly one own map or door is present
        // each time.
        otherMaps->exec(QStringLiteral("DELETE FROM Map WHERE SystemNumber = ?"), {kSystem});
        otherKeys->exec(QStringLiteral("DELETE FROM Doors WHERE SystemNumber = ?"), {kSystem});
        c.add();
        const QString before = everything();
        QString error;
        // Called directly, without the window's questions, to show the check is made inside the
        // write.
        EXPECT_FALSE(importMapsAndDoors(*activeSystem(), kOther, &error));
        EXPECT_EQ(error, kNotEmpty);
        // Neither file changed, so nothing of the source was copied before the refusal.
        EXPECT_EQ(everything(), before);
    }
}

// A map delete clears the doors in the key-system file and the map in the map file in one commit: while
// another installation holds the map file, neither file changes and the refusal says why; once it lets go,
// both change.
TEST_F(StaleMapWrites, AMapDeleteTakesBothFilesOrNeither)
{
    // D2 is placed on Annex at 10,20, so deleting Annex has to clear its LinkMapID in the
    // key-system file.
    const double placed = addDoor(QStringLiteral("D2"), QStringLiteral("        "), annex, 10, 20);
    const struct
    {
        const char* hold;
        std::function<void()> take;
    } holds[] = {{"writing the map file", [&] { otherMaps->holdWriteLock(); }},
                 {"reading the map file, so the commit cannot be had", [&] { otherMaps->holdReadLock(); }}};
    for (const auto& h : holds) {
        SCOPED_TRACE(h.hold);
        const QString before = everything();
        // Taken after the dump, which reads through the same other connection.
        h.take();
        QString error;
        EXPECT_FALSE(deleteMapEverywhere(*activeSystem(), annex, &error));
        // Released at once, so the checks and the next case run free of the lock.
        otherMaps->release();
        EXPECT_EQ(error, QStringLiteral("Another installation of Corvanta II is writing to the database just now, so "
                                        "nothing was stored. Try again in a moment."));
        EXPECT_EQ(everything(), before);
        // The key-system file's part of the delete must have been rolled back as well.
        EXPECT_FALSE(ps().keyDb->inTransaction());
    }
    QString error;
    // With no lock held the same delete goes through.
    ASSERT_TRUE(deleteMapEverywhere(*activeSystem(), annex, &error)) << error.toStdString();
    EXPECT_EQ(
        otherMaps->database().scalar(QStringLiteral("SELECT COUNT(*) FROM Map WHERE MapID = ?"), {annex})->toInt(), 0);
    EXPECT_EQ(doorField(placed, QStringLiteral("LinkMapID")).toInt(), 0);
}

} // namespace
