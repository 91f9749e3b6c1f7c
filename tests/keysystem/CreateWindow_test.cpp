/*
 * Drives the Create Master Key window through its widgets and checks what reaches the key database
 * and the form registry. Each test opens the window through openWindow, types or clicks as an
 * operator would, and scripts the message boxes it expects with ScriptedDialogs; that object
 * records every box shown and what was answered. The tests then check the KeySystem, Patterns and
 * Manufacturer tables, the current system and lock brand in the program state, and which forms are
 * still loaded. Some cases reopen the window in a loop, so each pass unloads it and flushes
 * deferred deletion before the next.
 */
#include "keysystem/FrmCreateFile.h"
#include "keysystem/FrmManufacturer.h"

#include "common/ProgramState.h"
#include "common/TextScrambler.h"
#include "keysystem/PinSizes.h"
#include "platform/db/Recordset.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmOpenFile.h"
#include "support/KeySystemFixture.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/WaysOut.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Title that SetUp installs as the application title; message boxes with no title of their own are
// expected to carry it.
const QString kTitle = QStringLiteral("Corvanta II for Test Co");
// Tail added to the suggestion and parity warnings, which are asked with OK and Cancel: OK goes on
// with Create, Cancel returns to the Master Key.
const QString kReenter = QStringLiteral("\r\n Press OK to Continue, Cancel to Reenter Master.");

// Fixture: each test gets a fresh ProgramFolder whose databases SetUp opens, with the create
// permission granted.
class CreateWindowTest : public ::testing::Test
{
protected:
    // Opens the databases before any window is built, because the window reads the key database as
    // it loads.
    void SetUp() override
    {
        QString failure;
        // Aborts the test with the folder's own failure text when the databases cannot be opened.
        ASSERT_TRUE(m_folder.openDatabases(&failure)) << failure.toStdString();
        ps().appTitle = kTitle;
        // Create is enabled only with this permission; OpensWithTheDefaults turns it off to check
        // the disabled state.
        ps().permCreateSystem = true;
    }

    // Shows the registry's Create window and waits until it is active, since focus-dependent
    // checks and synthetic key clicks need an active window.
    FrmCreateFile& openWindow()
    {
        FrmCreateFile& window = frmCreateFile();
        window.showForm();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        return window;
    }

    // Counts rows of a table, optionally filtered by a WHERE clause; both strings are pasted into
    // the SQL, so callers pass only fixed test text.
    int count(const QString& table, const QString& where = QString())
    {
        return ps().keyDb->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(table, where))->toInt();
    }

    // Types into a parameter box as the operator does after entering it: the whole text is replaced.
    static void overtype(QLineEdit* box, const QString& keys)
    {
        box->selectAll();
        QTest::keyClicks(box, keys);
    }

    // Fills a valid 6-pin system; the Master Key first, so that its preview sees the default parameters.
    static void fillValidSystem(FrmCreateFile& w, const QString& master = QStringLiteral("923401"))
    {
        w.txtMasterKey->setText(master);
        w.txtSystemName->setText(QStringLiteral("North Campus"));
    }

    // Owns the program folder and its databases for the life of one test.
    ProgramFolder m_folder;
};

TEST_F(CreateWindowTest, OpensWithTheDefaultsAndCreateFollowsThePermission)
{
    FrmCreateFile& w = openWindow();
    // Expected window title; the trailing blank is part of the title.
    EXPECT_EQ(w.windowTitle(), "Corvanta II - Create Master Key ");
    EXPECT_EQ(w.txtMinimumPin->text(), "0");
    EXPECT_EQ(w.txtMaximumPin->text(), "9");
    EXPECT_EQ(w.txtSafetyFactor->text(), "7");
    EXPECT_EQ(w.txtNumberofPins->text(), "6");
    EXPECT_EQ(w.txtIncrement->text(), "2");
    // The first key-type option is checked on opening, so neither the angle box nor the
    // control-key box is shown.
    EXPECT_TRUE(w.opType[0]->isChecked());
    EXPECT_TRUE(w.txtAngle->isHidden());
    EXPECT_TRUE(w.lblAngle->isHidden());
    EXPECT_TRUE(w.txtControlKey->isHidden());
    EXPECT_TRUE(w.lblControlKey->isHidden());
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_EQ(w.lblTotalChanges->text(), "Total Usable Change Keys =");
    EXPECT_TRUE(w.cmdCreate->isEnabled());
    // Unloads as if the application were ending, so the window goes without the question about a
    // design not created.
    w.unload(forms::UnloadMode::AppEnding);

    ps().permCreateSystem = false;
    // Reopening with the permission off must leave Create disabled.
    EXPECT_FALSE(openWindow().cmdCreate->isEnabled());
}

TEST_F(CreateWindowTest, ClampsKeepTheParameterBoxesInRange)
{
    FrmCreateFile& w = openWindow();
    // One edit of a parameter box: how it is made, the text given, the text expected after the
    // window clamps it, and whether the whole text is then selected.
    struct Step
    {
        QLineEdit* box;
        enum
        {
            // Select all, then type the keys.
            Type,
            // Set the text directly, with no key events.
            Paste,
            // Select all, then press Backspace, which leaves the box empty.
            Erase
        } how;
        QString text;
        QString expected;
        // True when, after the edit, the box's selection is its whole text.
        bool selected;
    };
    // Steps run in order and each sees the boxes left by the steps before it. For example, 8 pins
    // becomes 7, an empty pin count becomes 4, and -2 or 0.5 as the minimum pin becomes 0, while
    // 2.5 stands. Only the Increment box leaves its text unselected after a clamp.
    const std::vector<Step> steps = {
        {w.txtNumberofPins, Step::Type, "8", "7", true},   {w.txtNumberofPins, Step::Erase, "", "4", true},
        {w.txtNumberofPins, Step::Type, "3", "4", true},   {w.txtMinimumPin, Step::Type, "0", "0", true},
        {w.txtMinimumPin, Step::Type, "5", "4", true},     {w.txtMinimumPin, Step::Paste, "-2", "0", true},
        {w.txtMinimumPin, Step::Paste, "0.5", "0", true},  {w.txtMinimumPin, Step::Paste, "2.5", "2.5", true},
        {w.txtMaximumPin, Step::Type, "10", "5", true},    {w.txtSafetyFactor, Step::Type, "1", "2", true},
        {w.txtIncrement, Step::Type, "0", "1", false},     {w.txtIncrement, Step::Type, "6", "4", false},
        {w.txtIncrement, Step::Type, "1.5", "1.5", false},
    };
    for (const Step& step : steps) {
        // Names the box and the text in any failure, since one loop covers every step.
        SCOPED_TRACE((step.box->objectName() + " " + step.text).toStdString());
        if (step.how == Step::Type) {
            overtype(step.box, step.text);
        } else if (step.how == Step::Paste) {
            step.box->setText(step.text);
        } else {
            step.box->selectAll();
            QTest::keyClick(step.box, Qt::Key_Backspace);
        }
        EXPECT_EQ(step.box->text(), step.expected);
        // hasSelectedText alone would also be true for a partial selection, so the selection is
        // compared with the whole text.
        EXPECT_EQ(step.box->hasSelectedText() && step.box->selectedText() == step.box->text(), step.selected);
    }
}

TEST_F(CreateWindowTest, KeyTypeShowsItsBoxAndKeepsWhatWasTyped)
{
    FrmCreateFile& w = openWindow();
    // The third option shows the control-key box and moves focus into it.
    QTest::mouseClick(w.opType[2], Qt::LeftButton);
    EXPECT_TRUE(w.txtControlKey->isVisible());
    EXPECT_TRUE(w.lblControlKey->isVisible());
    EXPECT_TRUE(w.txtAngle->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), w.txtControlKey);
    w.txtControlKey->setText(QStringLiteral("123456"));

    // Focus is moved elsewhere first, so the next check shows that the angle option does not pull
    // focus into its box.
    w.txtSystemName->setFocus();
    QTest::mouseClick(w.opType[1], Qt::LeftButton);
    EXPECT_TRUE(w.txtAngle->isVisible());
    EXPECT_TRUE(w.lblAngle->isVisible());
    EXPECT_TRUE(w.txtControlKey->isHidden());
    EXPECT_NE(QApplication::focusWidget(), w.txtAngle);

    QTest::mouseClick(w.opType[0], Qt::LeftButton);
    EXPECT_TRUE(w.txtAngle->isHidden());
    EXPECT_TRUE(w.txtControlKey->isHidden());
    // Switching options hides the control-key box without clearing it: the control key typed
    // earlier is still there.
    QTest::mouseClick(w.opType[2], Qt::LeftButton);
    EXPECT_EQ(w.txtControlKey->text(), "123456");
}

// A box entered by Tab shows its whole text selected, whichever box is entered.
TEST_F(CreateWindowTest, EnteringABoxSelectsItsOwnWholeText)
{
    FrmCreateFile& w = openWindow();
    w.txtSystemName->setText(QStringLiteral("North"));
    w.txtSafetyFactor->setFocus(Qt::TabFocusReason);
    // Lets queued focus handling run before the selection is read.
    QApplication::processEvents();
    EXPECT_EQ(w.txtSafetyFactor->selectedText(), "7");
    w.txtSystemName->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w.txtSystemName->selectedText(), "North");
}

// One refused Create: the name for the trace, how to fill the window, the single OK-only message
// expected, its title, and where focus must land afterwards.
struct RefusedCase
{
    const char* name;
    std::function<void(FrmCreateFile&)> fill;
    QString message;
    // Title expected on the refusal box; empty means the application title.
    QString title; // empty: the application title
    // Returns the widget that should hold focus after the refusal; a null function skips the focus
    // check.
    std::function<QWidget*(FrmCreateFile&)> focus;
};

// The cases are ordered as the checks run. The first case breaks several parameters at once, yet
// only the empty-name message appears, so the name is checked first.
TEST_F(CreateWindowTest, CreateRefusesWithTheFirstFailedChecksMessageAndWritesNothing)
{
    // Most Master Key refusals send focus back to the Master Key box.
    const auto master = [](FrmCreateFile& w) -> QWidget* { return w.txtMasterKey; };
    const std::vector<RefusedCase> cases = {
        {"empty name, whatever else is wrong",
         [](FrmCreateFile& w) {
             // Too short and paired with a fractional increment, yet neither is reported.
             w.txtMasterKey->setText(QStringLiteral("12"));
             w.txtIncrement->setText(QStringLiteral("1.2"));
             w.txtSystemName->setText(QString());
         },
         "You Must enter a System name before continuing!",
         {},
         [](FrmCreateFile& w) -> QWidget* { return w.txtSystemName; }},
        {"name beginning with a blank",
         [](FrmCreateFile& w) {
             fillValidSystem(w);
             // A leading blank counts as no name.
             w.txtSystemName->setText(" North");
         },
         "You Must enter a System name before continuing!",
         {},
         [](FrmCreateFile& w) -> QWidget* { return w.txtSystemName; }},
        {"increment with a fraction",
         [](FrmCreateFile& w) {
             fillValidSystem(w);
             w.txtIncrement->setText("1.2");
         },
         "The Increment must be a whole number.",
         {},
         [](FrmCreateFile& w) -> QWidget* { return w.txtIncrement; }},
        {"minimum pin with a fraction",
         [](FrmCreateFile& w) {
             fillValidSystem(w);
             w.txtMinimumPin->setText("2.5");
         },
         "The Minimum Pin must be a whole number.",
         {},
         [](FrmCreateFile& w) -> QWidget* { return w.txtMinimumPin; }},
        {"five angles for six pins",
         [](FrmCreateFile& w) {
             fillValidSystem(w);
             // Clicks the angle option, which shows the angle box.
             w.opType[1]->click();
             // Five angle letters against six pins.
             w.txtAngle->setText("abcde");
         },
         "You have not entered the correct values for all Angles", "Angled Cuts",
         [](FrmCreateFile& w) -> QWidget* { return w.txtAngle; }},
        {"five control-key cuts for six pins",
         [](FrmCreateFile& w) {
             fillValidSystem(w);
             w.opType[2]->click();
             // Five control-key cuts against a six-digit master; this case has no focus check.
             w.txtControlKey->setText("12345");
         },
         "Your Control Key must be the same length as your Master Key", "Control Key Error", nullptr},
        {"a letter in the control key",
         [](FrmCreateFile& w) {
             fillValidSystem(w);
             w.opType[2]->click();
             w.txtControlKey->setText("12A456");
         },
         "You can only use digits in Key Values", "Control Key Error",
         [](FrmCreateFile& w) -> QWidget* { return w.txtControlKey; }},
        {"a control-key cut above the maximum pin",
         [](FrmCreateFile& w) {
             // The master avoids 9, so the only depth above the maximum of 8 is the control key's
             // 9.
             fillValidSystem(w, "823401");
             w.txtMaximumPin->setText("8");
             w.opType[2]->click();
             w.txtControlKey->setText("123459");
         },
         "You can only use the depths 0 to 8 in the Control Key", "Control Key Error",
         [](FrmCreateFile& w) -> QWidget* { return w.txtControlKey; }},
        {"a control-key cut below the minimum pin",
         [](FrmCreateFile& w) {
             // The master avoids 0, so only the control key's 0 breaks the minimum of 1.
             fillValidSystem(w, "923421");
             w.txtMinimumPin->setText("1");
             w.opType[2]->click();
             w.txtControlKey->setText("123450");
         },
         "You can only use the depths 1 to 9 in the Control Key", "Control Key Error",
         [](FrmCreateFile& w) -> QWidget* { return w.txtControlKey; }},
        {"single increment over six depths",
         [](FrmCreateFile& w) {
             // Six depths, 0 to 5, with an increment of 1 is refused with its own title and no
             // focus check.
             fillValidSystem(w, "543210");
             w.txtMaximumPin->setText("5");
             w.txtIncrement->setText("1");
         },
         "Corvanta II is limited to a pin variance of 5 when creating a Single Increment System", "Pin Variance Error",
         nullptr},
        {"five digits for six pins",
         [](FrmCreateFile& w) { fillValidSystem(w, "12345"); },
         "You have selected a 6 Pin System so must enter 6 Digits for the Master Key.",
         {},
         master},
        {"a step beyond the safety factor",
         [](FrmCreateFile& w) { fillValidSystem(w, "192345"); },
         "You have selected a 7 cut Safety Factor, You cannot use a  8 cut differance between adjoining cuts in the "
         "Master Key",
         {},
         master},
        {"a letter inside",
         [](FrmCreateFile& w) { fillValidSystem(w, "12A456"); },
         "You can not use letters as a Master Key pin!",
         {},
         master},
        {"a letter first",
         [](FrmCreateFile& w) { fillValidSystem(w, "A23456"); },
         "You can not use letters as a Master Key pin!",
         {},
         master},
        {"above maximum pin 8",
         [](FrmCreateFile& w) {
             fillValidSystem(w);
             w.txtMaximumPin->setText("8");
         },
         "You have selected an 8 as the maximum Pin Size so you can not use 9 as a master pin!",
         {},
         master},
        {"above maximum pin 7",
         [](FrmCreateFile& w) {
             fillValidSystem(w);
             w.txtMaximumPin->setText("7");
         },
         "You have selected a 7 as the maximum Pin Size so you can not use 9 as a master pin!",
         {},
         master},
        {"below minimum pin 2",
         [](FrmCreateFile& w) {
             fillValidSystem(w, "923421");
             w.txtMinimumPin->setText("2");
         },
         "You have selected a 2 as the minimum Pin Size so you can not use 1 as a master pin!",
         {},
         master},
    };
    // A fresh window for each case, so no typing carries over from the case before.
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrmCreateFile& w = openWindow();
        c.fill(w);
        // Focus is put on a neutral box, so the focus check below shows where the refusal itself
        // moves it.
        w.txtSystemAddress->setFocus();
        {
            ScriptedDialogs dialogs;
            dialogs.answerMsgBox(dialogs::vbOK, c.message);
            QTest::mouseClick(w.cmdCreate, Qt::LeftButton);
            // Exactly one box: the first failed check stops Create.
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(dialogs.shown()[0].title, c.title.isEmpty() ? kTitle : c.title);
            EXPECT_EQ(dialogs.shown()[0].buttons, dialogs::vbOKOnly);
        }
        if (c.focus) {
            EXPECT_EQ(w.focusWidget(), c.focus(w));
        }
        // A refusal leaves both tables empty and keeps the window loaded.
        EXPECT_EQ(count("KeySystem"), 0);
        EXPECT_EQ(count("Patterns"), 0);
        EXPECT_FALSE(w.isUnloaded());
        // The design refused stays typed: the window goes without the question of a way out.
        w.unload(forms::UnloadMode::AppEnding);
        // Flushes any deferred deletion posted by the unload, so the next openWindow does not meet
        // the window of this case.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The angle count is checked before the Master Key length. With six letters the count passes, so
// the letters are stored in upper case even though the five-digit master then refuses Create.
TEST_F(CreateWindowTest, AngleLettersTurnUpperCaseOnceTheirCountIsRightEvenWhenALaterCheckRefuses)
{
    FrmCreateFile& w = openWindow();
    fillValidSystem(w, QStringLiteral("12345"));
    w.opType[1]->click();
    w.txtAngle->setText(QStringLiteral("abcde"));
    {
        ScriptedDialogs dialogs;
        dialogs.answerMsgBox(dialogs::vbOK, "You have not entered the correct values for all Angles");
        w.cmdCreate->click();
    }
    EXPECT_EQ(w.txtAngle->text(), "abcde") << "a wrong count leaves the letters as typed";

    w.txtAngle->setText(QStringLiteral("abcdef"));
    {
        ScriptedDialogs dialogs;
        dialogs.answerMsgBox(dialogs::vbOK,
                             "You have selected a 6 Pin System so must enter 6 Digits for the Master Key.");
        w.cmdCreate->click();
    }
    EXPECT_EQ(w.txtAngle->text(), "ABCDEF");
    EXPECT_EQ(count("KeySystem"), 0);
}

// A valid design with angled cuts: no box is asked, the window unloads, and the program goes on to
// the chooser rather than ending.
TEST_F(CreateWindowTest, CreatesTheSystemAsTypedAndHandsOverToTheChooser)
{
    FrmCreateFile& w = openWindow();
    fillValidSystem(w);
    w.txtSystemAddress->setText(QStringLiteral("1 Main St"));
    w.txtNotes->setText(QStringLiteral("notes"));
    w.opType[1]->click();
    w.txtAngle->setText(QStringLiteral("abcdef"));
    // Guards the reference, because the window may be deleted once it unloads.
    QPointer<FrmCreateFile> window(&w);
    {
        ScriptedDialogs dialogs;
        QTest::mouseClick(w.cmdCreate, Qt::LeftButton);
        EXPECT_TRUE(dialogs.shown().isEmpty());
    }
    EXPECT_TRUE(!window || window->isUnloaded());
    EXPECT_FALSE(forms::FormRegistry::instance().hasEnded());
    // The new system becomes the current one, with ID 1 in an empty table.
    EXPECT_EQ(ps().currentSystemID, 1);

    db::Recordset system;
    ASSERT_TRUE(system.openTable(*ps().keyDb, QStringLiteral("KeySystem")));
    ASSERT_EQ(system.recordCount(), 1);
    EXPECT_EQ(system.text("SystemName"), "North Campus");
    EXPECT_EQ(system.text("Address"), "1 Main St");
    EXPECT_EQ(system.text("Notes"), "notes");
    EXPECT_EQ(system.text("NumberOfPins"), "6");
    // The Master Key is stored encoded; DecodeText decodes it in place and reports failure.
    QString masterKey = system.text("MasterKey");
    ASSERT_TRUE(DecodeText(masterKey));
    EXPECT_EQ(masterKey, "923401");
    // Row count this design is expected to write to Patterns for system 1.
    EXPECT_EQ(count("Patterns", "WHERE SystemNumber = 1"), 6742);

    db::Recordset angleRow;
    // The row at Position 190 carries the angle letters, already in upper case.
    ASSERT_TRUE(angleRow.open(*ps().keyDb, QStringLiteral("Patterns"), QStringLiteral("WHERE Position = 190")));
    ASSERT_EQ(angleRow.recordCount(), 1);
    QString cuts = angleRow.text("Cuts");
    ASSERT_TRUE(DecodeText(cuts));
    EXPECT_EQ(cuts, "ABCDEF 1");
}

// The chooser that follows Create stands on the new system, ready for Open, not on the first listed.
TEST_F(CreateWindowTest, TheChooserAfterCreateSelectsTheNewSystem)
{
    // An existing system is listed first, so selecting the new one is a real choice.
    fixture::write(*ps().keyDb, QStringLiteral("INSERT INTO KeySystem (SystemID, SystemName) VALUES (1, 'Alpha')"));
    FrmCreateFile& w = openWindow();
    fillValidSystem(w);
    {
        ScriptedDialogs dialogs;
        QTest::mouseClick(w.cmdCreate, Qt::LeftButton);
    }
    ASSERT_TRUE(forms::FormRegistry::instance().isLoaded("frmOpenFile"));
    // The new system is the current item and is selected, not the one listed first.
    const QListWidget* list = frmOpenFile().lstSystemFiles;
    ASSERT_EQ(list->count(), 2);
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("North Campus"));
    EXPECT_TRUE(list->currentItem()->isSelected());
}

// Master 123456 has neither a low cut on the right nor a high cut on the left, so both suggestions
// are asked in turn. Cancel at either step writes nothing.
TEST_F(CreateWindowTest, SuggestionsOfferAStepBackBeforeAnythingIsWritten)
{
    const QString right = "May I suggest a 0 or 1 in the right side of your Master Key " + kReenter;
    const QString left = "May I suggest a 9 or 8 in the left side of your Master Key " + kReenter;
    struct Case
    {
        const char* name;
        // Answers scripted in order, each paired with the text it must answer.
        std::vector<std::pair<int, QString>> answers;
        bool created;
    };
    const std::vector<Case> cases = {
        {"cancel in the first", {{dialogs::vbCancel, right}}, false},
        {"cancel in the second", {{dialogs::vbOK, right}, {dialogs::vbCancel, left}}, false},
        {"both accepted", {{dialogs::vbOK, right}, {dialogs::vbOK, left}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrmCreateFile& w = openWindow();
        // The digits differ by 1 each, so no safety-factor refusal comes before the suggestions.
        fillValidSystem(w, QStringLiteral("123456"));
        {
            ScriptedDialogs dialogs;
            for (const auto& [answer, text] : c.answers) {
                dialogs.answerMsgBox(answer, text);
            }
            w.cmdCreate->click();
            // Every suggestion shown is OK/Cancel under the application title.
            for (const auto& shown : dialogs.shown()) {
                EXPECT_EQ(shown.buttons, dialogs::vbOKCancel);
                EXPECT_EQ(shown.title, kTitle);
            }
        }
        EXPECT_EQ(count("KeySystem") > 0, c.created);
        EXPECT_EQ(count("Patterns") > 0, c.created);
        // A created system has already unloaded the window; only a cancelled one needs unloading
        // here.
        if (!w.isUnloaded()) {
            w.unload(forms::UnloadMode::AppEnding);
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Control key 141223 has the same odd or even cut as master 923401 at each of the six positions,
// for example 9 and 1 are both odd, and 2 and 4 both even. Cancel writes nothing, OK goes on and
// writes the row at Position 200.
TEST_F(CreateWindowTest, AControlKeyOfTheMastersParityIsWarnedAbout)
{
    for (const int answer : {dialogs::vbCancel, dialogs::vbOK}) {
        FrmCreateFile& w = openWindow();
        fillValidSystem(w);
        w.opType[2]->click();
        w.txtControlKey->setText(QStringLiteral("141223"));
        {
            ScriptedDialogs dialogs;
            dialogs.answerMsgBox(answer, "A System Key will match the Control Key!!" + kReenter);
            w.cmdCreate->click();
        }
        EXPECT_EQ(count("Patterns", "WHERE Position = 200"), answer == dialogs::vbOK ? 1 : 0);
        if (!w.isUnloaded()) {
            w.unload(forms::UnloadMode::AppEnding);
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CreateWindowTest, ADatabaseFailureIsShownAndTheWindowStaysWithNothingWritten)
{
    // The trigger aborts only rows for page 60, so rows of other pages can be written before the
    // failure. The zero counts below require that nothing of the attempt remains.
    ASSERT_TRUE(fixture::write(*ps().keyDb,
                               QStringLiteral("CREATE TRIGGER RefuseLastPage BEFORE INSERT ON Patterns "
                                              "WHEN NEW.PageNumber = 60 BEGIN SELECT RAISE(ABORT, 'disk is full'); "
                                              "END")));
    FrmCreateFile& w = openWindow();
    fillValidSystem(w);
    {
        ScriptedDialogs dialogs;
        // One critical OK box whose text carries the database's own error.
        dialogs.answerMsgBox(dialogs::vbOK);
        w.cmdCreate->click();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_TRUE(dialogs.shown()[0].text.contains("disk is full"));
        EXPECT_EQ(dialogs.shown()[0].icon, dialogs::vbCritical);
    }
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.txtSystemName->text(), "North Campus");
    EXPECT_EQ(count("KeySystem"), 0);
    EXPECT_EQ(count("Patterns"), 0);
    // No system was made current.
    EXPECT_EQ(ps().currentSystemID, 0);
}

// Each way out of the window is tried with and without a stored system. The program ends only when
// none exists.
TEST_F(CreateWindowTest, CancelEscAndTheCloseBoxEndTheProgramOnlyWhenNoSystemExists)
{
    for (const WayOut way : everyWayOut) {
        for (const bool systemExists : {false, true}) {
            SCOPED_TRACE(testing::Message() << wayOutName(way) << (systemExists ? ", a system" : ", no system"));
            // Resets the registry for each pass and installs an end action that does nothing;
            // hasEnded still reports whether an end was asked for.
            forms::FormRegistry::instance().reset();
            forms::FormRegistry::instance().setEndHook([] {});
            fixture::write(*ps().keyDb, QStringLiteral("DELETE FROM KeySystem"));
            if (systemExists) {
                fixture::write(*ps().keyDb,
                               QStringLiteral("INSERT INTO KeySystem (SystemID, SystemName) VALUES (1, 'A')"));
            }
            FrmCreateFile& w = openWindow();
            QPointer<FrmCreateFile> window(&w);
            // Leaves the window by the chosen way, using the name box and the Cancel button where
            // that way needs them.
            leaveBy(way, w, w.txtSystemName, w.cmdCancel);
            EXPECT_TRUE(!window || window->isUnloaded());
            EXPECT_EQ(forms::FormRegistry::instance().hasEnded(), !systemExists);
        }
    }
}

// Esc is Cancel: a design typed and not created is asked about first, from whichever box Esc is pressed in, and
// Cancel stays with it.
TEST_F(CreateWindowTest, EscAsksAboutADesignNotCreatedAsCancelDoes)
{
    // One dialog script serves every pass; pending() must fall back to 0 after each Esc.
    ScriptedDialogs dialogs;
    fixture::write(*ps().keyDb, QStringLiteral("INSERT INTO KeySystem (SystemID, SystemName) VALUES (1, 'A')"));
    const QString notCreated = QStringLiteral("The key system typed here has not been created. Create it now?");
    for (const LeavingAnswer& leaving : leavingAnswers()) {
        // Yes would run Create, whose checks are covered by the tests above.
        if (leaving.stores)
            continue; // Yes runs Create, whose checks have tests of their own
        for (const bool fromTheBrandBox : {false, true}) {
            SCOPED_TRACE(testing::Message() << leaving.answer << (fromTheBrandBox ? " brand box" : " name box"));
            forms::FormRegistry::instance().reset();
            forms::FormRegistry::instance().setEndHook([] {});
            FrmCreateFile& w = openWindow();
            QPointer<FrmCreateFile> window(&w);
            // Typed keys make the window hold a design not created, so Esc asks about it.
            QTest::keyClicks(w.txtSystemName, QStringLiteral("North"));
            QWidget* escFrom = fromTheBrandBox ? static_cast<QWidget*>(w.txtLockBrand) : w.txtSystemName;
            escFrom->setFocus();
            dialogs.answerMsgBox(leaving.answer, notCreated);
            QTest::keyClick(escFrom, Qt::Key_Escape);
            EXPECT_EQ(dialogs.pending(), 0);
            EXPECT_EQ(!window || window->isUnloaded(), leaving.leaves);
            if (!leaving.leaves) {
                EXPECT_EQ(w.txtSystemName->text(), QStringLiteral("North"));
                // Staying returns focus to the name box, even when Esc came from the brand box.
                EXPECT_EQ(QApplication::focusWidget(), w.txtSystemName) << "back in the box typed in";
            }
        }
    }
}

// Lengths typed into the Pin Sizes window opened over this one for a new brand are asked about before Cancel
// takes both windows away: Cancel keeps them, No goes on to the chooser, or ends the program with no system.
TEST_F(CreateWindowTest, CancelAsksAboutLengthsTypedForANewBrandFirst)
{
    ScriptedDialogs dialogs;
    const QString question = QStringLiteral("Save the changes typed in Pin Sizes?");
    for (const bool systemExists : {false, true}) {
        SCOPED_TRACE(systemExists);
        forms::FormRegistry::instance().reset();
        forms::FormRegistry::instance().setEndHook([] {});
        fixture::write(*ps().keyDb, QStringLiteral("DELETE FROM KeySystem"));
        fixture::write(*ps().keyDb, QStringLiteral("DELETE FROM Manufacturer"));
        ps().currentLockBrand.clear();
        if (systemExists)
            fixture::write(*ps().keyDb, QStringLiteral("INSERT INTO KeySystem (SystemID, SystemName) VALUES (1, 'A')"));
        FrmCreateFile& w = openWindow();
        // Agreeing to the new brand XY loads Pin Sizes over the window.
        dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("\"XY\" is a new lock brand. Add it?"));
        w.txtLockBrand->setFocus();
        w.txtLockBrand->setEditText(QStringLiteral("XY"));
        w.txtSystemAddress->setFocus();
        ASSERT_TRUE(forms::FormRegistry::instance().isLoaded("frmManufacturer"));
        FrmManufacturer& pinSizes = frmManufacturer();
        // A length typed in Pin Sizes but not yet saved.
        pinSizes.txtBottom[0]->setText(QStringLiteral(".110"));

        // The brand typed is a design not created: the window's own question comes first, and No leaves it.
        const QString notCreated = QStringLiteral("The key system typed here has not been created. Create it now?");
        // Scripts No to the window's own question, then Cancel to the Pin Sizes question: both
        // windows stay and the length is kept.
        dialogs.answerMsgBox(dialogs::vbNo, notCreated);
        dialogs.answerMsgBox(dialogs::vbCancel, question);
        w.cmdCancel->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(pinSizes.isVisible());
        EXPECT_EQ(pinSizes.txtBottom[0]->text(), ".110");
        EXPECT_FALSE(forms::FormRegistry::instance().hasEnded());
        // Lets queued events run before the second Cancel.
        QCoreApplication::processEvents();

        // No to the design dropped it: only the lengths are left to ask about.
        EXPECT_FALSE(w.hasUnstoredTyping());
        // This time only the Pin Sizes question is asked; No closes both windows without saving
        // the length.
        dialogs.answerMsgBox(dialogs::vbNo, question);
        w.cmdCancel->click();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmCreateFile"));
        EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmManufacturer"));
        EXPECT_EQ(forms::FormRegistry::instance().hasEnded(), !systemExists);
        // The unsaved .110 was dropped, so the stored bottom length is still the blank a new brand
        // starts with.
        EXPECT_EQ(storedPinLengths(*ps().keyDb, QStringLiteral("XY")).value_or(PinLengths{}).bottom[0], " ");
    }
}

TEST_F(CreateWindowTest, PreviewRunsWhenTheMasterKeyReachesThePinCount)
{
    FrmCreateFile& w = openWindow();
    // Four pins, so the fourth master digit triggers the preview.
    overtype(w.txtNumberofPins, QStringLiteral("4"));
    QTest::keyClicks(w.txtMasterKey, QStringLiteral("135"));
    EXPECT_EQ(w.List1->count(), 0);
    QTest::keyClicks(w.txtMasterKey, QStringLiteral("7"));
    ASSERT_EQ(w.List1->count(), 4);
    // Each list line is a page with its count; these values and the total of 189 are what master
    // 1357 with the default parameters is expected to give.
    EXPECT_EQ(w.List1->item(0)->text(), "Page 1    = 50");
    EXPECT_EQ(w.List1->item(3)->text(), "Page 4    = 39");
    EXPECT_EQ(w.lblTotalChanges->text(), "Total Usable Change Keys = 189");

    // A fifth digit and a new pin count of 6 leave the list as it was: only the Master Key box
    // runs the preview, and only when its length matches the count.
    QTest::keyClicks(w.txtMasterKey, QStringLiteral("1"));
    overtype(w.txtNumberofPins, QStringLiteral("6"));
    EXPECT_EQ(w.List1->count(), 4) << "only the Master Key box runs the preview";

    // A single increment over ten depths: the preview refuses and keeps its list.
    w.txtMasterKey->setText(QStringLiteral("1"));
    w.txtIncrement->setText(QStringLiteral("1"));
    {
        ScriptedDialogs dialogs;
        dialogs.answerMsgBox(dialogs::vbOK,
                             "Corvanta II is limited to a pin variance of 5 when creating a Single Increment System");
        w.txtMasterKey->setText(QStringLiteral("135791"));
        EXPECT_EQ(dialogs.shown().value(0).title, "Pin Variance Error");
    }
    EXPECT_EQ(w.List1->count(), 4);
    // The refusal moves focus to the Minimum Pin box.
    EXPECT_EQ(w.focusWidget(), w.txtMinimumPin);
}

TEST_F(CreateWindowTest, PreviewListsMoreThanThreeHundredPages)
{
    FrmCreateFile& w = openWindow();
    // Seven pins, depths 1 to 5 and an increment of 1: the list is expected to run to 320 pages.
    overtype(w.txtNumberofPins, QStringLiteral("7"));
    overtype(w.txtMinimumPin, QStringLiteral("1"));
    overtype(w.txtMaximumPin, QStringLiteral("5"));
    w.txtIncrement->setText(QStringLiteral("1"));
    w.txtMasterKey->setText(QStringLiteral("A345123"));
    EXPECT_EQ(w.List1->count(), 320);
    EXPECT_EQ(w.List1->item(319)->text(), "Page 320  = 64");
}

TEST_F(CreateWindowTest, RandomMasterFitsTheParametersOrSaysWhyNot)
{
    FrmCreateFile& w = openWindow();
    // With the minimum at 1, every generated cut must lie between 1 and 9.
    overtype(w.txtMinimumPin, QStringLiteral("1"));
    {
        ScriptedDialogs dialogs;
        // Twenty draws, because the master is random. Each one must have a high cut of 8 or 9
        // among the first two and a low cut of 2 or less among the last two, and no box may be
        // asked.
        for (int i = 0; i < 20; ++i) {
            w.cmdRandomMaster->click();
            const QString master = w.txtMasterKey->text();
            ASSERT_EQ(master.size(), 6);
            for (QChar c : master) {
                EXPECT_TRUE(c >= u'1' && c <= u'9') << master.toStdString();
            }
            EXPECT_TRUE(master[0] >= u'8' || master[1] >= u'8') << master.toStdString();
            EXPECT_TRUE(master[4] <= u'2' || master[5] <= u'2') << master.toStdString();
        }
        EXPECT_TRUE(dialogs.shown().isEmpty());
    }
    EXPECT_GT(w.List1->count(), 0) << "the placed master was previewed";

    // Four pins with a safety factor of 2 are expected to leave no master to place: one box names
    // the Safety Factor, and the previous master stays.
    overtype(w.txtNumberofPins, QStringLiteral("4"));
    overtype(w.txtMinimumPin, QStringLiteral("0"));
    overtype(w.txtSafetyFactor, QStringLiteral("2"));
    const QString before = w.txtMasterKey->text();
    {
        ScriptedDialogs dialogs;
        dialogs.answerMsgBox(dialogs::vbOK);
        w.cmdRandomMaster->click();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_TRUE(dialogs.shown()[0].text.contains("Safety Factor"));
    }
    EXPECT_EQ(w.txtMasterKey->text(), before);
}

// With the control-key option chosen, Random Master first needs a full control key of digits. Each
// refusal is OK/Cancel titled Control Key Error and leaves the master empty.
TEST_F(CreateWindowTest, RandomMasterAsksForACompleteControlKey)
{
    FrmCreateFile& w = openWindow();
    w.opType[2]->click();
    for (const auto& [controlKey, message] :
         {std::pair<QString, QString>{"", "You must enter 6 cuts for your Control Key"},
          std::pair<QString, QString>{"12a456", "You can only use digits in Key Values"}}) {
        w.txtControlKey->setText(controlKey);
        ScriptedDialogs dialogs;
        dialogs.answerMsgBox(dialogs::vbCancel, message);
        w.cmdRandomMaster->click();
        EXPECT_EQ(dialogs.shown().value(0).title, "Control Key Error");
        EXPECT_EQ(dialogs.shown().value(0).buttons, dialogs::vbOKCancel);
        EXPECT_EQ(w.txtMasterKey->text(), "");
    }
}

TEST_F(CreateWindowTest, LeavingTheBrandBoxAddsABrandNotStoredByItsWholeNameOnceTheOperatorAgrees)
{
    bool added = false;
    // Stores ABC, so the cases below can meet an existing brand.
    ASSERT_TRUE(addLockBrandIfNew(*ps().keyDb, QStringLiteral("ABC"), &added));
    FrmCreateFile& w = openWindow();
    ScriptedDialogs dialogs;
    struct Case
    {
        QString brand;
        // The answer scripted for the brand question; 0 means no question is expected.
        int answer; // 0: nothing is asked
    };
    // Cases run in order on one window: abc matches ABC in any case, and blanks ask nothing. AB is
    // only part of a stored name, so it asks and is added. XYZ is added, so the later xyz asks
    // nothing. XYQ is refused with No.
    for (const Case& c : {Case{"abc", 0}, Case{"ABC", 0}, Case{"", 0}, Case{"   ", 0}, Case{"AB", dialogs::vbYes},
                          Case{"XYZ", dialogs::vbYes}, Case{"xyz", 0}, Case{"XYQ", dialogs::vbNo}}) {
        SCOPED_TRACE(c.brand.toStdString());
        const int before = count("Manufacturer");
        const QString brandBefore = ps().currentLockBrand;
        if (c.answer != 0)
            dialogs.answerMsgBox(c.answer, QStringLiteral("\"%1\" is a new lock brand. Add it?").arg(c.brand));
        // The question comes when focus leaves the brand box, so the brand is typed with focus in
        // it and focus then moves to the address box.
        w.txtLockBrand->setFocus();
        w.txtLockBrand->setEditText(c.brand);
        w.txtSystemAddress->setFocus();
        EXPECT_EQ(dialogs.pending(), 0);
        const bool adds = c.answer == dialogs::vbYes;
        // A refused brand is gone from the box, and the one before it is back.
        EXPECT_EQ(ps().currentLockBrand, c.answer == dialogs::vbNo ? brandBefore : c.brand);
        EXPECT_EQ(w.txtLockBrand->currentText(), ps().currentLockBrand);
        EXPECT_EQ(count("Manufacturer"), before + (adds ? 1 : 0));
        EXPECT_EQ(forms::FormRegistry::instance().isLoaded("frmManufacturer"), adds);
        if (adds) {
            const auto lengths = storedPinLengths(*ps().keyDb, c.brand);
            ASSERT_TRUE(lengths);
            // A new brand starts with blank pin lengths, from the first bottom length to the tenth
            // top one.
            EXPECT_EQ(lengths->bottom[0], " ");
            EXPECT_EQ(lengths->top[9], " ");
            // Pin Sizes closes by its close box with nothing filled in.
            auto* pinSizes = forms::FormRegistry::instance().find("frmManufacturer");
            ASSERT_TRUE(pinSizes);
            pinSizes->close();
            EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmManufacturer"));
            // Pin Sizes took the active window, so this window is activated again before the next
            // case types into it.
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        }
    }
}

// The brand box is left only for another control of the window: the drop-down list opened, even first thing,
// asks nothing. Cancel keeps the brand typed with the caret where it was; Yes opens Pin
// Sizes with the focus on the first length, so that the next keys go there and not into the brand's name.
TEST_F(CreateWindowTest, TheBrandQuestionComesOnlyWhenTheBoxIsLeftAndCancelKeepsTheBrand)
{
    bool added = false;
    ASSERT_TRUE(addLockBrandIfNew(*ps().keyDb, QStringLiteral("ABC"), &added));
    FrmCreateFile& w = openWindow();
    ScriptedDialogs dialogs;
    // Clicks into the brand's edit line and types a name that is not stored.
    QTest::mouseClick(w.txtLockBrand->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(w.txtLockBrand, QStringLiteral("Hospilock"));
    // Opening and closing the drop-down list moves focus away for a moment, but the test expects
    // no question.
    w.txtLockBrand->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.txtLockBrand->view()->window()));
    w.txtLockBrand->hidePopup();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "the first drop-down asked";

    const QString question = QStringLiteral("\"Hospilock\" is a new lock brand. Add it?");
    // The caret is put at 4, so the test can check that Cancel puts it back there without
    // selecting text.
    w.txtLockBrand->lineEdit()->setCursorPosition(4);
    dialogs.answerMsgBox(dialogs::vbCancel, question);
    QTest::keyClick(w.txtLockBrand, Qt::Key_Tab);
    ASSERT_EQ(dialogs.shown().size(), 1);
    // The brand question is shown over the Create window, under the window's title without its
    // trailing blank, with Yes, No and Cancel.
    EXPECT_EQ(dialogs.shown()[0].over, QStringLiteral("frmCreateFile"));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Corvanta II - Create Master Key"));
    EXPECT_EQ(dialogs.shown()[0].buttons, dialogs::vbYesNoCancel);
    EXPECT_EQ(w.txtLockBrand->currentText(), QStringLiteral("Hospilock"));
    EXPECT_EQ(QApplication::focusWidget(), w.txtLockBrand);
    EXPECT_EQ(w.txtLockBrand->lineEdit()->cursorPosition(), 4);
    EXPECT_FALSE(w.txtLockBrand->lineEdit()->hasSelectedText());
    // Only the brand stored in setup exists; Cancel neither adds the brand nor opens Pin Sizes.
    EXPECT_EQ(count("Manufacturer"), 1);
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmManufacturer"));

    dialogs.answerMsgBox(dialogs::vbYes, question);
    QTest::keyClick(w.txtLockBrand, Qt::Key_Tab);
    ASSERT_TRUE(forms::FormRegistry::instance().isLoaded("frmManufacturer"));
    FrmManufacturer& pinSizes = frmManufacturer();
    pinSizes.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pinSizes));
    // After Yes, focus is on the first bottom length, so the next keys land there, and Pin Sizes
    // shows the new brand.
    EXPECT_EQ(QApplication::focusWidget(), pinSizes.txtBottom[0]);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(".145"));
    EXPECT_EQ(pinSizes.cmbLockBrand->currentText(), QStringLiteral("Hospilock"));
    EXPECT_EQ(pinSizes.txtBottom[0]->text(), QStringLiteral(".145"));
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(CreateWindowTest, TheBrandListLeavesOutBlankNamesUntilTheMinimumPinBoxIsEntered)
{
    // The brand stored with leading blanks is left out of the list at first, and the current brand
    // Zeta is not shown until the Minimum Pin box is entered.
    fixture::write(*ps().keyDb,
                   QStringLiteral("INSERT INTO Manufacturer (Name) VALUES ('Zeta'), ('  Hidden'), ('alpha')"));
    ps().currentLockBrand = QStringLiteral("Zeta");
    FrmCreateFile& w = openWindow();
    QStringList listed;
    for (int i = 0; i < w.txtLockBrand->count(); ++i) {
        listed << w.txtLockBrand->itemText(i);
    }
    // Listed in order regardless of case, with alpha before Zeta.
    EXPECT_EQ(listed, (QStringList{"alpha", "Zeta"}));
    EXPECT_EQ(w.txtLockBrand->currentText(), "");

    w.txtMinimumPin->setFocus();
    // Entering the Minimum Pin box brings all three brands into the list and shows the current
    // brand.
    EXPECT_EQ(w.txtLockBrand->count(), 3);
    EXPECT_EQ(w.txtLockBrand->currentText(), "Zeta");
}

TEST_F(CreateWindowTest, TheBrandIsStoredAsTypedAndANewBrandsPinSizesGoWithTheWindow)
{
    bool added = false;
    ASSERT_TRUE(addLockBrandIfNew(*ps().keyDb, QStringLiteral("XYZ"), &added));
    FrmCreateFile& w = openWindow();
    fillValidSystem(w);
    // Typed after a click, "XY" stays "XY" although "XYZ" is listed: leaving the box adds the brand XY and
    // opens Pin Sizes over the window for it.
    QTest::mouseClick(w.txtLockBrand->lineEdit(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::keyClicks(w.txtLockBrand, QStringLiteral("XY"));
    EXPECT_EQ(w.txtLockBrand->currentText(), QStringLiteral("XY"));
    {
        ScriptedDialogs dialogs;
        dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("\"XY\" is a new lock brand. Add it?"));
        QTest::keyClick(w.txtLockBrand, Qt::Key_Tab);
    }
    ASSERT_TRUE(forms::FormRegistry::instance().isLoaded("frmManufacturer"));
    EXPECT_EQ(count("Manufacturer", "WHERE Name = 'XY'"), 1);

    // Create takes Pin Sizes away with the window: it does not stay over the chooser.
    {
        ScriptedDialogs dialogs;
        QTest::mouseClick(w.cmdCreate, Qt::LeftButton);
    }
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmManufacturer"));
    EXPECT_TRUE(forms::FormRegistry::instance().isLoaded("frmOpenFile"));
    // The system stores the brand as typed, XY, not the listed XYZ.
    EXPECT_EQ(ps().keyDb->scalar(QStringLiteral("SELECT LockBrand FROM KeySystem"))->toString(), QStringLiteral("XY"));
}

TEST_F(CreateWindowTest, EveryOpeningIsCentredOnTheScreen)
{
    // A system exists, so Cancel closes the window without ending the program and the window can
    // open again.
    fixture::write(*ps().keyDb, QStringLiteral("INSERT INTO KeySystem (SystemID, SystemName) VALUES (1, 'North')"));
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        FrmCreateFile& w = openWindow();
        // The window's centre must be within 2 pixels, by Manhattan distance, of the centre of the
        // primary screen's available area.
        EXPECT_LE((w.geometry().center() - middle).manhattanLength(), 2);
        // Moves the window into the corner before closing, so the second opening shows it is
        // centred again, not put back where it was.
        w.move(0, 0);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        ASSERT_FALSE(forms::FormRegistry::instance().isLoaded("frmCreateFile"));
    }
}

} // namespace
