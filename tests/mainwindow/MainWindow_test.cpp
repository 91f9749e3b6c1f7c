/*
 * Drives the main window as an operator would, through its widgets, and checks what reaches the
 * key-system database, which message boxes are asked and which forms load. MainWindowTest opens a
 * typed four-pin system and fixes the clock to a single day. It also gives helpers that type a Key
 * ID, give a key an ID by leaving its cell, and read a pattern's stored column back.
 * SharedDatabaseTest adds a second connection to the same database file to stand for another
 * installation, and WideDetails and the parameterised suites build on it. Answers are queued on
 * the scripted dialogs before the action that raises them, in the order the window asks. Most
 * tests store typing by selecting another cell, since leaving a key is where the window stores
 * what was typed.
 */
#include "mainwindow/FrmMain.h"

#include "common/GuardedWrite.h"
#include "common/ProgramState.h"
#include "common/SystemRecordsets.h"
#include "common/TextScrambler.h"
#include "keysystem/CreateKeySystem.h"
#include "mainwindow/KeyEditor.h"
#include "mainwindow/KeyIdRegister.h"
#include "mainwindow/ListPanes.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MasterPanel.h"
#include "platform/clock/Clock.h"
#include "platform/db/Transaction.h"
#include "platform/db/WritePath.h"
#include "platform/forms/ElidedLabel.h"
#include "platform/forms/FormRegistry.h"
#include "platform/printer/PrintSetup.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbText.h"
#include "shell/DeliveredFiles.h"
#include "shell/FrmCompanyInfo.h"
#include "shell/FrmDepartments.h"
#include "shell/FrmLogoff.h"
#include "support/Clicks.h"
#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The question asked before typed details are stored for a key that already has a Key ID; tests
// queue their Yes, No or Cancel by this exact text.
const QString kSaveQuestion = QStringLiteral("Are you sure you want to save changes to this record?");
// The message a save gives when it finds the key changed in the database since the window showed
// it; the shared-database tests expect it and then find nothing stored.
const QString kChangedMeanwhile =
    QStringLiteral("This key was changed after it was shown here. Nothing has been stored. The boxes you did not type "
                   "in now show the key as it is stored; what you typed is still there, to be saved over the change "
                   "or left.");
// Asked when a key left without a Key ID still has other typing; No drops that typing and lets the
// selection move, as the refused-Key-ID test shows.
const QString kNoKeyIdQuestion =
    QStringLiteral("This key has no Key ID: the department and description typed are kept only with a Key ID. Type "
                   "one, or leave without them?\n\nYes: stay and type a Key ID. No: leave without them.");

// The system every MainWindowTest opens, with an address filled in on top of what typedKeySystem
// gives.
NewKeySystem fourPinSystem(const QString& name)
{
    NewKeySystem system = typedKeySystem(name, 4, QStringLiteral("9630"));
    system.address = QStringLiteral("1 Main St");
    return system;
}

// Fixture for a main window over one open system, with the clock fixed so that dates written by
// saves can be compared with today().
class MainWindowTest : public WindowTest
{
protected:
    // The system is opened before the clock is fixed; every later date the window stores or shows
    // comes from the fixed clock.
    void SetUp() override
    {
        WindowTest::SetUp();
        m_system = openSystem(fourPinSystem(QStringLiteral("North")));
        // A zero system number means the system did not open; ASSERT in SetUp ends the test before
        // any body runs on it.
        ASSERT_NE(m_system, 0);
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    }

    // Tests that reset the form registry call this again to get a window loaded under the state
    // they set.
    FrmMain& open() { return frmMain(); }

    // The fixed day in the program's short-date form: what a save writes to AlphaCode and what
    // follows "Date Created: " in the date label.
    QString today() const { return vb::shortDate(QDate(2024, 3, 5)); }

    // The stored field of the pattern at a place of page 1.
    QString stored(const QString& field, int position, int page = 1)
    {
        // The column name is put into the SQL text rather than bound, so field may also be an
        // expression such as typeof(AlphaCode); the system, page and position are bound.
        return ps()
            .keyDb
            ->scalar(QStringLiteral("SELECT %1 FROM Patterns WHERE SystemNumber = ? AND PageNumber = ? AND "
                                    "Position = ?")
                         .arg(field),
                     {m_system, page, position})
            ->toString();
    }
    int count(const QString& table)
    {
        // Counts every row of the table, of any system; the tests open one system, so this is that
        // system's count.
        return ps().keyDb->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table))->toInt();
    }

    // Types into the Key ID box as the operator does.
    void typeKeyId(FrmMain& w, const QString& text)
    {
        // Select-all then Delete empties the box first, so the keystrokes replace whatever ID the
        // cell showed instead of being added to it.
        w.txtKeyID->selectAll();
        QTest::keyClick(w.txtKeyID, Qt::Key_Delete);
        QTest::keyClicks(w.txtKeyID, text);
    }
    void give(FrmMain& w, int cell, const QString& keyId, int next)
    {
        // Callers use it on keys with no ID, where leaving the cell stores the typing without a
        // question, so no answer needs to be queued; the selection ends on next.
        w.pageView().SelectCell(cell);
        typeKeyId(w, keyId);
        w.pageView().SelectCell(next);
    }
    // The refusal of a Key ID that the key in a cell of page 1 holds, naming that key.
    static QString heldBy(FrmMain& w, int cell)
    {
        // The refusal names the holding key by the first four characters of its cell text;
        // ChgKeyTag gives four cuts and a trailing character for this four-pin system (the grand
        // master's is "9630 "), so left(4) drops the trailing one.
        return QStringLiteral("That Key Label is unavailable, Choose another one (the key %1 on page 1 has it)")
            .arg(w.ChgKeyTag(cell).left(4));
    }

    ScriptedDialogs& m_dialogs = dialogs;
    // The number SetUp got for the opened system; stored() and the direct SQL writes bind it as
    // SystemNumber.
    int m_system = 0;
};

// Opening fills the header from the system row, opens the recordsets the window works from,
// selects cell 0 and starts Timer1.
TEST_F(MainWindowTest, LoadFillsTheHeaderAndSelectsTheFirstCell)
{
    FrmMain& w = open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Corvanta II for Test"));
    EXPECT_EQ(w.lblSystem->text(), QStringLiteral("North"));
    EXPECT_EQ(w.lblNumofPins->text(), QStringLiteral("4"));
    EXPECT_EQ(ps().pinCount, 4);
    EXPECT_EQ(ps().currentLockBrand, QStringLiteral("Acme"));
    EXPECT_FALSE(ps().hasControlKey);
    // The plain typed system has no angle letters and no control key, so neither label is shown.
    EXPECT_FALSE(w.lblAngle->isVisible() || w.lblControlKey->isVisible());
    EXPECT_EQ(w.ChgKeyTag(105), QStringLiteral("9630 ")); // the grand master of a 4-pin system
    // Cell 0 is the one selected on load, so the cuts label shows its text.
    EXPECT_EQ(w.lblCuts->text(), w.ChgKeyTag(0));
    EXPECT_EQ(w.txtKeyID->text(), QString());
    EXPECT_TRUE(ps().rsAllKeys.isOpen() && ps().rsUsertoUnit.isOpen() && ps().rsMap.isOpen());
    // Timer1 runs every 50000 ms from the moment the window loads.
    EXPECT_EQ(w.Timer1->interval(), 50000);
    EXPECT_TRUE(w.Timer1->isActive());
}

// A current system with no KeySystem row: after the one message the main window does not stay
// loaded and the chooser form frmOpenFile is loaded instead.
TEST_F(MainWindowTest, ASystemWithoutItsRowGoesBackToTheChooser)
{
    // The generated database is not expected to hold a system numbered 99.
    ps().currentSystemID = 99;
    m_dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("This Key System could not be found. Choose another one."));
    openMainWindow();
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmMain")));
    EXPECT_TRUE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmOpenFile")));
}

// Without the map database the window still opens with its header filled; only rsMap stays closed,
// after the one message.
TEST_F(MainWindowTest, AMissingMapDatabaseOnlyLeavesTheMapsOut)
{
    ps().mapDb.reset();
    m_dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("No Map Files are available"));
    FrmMain& w = open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(ps().rsMap.isOpen());
    EXPECT_EQ(w.lblSystem->text(), QStringLiteral("North"));
}

TEST_F(MainWindowTest, ANewKeyIdIsStoredInTheKeysRowsAndRegistered)
{
    FrmMain& w = open();
    w.pageView().SelectCell(1);
    const QString cuts = w.ChgKeyTag(1);
    // Typed in lower case; the Label below is stored upper-cased and padded to 12 characters.
    typeKeyId(w, QStringLiteral("ab"));
    QTest::keyClicks(w.txtKeyway, QStringLiteral("K1"));
    w.cmbDepartment->setEditText(QStringLiteral("sales"));
    w.txtDescription->setText(QStringLiteral("Front door"));
    w.pageView().SelectCell(2); // no confirmation: the key had no ID

    // Each column has its own stored form: Label padded to 12, KeyWay to 8, Description to 250,
    // Department upper-cased with no padding, and AlphaCode the day of the save.
    EXPECT_EQ(stored(QStringLiteral("Label"), 1), QStringLiteral("AB          "));
    EXPECT_EQ(stored(QStringLiteral("KeyWay"), 1), QStringLiteral("K1      "));
    EXPECT_EQ(stored(QStringLiteral("Department"), 1), QStringLiteral("SALES"));
    EXPECT_EQ(stored(QStringLiteral("Description"), 1).size(), 250);
    EXPECT_EQ(stored(QStringLiteral("AlphaCode"), 1), today());
    // A department typed on a key is also added to the Department table.
    EXPECT_EQ(ps().keyDb->scalar(QStringLiteral("SELECT Department FROM Department"))->toString(),
              QStringLiteral("SALES"));
    // AllKeys holds the cuts encoded; DecodeText turns the text back in place so it can be
    // compared with the cell's cuts read before typing.
    QString registered = ps().keyDb->scalar(QStringLiteral("SELECT Cuts FROM AllKeys"))->toString();
    DecodeText(registered);
    EXPECT_EQ(registered, cuts);
    EXPECT_EQ(count(QStringLiteral("AllKeys")), 1);

    // Coming back to the cell reads the stored key again: the ID shows trimmed and the date label
    // shows the save's day.
    w.pageView().SelectCell(1);
    EXPECT_EQ(w.txtKeyID->text(), QStringLiteral("AB"));
    EXPECT_EQ(w.lblDate->text(), QStringLiteral("Date Created: ") + today());
}

TEST_F(MainWindowTest, ActivationLeavesTheIdleCountAloneUnlessABoxReallyChanges)
{
    FrmMain& w = open();
    w.pageView().SelectCell(1);
    typeKeyId(w, QStringLiteral("AB"));
    w.cmbDepartment->setEditText(QStringLiteral("SALES"));
    w.txtDescription->setText(QStringLiteral("Front door"));
    // Storing the key by leaving it and coming back, so the boxes then hold what is stored and
    // nothing counts as typed.
    w.pageView().SelectCell(2);
    w.pageView().SelectCell(1);

    // The warning cancelled by its button: the main window comes back without counting as activity.
    ps().isAutoLogoffOn = true;
    // A value no activity would leave behind, so a reset to 0 would show in the check after the
    // warning is cancelled.
    ps().idleTickCount = -4;
    frmLogoff().showForm();
    frmLogoff().CancelButton->click();
    EXPECT_EQ(forms::FormRegistry::instance().activeForm(), &w);
    EXPECT_EQ(ps().idleTickCount, -4);
    EXPECT_FALSE(w.hasUnstoredTyping());
    EXPECT_EQ(w.txtDescription->text(), QStringLiteral("Front door"));

    // A department rename writes another name into the box: that is a change.
    w.cmbDepartment->setEditText(QStringLiteral("RENAMED"));
    // A box that really changes resets the idle count to 0 and counts as typing still to be
    // stored.
    EXPECT_EQ(ps().idleTickCount, 0);
    EXPECT_TRUE(w.hasUnstoredTyping());
}

// Departments open beside the main window: the operator types into a key's details, renames a department there and
// comes back. The typed details stay to be saved; the department box, left as shown, shows the new name.
TEST_F(MainWindowTest, ComingBackKeepsTheTypedDetailsAndShowsARenameInAnUntouchedBox)
{
    FrmMain& w = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.pageView().SelectCell(1);
    typeKeyId(w, QStringLiteral("AB"));
    w.cmbDepartment->setEditText(QStringLiteral("SALES"));
    // After this the key has an ID, so the later leave has to ask.
    w.pageView().SelectCell(2); // stored without a question: the key had no ID
    FrmDepartments& departments = frmDepartments();
    // Departments is shown beside the main window, and the main window is activated again so the
    // typing below goes into it.
    departments.showForm();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    w.pageView().SelectCell(1);
    w.txtDescription->setFocus();
    w.txtDescription->selectAll();
    QTest::keyClicks(w.txtDescription, QStringLiteral("Front door"));
    // The rename is made in the departments window while the description typed in the main window
    // is still unstored.
    departments.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&departments));
    departments.lstDepartment->setCurrentItem(
        departments.lstDepartment->findItems(QStringLiteral("SALES"), Qt::MatchExactly).value(0));
    QTest::mouseClick(departments.cmdRename, Qt::LeftButton);
    departments.txtRename->setText(QStringLiteral("Finance"));
    // The rename is saved in upper case, as the department box shows it on coming back.
    QTest::mouseClick(departments.cmdSave, Qt::LeftButton);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    // The typed description survives the trip to the other window, while the untouched department
    // box picks up the new name.
    EXPECT_EQ(w.txtDescription->text(), QStringLiteral("Front door"));
    EXPECT_EQ(vb::rtrim(w.cmbDepartment->currentText()), QStringLiteral("FINANCE"));
    EXPECT_TRUE(w.hasUnstoredTyping());
    // The key has an ID now, so leaving it asks; Yes stores both the typed description and the
    // renamed department.
    m_dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Are you sure you want to save changes to this record?"));
    w.pageView().SelectCell(2);
    // Nothing queued is left unasked: the question came exactly once.
    EXPECT_EQ(m_dialogs.pending(), 0);
    EXPECT_EQ(vb::rtrim(stored(QStringLiteral("Description"), 1)), QStringLiteral("Front door"));
    EXPECT_EQ(vb::rtrim(stored(QStringLiteral("Department"), 1)), QStringLiteral("FINANCE"));
}

// The save a menu item made is what the window shows when it comes back: a click on another cell finds nothing
// typed, so no question comes that a keystroke meant for the boxes could answer.
TEST_F(MainWindowTest, AfterAMenuItemStoredTheKeyAnotherCellAsksNothing)
{
    FrmMain& w = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Cell 1 gets AB and cell 2 is selected; coming back to cell 1 shows AB stored.
    give(w, 1, QStringLiteral("AB"), 2);
    w.pageView().SelectCell(1);
    w.txtDescription->setFocus();
    w.txtDescription->selectAll();
    QTest::keyClicks(w.txtDescription, QStringLiteral("Front door"));
    // The menu item below asks this before it opens Company Info; Yes stores the description
    // there.
    m_dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Are you sure you want to save changes to this record?"));
    w.menus().action(QStringLiteral("mnuCompanyInfo"))->trigger();
    EXPECT_EQ(vb::rtrim(stored(QStringLiteral("Description"), 1)), QStringLiteral("Front door"));
    // The company window is hidden without a change and the main window is brought back to the
    // front.
    frmCompanyInfo().hideForm();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    // The number of message boxes shown so far; a question on selecting cell 3 would make it one
    // more.
    const qsizetype asked = m_dialogs.shown().size();
    EXPECT_FALSE(w.hasUnstoredTyping());
    w.pageView().SelectCell(3);
    EXPECT_EQ(m_dialogs.shown().size(), asked);
}

// The question of a way out has a Cancel, which Esc and the question's close box give: the operator stays with the
// typing. No drops it and the key shows as stored.
TEST_F(MainWindowTest, AWayOutAsksYesNoCancelAndNoShowsTheKeyAsStored)
{
    FrmMain& w = open();
    give(w, 1, QStringLiteral("AB"), 2);
    w.pageView().SelectCell(1);
    typeKeyId(w, QStringLiteral("CD"));
    // Cancel, which Esc and the close box also give, answers the close: the window stays shown,
    // frmExit is not loaded and the typed CD stays in the box.
    m_dialogs.answerMsgBox(dialogs::vbCancel, QStringLiteral("Are you sure you want to save changes to this record?"));
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmExit")));
    // The way-out question offers Yes, No and Cancel, not Yes and No alone.
    EXPECT_EQ(m_dialogs.shown().last().buttons, dialogs::vbYesNoCancel);
    EXPECT_EQ(w.txtKeyID->text(), QStringLiteral("CD"));

    // No with no text given answers the next message box whatever it says, here the one the Exit
    // button raises.
    m_dialogs.answerMsgBox(dialogs::vbNo);
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    EXPECT_TRUE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmExit")));
    // No drops the typed CD: the box goes back to the stored AB and frmExit loads.
    EXPECT_EQ(vb::rtrim(w.txtKeyID->text()), QStringLiteral("AB"));
    EXPECT_EQ(vb::rtrim(stored(QStringLiteral("Label"), 1)), QStringLiteral("AB"));
}

TEST_F(MainWindowTest, ChangingAKeyWithAnIdAsksFirst)
{
    FrmMain& w = open();
    give(w, 1, QStringLiteral("AB"), 2);
    w.pageView().SelectCell(1);

    w.txtDescription->setText(QStringLiteral("Kept out"));
    // No to the question the About item raises drops the typed description, so the stored one
    // stays blank.
    m_dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("Are you sure you want to save changes to this record?"));
    w.menus().action(QStringLiteral("mnuHelpAbout"))->trigger();
    EXPECT_TRUE(stored(QStringLiteral("Description"), 1).trimmed().isEmpty());

    // Selecting the cell again reloads the stored key, so the description typed next starts from
    // the stored one.
    w.pageView().SelectCell(1);
    w.txtDescription->setText(QStringLiteral("Back door"));
    m_dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Are you sure you want to save changes to this record?"));
    w.pageView().SelectCell(3);
    EXPECT_EQ(stored(QStringLiteral("Description"), 1).trimmed(), QStringLiteral("Back door"));
    // A change of details alone leaves AllKeys with the single row AB made.
    EXPECT_EQ(count(QStringLiteral("AllKeys")), 1);
}

// A refused Key ID goes from its box; the rest of what was typed stays on the key, counted: leaving it asks, since
// a key without a Key ID keeps none of it.
TEST_F(MainWindowTest, ARefusedKeyIdKeepsTheOtherTypingOnThatKeyAndLeavingItAsks)
{
    FrmMain& w = open();
    give(w, 1, QStringLiteral("AB"), 2);
    // Cell 2 is selected after give; AB is typed for it although cell 1 holds AB.
    typeKeyId(w, QStringLiteral("AB"));
    QTest::keyClicks(w.txtKeyway, QStringLiteral("K9"));
    // The refusal says which key has the ID.
    m_dialogs.answerMsgBox(dialogs::vbOK, heldBy(w, 1));
    // Leaving is refused: cell 2 stays selected, the Key ID box is emptied, and the keyway stays
    // typed and counted, with nothing stored for cell 2.
    w.pageView().SelectCell(3);

    EXPECT_EQ(w.pageView().selectedCell(), 2);
    EXPECT_EQ(w.txtKeyID->text(), QString());
    EXPECT_TRUE(w.txtKeyway->text().startsWith(QStringLiteral("K9")));
    EXPECT_TRUE(w.hasUnstoredTyping());
    EXPECT_TRUE(stored(QStringLiteral("Label"), 2).trimmed().isEmpty());
    // AllKeys still holds only cell 1's AB.
    EXPECT_EQ(count(QStringLiteral("AllKeys")), 1);

    // With its ID gone the key has only the keyway typed, so leaving asks the no-Key-ID question;
    // No drops the keyway and lets cell 3 be selected.
    m_dialogs.answerMsgBox(dialogs::vbNo, kNoKeyIdQuestion);
    w.pageView().SelectCell(3);
    EXPECT_EQ(w.pageView().selectedCell(), 3);
    EXPECT_FALSE(w.txtKeyway->text().startsWith(QStringLiteral("K9")));
    // The dropped keyway was never stored on cell 2.
    EXPECT_TRUE(stored(QStringLiteral("KeyWay"), 2).trimmed().isEmpty());
}

// Another program may have stored the key that holds an ID in another letter case or padded otherwise: the refusal
// names it all the same.
TEST_F(MainWindowTest, TheRefusalNamesTheKeyHoldingTheIdHoweverItsLabelIsStored)
{
    FrmMain& w = open();
    give(w, 1, QStringLiteral("AB"), 2);
    // Each pass rewrites AB in both Patterns.Label and AllKeys.KeyID; the WHERE compares
    // upper(trim()), so it finds the row whatever case and padding the previous pass left.
    for (const QString& label : {QStringLiteral("ab"), QStringLiteral("Ab          "), QStringLiteral("AB")}) {
        SCOPED_TRACE(label.toStdString());
        for (const auto& [table, field] : {std::pair{QLatin1String("Patterns"), QLatin1String("Label")},
                                           std::pair{QLatin1String("AllKeys"), QLatin1String("KeyID")}})
            ASSERT_TRUE(
                fixture::write(*ps().keyDb,
                               QStringLiteral("UPDATE %1 SET %2 = ? WHERE SystemNumber = ? AND upper(trim(%2)) = 'AB'")
                                   .arg(table, field),
                               {label, m_system}));
        // Cell 2 is typed AB afresh in each pass, and the refusal must still name cell 1's key.
        w.pageView().SelectCell(2);
        typeKeyId(w, QStringLiteral("AB"));
        m_dialogs.answerMsgBox(dialogs::vbOK, heldBy(w, 1));
        w.pageView().SelectCell(3);
        // The refusal was asked exactly once and cell 2 stays selected.
        EXPECT_EQ(m_dialogs.pending(), 0);
        EXPECT_EQ(w.pageView().selectedCell(), 2);
    }
}

TEST_F(MainWindowTest, ARefusedKeyIdDuringAPageChangeAsksNothingMoreAndKeepsThePage)
{
    FrmMain& w = open();
    give(w, 1, QStringLiteral("AB"), 2);
    // After this give, cell 1 is selected; cell 2 holds CD.
    give(w, 2, QStringLiteral("CD"), 1);
    w.pageView().SelectCell(2);
    // Typing AB, which cell 1 holds, over cell 2's CD is a rename to an ID already taken.
    typeKeyId(w, QStringLiteral("AB"));
    QTest::keyClicks(w.txtKeyway, QStringLiteral("K9"));
    // The page change first asks to save (Yes) and then gives the refusal (OK); the count of two
    // below shows nothing else was asked.
    m_dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Are you sure you want to save changes to this record?"));
    m_dialogs.answerMsgBox(dialogs::vbOK, heldBy(w, 1));
    // The system needs a second page to move to.
    ASSERT_GT(w.pageView().scrlPage->maximum(), 1);
    // Moving the scroll bar starts the page change; after the refusal the page stays 1 and the
    // scroll bar is set back to it.
    w.pageView().scrlPage->setValue(2);

    EXPECT_EQ(m_dialogs.shown().size(), 2);
    EXPECT_EQ(ps().currentPage, 1);
    EXPECT_EQ(w.pageView().scrlPage->value(), 1);
    // The refused key shows its stored ID CD again, and the typed keyway K9 was not stored.
    EXPECT_EQ(w.txtKeyID->text(), QStringLiteral("CD"));
    EXPECT_TRUE(stored(QStringLiteral("KeyWay"), 2).trimmed().isEmpty());
}

TEST_F(MainWindowTest, ARenameToAnIdOfOtherCutsLeavesTheRegisterAsItWas)
{
    FrmMain& w = open();
    give(w, 1, QStringLiteral("AB"), 2);
    // After this give, cell 1 is selected again, holding AB.
    give(w, 2, QStringLiteral("CD"), 1);
    // Renaming AB to CD, which cell 2 holds with other cuts.
    typeKeyId(w, QStringLiteral("CD"));
    m_dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Are you sure you want to save changes to this record?"));
    m_dialogs.answerMsgBox(dialogs::vbOK, heldBy(w, 2));
    w.pageView().SelectCell(3);
    // AB's AllKeys row is still there, once, and the pattern's Label is unchanged.
    EXPECT_EQ(ps().keyDb->scalar(QStringLiteral("SELECT COUNT(*) FROM AllKeys WHERE KeyID = 'AB          '"))->toInt(),
              1);
    EXPECT_EQ(stored(QStringLiteral("Label"), 1), QStringLiteral("AB          "));
}

TEST_F(MainWindowTest, GuardsKeepAnIdInUse)
{
    FrmMain& w = open();
    give(w, 1, QStringLiteral("AB"), 2);
    give(w, 3, QStringLiteral("EF"), 2);
    QString error;
    // A unit issued for AB in UsertoUnit: the rename of AB below must be refused while it exists.
    ASSERT_TRUE(fixture::write(*ps().keyDb,
                               QStringLiteral("INSERT INTO UsertoUnit (KeyID, UnitID, UserID, SystemNumber) "
                                              "VALUES ('AB          ', 'U1', 'E7', ?)"),
                               {m_system}, &error))
        << error.toStdString();
    // The door is the open system's own, though the doors recordset shows another system's.
    fixture::write(*ps().keyDb,
                   QStringLiteral("INSERT INTO Doors (DoorLabel, CutsLabel, SystemNumber) VALUES ('D1', 'EF', ?)"),
                   {m_system});
    // The recordset is opened on system 999, so the Doors row for EF exists only in the table and
    // not in what rsDoors shows.
    ps().rsDoors.open(*ps().keyDb, QStringLiteral("Doors"), QStringLiteral("WHERE SystemNumber = ?"), {999});

    // The rename is refused before anything is asked; the old ID comes back and the rest of the typing stays.
    w.pageView().SelectCell(1);
    typeKeyId(w, QStringLiteral("XY"));
    w.txtDescription->setText(QStringLiteral("Front"));
    // No save question is queued before the refusal: the unit guard answers before anything is
    // asked.
    m_dialogs.answerMsgBox(dialogs::vbOK,
                           QStringLiteral("There are Key Units Issued for AB - Delete all Key Units before renaming!"));
    w.pageView().SelectCell(3);
    // The selection is held on cell 1, the old ID AB is put back, and the typed description stays.
    EXPECT_EQ(w.pageView().selectedCell(), 1);
    EXPECT_EQ(w.txtKeyID->text(), QStringLiteral("AB"));
    EXPECT_EQ(w.txtDescription->text(), QStringLiteral("Front"));
    // The refusal's message box has the title "Access Error".
    EXPECT_EQ(m_dialogs.shown().last().title, QStringLiteral("Access Error"));

    // Leaving the key asks again, and stores the rest under the old ID.
    m_dialogs.answerMsgBox(dialogs::vbYes, kSaveQuestion);
    w.pageView().SelectCell(3);
    EXPECT_EQ(vb::rtrim(stored(QStringLiteral("Description"), 1)), QStringLiteral("Front"));
    // The description is stored under the old ID AB, and the stored Label keeps its 12-character
    // form.
    EXPECT_EQ(stored(QStringLiteral("Label"), 1), QStringLiteral("AB          "));

    // Cell 3 (EF) is now selected; renaming it to XY asks first, and then the doors guard refuses.
    typeKeyId(w, QStringLiteral("XY"));
    m_dialogs.answerMsgBox(dialogs::vbYes, kSaveQuestion);
    m_dialogs.answerMsgBox(dialogs::vbOK,
                           QStringLiteral("There are Doors Assigned to EF - Delete all Assignments before renaming!"));
    // mayLeaveKey runs the leaving check itself, using up the queued Yes and OK, and returns
    // false; the box goes back to EF and the stored label is unchanged.
    EXPECT_FALSE(w.mayLeaveKey());
    EXPECT_EQ(w.txtKeyID->text(), QStringLiteral("EF"));
    EXPECT_EQ(stored(QStringLiteral("Label"), 3), QStringLiteral("EF          "));
}

// Another installation issues a unit of AB, or assigns one, while the operator is asked whether to rename AB:
// the write sees it and refuses the rename as the guard before the question would have.
TEST_F(MainWindowTest, AUnitIssuedWhileTheRenameIsAskedRefusesTheRename)
{
    FrmMain& w = open();
    give(w, 1, QStringLiteral("AB"), 2);
    // A second installation working on the same database file, so its rows are written outside the
    // window's connection.
    OtherInstallation other(ps().keyDbPath);
    // One row issues a KeyUnit for AB and the other links AB to a user in UsertoUnit; either one
    // must stop the rename.
    const QString issues[] = {
        QStringLiteral(
            "INSERT INTO KeyUnit (UnitIDNumber, UnitID, KeyID, SystemNumber) VALUES (1, '1', 'AB          ', "
            "?)"),
        QStringLiteral(
            "INSERT INTO UsertoUnit (KeyID, UnitID, UserID, SystemNumber) VALUES ('AB          ', '1', 'E7', "
            "?)"),
    };
    w.pageView().SelectCell(1);
    for (const QString& issue : issues) {
        SCOPED_TRACE(issue.toStdString());
        typeKeyId(w, QStringLiteral("XY"));
        // The other installation's insert is run while the save question is on screen, after any
        // check made before asking.
        m_dialogs.duringNext([&] { other.exec(issue, {m_system}); })
            .answerMsgBox(dialogs::vbYes, QStringLiteral("Are you sure you want to save changes to this record?"));
        m_dialogs.answerMsgBox(
            dialogs::vbOK, QStringLiteral("There are Key Units Issued for AB - Delete all Key Units before renaming!"));
        // The rename is refused, the Label and AllKeys keep AB in their 12-character form, and the
        // box shows AB again.
        EXPECT_FALSE(w.mayLeaveKey());
        EXPECT_EQ(m_dialogs.shown().last().title, QStringLiteral("Access Error"));
        EXPECT_EQ(stored(QStringLiteral("Label"), 1), QStringLiteral("AB          "));
        EXPECT_EQ(ps().keyDb->scalar(QStringLiteral("SELECT KeyID FROM AllKeys"))->toString(),
                  QStringLiteral("AB          "));
        EXPECT_EQ(w.txtKeyID->text(), QStringLiteral("AB"));
        // Both tables are emptied so that the next pass starts with AB free of units.
        other.exec(QStringLiteral("DELETE FROM KeyUnit"));
        other.exec(QStringLiteral("DELETE FROM UsertoUnit"));
    }
}

TEST_F(MainWindowTest, ADatabaseFailureStoresNothingSaysWhyAndKeepsWhatWasTyped)
{
    FrmMain& w = open();
    // The trigger makes each insert into Department fail with a disk-full error; the save adds
    // SALES there, so it fails.
    ASSERT_TRUE(
        fixture::write(*ps().keyDb, QStringLiteral("CREATE TRIGGER NoDepartments BEFORE INSERT ON Department "
                                                   "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")));
    w.pageView().SelectCell(1);
    typeKeyId(w, QStringLiteral("AB"));
    w.cmbDepartment->setEditText(QStringLiteral("SALES"));
    // OK answers the failure message whatever its text; the text is checked afterwards to hold the
    // database's reason.
    m_dialogs.answerMsgBox(dialogs::vbOK);
    w.pageView().SelectCell(2);
    EXPECT_TRUE(m_dialogs.messages().last().contains(QStringLiteral("database or disk is full")));
    // Nothing of the save remains: no Label, no AllKeys row, and rsAllKeys shows no record either.
    EXPECT_TRUE(stored(QStringLiteral("Label"), 1).trimmed().isEmpty());
    EXPECT_EQ(count(QStringLiteral("AllKeys")), 0);
    EXPECT_EQ(ps().rsAllKeys.recordCount(), 0);
    EXPECT_EQ(w.pageView().selectedCell(), 1) << "the key stays selected";
    EXPECT_EQ(w.txtKeyID->text(), QStringLiteral("AB")) << "with what was typed, to be saved again";
    EXPECT_EQ(w.cmbDepartment->currentText(), QStringLiteral("SALES"));
    EXPECT_TRUE(w.hasUnstoredTyping()) << "and still counted";

    // With the trigger dropped, the same typing is stored on the next leave.
    ASSERT_TRUE(fixture::write(*ps().keyDb, QStringLiteral("DROP TRIGGER NoDepartments")));
    // AB is typed again before leaving, so the second save runs on the same typing as the first.
    typeKeyId(w, QStringLiteral("AB"));
    w.pageView().SelectCell(2);
    EXPECT_EQ(stored(QStringLiteral("Label"), 1), QStringLiteral("AB          ")) << "the second save stores it";
    EXPECT_EQ(stored(QStringLiteral("Department"), 1), QStringLiteral("SALES"));
}

// Another installation works on the same key-system database through a connection of its own.
class SharedDatabaseTest : public MainWindowTest
{
protected:
    // The fixture's system is opened first, so the second connection sees the rows the window
    // works with.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QString failure;
        // A separate db::Database on the same KeySystem.cv2 file of the fixture's folder; what it
        // writes is not written through the window's connection.
        other = db::Database::open(folder.file(QStringLiteral("KeySystem.cv2")), &failure);
        ASSERT_TRUE(other) << failure.toStdString();
    }
    std::optional<db::Database> other;
};

TEST_F(SharedDatabaseTest, AKeyIdTheOtherInstallationGaveSinceTheWindowOpenedIsRefused)
{
    FrmMain& w = open();
    // The other installation registers AB for the key in cell 2, after this window opened the register.
    const KeyRegistration elsewhere{QStringLiteral("AB"),   QString(), w.ChgKeyTag(2), ps().pinCount, 2, 1,
                                    SystemNumber(m_system), today()};
    std::optional<bool> registered;
    // RegisterKeyID's optional result is kept outside db::write, so the test can check that it
    // really registered.
    ASSERT_TRUE(db::write(
        *other, [&](QString* reason) { return (registered = RegisterKeyID(*other, elsewhere, reason)).has_value(); }));
    ASSERT_EQ(registered, true);

    w.pageView().SelectCell(1);
    typeKeyId(w, QStringLiteral("AB"));
    // This refusal's text names no holding key.
    m_dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("That Key Label is unavailable, Choose another one"));
    w.pageView().SelectCell(3);
    EXPECT_TRUE(stored(QStringLiteral("Label"), 1).trimmed().isEmpty());
    // AllKeys keeps only the other installation's row.
    EXPECT_EQ(count(QStringLiteral("AllKeys")), 1) << "one Key ID, one key";
}

// The Exit button asks first; when that save stores nothing (another installation changed the key meanwhile), the
// operator stays in the main window, where the key is shown as it is now under what was typed, still counted: the
// close box asks again, and Yes stores the typing over the change.
TEST_F(SharedDatabaseTest, ExitAfterASaveRefusedAsChangedStaysWithTheTypingOverTheKeyAsItIsNow)
{
    FrmMain& w = open();
    w.pageView().SelectCell(1);
    typeKeyId(w, QStringLiteral("AB"));
    // The other connection changes cell 1's description after the window showed it.
    ASSERT_TRUE(fixture::write(*other,
                               QStringLiteral("UPDATE Patterns SET Description = 'Desc A' WHERE SystemNumber = ? AND "
                                              "PageNumber = 1 AND Position = 1"),
                               {m_system}));
    // Exit asks; Yes tries the save, which finds the change and says so, and the exit is dropped.
    m_dialogs.answerMsgBox(dialogs::vbYes, kSaveQuestion);
    m_dialogs.answerMsgBox(dialogs::vbOK, kChangedMeanwhile);
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmExit")));
    // The untouched description box shows the stored Desc A, while the typed AB stays and nothing
    // is stored.
    EXPECT_EQ(w.txtDescription->text(), QStringLiteral("Desc A"));
    EXPECT_EQ(w.txtKeyID->text(), QStringLiteral("AB"));
    EXPECT_TRUE(stored(QStringLiteral("Label"), 1).trimmed().isEmpty());

    // The close box asks again, and Yes stores the typing over Desc A.
    m_dialogs.answerMsgBox(dialogs::vbYes, kSaveQuestion);
    w.close();
    EXPECT_EQ(m_dialogs.pending(), 0) << "the close box asks again";
    EXPECT_TRUE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmExit")));
    EXPECT_EQ(stored(QStringLiteral("Label"), 1), QStringLiteral("AB          "));
    EXPECT_EQ(vb::rtrim(stored(QStringLiteral("Description"), 1)), QStringLiteral("Desc A"));
}

// A and B show the key in cell 1; A stores a description, then B leaves the key with its own details: B's save
// stores nothing, says so and stays on the key, its typing over the key as A left it; leaving again asks, and Yes
// stores it.
TEST_F(SharedDatabaseTest, ASaveOverAnotherInstallationsChangeToAKeyStoresNothingAndKeepsTheTyping)
{
    FrmMain& w = open();
    w.pageView().SelectCell(1);
    typeKeyId(w, QStringLiteral("AB"));
    QTest::keyClicks(w.txtKeyway, QStringLiteral("K1"));
    // The other connection changes both Description and KeyWay after the window showed cell 1;
    // KeyWay is a box also typed here.
    ASSERT_TRUE(fixture::write(*other,
                               QStringLiteral("UPDATE Patterns SET Description = 'Desc A', KeyWay = 'K7' WHERE "
                                              "SystemNumber = ? AND PageNumber = 1 AND Position = 1"),
                               {m_system}));

    // No save question is queued: the key had no ID, so leaving stores at once, and the save finds
    // the change.
    m_dialogs.answerMsgBox(dialogs::vbOK, kChangedMeanwhile);
    w.pageView().SelectCell(2);
    EXPECT_TRUE(stored(QStringLiteral("Label"), 1).trimmed().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("Description"), 1), QStringLiteral("Desc A"));
    EXPECT_EQ(count(QStringLiteral("AllKeys")), 0);
    EXPECT_EQ(w.pageView().selectedCell(), 1);
    EXPECT_EQ(w.txtDescription->text(), QStringLiteral("Desc A"));
    EXPECT_EQ(w.txtKeyID->text(), QStringLiteral("AB"));
    // The typed keyway K1 stays in its box over the stored K7, while the untouched description box
    // shows Desc A.
    EXPECT_EQ(vb::rtrim(w.txtKeyway->text()), QStringLiteral("K1"));

    // Storing the typing over the other installation's change is the operator's call.
    m_dialogs.answerMsgBox(dialogs::vbYes, kSaveQuestion);
    // Yes now stores the typing over the change: AB, K1 and the other installation's description.
    w.pageView().SelectCell(2);
    EXPECT_EQ(m_dialogs.pending(), 0);
    EXPECT_EQ(w.pageView().selectedCell(), 2);
    EXPECT_EQ(stored(QStringLiteral("Label"), 1), QStringLiteral("AB          "));
    EXPECT_EQ(stored(QStringLiteral("KeyWay"), 1), QStringLiteral("K1      "));
    EXPECT_EQ(vb::rtrim(stored(QStringLiteral("Description"), 1)), QStringLiteral("Desc A"));

    // The key's own save does not count as a change elsewhere when it is saved once more.
    w.pageView().SelectCell(1);
    // A description typed over the window's own save: that save must not be taken for a change
    // made elsewhere, so Desc C is stored.
    w.txtDescription->setText(QStringLiteral("Desc C"));
    m_dialogs.answerMsgBox(dialogs::vbYes, kSaveQuestion);
    w.pageView().SelectCell(2);
    EXPECT_EQ(stored(QStringLiteral("Description"), 1).trimmed(), QStringLiteral("Desc C"));
}

// Details another program stored wider than the boxes show them: a keyway of 10, a department of 41 and a description
// of 300 characters.
const QString kWideKeyway = QStringLiteral("KW-0123456");
// 11 + 30 = 41 characters.
const QString kWideDepartment = QStringLiteral("NORTH WING ") + QString(30, u'W');
// 11 + 289 = 300 characters, more than the 250 a description typed in the window is padded to.
const QString kWideDescription = QStringLiteral("Front door ") + QString(289, u'd');

class WideDetails : public SharedDatabaseTest
{
protected:
    void SetUp() override
    {
        SharedDatabaseTest::SetUp();
        // Cell 1 gets the ID AB and the wide details through the other connection before any test
        // opens the window, so the window first shows them from the database.
        ASSERT_TRUE(
            fixture::write(*other,
                           QStringLiteral("UPDATE Patterns SET Label = 'AB          ', KeyWay = ?, Department = ?, "
                                          "Description = ? WHERE SystemNumber = ? AND PageNumber = 1 AND "
                                          "Position = 1"),
                           {kWideKeyway, kWideDepartment, kWideDescription, m_system}));
    }

    // The key's four details as stored, right-trimmed.
    QStringList storedDetails()
    {
        // Right-trimmed, so the stored padding of a typed value does not enter the comparison.
        QStringList details;
        for (const char* field : {"Label", "KeyWay", "Department", "Description"})
            details << vb::rtrim(stored(QString::fromLatin1(field), 1));
        return details;
    }
};

// One box typed, and the details then stored: the typing in its place, the others as the other program left them.
struct OneBoxTyped
{
    // Used as the test's name suffix.
    const char* name;
    // Types into a single box of the window, with cell 1 selected.
    std::function<void(FrmMain&)> type;
    // The four details expected after the save, right-trimmed as storedDetails returns them.
    QStringList stored;
};

// Runs each OneBoxTyped case over the wide details of WideDetails.
class OneBoxOfWideDetails : public WideDetails, public ::testing::WithParamInterface<OneBoxTyped>
{
};

// A save writes the box typed and hands back every other detail whole, however much wider than its box it was stored.
TEST_P(OneBoxOfWideDetails, IsStoredAndTheOthersStayWhole)
{
    FrmMain& w = open();
    w.pageView().SelectCell(1);
    GetParam().type(w);
    // The key has the ID AB, so leaving asks; Yes stores.
    m_dialogs.answerMsgBox(dialogs::vbYes, kSaveQuestion);
    w.pageView().SelectCell(2);
    EXPECT_EQ(m_dialogs.pending(), 0);
    EXPECT_EQ(w.pageView().selectedCell(), 2);
    // Only the typed detail differs; each wide detail comes back whole, such as the 300-character
    // description.
    EXPECT_EQ(storedDetails(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, OneBoxOfWideDetails,
    ::testing::Values(OneBoxTyped{"KeyId",
                                  [](FrmMain& w) {
                                      // The select-all makes XY replace AB.
                                      w.txtKeyID->selectAll();
                                      QTest::keyClicks(w.txtKeyID, QStringLiteral("XY"));
                                  },
                                  {QStringLiteral("XY"), kWideKeyway, kWideDepartment, kWideDescription}},
                      OneBoxTyped{"Keyway",
                                  [](FrmMain& w) {
                                      // Typed without a select-all; the stored keyway is expected
                                      // to be K1 alone.
                                      w.txtKeyway->setFocus();
                                      QTest::keyClicks(w.txtKeyway, QStringLiteral("K1"));
                                  },
                                  {QStringLiteral("AB"), QStringLiteral("K1"), kWideDepartment, kWideDescription}},
                      OneBoxTyped{"Department",
                                  [](FrmMain& w) { w.cmbDepartment->setEditText(QStringLiteral("Sales")); },
                                  {QStringLiteral("AB"), kWideKeyway, QStringLiteral("SALES"), kWideDescription}},
                      OneBoxTyped{"Description",
                                  [](FrmMain& w) { w.txtDescription->setText(QStringLiteral("Side door")); },
                                  {QStringLiteral("AB"), kWideKeyway, kWideDepartment, QStringLiteral("Side door")}}),
    [](const ::testing::TestParamInfo<OneBoxTyped>& info) { return std::string(info.param.name); });

// A change another program made past what a box shows is a change all the same: a save over it stores nothing.
TEST_F(WideDetails, AChangePastWhatABoxShowsIsAChangeMadeElsewhere)
{
    FrmMain& w = open();
    w.pageView().SelectCell(1);
    w.txtKeyway->setFocus();
    QTest::keyClicks(w.txtKeyway, QStringLiteral("K1"));
    // Only the 300th character changes.
    const QString changed = kWideDescription.chopped(1) + u'e';
    ASSERT_TRUE(fixture::write(*other,
                               QStringLiteral("UPDATE Patterns SET Description = ? WHERE SystemNumber = ? AND "
                                              "PageNumber = 1 AND Position = 1"),
                               {changed, m_system}));
    // The key has an ID, so the save is asked first; the change is then found and reported.
    m_dialogs.answerMsgBox(dialogs::vbYes, kSaveQuestion);
    m_dialogs.answerMsgBox(dialogs::vbOK, kChangedMeanwhile);
    w.pageView().SelectCell(2);
    EXPECT_EQ(m_dialogs.pending(), 0);
    // The save is refused, cell 1 stays selected and the stored details keep the other program's
    // change.
    EXPECT_EQ(w.pageView().selectedCell(), 1);
    EXPECT_EQ(storedDetails(), (QStringList{QStringLiteral("AB"), kWideKeyway, kWideDepartment, changed}));
}

// What another installation deleted of the open system: all of it, or its `KeySystem` row alone (its
// patterns are still there to be written).
struct GoneSystem
{
    // Used as the test's name suffix.
    const char* name;
    // Tables whose rows of the open system are deleted, in that order.
    QStringList tables;
};

class GoneSystemSave : public SharedDatabaseTest, public ::testing::WithParamInterface<GoneSystem>
{
};

TEST_P(GoneSystemSave, ASaveIntoASystemDeletedElsewhereWritesNothingAndGoesBackToTheChooser)
{
    FrmMain& w = open();
    // A system other than the open one, so the database still has one left after the deletion.
    ASSERT_TRUE(
        fixture::write(*other, QStringLiteral("INSERT INTO KeySystem (SystemID, SystemName) VALUES (77, 'South')")));
    // KeySystem rows are keyed by SystemID, the other tables by SystemNumber.
    for (const QString& table : GetParam().tables)
        ASSERT_TRUE(
            fixture::write(*other,
                           QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                               .arg(table, table == QLatin1String("KeySystem") ? QStringLiteral("SystemID")
                                                                               : QStringLiteral("SystemNumber")),
                           {m_system}));
    // Typing on a key with no ID, so leaving stores without a question and runs straight into the
    // missing system.
    w.pageView().SelectCell(1);
    typeKeyId(w, QStringLiteral("AB"));
    w.cmbDepartment->setEditText(QStringLiteral("SALES"));
    m_dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("This Key System is no longer in the key-system database; "
                                                         "another installation may have deleted it. Nothing has been "
                                                         "stored. Choose another Key System."));
    w.pageView().SelectCell(2);
    // Nothing was written to AllKeys, Department or Patterns.
    EXPECT_EQ(count(QStringLiteral("AllKeys")), 0);
    EXPECT_EQ(count(QStringLiteral("Department")), 0);
    EXPECT_EQ(ps().keyDb->scalar(QStringLiteral("SELECT COUNT(*) FROM Patterns WHERE TRIM(Label) = 'AB'"))->toInt(), 0);

    // The return to the chooser is checked only after pending events run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmMain")));
    EXPECT_TRUE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmOpenFile")));
}

// EveryRow deletes the system with its patterns, keys and departments; SystemRowOnly leaves the
// patterns that a save could still write to.
INSTANTIATE_TEST_SUITE_P(Deletions, GoneSystemSave,
                         ::testing::Values(GoneSystem{"EveryRow", {"Patterns", "AllKeys", "Department", "KeySystem"}},
                                           GoneSystem{"SystemRowOnly", {"KeySystem"}}),
                         [](const ::testing::TestParamInfo<GoneSystem>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, RemovingAnIdWritesTheBlankFormsAndForgetsTheKey)
{
    FrmMain& w = open();
    give(w, 1, QStringLiteral("AB"), 2);
    w.pageView().SelectCell(1);
    // Two blanks as the ID remove it; the queued Yes answers the question leaving asks.
    typeKeyId(w, QStringLiteral("  "));
    m_dialogs.answerMsgBox(dialogs::vbYes);
    w.pageView().SelectCell(2);
    // The blank forms are 19 blanks for Label and 7 for Department, unlike the 12-character Label
    // a typed ID gets.
    EXPECT_EQ(stored(QStringLiteral("Label"), 1), QString(19, u' '));
    EXPECT_EQ(stored(QStringLiteral("Department"), 1), QString(7, u' '));
    // The removed key's date is the empty text, not Null.
    EXPECT_EQ(stored(QStringLiteral("typeof(AlphaCode)"), 1), QStringLiteral("text"));
    EXPECT_EQ(stored(QStringLiteral("AlphaCode"), 1), QString());
    // Removing the ID removes AB's AllKeys row.
    EXPECT_EQ(count(QStringLiteral("AllKeys")), 0);
    // The key's department was the cell's blank one throughout: no department was added for it.
    EXPECT_EQ(count(QStringLiteral("Department")), 0);
}

TEST_F(MainWindowTest, WithoutAlterPermissionTheBoxesAreReadOnlyAndNothingIsAsked)
{
    ps().permAlterKeyInformation = false;
    FrmMain& w = open();
    EXPECT_TRUE(w.txtKeyID->isReadOnly() && w.txtKeyway->isReadOnly() && w.txtDescription->isReadOnly());
    // Typing into the read-only box leaves it empty.
    QTest::keyClicks(w.txtKeyID, QStringLiteral("AB"));
    EXPECT_EQ(w.txtKeyID->text(), QString());
    // The boxes are changed by code only; the About item that follows must neither ask nor store.
    w.cmbDepartment->setEditText(QStringLiteral("RENAMED")); // as the departments window does
    w.txtKeyID->setText(QStringLiteral("XY"));
    w.menus().action(QStringLiteral("mnuHelpAbout"))->trigger(); // no box may show
    // Cell 0, selected on load, is still stored with no label.
    EXPECT_TRUE(stored(QStringLiteral("Label"), 0).trimmed().isEmpty());
}

TEST_F(MainWindowTest, MaskedCutsStillRegisterTheKeysOwnCuts)
{
    // Without the right to read pinning, the cuts label shows eight asterisks.
    ps().permReadPrintPinning = false;
    FrmMain& w = open();
    give(w, 1, QStringLiteral("AB"), 2);
    w.pageView().SelectCell(1);
    EXPECT_EQ(w.lblCuts->text(), QStringLiteral("********"));
    // The AllKeys row still holds cell 1's own cuts, not the asterisks.
    QString registered = ps().keyDb->scalar(QStringLiteral("SELECT Cuts FROM AllKeys"))->toString();
    DecodeText(registered);
    EXPECT_EQ(registered, w.ChgKeyTag(1));
}

TEST_F(MainWindowTest, KeyIdLinesSelectTheirOwnKey)
{
    FrmMain& w = open();
    // Two IDs alike in their first eight characters, on cells 1 and 6.
    give(w, 1, QStringLiteral("ABCDEFGH1"), 2);
    give(w, 6, QStringLiteral("ABCDEFGH2"), 2);
    ListPanes& panes = w.listPanes();
    // The pane lists when its List button asks, as the other two panes do.
    ASSERT_EQ(panes.lstAllIDs->count(), 0);
    QTest::mouseClick(panes.cmdKeyList, Qt::LeftButton);
    ASSERT_EQ(panes.lstAllIDs->count(), 2);
    // The lines differ only from the ninth character on; clicking the second must still select
    // cell 6.
    QListWidgetItem* second = panes.lstAllIDs->item(1);
    ASSERT_TRUE(second->text().startsWith(QStringLiteral("ABCDEFGH2")));
    clickListItem(second);
    EXPECT_EQ(w.pageView().selectedCell(), 6);
    EXPECT_EQ(w.txtKeyID->text(), QStringLiteral("ABCDEFGH2"));
}

TEST_F(MainWindowTest, DoorLinesHandTheDoorIdAndNoneDoesNothing)
{
    FrmMain& w = open();
    give(w, 1, QStringLiteral("AB"), 2);
    // The DoorID is a value built from the system number; it is what doorChosen is expected to
    // carry.
    fixture::write(*ps().keyDb,
                   QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, DoorDescription, CutsLabel, SystemNumber) "
                                  "VALUES (?, 'RM  101', 'Store', 'AB          ', ?)"),
                   {m_system * 10000 + 7, m_system});
    // rsDoors is reopened so it holds the door written just before.
    ps().rsDoors.open(*ps().keyDb, QStringLiteral("Doors"), QStringLiteral("WHERE SystemNumber = ?"), {m_system});
    ListPanes& panes = w.listPanes();
    QSignalSpy doors(&panes, &ListPanes::doorChosen);

    // Cell 2 has no ID: its pane shows a single None line, and clicking it emits no doorChosen.
    w.pageView().SelectCell(2);
    panes.ListDoorsOfKey();
    ASSERT_EQ(panes.lstActiveDoors->count(), 1);
    EXPECT_EQ(panes.lstActiveDoors->item(0)->text(), QStringLiteral("None"));
    clickListItem(panes.lstActiveDoors->item(0));
    EXPECT_EQ(doors.count(), 0);

    w.pageView().SelectCell(1);
    panes.ListDoorsOfKey();
    ASSERT_EQ(panes.lstActiveDoors->count(), 1);
    // The door's label followed by its description.
    EXPECT_EQ(panes.lstActiveDoors->item(0)->text(), QStringLiteral("RM  101     Store"));
    clickListItem(panes.lstActiveDoors->item(0));
    ASSERT_EQ(doors.count(), 1);
    EXPECT_EQ(doors.at(0).at(0).toInt(), m_system * 10000 + 7);

    // A master's doors come from its own cuts, also when the window hides them.
    ps().permReadPrintPinning = false;
    // Cell 105 holds the grand master; AB's door is expected under it too, though the label shows
    // asterisks.
    w.pageView().SelectCell(105);
    EXPECT_EQ(w.lblCuts->text(), QStringLiteral("********"));
    panes.ListDoorsOfKey();
    EXPECT_EQ(panes.lstActiveDoors->item(0)->text(), QStringLiteral("RM  101     Store"));
}

// Another program may have stored a unit's Key ID in another letter case or without its padding: the unit is the
// key's all the same (it keeps the Key ID from being removed), and the key-users pane lists it. A longer Key ID
// that begins alike is another key's.
TEST_F(MainWindowTest, KeyUserLinesListTheUnitsOfTheKeyWhateverTheLetterCaseTheyWereStoredIn)
{
    FrmMain& w = open();
    give(w, 1, QStringLiteral("A1"), 2);
    // A key user whose UserIDNumber 55 is what the units' UserID points to.
    fixture::write(*ps().keyDb,
                   QStringLiteral("INSERT INTO KeyUsers (UserID, UserIDNumber, Lastname, Firstname, SystemNumber) "
                                  "VALUES (5, '55', 'LEE', 'ANN', ?)"),
                   {m_system});
    // Units 7 and 8 are stored as a1 and a padded A1; unit 9's a10 starts alike but is another ID.
    // Each unit number also serves as UTUID.
    for (const auto& [keyId, unit] : {std::pair{"a1", "7"}, std::pair{"A1          ", "8"}, std::pair{"a10", "9"}})
        fixture::write(
            *ps().keyDb,
            QStringLiteral("INSERT INTO UsertoUnit (KeyID, UnitID, UserID, UTUID, SystemNumber) VALUES (?, "
                           "?, '55', ?, ?)"),
            {QString::fromLatin1(keyId), QString::fromLatin1(unit), QString::fromLatin1(unit).toInt(), m_system});
    // Both recordsets are reopened so they hold the rows written directly.
    ASSERT_TRUE(openSystemRecordset(SystemRecordset::KeyUsers));
    ASSERT_TRUE(openSystemRecordset(SystemRecordset::UsertoUnit));
    ListPanes& panes = w.listPanes();
    w.pageView().SelectCell(1);
    // The pane taking the focus as it lists expands and lists there: the lines are listed once, not twice.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    int linesAdded = 0;
    // Counts the lines added to the list; a second listing would make it 4.
    QObject::connect(panes.lstKeyUsers->model(), &QAbstractItemModel::rowsInserted,
                     [&linesAdded](const QModelIndex&, int first, int last) { linesAdded += last - first + 1; });
    panes.ListKeyHolders();
    QStringList lines;
    for (int row = 0; row < panes.lstKeyUsers->count(); ++row)
        lines << panes.lstKeyUsers->item(row)->text();
    // A line is the unit, " - ", the user number, then the last and first name; only units 7 and 8
    // are the key's.
    EXPECT_EQ(lines, (QStringList{"7 - 55   LEE ANN", "8 - 55   LEE ANN"}));
    EXPECT_EQ(linesAdded, 2);
}

TEST_F(MainWindowTest, CtrlLettersAlwaysRunTheirMenuItemsAndTheBoxesEditWithInsertAndDelete)
{
    FrmMain& w = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QStringList menuKeys;
    // Each handler records its item's name instead of doing the item's work.
    for (const QString& name :
         {QStringLiteral("mnuFileExit"), QStringLiteral("mnuPrintAll"), QStringLiteral("mnuUnKeyed"),
          QStringLiteral("mnuKeysByUsers"), QStringLiteral("mnuPrintDoors")})
        w.menus().setHandler(name, [&menuKeys, name] { menuKeys << name; });
    w.menus().applyPermissions();
    struct Case
    {
        const char* what;
        QKeyCombination key;
        bool selected;
        QString clipboard;
        QString menuItem; // empty: the box edits
        QString boxAfter;
        QString clipboardAfter;
    };
    // Ctrl+X, C, V, U and K run their menu items whatever the box holds: the box keeps AB and the
    // clipboard is unchanged. Shift+Delete, Ctrl+Insert and Shift+Insert are the box's own cut,
    // copy and paste.
    const std::vector<Case> cases{
        {"Ctrl+X, nothing selected", Qt::CTRL | Qt::Key_X, false, "c", "mnuFileExit", "AB", "c"},
        {"Ctrl+X, text selected", Qt::CTRL | Qt::Key_X, true, "c", "mnuFileExit", "AB", "c"},
        {"Ctrl+C, nothing selected", Qt::CTRL | Qt::Key_C, false, "c", "mnuPrintAll", "AB", "c"},
        {"Ctrl+C, text selected", Qt::CTRL | Qt::Key_C, true, "c", "mnuPrintAll", "AB", "c"},
        {"Ctrl+V, text on the clipboard", Qt::CTRL | Qt::Key_V, true, "XY", "mnuUnKeyed", "AB", "XY"},
        {"Ctrl+V, nothing on the clipboard", Qt::CTRL | Qt::Key_V, false, "", "mnuUnKeyed", "AB", ""},
        // The desktop's own line-editing keys never take a menu item's key.
        {"Ctrl+U", Qt::CTRL | Qt::Key_U, false, "c", "mnuKeysByUsers", "AB", "c"},
        {"Ctrl+K", Qt::CTRL | Qt::Key_K, false, "c", "mnuPrintDoors", "AB", "c"},
        {"Shift+Delete cuts", Qt::SHIFT | Qt::Key_Delete, true, "c", "", "", "AB"},
        {"Ctrl+Insert copies", Qt::CTRL | Qt::Key_Insert, true, "c", "", "AB", "AB"},
        {"Shift+Insert pastes", Qt::SHIFT | Qt::Key_Insert, false, "XY", "", "ABXY", "XY"},
    };
    // The first item stores the Key ID typed, the key's first, without a question.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menuKeys.clear();
        // The clipboard is set in every case, so one case's cut or copy does not carry into the
        // next.
        QApplication::clipboard()->setText(c.clipboard);
        w.txtKeyID->setFocus();
        // AB, set before the key is pressed, is what the box is expected to keep or lose.
        w.txtKeyID->setText(QStringLiteral("AB"));
        if (c.selected)
            w.txtKeyID->selectAll();
        // The key is sent to the Key ID box itself, not to the window.
        QTest::keyClick(w.txtKeyID, c.key.key(), c.key.keyboardModifiers());
        EXPECT_EQ(menuKeys, c.menuItem.isEmpty() ? QStringList() : QStringList{c.menuItem});
        EXPECT_EQ(w.txtKeyID->text(), c.boxAfter);
        EXPECT_EQ(QApplication::clipboard()->text(), c.clipboardAfter);
    }
}

TEST_F(MainWindowTest, TheKeyIdBoxTakesTwelveCharactersAsEveryStoredFormDoes)
{
    FrmMain& w = open();
    w.pageView().SelectCell(1);
    // 14 characters typed, 12 kept.
    typeKeyId(w, QStringLiteral("ABCDEFGHIJKLMN"));
    EXPECT_EQ(w.txtKeyID->text(), QStringLiteral("ABCDEFGHIJKL"));
    w.pageView().SelectCell(2);
    // Twelve characters fill the Label, so it is stored with no padding.
    EXPECT_EQ(stored(QStringLiteral("Label"), 1), QStringLiteral("ABCDEFGHIJKL"));
}

TEST_F(MainWindowTest, MenusFollowThePermissions)
{
    struct Case
    {
        const char* what;
        std::function<void(ProgramState&)> take;
        std::vector<std::pair<QString, bool>> enabled;
    };
    // "every permission" turns off permIssueKeys2 alone, and mnuAssignDoors is the listed item it
    // disables.
    const std::vector<Case> cases{
        {"every permission",
         [](ProgramState& s) { s.permIssueKeys2 = false; },
         {{QStringLiteral("mnuFileNew"), true},
          {QStringLiteral("mnuUsersAdd"), true},
          {QStringLiteral("mnuCompanyInfo"), true},
          {QStringLiteral("mnuHelpAbout"), true},
          {QStringLiteral("mnuAssignDoors"), false}}},
        {"no program users",
         [](ProgramState& s) { s.permAddEditProgramUsers = false; },
         {{QStringLiteral("mnuUsers"), false},
          {QStringLiteral("mnuCompanyInfo"), false},
          {QStringLiteral("mnuNetwork"), false},
          {QStringLiteral("mnuUsersAdd"), false}}},
        {"no create",
         [](ProgramState& s) { s.permCreateSystem = false; },
         {{QStringLiteral("mnuFileNew"), false},
          {QStringLiteral("mnuPinSizes"), false},
          {QStringLiteral("mnuEditDepartment"), true}}},
        {"no reports", [](ProgramState& s) { s.permRunReports = false; }, {{QStringLiteral("mnuFilePrint"), false}}},
    };
    for (const Case& c : cases) {
        // The registry is reset so that each case's open() loads a window under that case's
        // permissions.
        forms::FormRegistry::instance().reset();
        ProgramState& s = ps();
        // All eight permissions are turned on again before the case takes one away.
        s.permCreateSystem = s.permReadPrintPinning = s.permIssueKeys = s.permIssueKeys2 = true;
        s.permAddEditProgramUsers = s.permAddEditKeyUsers = s.permAlterKeyInformation = s.permRunReports = true;
        c.take(s);
        FrmMain& w = open();
        for (const auto& [name, enabled] : c.enabled)
            EXPECT_EQ(w.menus().action(name)->isEnabled(), enabled) << c.what << ": " << name.toStdString();
        // Ctrl+C is mnuPrintAll's shortcut in every case.
        EXPECT_EQ(w.menus().action(QStringLiteral("mnuPrintAll"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        // "&&" in a caption is a literal ampersand, not an access key.
        EXPECT_EQ(w.menus().action(QStringLiteral("mnuCurrent"))->text(), QStringLiteral("&Current Keys && Doors"));
        // The Pinning button follows the permission to read pinning.
        EXPECT_EQ(w.cmdPinning->isEnabled(), ps().permReadPrintPinning) << c.what;
    }
}

TEST_F(MainWindowTest, PermissionsWithoutTheRightSaysSoAndExitButtonHidesTheWindow)
{
    FrmMain& w = open();
    ps().permAddEditProgramUsers = false;
    // The permission is taken after the window opened, so the item is still enabled; run says so
    // instead of loading frmPermissions.
    m_dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("You Do Not Have Permission to Set User Paramiters"));
    w.menus().run(QStringLiteral("mnuUsersAdd"));
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmPermissions")));

    // The File Exit item loads frmExit but leaves the main window shown; the Exit button then
    // hides it.
    w.menus().action(QStringLiteral("mnuFileExit"))->trigger();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmExit")));
    w.cmdExit->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MainWindowTest, LeavingForAWindowThatHidesTheMainWindowStoresTheTypedDescriptionFirst)
{
    struct Case
    {
        const char* what;
        std::function<void(FrmMain&)> leave;
        QString opened;
    };
    // Gives a way out that presses the combination in the description box, where the typing is.
    const auto key = [](QKeyCombination combination) {
        return [combination](FrmMain& w) {
            QTest::keyClick(w.txtDescription, combination.key(), combination.keyboardModifiers());
        };
    };
    const std::vector<Case> cases{
        {"the Exit button", [](FrmMain& w) { QTest::mouseClick(w.cmdExit, Qt::LeftButton); },
         QStringLiteral("frmExit")},
        {"Doors by Department", key(Qt::CTRL | Qt::Key_E), QStringLiteral("frmDoorsDepList")},
        {"Hardware Totals", key(Qt::CTRL | Qt::Key_H), QStringLiteral("frmPrintHardware")},
        {"Hardware Descriptions", key(Qt::CTRL | Qt::Key_F3), QStringLiteral("frmEditHardware")},
        {"Map Files", key(Qt::CTRL | Qt::Key_F9), QStringLiteral("frmMapFiles")},
    };
    // Cells 1, 3, 5, 7 and 9: each case gives an ID to a key no earlier case touched, with give's
    // next cell between them.
    int cell = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forms::FormRegistry::instance().reset();
        FrmMain& w = open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        give(w, cell, QStringLiteral("AB%1").arg(cell), cell + 1);
        w.pageView().SelectCell(cell);
        w.txtDescription->setFocus();
        w.txtDescription->selectAll();
        QTest::keyClicks(w.txtDescription, QStringLiteral("Front door"));
        // The question the way out asks before it leaves; Yes stores the description.
        m_dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Are you sure you want to save changes to this record?"));
        c.leave(w);
        EXPECT_TRUE(forms::FormRegistry::instance().isLoaded(c.opened));
        // Each way out hides the main window only after the description is stored.
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(vb::rtrim(stored(QStringLiteral("Description"), cell)), QStringLiteral("Front door"));
        cell += 2;
    }
}

TEST_F(MainWindowTest, PinningOnANotRecommendedKeyWithoutIdSaysSo)
{
    FrmMain& w = open();
    int cell = -1;
    // The cell whose text has "*" as its fifth character, after the four cuts; the assertion's
    // message calls it a key over the safety factor.
    for (int i = 0; i < 80 && cell < 0; ++i)
        if (w.ChgKeyTag(i).mid(4, 1) == QLatin1String("*"))
            cell = i;
    ASSERT_GE(cell, 0) << "the system has a key over the safety factor";
    w.pageView().SelectCell(cell);
    m_dialogs.answerMsgBox(dialogs::vbOK,
                           QStringLiteral("This Pattern is Not Recomended due to Safety Factor limitation"));
    // Pinning on that key, which has no ID, must raise the queued warning.
    w.cmdPinning->click();
}

} // namespace

namespace {

enum class Entry
{
    Mouse,
    Keyboard
};

// The operator enters a detail box: with a click at its right end, or from the Key ID box by the keyboard
// (Shift+Tab to the keyway, Enter to the department).
void enter(FrmMain& w, QWidget* box, Entry entry)
{
    if (entry == Entry::Mouse) {
        QWidget* target = box;
        // A combo box is clicked in its line edit, where the text is.
        if (auto* combo = qobject_cast<QComboBox*>(box))
            target = combo->lineEdit();
        // 4 pixels short of the right edge, past any text, so the cursor lands after whatever the
        // box holds.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() - 4, target->height() / 2));
    } else {
        w.txtKeyID->setFocus();
        // Shift+Tab reaches the keyway from the Key ID box and Return reaches the department.
        QTest::keyClick(w.txtKeyID, box == w.txtKeyway ? Qt::Key_Backtab : Qt::Key_Return,
                        box == w.txtKeyway ? Qt::ShiftModifier : Qt::NoModifier);
    }
    // Lets the focus change settle before typing goes to the focused widget.
    QCoreApplication::processEvents();
}

QStringList departments()
{
    QStringList names;
    db::Recordset rows;
    // Every department stored, sorted by name.
    rows.openSnapshot(*ps().keyDb, QStringLiteral("SELECT Department FROM Department ORDER BY Department"), {});
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        names << rows.text(QStringLiteral("Department"));
    return names;
}

TEST_F(MainWindowTest, TypingIntoAPaddedBoxReplacesItsBlanksHoweverItIsEntered)
{
    FrmMain& w = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    struct Case
    {
        const char* what;
        QWidget* box;
        Entry entry;
        QString typed;
        QString field;
        QString stored;
    };
    // Each way of entering a box must land the typing where padding blanks would be replaced; the
    // keyway is stored padded to 8 and the department upper-cased.
    const std::vector<Case> cases{
        {"keyway by a click", w.txtKeyway, Entry::Mouse, "K1", "KeyWay", "K1      "},
        {"keyway by Shift+Tab", w.txtKeyway, Entry::Keyboard, "K2", "KeyWay", "K2      "},
        {"department by a click", w.cmbDepartment, Entry::Mouse, "maint", "Department", "MAINT"},
        {"department by Enter", w.cmbDepartment, Entry::Keyboard, "stores", "Department", "STORES"},
    };
    int cell = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.pageView().SelectCell(cell);
        typeKeyId(w, QStringLiteral("ID%1").arg(cell));
        enter(w, c.box, c.entry);
        // Typed into whichever widget has the focus after entering the box.
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        // Cell 20 is selected only to leave the key and store it.
        w.pageView().SelectCell(20);
        EXPECT_EQ(stored(c.field, cell), c.stored);
        ++cell;
    }
    // Both typed departments were added to the table.
    EXPECT_EQ(departments(), (QStringList{QStringLiteral("MAINT"), QStringLiteral("STORES")}));
}

TEST_F(MainWindowTest, ADepartmentIsStoredAsTypedNotAsTheListWouldCompleteIt)
{
    FrmMain& w = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.pageView().SelectCell(1);
    typeKeyId(w, QStringLiteral("A1"));
    enter(w, w.cmbDepartment, Entry::Mouse);
    // SALES becomes the list's first entry after the key is left.
    QTest::keyClicks(w.cmbDepartment, QStringLiteral("SALES"));
    w.pageView().SelectCell(2);
    ASSERT_EQ(w.cmbDepartment->findText(QStringLiteral("SALES")), 0);

    typeKeyId(w, QStringLiteral("A2"));
    enter(w, w.cmbDepartment, Entry::Mouse);
    // SAL, the start of SALES: the combo's completion must not turn it into SALES.
    QTest::keyClicks(w.cmbDepartment, QStringLiteral("SAL"));
    w.pageView().SelectCell(3);
    EXPECT_EQ(stored(QStringLiteral("Department"), 2), QStringLiteral("SAL"));
    EXPECT_EQ(departments(), (QStringList{QStringLiteral("SAL"), QStringLiteral("SALES")}));
}

// A new key's department box held the 34 blanks the key is stored with: a click in its middle typed among them, and
// the end of the name went past the column's width without a word.
TEST_F(MainWindowTest, TheDepartmentBoxShowsNoPaddingAndTakesWhatIsTypedUpToItsWidth)
{
    FrmMain& w = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit* box = w.cmbDepartment->lineEdit();
    w.pageView().SelectCell(1);
    // A new key's department box is empty, not blanks.
    EXPECT_EQ(w.cmbDepartment->currentText(), QString());
    typeKeyId(w, QStringLiteral("A1"));
    enter(w, w.cmbDepartment, Entry::Keyboard);
    // A click in the middle of the box, where padding would have put the cursor among blanks.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    QTest::keyClicks(box, QStringLiteral("Admin"));
    EXPECT_EQ(box->text(), QStringLiteral("Admin"));
    w.pageView().SelectCell(2);
    EXPECT_EQ(stored(QStringLiteral("Department"), 1), QStringLiteral("ADMIN"));

    w.pageView().SelectCell(1);
    EXPECT_EQ(w.cmbDepartment->currentText(), QStringLiteral("ADMIN"));
    enter(w, w.cmbDepartment, Entry::Keyboard);
    // 40 typed, 34 kept: the box's width.
    QTest::keyClicks(box, QString(40, u'W'));
    EXPECT_EQ(box->text(), QString(34, u'W'));
}

// A department of one letter would be kept on the key and never listed, so it could be neither renamed nor deleted:
// the save says so and keeps what was typed.
TEST_F(MainWindowTest, AOneLetterDepartmentIsRefusedAndTheTypingStays)
{
    FrmMain& w = open();
    w.pageView().SelectCell(1);
    typeKeyId(w, QStringLiteral("A1"));
    // A single letter is the whole department.
    QTest::keyClicks(w.cmbDepartment->lineEdit(), QStringLiteral("x"));
    m_dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("The department \"X\" is too short: a department has at "
                                                         "least 2 characters. Type its whole name, or leave the "
                                                         "department empty."));
    w.pageView().SelectCell(2);
    EXPECT_EQ(m_dialogs.pending(), 0);
    EXPECT_TRUE(stored(QStringLiteral("Label"), 1).trimmed().isEmpty());
    EXPECT_EQ(count(QStringLiteral("Department")), 0);
    EXPECT_EQ(w.pageView().selectedCell(), 1);
    // The refused department is kept as typed, in lower case, and cell 1 stays selected.
    EXPECT_EQ(w.cmbDepartment->currentText(), QStringLiteral("x"));
}

TEST_F(MainWindowTest, ADetailBoxRefusesACharacterThatCannotBeStored)
{
    FrmMain& w = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.pageView().SelectCell(1);
    typeKeyId(w, QStringLiteral("A1"));
    w.txtDescription->setFocus();
    QTest::keyClicks(w.txtDescription, QStringLiteral("Door"));
    m_dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("\"Ł\" cannot be stored. Only the characters of the "
                                                         "Western European (Windows-1252) character set can be typed "
                                                         "here."));
    // Ł arrives as a key event's text with no key code, as a keyboard sends it.
    QTest::sendKeyEvent(QTest::Click, w.txtDescription, Qt::Key_unknown, QStringLiteral("Ł"), Qt::NoModifier);
    QCoreApplication::processEvents();
    w.pageView().SelectCell(2);
    // Only "Door" is stored; the refused character never entered the box.
    EXPECT_EQ(vb::rtrim(stored(QStringLiteral("Description"), 1)), QStringLiteral("Door"));
}

TEST_F(MainWindowTest, ADescriptionKeepsItsLinesStoredWithCrLf)
{
    FrmMain& w = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.pageView().SelectCell(1);
    typeKeyId(w, QStringLiteral("A1"));
    w.txtDescription->setFocus();
    QTest::keyClicks(w.txtDescription, QStringLiteral("line one"));
    // Return inside the description starts a new line instead of leaving the box.
    QTest::keyClick(w.txtDescription, Qt::Key_Return);
    QTest::keyClicks(w.txtDescription, QStringLiteral("line two"));
    w.pageView().SelectCell(2);
    // The two lines are stored joined by CR LF.
    EXPECT_EQ(vb::rtrim(stored(QStringLiteral("Description"), 1)), QStringLiteral("line one\r\nline two"));

    w.pageView().SelectCell(1);
    // Read back, the two lines show again and do not count as typing.
    EXPECT_EQ(w.txtDescription->blockCount(), 2);
    EXPECT_FALSE(w.hasUnstoredTyping());
}

TEST_F(MainWindowTest, TheKeyIdBoxTakesNoPastedPathOrLines)
{
    FrmMain& w = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Pastes with Shift+Insert over the whole box text.
    const auto paste = [&w](const QString& text) {
        QApplication::clipboard()->setText(text);
        w.txtKeyID->setFocus();
        w.txtKeyID->selectAll();
        QTest::keyClick(w.txtKeyID, Qt::Key_Insert, Qt::ShiftModifier);
        QCoreApplication::processEvents();
    };
    w.pageView().SelectCell(1);
    typeKeyId(w, QStringLiteral("A1"));
    w.pageView().SelectCell(2);
    w.pageView().SelectCell(1);
    // Two paths, one with "/" and one with "\", and a text with a tab; each refusal names the
    // character refused.
    const QList<std::pair<QString, QString>> cases{
        {"/home/op/Maps/cv2map00001.bmp", "/"},
        {"C:\\Maps\\cv2map00001.bmp", "\\"},
        {"A7\tB", "\t"},
    };
    for (const auto& [pasted, refused] : cases) {
        m_dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("\"%1\" cannot be stored. A Key ID cannot hold a line "
                                                             "break, a tab, \\ or /.")
                                                  .arg(refused));
        paste(pasted);
        EXPECT_EQ(w.txtKeyID->text(), QStringLiteral("A1")) << pasted.toStdString();
    }
    // Leaving the key saves nothing of it.
    w.pageView().SelectCell(2);
    // A1 is still stored as before, padded to 12.
    EXPECT_EQ(stored(QStringLiteral("Label"), 1), QStringLiteral("A1          "));

    // A Key ID is pasted as typed.
    paste(QStringLiteral("B7"));
    EXPECT_EQ(w.txtKeyID->text(), QStringLiteral("B7"));
}

TEST_F(MainWindowTest, TheWindowKeepsItsSizeItsCaptionFollowsTheCompanyAndLongNamesShowElided)
{
    FrmMain& w = open();
    // Equal minimum and maximum sizes: the window cannot be resized.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());

    w.menus().action(QStringLiteral("mnuCompanyInfo"))->trigger();
    FrmCompanyInfo& company = frmCompanyInfo();
    ASSERT_TRUE(company.isVisible());
    company.txtCompanyName->setText(QStringLiteral("Acme Locks"));
    // Saving the company name puts it into the main window's caption.
    company.cmdSave->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Corvanta II for Acme Locks"));

    const QString longName = QStringLiteral("North Site With A Rather Long Name That Goes On And");
    w.lblSystem->setText(longName);
    auto* system = qobject_cast<forms::ElidedLabel*>(w.lblSystem);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->text(), longName);
    // The shown text fits the label's width and ends in an ellipsis (U+2026), while text() keeps
    // the whole name.
    EXPECT_LE(system->fontMetrics().horizontalAdvance(system->shownText()), system->contentsRect().width());
    EXPECT_TRUE(system->shownText().endsWith(QChar(0x2026)));
}

// The letter after a single "&" of a caption, upper-cased; none for a caption without one.
QChar accessKey(const QString& caption)
{
    // "&&" is a literal ampersand, so the loop steps over its second "&": "&Current Keys && Doors"
    // gives C.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) != u'&')
            return caption.at(i + 1).toUpper();
        ++i;
    }
    // A null QChar when the caption has no access key.
    return QChar();
}

// Walks a menu and its submenus; within each, no two items share an access key, so the key chooses its item.
void expectDistinctAccessKeys(const QList<QAction*>& actions, const QString& where)
{
    // Each access key found, mapped to the caption that took it first.
    QHash<QChar, QString> taken;
    for (QAction* action : actions) {
        const QChar key = accessKey(action->text());
        if (!key.isNull()) {
            EXPECT_FALSE(taken.contains(key)) << where.toStdString() << ": " << action->text().toStdString() << " and "
                                              << taken.value(key).toStdString();
            taken.insert(key, action->text());
        }
        // A submenu is checked with its own map, since a key has to be unique only among the items
        // of one menu.
        if (action->menu())
            expectDistinctAccessKeys(action->menu()->actions(), action->text());
    }
}

TEST_F(MainWindowTest, NoTwoItemsOfAMenuShareAnAccessKey)
{
    FrmMain& w = open();
    expectDistinctAccessKeys(w.menus().menuBar()->actions(), QStringLiteral("menu bar"));
    // The item's caption is "UnKeyed Doors" once its "&" is removed.
    EXPECT_EQ(w.menus().action(QStringLiteral("mnuUnKeyed"))->text().remove(u'&'), QStringLiteral("UnKeyed Doors"));
}

TEST_F(MainWindowTest, AltHOpensTheHelpMenuAndHelpIsNoButtonsKey)
{
    FrmMain& w = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.cmdHelp->text(), QStringLiteral("Help"));
    // The Help button has no shortcut, so Alt+H opens the menu instead of clicking it.
    EXPECT_TRUE(w.cmdHelp->shortcut().isEmpty());
    QTest::keyClick(&w, Qt::Key_H, Qt::AltModifier);
    QMenu* help = w.menus().menu(QStringLiteral("mnuHelp"));
    EXPECT_TRUE(help->isVisible());
    // The open menu is closed so it does not stay up after the test.
    help->close();
}

TEST_F(MainWindowTest, TheMasterPanelShowsAllForThisPageUnclipped)
{
    FrmMain& w = open();
    // With cell 104 selected, every ID label from Block to Column reads "All for this Page".
    w.pageView().SelectCell(104);
    const MasterPanel& panel = *w.pageView().masterPanel;
    for (int level = MasterPanel::Block; level <= MasterPanel::Column; ++level) {
        const QLabel* id = panel.idLabel(MasterPanel::Level(level));
        ASSERT_EQ(id->text(), QStringLiteral("All for this Page"));
        // The text must fit the label and not overlap the description label beside it.
        EXPECT_LE(id->fontMetrics().horizontalAdvance(id->text()), id->contentsRect().width()) << level;
        EXPECT_FALSE(id->geometry().intersects(panel.descriptionLabel(MasterPanel::Level(level))->geometry()));
    }
    // Every caption, at all kLevelCount levels, is at least one line of text tall.
    for (int level = 0; level < MasterPanel::kLevelCount; ++level) {
        const QLabel* caption = panel.caption(MasterPanel::Level(level));
        EXPECT_GE(caption->contentsRect().height(), caption->fontMetrics().height()) << level;
    }
}

// Opens its own systems instead of MainWindowTest's North one.
class StoredTextTest : public WindowTest
{
};

// Names, addresses, descriptions and Key IDs are shown as typed: markup in them is never formatting.
TEST_F(StoredTextTest, IsShownAsTyped)
{
    NewKeySystem system = typedKeySystem(QStringLiteral("<b>North</b>"), 4, QStringLiteral("9630"));
    system.address = QStringLiteral("<i>1 Main St</i>");
    ASSERT_NE(openSystem(system), 0);
    FrmMain& w = showMainWindow();
    for (QLabel* label : {w.lblSystem, w.lblAddress}) {
        // Plain text, so markup in the name or address is shown as typed.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    EXPECT_EQ(w.lblSystem->text(), QStringLiteral("<b>North</b>"));

    const QString description = QStringLiteral("<u>Back</u> door & gate");
    w.pageView().SelectCell(1);
    // The key has no ID, so leaving stores at once.
    QTest::keyClicks(w.txtKeyID, QStringLiteral("AB"));
    w.txtDescription->setText(description);
    w.pageView().SelectCell(2);
    // What a tool tip shows: its text read as markup when it looks like markup, as Qt reads it.
    const QString tip = w.pageView().ChgKey[1]->toolTip();
    QTextDocument shown;
    // Qt::mightBeRichText decides how a tool tip's text is read, so the test reads it the same
    // way.
    if (Qt::mightBeRichText(tip))
        shown.setHtml(tip);
    else
        shown.setPlainText(tip);
    EXPECT_TRUE(shown.toPlainText().contains(description)) << tip.toStdString();
}

// The angle letters and the control key are cuts: without the permission to read cuts no label holds
// them, shown or hidden.
TEST_F(StoredTextTest, SpecialCutsStayOutOfTheLabelsWithoutThePermission)
{
    const struct
    {
        KeyType type;
        QString cuts;
    } cases[] = {{KeyType::AngledCut, QStringLiteral("ABCD")}, {KeyType::IcCore23, QStringLiteral("1357")}};
    for (const auto& c : cases) {
        // Each system is opened twice, once with and once without the permission.
        for (const bool mayRead : {false, true}) {
            SCOPED_TRACE(c.cuts.toStdString() + (mayRead ? " may read" : " may not read"));
            NewKeySystem system = typedKeySystem(QStringLiteral("Special"), 4, QStringLiteral("9630"));
            system.params.keyType = c.type;
            system.params.specialCuts = c.cuts;
            ASSERT_NE(openSystem(system), 0);
            ps().permReadPrintPinning = mayRead;
            FrmMain& w = showMainWindow();
            const QString held = w.lblAngle->text() + w.lblControlKey->text();
            // The two labels' texts joined hold the special cuts only when they may be read.
            EXPECT_EQ(held, mayRead ? c.cuts : QString());
            w.unloadQuietly();
            // Deletes the unloaded window now, so the next pass loads a new one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST(MainMenusTable, AHandlerForAnItemThatDoesNotExistIsAProgrammingError)
{
    // The threadsafe style runs the death check in a freshly started copy of the test program
    // instead of a fork of this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QWidget window;
    MainMenus menus(&window);
    menus.setHandler(QStringLiteral("mnuFileNew"), [] {});
    EXPECT_TRUE(menus.hasAction(QStringLiteral("mnuFileNew")));
    // A misspelt item name ends the program with that message in debug builds only.
    EXPECT_DEBUG_DEATH(menus.setHandler(QStringLiteral("mnuFileNw"), [] {}), "mnuFileNw is no item");
}

TEST_F(MainWindowTest, ASaveWhileAnotherInstallationWritesSaysSoAndStoresNothing)
{
    FrmMain& w = open();
    waitBrieflyForLocks(*ps().keyDb);
    std::optional<db::Database> other = db::Database::open(folder.file(DeliveredFiles::keyDbFileName));
    ASSERT_TRUE(other);
    // A transaction held open on the other connection while the window saves.
    db::Transaction writing(*other);
    ASSERT_TRUE(writing.isActive());

    w.pageView().SelectCell(1);
    typeKeyId(w, QStringLiteral("AB"));
    m_dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("Another installation of Corvanta II is writing to the "
                                                         "database just now, so nothing was stored. Try again in a "
                                                         "moment."));
    w.pageView().SelectCell(2);
    // The other connection writes nothing; the window's save stored nothing either.
    writing.rollback();
    EXPECT_EQ(stored(QStringLiteral("Label"), 1).trimmed(), QString());
    EXPECT_EQ(count(QStringLiteral("AllKeys")), 0);
}

TEST_F(MainWindowTest, PrinterSetupKeepsWhatIsChosenForLaterJobs)
{
    FrmMain& w = open();
    dialogs::PrinterChoice chosen;
    // A PDF file and an A4 landscape layout with no margins.
    chosen.pdfFile = QStringLiteral("/tmp/charts.pdf");
    chosen.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    m_dialogs.answerPrinterSetup(chosen);
    w.menus().action(QStringLiteral("mnuFilePrinter"))->trigger();
    // The chosen printer keeps both for later jobs.
    EXPECT_EQ(printer::chosenPrinter().pdfFile, chosen.pdfFile);
    EXPECT_EQ(printer::chosenPrinter().pageLayout.orientation(), QPageLayout::Landscape);
}

} // namespace
