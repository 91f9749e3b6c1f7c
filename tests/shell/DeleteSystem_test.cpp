/*
 * Drives deleting a key system from the system chooser's Delete button, with scripted answers to
 * two confirmations, a map notice and a map question. The fixture stores three systems, two of
 * them named alike, each with one row in every per-system table and a map. Each test then checks
 * the rows left in the key-system database, the maps left in the system's map database, the
 * chooser list and the program state. The failure cases require that rows and maps go together or
 * not at all.
 */
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "platform/db/SchemaVersion.h"
#include "platform/forms/FormRegistry.h"
#include "shell/DeliveredFiles.h"
#include "shell/FrmOpenFile.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"
#include "support/WindowTest.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The expected box texts; %1 is the label shown in the chooser for the selected system.
const QString First = QStringLiteral("Are You sure you want to delete the '%1' Master Key System?");
const QString Second = QStringLiteral("Are You realy sure? This will irrevocably remove the '%1' Master Key System?");
const QString MapNotice = QStringLiteral("The Map files may be used or usable by other Systems Delete??"
                                         "?!!!!");
const QString MapQuestion = QStringLiteral("Are you sure? This action is not reversible y/n");

bool chooserLoaded()
{
    return forms::FormRegistry::instance().isLoaded(QStringLiteral("frmOpenFile"));
}

// Systems 4 "Plant", 9 "Plant" and 5 "Office", each with a row in every per-system table and a map.
class DeleteSystemTest : public WindowTest
{
protected:
    // The base setup runs first, so the folder, key database and dialogs exist before systems are
    // added.
    void SetUp() override
    {
        WindowTest::SetUp();
        ps().permCreateSystem = true;
        ps().appTitle = QStringLiteral("Corvanta II for Test");
        m_mapDb = db::Database::open(folder.file("MapSystem.pvx"));
        ASSERT_TRUE(m_mapDb);
        // Systems 4 and 9 share the name "Plant", so the questions must tell them apart by number.
        for (const auto& [id, name] : {std::pair{4, "Plant"}, std::pair{9, "Plant"}, std::pair{5, "Office"}}) {
            fixture::addKeySystem(keyDb(), id, name);
            fixture::addRowsEverywhere(keyDb(), id);
            fixture::addMap(*m_mapDb, id, QStringLiteral("Floor of %1").arg(id));
        }
    }
    const db::Database& keyDb() const { return *ps().keyDb; }
    const db::Database& mapDb() const { return *m_mapDb; }

    // In these tests, row 0 is system 4 and row 2 is system 5 "Office".
    FrmOpenFile& chooserOn(int row)
    {
        nav().showKeySystemChooser();
        frmOpenFile().lstSystemFiles->setCurrentRow(row);
        return frmOpenFile();
    }
    // The queue follows the order in which the delete asks: both confirmations, the map notice,
    // then the map question.
    void answerAll(const QString& name, int mapAnswer)
    {
        dialogs.answerMsgBox(dialogs::vbYes, First.arg(name))
            .answerMsgBox(dialogs::vbYes, Second.arg(name))
            .answerMsgBox(dialogs::vbOK, MapNotice)
            .answerMsgBox(mapAnswer, MapQuestion);
    }
    // Whether the system still has its row in every table (true) or none (false).
    void expectRows(int id, bool present)
    {
        EXPECT_EQ(fixture::countRows(keyDb(), "KeySystem", id), present ? 1 : 0) << id;
        for (const QString& table : fixture::perSystemTables()) {
            // Activity rows are kept when a system is deleted, so one is expected either way.
            const int expected = present || table == "Activity" ? 1 : 0;
            EXPECT_EQ(fixture::countRows(keyDb(), table, id), expected) << table.toStdString() << " of " << id;
        }
    }

    std::optional<db::Database> m_mapDb;
};

TEST_F(DeleteSystemTest, DeletesTheSelectedDuplicateEverywhereButActivity)
{
    FrmOpenFile& chooser = chooserOn(0); // the first "Plant": system 4
    // Before the irreversible delete the questions say which of the two Plants goes.
    answerAll("Plant  (System 4)", dialogs::vbYes);
    QTest::mouseClick(chooser.cmdDelete, Qt::LeftButton);

    expectRows(4, false);
    EXPECT_EQ(fixture::countRows(mapDb(), "Map", 4), 0);
    // The two confirmations name the company; the map notice and question the program only. Enter on a
    // question that destroys data answers No.
    const QList<ScriptedDialogs::Shown>& boxes = dialogs.shown();
    ASSERT_EQ(boxes.size(), 4);
    // Expected per box: the buttons, the title and the default button. Only the map notice has a
    // single button.
    const int buttons[] = {dialogs::vbYesNo, dialogs::vbYesNo, dialogs::vbOKOnly, dialogs::vbYesNo};
    const QString titles[] = {ps().appTitle, ps().appTitle, dialogs::defaultTitle(), dialogs::defaultTitle()};
    const int enterPresses[] = {1, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes[i].buttons, buttons[i]) << i;
        EXPECT_EQ(boxes[i].title, titles[i]) << i;
        EXPECT_EQ(boxes[i].defaultButton, enterPresses[i]) << i;
    }
    expectRows(9, true);
    expectRows(5, true);
    EXPECT_EQ(fixture::countRows(mapDb(), "Map", 9), 1);

    // The chooser stays open with the other "Plant" selected, and no system is current any more.
    ASSERT_TRUE(chooserLoaded());
    EXPECT_EQ(chooser.lstSystemFiles->count(), 2);
    EXPECT_EQ(chooser.lstSystemFiles->item(0)->text(), "Plant");
    EXPECT_EQ(chooser.lstSystemFiles->currentRow(), 0);
    EXPECT_EQ(ps().currentSystemID, 0);
    EXPECT_EQ(ps().currentPage, 1);

    // Closing the chooser afterwards must still end the run, as it does without a delete.
    chooser.close();
    EXPECT_TRUE(forms::FormRegistry::instance().hasEnded()) << "closing the chooser afterwards still ends the run";
}

// No to the map question still deletes the system's rows but leaves its map.
TEST_F(DeleteSystemTest, NoToTheMapQuestionKeepsTheMaps)
{
    FrmOpenFile& chooser = chooserOn(2);
    answerAll("Office", dialogs::vbNo);
    QTest::mouseClick(chooser.cmdDelete, Qt::LeftButton);
    expectRows(5, false);
    EXPECT_EQ(fixture::countRows(mapDb(), "Map", 5), 1);
}

TEST_F(DeleteSystemTest, NoToEitherConfirmationChangesNothing)
{
    // Pass 0 refuses the first confirmation; pass 1 accepts it and refuses the second. The chooser
    // is reopened on each pass and must still list all three systems.
    for (int refused = 0; refused < 2; ++refused) {
        dialogs.answerMsgBox(refused == 0 ? dialogs::vbNo : dialogs::vbYes, First.arg("Office"));
        if (refused == 1)
            dialogs.answerMsgBox(dialogs::vbNo, Second.arg("Office"));
        FrmOpenFile& chooser = chooserOn(2);
        QTest::mouseClick(chooser.cmdDelete, Qt::LeftButton);
        expectRows(5, true);
        EXPECT_EQ(fixture::countRows(mapDb(), "Map", 5), 1);
        EXPECT_EQ(chooser.lstSystemFiles->count(), 3);
    }
}

TEST_F(DeleteSystemTest, MapsGoFromTheSystemsOwnMapDatabaseNotTheFirstRows)
{
    // System 4, stored first, keeps its maps elsewhere; system 5 uses the program folder's.
    const QString otherMaps = folder.root() + "/other.pvx";
    // The copy already holds every map, so system 5 has a row in both map files before the extra
    // one is added.
    ASSERT_TRUE(QFile::copy(folder.file("MapSystem.pvx"), otherMaps));
    fixture::write(keyDb(), "UPDATE KeySystem SET MapFile = ? WHERE SystemID = 4", {otherMaps});
    auto other = db::Database::open(otherMaps);
    ASSERT_TRUE(other);
    fixture::addMap(*other, 5, "Office copy");
    const int otherOffice = fixture::countRows(*other, "Map", 5);

    FrmOpenFile& chooser = chooserOn(2);
    answerAll("Office", dialogs::vbYes);
    QTest::mouseClick(chooser.cmdDelete, Qt::LeftButton);

    EXPECT_EQ(fixture::countRows(mapDb(), "Map", 5), 0) << "its own map database";
    // Only the program folder's map file, which system 5 uses, loses system 5's maps; the copy's
    // count is unchanged.
    EXPECT_EQ(fixture::countRows(*other, "Map", 5), otherOffice) << "the first row's map database is not its own";

    // And a system with a map database of its own loses its maps there.
    chooser.lstSystemFiles->setCurrentRow(0);
    // System 4 points at the copy, so its map goes there and its row in the program folder's file
    // stays.
    fixture::addMap(*other, 4, "Plant floor");
    answerAll("Plant  (System 4)", dialogs::vbYes);
    QTest::mouseClick(chooser.cmdDelete, Qt::LeftButton);
    EXPECT_EQ(fixture::countRows(*other, "Map", 4), 0);
    EXPECT_EQ(fixture::countRows(mapDb(), "Map", 4), 1);
}

// The trigger makes the delete fail partway through the tables, after earlier tables were already
// emptied in the same commit.
TEST_F(DeleteSystemTest, FailureOnTheWayLosesNothingAndIsShown)
{
    // LostKeys goes after KeySystem: a refusal there must bring every earlier table back.
    ASSERT_TRUE(fixture::write(keyDb(), "CREATE TRIGGER KeepLost BEFORE DELETE ON LostKeys BEGIN "
                                        "SELECT RAISE(ABORT, 'lost keys are locked'); END"));
    FrmOpenFile& chooser = chooserOn(2);
    answerAll("Office", dialogs::vbYes);
    // The extra OK answers the box that reports the failure.
    dialogs.answerMsgBox(dialogs::vbOK);
    QTest::mouseClick(chooser.cmdDelete, Qt::LeftButton);

    const QString shown = dialogs.messages().last();
    EXPECT_TRUE(shown.contains("'Office' was not deleted") && shown.contains("lost keys are locked"))
        << shown.toStdString();
    expectRows(5, true);
    // The maps are kept as well, because they go only when the system goes.
    EXPECT_EQ(fixture::countRows(mapDb(), "Map", 5), 1) << "no map goes when the system stays";
    EXPECT_EQ(chooser.lstSystemFiles->count(), 3);
}

TEST_F(DeleteSystemTest, SystemDeletedElsewhereDeletesNoOtherSystem)
{
    FrmOpenFile& chooser = chooserOn(0);
    // The row is removed behind the open chooser, the way another installation would remove it.
    fixture::write(keyDb(), "DELETE FROM KeySystem WHERE SystemID = 4"); // another installation
    // Only the confirmations and an OK are queued: the delete stops at the missing row before any
    // map question, and the list is refreshed to two systems.
    dialogs.answerMsgBox(dialogs::vbYes, First.arg("Plant  (System 4)"))
        .answerMsgBox(dialogs::vbYes, Second.arg("Plant  (System 4)"))
        .answerMsgBox(dialogs::vbOK);
    QTest::mouseClick(chooser.cmdDelete, Qt::LeftButton);

    EXPECT_TRUE(dialogs.messages().last().contains("'Plant  (System 4)' is no longer"));
    expectRows(9, true);
    expectRows(5, true);
    EXPECT_EQ(chooser.lstSystemFiles->count(), 2);
}

// With only system 5 left, deleting it closes the chooser without ending the run, and no system is
// current.
TEST_F(DeleteSystemTest, DeletingTheLastSystemGoesToTheCreateWindow)
{
    fixture::write(keyDb(), "DELETE FROM KeySystem WHERE SystemID <> 5");
    FrmOpenFile& chooser = chooserOn(0);
    answerAll("Office", dialogs::vbYes);
    QTest::mouseClick(chooser.cmdDelete, Qt::LeftButton);
    expectRows(5, false);
    EXPECT_FALSE(chooserLoaded());
    EXPECT_FALSE(forms::FormRegistry::instance().hasEnded());
    EXPECT_EQ(ps().currentSystemID, 0);
}

// The system's rows and its maps go in one commit: a map database that cannot be taken (a newer
// installation's file included) keeps every row of both files and the refusal says why; once it can be
// taken, both go.
TEST_F(DeleteSystemTest, AMapDatabaseThatCannotBeTakenKeepsTheSystemAndSaysWhy)
{
    // Five ways the map file can refuse. Each case takes the file, tries the delete, expects the
    // refusal text, and releases the file again.
    const QString busy = QStringLiteral("Another installation of Corvanta II is writing to the database just now, so "
                                        "nothing was stored. Try again in a moment.");
    // A folder that does not exist; the first case names the folder and the second the file in it,
    // and both report the same missing file.
    const QString nowhere = folder.root() + "/nowhere";
    OtherInstallation otherMaps(folder.file("MapSystem.pvx"));
    // The current schema version is kept so the newer-file case can set user_version back.
    const int mapVersion = DeliveredFiles::mapSchema().version();
    waitBrieflyForLocks(keyDb());
    const struct
    {
        const char* what;
        std::function<void()> take;
        std::function<void()> release;
        QString said;
    } cases[] = {
        {"written by another installation", [&] { otherMaps.holdWriteLock(); }, [&] { otherMaps.release(); }, busy},
        {"read by another installation, so the commit cannot be had", [&] { otherMaps.holdReadLock(); },
         [&] { otherMaps.release(); }, busy},
        {"not found",
         [&] { fixture::write(keyDb(), "UPDATE KeySystem SET MapFile = ? WHERE SystemID = 5", {nowhere}); },
         [&] { fixture::write(keyDb(), "UPDATE KeySystem SET MapFile = NULL WHERE SystemID = 5"); },
         QStringLiteral("The database file '%1/MapSystem.pvx' was not found.").arg(nowhere)},
        {"a map database named that is not there",
         [&] {
             fixture::write(keyDb(), "UPDATE KeySystem SET MapFile = ? WHERE SystemID = 5",
                            {nowhere + "/MapSystem.pvx"});
         },
         [&] { fixture::write(keyDb(), "UPDATE KeySystem SET MapFile = NULL WHERE SystemID = 5"); },
         QStringLiteral("The database file '%1/MapSystem.pvx' was not found.").arg(nowhere)},
        {"taken on by a newer installation", [&] { otherMaps.exec("PRAGMA user_version = 99"); },
         [&] { otherMaps.exec(QStringLiteral("PRAGMA user_version = %1").arg(mapVersion)); },
         db::newerFileText(folder.file("MapSystem.pvx"), 99, mapVersion)},
    };
    FrmOpenFile& chooser = chooserOn(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.take();
        answerAll("Office", dialogs::vbYes);
        // Since pending ends at 0, all four questions are asked before the refusal: the map file
        // is taken at commit time, not before the questions.
        dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("The key system 'Office' was not deleted: ") + c.said);
        QTest::mouseClick(chooser.cmdDelete, Qt::LeftButton);
        c.release();
        EXPECT_EQ(dialogs.pending(), 0);
        expectRows(5, true);
        EXPECT_EQ(fixture::countRows(mapDb(), "Map", 5), 1);
        EXPECT_EQ(chooser.lstSystemFiles->count(), 3);
    }
    // With every obstacle released, the same delete removes both the system's rows and its map.
    answerAll("Office", dialogs::vbYes);
    QTest::mouseClick(chooser.cmdDelete, Qt::LeftButton);
    expectRows(5, false);
    EXPECT_EQ(fixture::countRows(mapDb(), "Map", 5), 0);
}

} // namespace
