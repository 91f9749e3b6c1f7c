/*
 * Drives the Doors register through simulated clicks, typing and pre-queued message-box answers,
 * with the clock fixed, and checks both its boxes and the stored Doors, CrossKeyed and
 * program-state values. The tests cover opening in place of the main window and returning,
 * numbering new doors within their own system, and clearing every keyed, placed and cross-keyed
 * sign once no stored door is shown. They also cover refusals for taken labels, exhausted numbers,
 * unstorable characters and database errors, and keying doors to Key IDs and taking them off.
 * Further tests check searches, the map hand-off with and without the right to issue keys, and the
 * question asked about unsaved typing on every move to another door.
 */
#include "DoorsWindowTest.h"

#include "common/ProgramState.h"
#include "common/SystemRecordsets.h"
#include "doors/FrmDoors.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/ListPanes.h"
#include "mainwindow/PageView.h"
#include "maps/FrmMap.h"
#include "navigation/ProgramNavigator.h"
#include "platform/clock/Clock.h"
#include "platform/forms/FormRegistry.h"
#include "support/Clicks.h"
#include "support/KeySystemFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Asks the form registry whether a form of that name is currently loaded; Done and the map
// hand-off are checked through it.
bool isLoaded(const char* name)
{
    return forms::FormRegistry::instance().isLoaded(QString::fromLatin1(name));
}

class DoorRegisterTest : public DoorsWindowTest
{
protected:
    void SetUp() override
    {
        DoorsWindowTest::SetUp();
        // A fixed clock makes the keyed date that a save stores and the Keyed box shows
        // predictable.
        Clock::setFixed(QDateTime(QDate(2009, 12, 15), QTime(9, 0)));
    }

    // Fills the boxes of a new door and presses Save.
    void addDoor(FrmDoors& w, const QString& label, bool keyed = false)
    {
        typeInto(w.cmbDoorLabel, label);
        typeInto(w.txtDoorLocation, QStringLiteral("Ground floor"));
        typeInto(w.txtDoorDescription, QStringLiteral("Lobby"));
        w.cmbHardware->setEditText(QStringLiteral("Lever"));
        w.ckKeyed->setChecked(keyed);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    }
};

// With no door shown, the cross-keyed box is disabled while the map button stays usable.
TEST_F(DoorRegisterTest, TheMenuOpensTheRegisterInPlaceOfTheMainWindowAndDoneReturns)
{
    FrmDoors& w = openRegister();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(frmMain().isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Corvanta II - Doors"));
    // Only labelled change keys are keyable.
    EXPECT_EQ(lines(w.lstKeyIDs),
              (QStringList{QStringLiteral("K1          Office"), QStringLiteral("K2          Store")}));
    EXPECT_FALSE(w.ckCrossKeyed->isEnabled());
    EXPECT_TRUE(w.cmdAttachMap->isEnabled());
    QTest::mouseClick(w.cmdDone, Qt::LeftButton);
    // Done unloads the register and not only hides it, and shows the main window again.
    EXPECT_FALSE(isLoaded("frmDoors"));
    EXPECT_TRUE(frmMain().isVisible());
}

TEST_F(DoorRegisterTest, ANewDoorTakesTheSystemsNextNumberAndTheKeyedDate)
{
    // Another system's doors run higher; they do not count here.
    insertDoor((m_system + 1) * 10000 + 40, QStringLiteral("Other"), QString(8, u' '), SystemNumber(m_system + 1));
    insertDoor(m_system * 10000 + 5, QStringLiteral("Old"));
    FrmDoors& w = openRegister();
    addDoor(w, QStringLiteral("RM 101"), true);

    const qint32 id = m_system * 10000 + 6;
    EXPECT_EQ(doorField(id, QStringLiteral("DoorLabel")).toString(), QStringLiteral("RM 101"));
    EXPECT_EQ(doorField(id, QStringLiteral("DoorLocation")).toString(), QStringLiteral("Ground floor"));
    EXPECT_EQ(doorField(id, QStringLiteral("Text1")).toString(), QStringLiteral("Lever"));
    EXPECT_EQ(doorField(id, QStringLiteral("CutsLabel")).toString(), QString(8, u' '));
    // Sing2 = 1 records the keyed box as checked, and Long1 the clock's day as year, month and day
    // digits.
    EXPECT_EQ(doorField(id, QStringLiteral("Sing1")).toInt(), 16776960);
    EXPECT_EQ(doorField(id, QStringLiteral("Sing2")).toInt(), 1);
    EXPECT_EQ(doorField(id, QStringLiteral("Long1")).toInt(), 20091215);
    // A save empties the label box, ready for the next door.
    EXPECT_EQ(w.cmbDoorLabel->currentText(), QString());
    // Each line holds the label padded to 18 columns and then the description; insertDoor's doors
    // carry "Desc".
    EXPECT_EQ(lines(w.lstAllDoors),
              (QStringList{QStringLiteral("Old               Desc"), QStringLiteral("RM 101            Lobby")}));

    // Loaded again (trailing blanks do not count), it shows its date and hardware count.
    typeInto(w.cmbDoorLabel, QStringLiteral("RM 101  "));
    // The trailing blanks are ignored, so the stored door is found again.
    EXPECT_EQ(w.shownDoorId(), id);
    EXPECT_EQ(w.ckKeyed->text(), QStringLiteral("Keyed - 12/15/2009"));
    // Only this door has the hardware "Lever", so the count is 1.
    EXPECT_EQ(w.txtNumberofHardware->text(), QStringLiteral("1"));
    // Saved as not keyed, it loses the date; keyed again later, it gets that day.
    w.ckKeyed->setChecked(false);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(doorField(id, QStringLiteral("Long1")).toInt(), 0);
    // The save updated the door rather than adding one: this system still has two rows, and the
    // other system's door is not counted.
    EXPECT_EQ(rows(QStringLiteral("Doors"), QStringLiteral("WHERE SystemNumber = ?"), {m_system}), 2);
}

// Door A1 keyed to K1, keyed on a day, placed on a map and cross-keyed: once the register shows no stored door,
// nothing of A1 makes the boxes look like a keyed, placed or cross-keyed door. A label typed over A1 is a new door,
// which the question names and a Yes adds without cross keys; typed back, the label shows A1 as it is again.
TEST_F(DoorRegisterTest, AfterSaveDeleteOrANewLabelNoDoorLooksKeyedPlacedOrCrossKeyed)
{
    // Each step starts again from a freshly stored A1 keyed to K1, with a keyed date, map link and
    // cross keys, and is then checked for leaving no trace of A1 in the boxes.
    const struct
    {
        const char* step;
        std::function<void(FrmDoors&)> act;
        bool leavesANewDoorTyped = false;
    } steps[] = {
        {"save", [](FrmDoors& w) { QTest::mouseClick(w.cmdSave, Qt::LeftButton); }},
        {"delete",
         [this](FrmDoors& w) {
             // Message-box answers are queued before the click that shows the box, matched by
             // their text.
             dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Are you sure you want to delete A1?"));
             QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
         }},
        {"a label no door has",
         [](FrmDoors& w) {
             // Typing "7" turns A1 into the unknown label A17, and the backspace brings A1 back,
             // which must show A1 whole with nothing counted as unsaved.
             QTest::keyClicks(w.cmbDoorLabel, QStringLiteral("7"));
             QTest::keyClick(w.cmbDoorLabel, Qt::Key_Backspace);
             EXPECT_EQ(w.shownDoorId(), w.txtDoorID->text().toInt());
             EXPECT_TRUE(w.ckCrossKeyed->isChecked());
             EXPECT_FALSE(w.hasUnstoredTyping());
             // The "7" typed again leaves the new label A17 in the box for Done to ask about.
             QTest::keyClicks(w.cmbDoorLabel, QStringLiteral("7"));
         },
         true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        fixture::write(*ps().keyDb, QStringLiteral("DELETE FROM Doors"));
        insertDoor(m_firstDoor, QStringLiteral("A1"), QStringLiteral("K1          "));
        fixture::write(*ps().keyDb,
                       QStringLiteral("UPDATE Doors SET Sing2 = 1, Long1 = 20090101, LinkMapID = 3, Crosskeyed = 1"));
        FrmDoors& w = openRegister();
        typeInto(w.cmbDoorLabel, QStringLiteral("A1"));
        ASSERT_EQ(w.txtKeyedTo->text(), QStringLiteral("K1          "));
        ASSERT_EQ(w.cmdAttachMap->text(), QStringLiteral("View &Map"));
        ASSERT_TRUE(w.ckCrossKeyed->isChecked());

        step.act(w);
        EXPECT_EQ(w.shownDoorId(), 0);
        EXPECT_EQ(w.txtKeyedTo->text(), QString());
        EXPECT_EQ(w.ckKeyed->text(), QStringLiteral("Keyed"));
        EXPECT_EQ(w.cmdAttachMap->text(), QStringLiteral("Attach &Map"));
        EXPECT_FALSE(w.ckCrossKeyed->isChecked());
        EXPECT_FALSE(w.cmdViewXK->isEnabled());
        if (step.leavesANewDoorTyped)
            dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Add the new door A17?"));
        QTest::mouseClick(w.cmdDone, Qt::LeftButton);
        if (step.leavesANewDoorTyped) {
            EXPECT_EQ(doorField(m_firstDoor + 1, QStringLiteral("DoorLabel")).toString(), QStringLiteral("A17"));
            // The new door starts without cross keys, and A1 keeps its own.
            EXPECT_EQ(doorField(m_firstDoor + 1, QStringLiteral("Crosskeyed")).toInt(), 0);
            EXPECT_EQ(doorField(m_firstDoor + 1, QStringLiteral("Sing2")).toInt(), 1);
            EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("Crosskeyed")).toInt(), 1);
        }
    }
}

// The label column holds 255 characters: the box takes no more, so a long label is stored rather than refused.
TEST_F(DoorRegisterTest, TheLabelBoxTakesWhatTheLabelColumnHolds)
{
    const std::shared_ptr<const db::TableInfo> doors = ps().keyDb->tableInfo(QStringLiteral("Doors"));
    ASSERT_TRUE(doors);
    // The label column's width is read from the table itself, so the test follows whatever width
    // the database declares.
    const int width = doors->fields.at(doors->indexOf(QStringLiteral("DoorLabel"))).width;
    FrmDoors& w = openRegister();
    EXPECT_EQ(w.cmbDoorLabel->lineEdit()->maxLength(), width);

    // Five characters more than fit are typed, and the box cuts them off, so the save stores
    // exactly width characters.
    typeInto(w.cmbDoorLabel, QString(width + 5, u'L'));
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("DoorLabel")).toString(), QString(width, u'L'));
}

TEST_F(DoorRegisterTest, ALabelTakenOrNoNumberLeftRefusesTheNewDoor)
{
    FrmDoors& w = openRegister();
    typeInto(w.cmbDoorLabel, QStringLiteral("B2"));
    EXPECT_EQ(w.shownDoorId(), 0);
    // Another program adds the label meanwhile.
    insertDoor(m_system * 10000 + 3, QStringLiteral("B2 "));
    dialogs.answerMsgBox(dialogs::vbOK,
                         QStringLiteral("The door label \"B2\" is already used by another door of this system."));
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    // Only the inserted B2 row exists; the new door was not added.
    EXPECT_EQ(rows(QStringLiteral("Doors")), 1);
    EXPECT_EQ(w.cmbDoorLabel->currentText(), QStringLiteral("B2")); // nothing typed is lost

    // With number 9999 used, the next number would be s·10000+10000, which falls outside this
    // system's range, so the save is refused.
    insertDoor(m_system * 10000 + 9999, QStringLiteral("Last"));
    dialogs.answerMsgBox(dialogs::vbOK,
                         QStringLiteral("This key system has used all its door numbers (up to 9999); no door can be "
                                        "added."));
    typeInto(w.cmbDoorLabel, QStringLiteral("C3"));
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    // The two rows are B2 and Last; C3 was not stored.
    EXPECT_EQ(rows(QStringLiteral("Doors")), 2);
}

TEST_F(DoorRegisterTest, DeleteAsksAndTakesTheCrossKeysAlong)
{
    insertDoor(m_firstDoor, QStringLiteral("A1"));
    insertDoor(m_firstDoor + 1, QStringLiteral("A12"));
    fixture::write(*ps().keyDb,
                   QStringLiteral("INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1) VALUES (?, ?, 'K1')"),
                   {m_system, m_firstDoor});
    FrmDoors& w = openRegister();
    typeInto(w.cmbDoorLabel, QStringLiteral("A1"));
    dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("Are you sure you want to delete A1?"));
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    // A No keeps both doors.
    EXPECT_EQ(rows(QStringLiteral("Doors")), 2);

    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Are you sure you want to delete A1?"));
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    EXPECT_FALSE(doorField(m_firstDoor, QStringLiteral("DoorLabel")).isValid());
    // Deleting A1 leaves A12, whose label only begins with A1, untouched.
    EXPECT_EQ(doorField(m_firstDoor + 1, QStringLiteral("DoorLabel")).toString(), QStringLiteral("A12"));
    // The door's CrossKeyed rows are removed along with it.
    EXPECT_EQ(rows(QStringLiteral("CrossKeyed")), 0);
    // With no door shown there is nothing to delete, and nothing is asked.
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
}

TEST_F(DoorRegisterTest, ADeletedDoorLeavesTheAssignedDoorsOfTheChosenKey)
{
    insertDoor(m_firstDoor, QStringLiteral("A1"), QStringLiteral("K2          "));
    insertDoor(m_firstDoor + 1, QStringLiteral("A2"), QStringLiteral("K2          "));
    FrmDoors& w = openRegister();
    // Choosing a Key ID line lists the doors keyed to it.
    clickListItem(lineStarting(w.lstKeyIDs, QStringLiteral("K2")));
    ASSERT_EQ(w.lstKeyedDoors->count(), 2);

    typeInto(w.cmbDoorLabel, QStringLiteral("A1"));
    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Are you sure you want to delete A1?"));
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    ASSERT_FALSE(doorField(m_firstDoor, QStringLiteral("DoorLabel")).isValid());
    ASSERT_TRUE(w.lstKeyIDs->currentItem());
    // After the delete, the same Key ID line stays chosen and its door list is refreshed.
    EXPECT_TRUE(w.lstKeyIDs->currentItem()->text().startsWith(QStringLiteral("K2")));
    EXPECT_EQ(lines(w.lstKeyedDoors), QStringList{QStringLiteral("A2                Desc")});

    // Remove on the door left works on it, and says nothing of another installation.
    clickListItem(w.lstKeyedDoors->item(0));
    QTest::mouseClick(w.cmdRemoveFrom, Qt::LeftButton);
    // The one box shown is the delete question; removing the key asked nothing.
    EXPECT_EQ(dialogs.shown().size(), 1);
    // Taking a door off its key stores seven blanks as CutsLabel, not the eight a new door gets.
    EXPECT_EQ(doorField(m_firstDoor + 1, QStringLiteral("CutsLabel")).toString(), QString(7, u' '));
    EXPECT_EQ(w.lstKeyedDoors->count(), 0);
}

// Another program may have keyed a door to a Key ID in another letter case or padded otherwise: the door is listed as
// the key's all the same.
TEST_F(DoorRegisterTest, TheDoorsOfAKeyAreListedHoweverTheirKeyIdIsStored)
{
    insertDoor(m_firstDoor, QStringLiteral("A1"), QStringLiteral("k2"));
    insertDoor(m_firstDoor + 1, QStringLiteral("A2"), QStringLiteral("K2          "));
    // Matching ignores letter case and padding but is not a prefix match, so K22 stays out of K2's
    // list.
    insertDoor(m_firstDoor + 2, QStringLiteral("A3"), QStringLiteral("K22"));
    FrmDoors& w = openRegister();
    clickListItem(lineStarting(w.lstKeyIDs, QStringLiteral("K2")));
    EXPECT_EQ(lines(w.lstKeyedDoors),
              (QStringList{QStringLiteral("A1                Desc"), QStringLiteral("A2                Desc")}));
}

// No door is assigned to a Key ID not chosen, and a form emptied by a save counts no hardware of the door it showed.
TEST_F(DoorRegisterTest, AnEmptyFormListsNoAssignedDoorsAndCountsNoHardware)
{
    insertDoor(m_firstDoor, QStringLiteral("A1"));
    insertDoor(m_firstDoor + 1, QStringLiteral("B1"), QStringLiteral("K1          "));
    fixture::write(*ps().keyDb, QStringLiteral("UPDATE Doors SET Text1 = 'Lever'"));
    FrmDoors& w = openRegister();
    // With no Key ID chosen, the assigned-doors list stays empty.
    EXPECT_EQ(w.lstKeyedDoors->count(), 0);

    typeInto(w.cmbDoorLabel, QStringLiteral("A1"));
    // Both doors have the hardware "Lever", so the count for A1 is 2.
    ASSERT_EQ(w.txtNumberofHardware->text(), QStringLiteral("2"));
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    ASSERT_EQ(w.cmbHardware->currentText(), QString());
    EXPECT_EQ(w.txtNumberofHardware->text(), QString());
    EXPECT_EQ(w.lstKeyedDoors->count(), 0);

    // Taken off its key while the key's line is searched away, B1 leaves the list, and no unkeyed door comes in.
    clickListItem(lineStarting(w.lstKeyIDs, QStringLiteral("K1")));
    ASSERT_EQ(lines(w.lstKeyedDoors), QStringList{QStringLiteral("B1                Desc")});
    // The search hides K1's line while K1 stays the key whose doors are listed.
    typeInto(w.txtSearchKey, QStringLiteral("K2"));
    clickListItem(w.lstKeyedDoors->item(0));
    QTest::mouseClick(w.cmdRemoveFrom, Qt::LeftButton);
    ASSERT_EQ(doorField(m_firstDoor + 1, QStringLiteral("CutsLabel")).toString(), QString(7, u' '));
    // After the removal, the list is refreshed for K1 only, so unkeyed A1 does not appear in it.
    EXPECT_EQ(w.lstKeyedDoors->count(), 0);
}

TEST_F(DoorRegisterTest, TabFromTheLabelGoesToTheLocationAndTypingThereStaysInIt)
{
    // A counting navigator stands in for the program's own, so a map opening shows up in
    // mapsOpened.
    MapNavigator maps;
    navigation::setNavigator(&maps);
    FrmDoors& w = openRegister();
    w.hide();
    w.showForm(); // activation asks the navigator for the map window
    ASSERT_TRUE(w.cmdAttachMap->isEnabled());
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.cmbDoorLabel->setFocus();
    QTest::keyClicks(w.cmbDoorLabel->lineEdit(), QStringLiteral("A7"));
    // Tab is sent to whatever has focus, so the test follows real focus movement from the label to
    // the location.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Main hall"));
    EXPECT_EQ(w.txtDoorLocation->text(), QStringLiteral("Main hall"));
    // Leaving the label neither opens a map nor stores the typed door.
    EXPECT_EQ(maps.mapsOpened, 0);
    EXPECT_EQ(rows(QStringLiteral("Doors")), 0);
    navigation::setNavigator(nullptr);
    // The program's navigator is restored so later tests open real windows.
    installProgramNavigator();
}

TEST_F(DoorRegisterTest, ADatabaseErrorIsShownAndTheBoxesKeepTheirValues)
{
    insertDoor(m_firstDoor, QStringLiteral("A1"));
    FrmDoors& w = openRegister();
    // The trigger aborts every update of Doors, so the next save fails inside the database.
    ASSERT_TRUE(fixture::write(
        *ps().keyDb,
        QStringLiteral(
            "CREATE TRIGGER NoDoorChanges BEFORE UPDATE ON Doors BEGIN SELECT RAISE(ABORT, 'doors are locked'); END")));
    typeInto(w.cmbDoorLabel, QStringLiteral("A1"));
    typeInto(w.txtDoorLocation, QStringLiteral("Stairs"));
    QString shown;
    // The error's text is captured while its box is shown, and the box is then answered with OK.
    dialogs.duringNext([&] { shown = dialogs.shown().last().text; }).answerMsgBox(dialogs::vbOK);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_TRUE(shown.contains(QStringLiteral("doors are locked"))) << shown.toStdString();
    // The failed save leaves the typed location in place and the register open.
    EXPECT_EQ(w.txtDoorLocation->text(), QStringLiteral("Stairs"));
    EXPECT_TRUE(w.isVisible());

    // Keying also updates Doors, so its error is answered too, and the door stays unkeyed.
    dialogs.answerMsgBox(dialogs::vbOK);
    w.lstKeyIDs->setCurrentRow(0);
    w.lstAllDoors->setCurrentRow(0);
    QTest::mouseClick(w.cmdAssignTo, Qt::LeftButton);
    EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("CutsLabel")).toString(), QString(8, u' '));
}

TEST_F(DoorRegisterTest, KeyingNeedsAKeyAndADoorLineAndClearsTheKeyedState)
{
    insertDoor(m_firstDoor, QStringLiteral("A1"));
    // The door starts out keyed with a date, so the test can see that keying clears both.
    fixture::write(*ps().keyDb, QStringLiteral("UPDATE Doors SET Sing2 = 1, Long1 = 20090101"));
    FrmDoors& w = openRegister();

    // No Key ID line: Add To does nothing.
    clickListItem(w.lstAllDoors->item(0));
    QTest::mouseClick(w.cmdAssignTo, Qt::LeftButton);
    // Without a chosen Key ID line, the door keeps its eight-blank CutsLabel.
    EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("CutsLabel")).toString(), QString(8, u' '));

    clickListItem(lineStarting(w.lstKeyIDs, QStringLiteral("K2")));
    EXPECT_EQ(w.lstKeyedDoors->count(), 0);
    // A double-click on a door line keys that door to the chosen Key ID, just as Add To does.
    QTest::mouseDClick(w.lstAllDoors->viewport(), Qt::LeftButton, Qt::NoModifier,
                       w.lstAllDoors->visualItemRect(w.lstAllDoors->item(0)).center());
    // The Key ID is stored padded to twelve characters.
    EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("CutsLabel")).toString(), QStringLiteral("K2          "));
    EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("Sing2")).toInt(), 0);
    // Keying to a new Key ID resets the keyed flag and the keyed date to 0.
    EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("Long1")).toInt(), 0);
    EXPECT_EQ(lines(w.lstKeyedDoors), QStringList{QStringLiteral("A1                Desc")});

    // Remove without a chosen assigned door does nothing; with one it takes the door off its key.
    QTest::mouseClick(w.cmdRemoveFrom, Qt::LeftButton);
    EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("CutsLabel")).toString(), QStringLiteral("K2          "));
    clickListItem(w.lstKeyedDoors->item(0));
    QTest::mouseClick(w.cmdRemoveFrom, Qt::LeftButton);
    EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("CutsLabel")).toString(), QString(7, u' '));
    EXPECT_EQ(w.lstKeyedDoors->count(), 0);

    // Without the right to issue keys a double-click changes nothing.
    ps().permIssueKeys = false;
    QTest::mouseDClick(w.lstAllDoors->viewport(), Qt::LeftButton, Qt::NoModifier,
                       w.lstAllDoors->visualItemRect(w.lstAllDoors->item(0)).center());
    EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("CutsLabel")).toString(), QString(7, u' '));
}

TEST_F(DoorRegisterTest, SearchesFilterByPrefixWithoutCase)
{
    insertDoor(m_firstDoor, QStringLiteral("A10"));
    insertDoor(m_firstDoor + 1, QStringLiteral("B1"));
    // A label starting with blanks is never listed, so only two of the three doors show.
    insertDoor(m_firstDoor + 2, QStringLiteral("  hidden"));
    FrmDoors& w = openRegister();
    EXPECT_EQ(w.lstAllDoors->count(), 2);
    // Door and Key ID searches match from the start of the line, ignoring letter case: "a1" finds
    // A10.
    typeInto(w.txtSearchDoor, QStringLiteral("a1"));
    EXPECT_EQ(lines(w.lstAllDoors), QStringList{QStringLiteral("A10               Desc")});
    typeInto(w.txtSearchKey, QStringLiteral("k2"));
    EXPECT_EQ(lines(w.lstKeyIDs), QStringList{QStringLiteral("K2          Store")});

    // A save or a delete lists everything again, the door just saved among them; the boxes keep their text.
    addDoor(w, QStringLiteral("C5"));
    EXPECT_EQ(lines(w.lstAllDoors),
              (QStringList{QStringLiteral("A10               Desc"), QStringLiteral("B1                Desc"),
                           QStringLiteral("C5                Lobby")}));
    EXPECT_EQ(w.lstKeyIDs->count(), 2);
    // The search box keeps "a1" even though the list now shows every door; typing in it filters
    // again.
    EXPECT_EQ(w.txtSearchDoor->text(), QStringLiteral("a1"));
    typeInto(w.txtSearchDoor, QStringLiteral("c"));
    EXPECT_EQ(w.lstAllDoors->count(), 1);
    typeInto(w.cmbDoorLabel, QStringLiteral("A10"));
    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Are you sure you want to delete A10?"));
    QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
    EXPECT_EQ(lines(w.lstAllDoors),
              (QStringList{QStringLiteral("B1                Desc"), QStringLiteral("C5                Lobby")}));
}

TEST_F(DoorRegisterTest, DescriptionsAreListedWithoutTheirStoragePadding)
{
    ASSERT_TRUE(fixture::write(*ps().keyDb,
                               QStringLiteral("UPDATE Patterns SET Description = ? WHERE Label = 'K1          '"),
                               {QStringLiteral("Office").leftJustified(250)}));
    // DoorDescription is padded to 60 characters and CutsLabel is stored unpadded.
    fixture::write(*ps().keyDb,
                   QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, DoorDescription, CutsLabel, SystemNumber, "
                                  "Sing2, Long1) VALUES (?, 'A1', ?, 'K1', ?, 0, 0)"),
                   {m_firstDoor, QStringLiteral("Plant room").leftJustified(60), m_system});
    FrmDoors& w = openRegister();
    EXPECT_EQ(lines(w.lstAllDoors), QStringList{QStringLiteral("A1                Plant room")});
    EXPECT_EQ(lineStarting(w.lstKeyIDs, QStringLiteral("K1"))->text(), QStringLiteral("K1          Office"));
    // Layout runs first, so the scroll bar's visibility reflects the trimmed lines.
    QApplication::processEvents();
    EXPECT_FALSE(w.lstKeyIDs->horizontalScrollBar()->isVisible());
}

TEST_F(DoorRegisterTest, TheMapHandOffSavesOnlyWithPermissionAndHandsOverTheDoorFoundAfterwards)
{
    MapNavigator maps;
    navigation::setNavigator(&maps);
    insertDoor(m_firstDoor, QStringLiteral("A1"), QStringLiteral("K1          "));
    fixture::write(*ps().keyDb, QStringLiteral("UPDATE Doors SET LinkMapID = 7"));
    FrmDoors& w = openRegister();
    w.hide();
    w.showForm(); // activation asks the navigator for the map window
    ASSERT_TRUE(w.cmdAttachMap->isEnabled());

    // Without permission a new door is neither saved nor handed over; what was handed before is gone.
    ps().permIssueKeys = false;
    ps().mapDoorID = 99;
    typeInto(w.cmbDoorLabel, QStringLiteral("New"));
    QTest::mouseClick(w.cmdAttachMap, Qt::LeftButton);
    // Only A1 is stored; "New" was neither saved nor handed over.
    EXPECT_EQ(rows(QStringLiteral("Doors")), 1);
    EXPECT_EQ(maps.mapsOpened, 0);
    EXPECT_EQ(ps().mapDoorID, 0);

    // A stored door is handed over as it is.
    typeInto(w.cmbDoorLabel, QStringLiteral("A1"));
    // A door linked to a map offers View instead of Attach.
    EXPECT_EQ(w.cmdAttachMap->text(), QStringLiteral("View &Map"));
    QTest::mouseClick(w.cmdAttachMap, Qt::LeftButton);
    EXPECT_EQ(maps.mapsOpened, 1);
    // mapDoorID and currentMapID are compared as floats.
    EXPECT_EQ(ps().mapDoorID, float(m_firstDoor));
    EXPECT_EQ(ps().currentMapID, 7.0f);
    EXPECT_EQ(ps().mapDoorLabel, QStringLiteral("A1"));
    EXPECT_EQ(ps().mapDoorKeyID, QStringLiteral("K1          "));
    EXPECT_EQ(ps().mapMarkerColor, 16776960);
    // The register hides while the map is open.
    EXPECT_FALSE(w.isVisible());

    // With permission a new door is stored first, then handed over.
    ps().permIssueKeys = true;
    w.showForm();
    typeInto(w.cmbDoorLabel, QStringLiteral("B7"));
    QTest::mouseClick(w.cmdAttachMap, Qt::LeftButton);
    EXPECT_EQ(maps.mapsOpened, 2);
    // B7 is stored first and takes the next number, and since it has no map link currentMapID is
    // 0.
    EXPECT_EQ(ps().mapDoorID, float(m_firstDoor + 1));
    EXPECT_EQ(ps().currentMapID, 0.0f);
    navigation::setNavigator(nullptr);
    installProgramNavigator();
}

TEST_F(DoorRegisterTest, ADoorLineOfTheMainWindowOpensItsDoorOverTheMainWindow)
{
    insertDoor(m_firstDoor, QStringLiteral("A1"), QStringLiteral("K1          "));
    insertDoor(m_firstDoor + 1, QStringLiteral("A1 copy"), QStringLiteral("K1          "));
    FrmMain& main = frmMain();
    // The main window is switched to its Doors recordset so that its list panes can show the doors
    // of the selected key.
    openSystemRecordset(SystemRecordset::Doors);
    main.pageView().SelectCell(0);
    ListPanes& panes = main.listPanes();
    panes.ListDoorsOfKey();
    ASSERT_EQ(panes.lstActiveDoors->count(), 2);
    // The second line is A1 copy. The register opens it by that line's door number, not by the
    // label A1 that both doors begin with.
    clickListItem(panes.lstActiveDoors->item(1));
    ASSERT_TRUE(isLoaded("frmDoors"));
    EXPECT_TRUE(frmDoors().isVisible());
    // Unlike the menu, opening from a door line leaves the main window visible.
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(frmDoors().shownDoorId(), m_firstDoor + 1);
    EXPECT_EQ(frmDoors().cmbDoorLabel->currentText(), QStringLiteral("A1 copy"));
}

TEST_F(DoorRegisterTest, TheMapButtonHandsTheDoorToTheMapWindowAndItsCloseComesBack)
{
    insertDoor(m_firstDoor, QStringLiteral("A1"), QStringLiteral("K1          "));
    // Opening through the navigator shows the door directly, without any typing.
    nav().openDoor(m_firstDoor);
    FrmDoors& w = frmDoors();
    ASSERT_EQ(w.shownDoorId(), m_firstDoor);
    QTest::mouseClick(w.cmdAttachMap, Qt::LeftButton);
    ASSERT_TRUE(isLoaded("frmMap"));
    EXPECT_TRUE(frmMap().isVisible());
    EXPECT_FALSE(w.isVisible());
    // The hand-off passes the door's number and label in the program state.
    EXPECT_EQ(ps().mapDoorID, m_firstDoor);
    EXPECT_EQ(ps().mapDoorLabel, QStringLiteral("A1"));
    QTest::mouseClick(frmMap().cmdDone, Qt::LeftButton);
    EXPECT_FALSE(isLoaded("frmMap"));
    // Closing the map unloads it and shows the register again.
    EXPECT_TRUE(w.isVisible());
}

} // namespace

namespace {

TEST_F(DoorRegisterTest, ItsBoxesRefuseACharacterThatCannotBeStored)
{
    FrmDoors& w = openRegister();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Both the description box and the label's line edit are checked with the same key sequence.
    for (QWidget* box : std::initializer_list<QWidget*>{w.txtDoorDescription, w.cmbDoorLabel->lineEdit()}) {
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("Ab"));
        dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("\"Ж\" cannot be stored. Only the characters of the "
                                                           "Western European (Windows-1252) character set can be "
                                                           "typed here."));
        // The character arrives as the key event's text with no key code; the queued OK answers
        // the refusal.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("Ж"), Qt::NoModifier);
        QCoreApplication::processEvents();
        // The box must keep "Ab" at its end: the refused character is not added.
        EXPECT_TRUE(box->property("text").toString().endsWith(QStringLiteral("Ab"))) << box->objectName().toStdString();
    }
}

} // namespace

namespace {

// How the operator answers the question a move asks; a Yes whose store is refused stays like Cancel.
enum class MoveAnswer
{
    Cancel, // Esc or the question's close box as well
    No,
    Yes,
    YesRefused,
};

// Gives each answer a name for the trace of the combined loop.
const char* answerName(MoveAnswer answer)
{
    switch (answer) {
    case MoveAnswer::Cancel:
        return "Cancel";
    case MoveAnswer::No:
        return "No";
    case MoveAnswer::Yes:
        return "Yes";
    case MoveAnswer::YesRefused:
        return "Yes refused";
    }
    return "";
}

// Every answer in declaration order, so each move is tried with each answer.
constexpr MoveAnswer everyMoveAnswer[] = {MoveAnswer::Cancel, MoveAnswer::No, MoveAnswer::Yes, MoveAnswer::YesRefused};

// Door A1 shown with its location typed over, door B1 beside it: every move to B1 inside the register asks about
// the typing. Cancel stays with the typing, still counted, so that Done asks again; No shows B1 and stores nothing;
// Yes stores A1's location and shows B1; a Yes whose store is refused keeps the typing as Cancel does.
TEST_F(DoorRegisterTest, EveryMoveToAnotherDoorAsksAndTheAnswerHolds)
{
    // B1 is the door every move goes to.
    const qint32 b1 = m_firstDoor + 1;
    // A pick from the list is no typing: Cancel puts back the label it replaced. A label typed stays as typed.
    const struct
    {
        const char* move;
        std::function<void(FrmDoors&)> go;
        QString labelAfterCancel;
    } moves[] = {
        {"a door picked from the label list",
         [](FrmDoors& w) { chooseComboLine(w.cmbDoorLabel, w.cmbDoorLabel->findText(QStringLiteral("B1"))); },
         QStringLiteral("A1")},
        {"a label typed", [](FrmDoors& w) { typeInto(w.cmbDoorLabel, QStringLiteral("B1")); }, QStringLiteral("B1")},
        {"a door handed over by another window", [b1](FrmDoors&) { nav().openDoor(b1); }, QStringLiteral("A1")},
    };
    const QString question = QStringLiteral("Save the changes typed in Doors?");
    // Three moves times four answers make twelve runs, each starting from freshly stored doors.
    for (const auto& move : moves) {
        for (const MoveAnswer answer : everyMoveAnswer) {
            SCOPED_TRACE(std::string(move.move) + ", " + answerName(answer));
            // A trigger left by an earlier Yes-refused run would otherwise block every store in
            // this run.
            fixture::write(*ps().keyDb, QStringLiteral("DROP TRIGGER IF EXISTS NoDoorChanges"));
            fixture::write(*ps().keyDb, QStringLiteral("DELETE FROM Doors"));
            insertDoor(m_firstDoor, QStringLiteral("A1"));
            insertDoor(b1, QStringLiteral("B1"));
            // Only B1 gets a location, so showing it can be told apart from keeping A1's typing.
            fixture::write(*ps().keyDb, QStringLiteral("UPDATE Doors SET DoorLocation = 'Yard' WHERE DoorID = ?"),
                           {b1});
            FrmDoors& w = openRegister();
            typeInto(w.cmbDoorLabel, QStringLiteral("A1"));
            ASSERT_EQ(w.shownDoorId(), m_firstDoor);
            typeInto(w.txtDoorLocation, QStringLiteral("Stairs"));
            // The trigger is created after the typing, so the store that the Yes starts is the
            // first update it refuses.
            if (answer == MoveAnswer::YesRefused) {
                fixture::write(*ps().keyDb, QStringLiteral("CREATE TRIGGER NoDoorChanges BEFORE UPDATE ON Doors "
                                                           "BEGIN SELECT RAISE(ABORT, 'doors are locked'); END"));
            }
            const int reply = answer == MoveAnswer::Cancel ? dialogs::vbCancel
                              : answer == MoveAnswer::No   ? dialogs::vbNo
                                                           : dialogs::vbYes;
            const qsizetype asked = dialogs.shown().size();
            dialogs.answerMsgBox(reply, question);
            if (answer == MoveAnswer::YesRefused)
                dialogs.answerMsgBox(dialogs::vbOK);
            move.go(w);
            EXPECT_EQ(dialogs.pending(), 0);
            // The first box shown after the count taken above must be the question, shown in front
            // of the register.
            ASSERT_GT(dialogs.shown().size(), asked);
            EXPECT_EQ(dialogs.shown().at(asked).inFront, QStringLiteral("frmDoors"));
            const bool stays = answer == MoveAnswer::Cancel || answer == MoveAnswer::YesRefused;
            EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("DoorLocation")).toString(),
                      answer == MoveAnswer::Yes ? QStringLiteral("Stairs") : QString());
            if (stays) {
                EXPECT_EQ(w.txtDoorLocation->text(), QStringLiteral("Stairs"));
                EXPECT_EQ(w.cmbDoorLabel->currentText(), move.labelAfterCancel);
                // Back on A1's label, a save stores A1.
                EXPECT_EQ(w.shownDoorId(), move.labelAfterCancel == QLatin1String("A1") ? m_firstDoor : 0);
                EXPECT_TRUE(w.hasUnstoredTyping());
                // Typing goes on where it was, and the next way out asks.
                w.txtDoorLocation->setFocus();
                w.txtDoorLocation->end(false);
                QTest::keyClicks(w.txtDoorLocation, QStringLiteral("!"));
                EXPECT_EQ(w.txtDoorLocation->text(), QStringLiteral("Stairs!"));
                // The next way out, Done, must ask again, and is answered with No.
                dialogs.answerMsgBox(dialogs::vbNo, question);
            } else {
                EXPECT_EQ(w.shownDoorId(), b1);
                // B1's stored location replaces the typed one.
                EXPECT_EQ(w.txtDoorLocation->text(), QStringLiteral("Yard"));
                EXPECT_FALSE(w.hasUnstoredTyping());
            }
            QTest::mouseClick(w.cmdDone, Qt::LeftButton);
            // Every queued answer was used, and Done unloaded the form.
            EXPECT_EQ(dialogs.pending(), 0);
            EXPECT_FALSE(isLoaded("frmDoors"));
        }
    }
}

} // namespace

namespace {

// Keying the door shown to a key, or taking it off its key, shows its new Key ID and keeps what was typed in its
// boxes, still to be saved.
TEST_F(DoorRegisterTest, KeyingTheDoorShownKeepsItsTyping)
{
    insertDoor(m_firstDoor, QStringLiteral("A1"));
    FrmDoors& w = openRegister();
    typeInto(w.cmbDoorLabel, QStringLiteral("A1"));
    typeInto(w.txtDoorLocation, QStringLiteral("Stairs"));
    clickListItem(lineStarting(w.lstKeyIDs, QStringLiteral("K1")));
    clickListItem(lineStarting(w.lstAllDoors, QStringLiteral("A1")));
    // Keying the shown door updates its Key ID box at once, without saving the typed location.
    QTest::mouseClick(w.cmdAssignTo, Qt::LeftButton);
    EXPECT_EQ(w.txtKeyedTo->text(), QStringLiteral("K1          "));
    clickListItem(lineStarting(w.lstKeyedDoors, QStringLiteral("A1")));
    QTest::mouseClick(w.cmdRemoveFrom, Qt::LeftButton);
    // Taking it off the key shows the seven blanks stored in CutsLabel.
    EXPECT_EQ(w.txtKeyedTo->text(), QString(7, u' '));
    EXPECT_EQ(w.txtDoorLocation->text(), QStringLiteral("Stairs"));
    // The location is still unsaved typing, and a save stores it together with the door's current
    // keying.
    ASSERT_TRUE(w.hasUnstoredTyping());
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("DoorLocation")).toString(), QStringLiteral("Stairs"));
    EXPECT_EQ(doorField(m_firstDoor, QStringLiteral("CutsLabel")).toString(), QString(7, u' '));
}

} // namespace
