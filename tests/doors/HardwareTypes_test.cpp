/*
 * Tests the hardware type list in the door register and the Edit Hardware Descriptions window,
 * which renames the Text1 value of doors. Each test starts with doors A1 ("Lever") and A2 ("X") in
 * the fixture's system and B1 ("Lever") in the next system. The tests check which types each
 * window offers, how a rename is limited to one system or spread to all of them, and the questions
 * asked about typing that has not been saved. They also check the answers when another connection
 * changes or deletes the doors during the edit. The last suite runs every way of leaving the
 * editor against each answer.
 */
#include "DoorsWindowTest.h"

#include "common/GuardedWrite.h"
#include "common/ProgramState.h"
#include "doors/FrmDoors.h"
#include "doors/FrmEditHardware.h"
#include "doors/HardwareTypes.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/MainMenus.h"
#include "support/Clicks.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"
#include "support/WaysOut.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class HardwareTypesTest : public DoorsWindowTest
{
protected:
    void SetUp() override
    {
        DoorsWindowTest::SetUp();
        insertDoor(m_system * 10000 + 1, QStringLiteral("A1"));
        insertDoor(m_system * 10000 + 2, QStringLiteral("A2"));
        // B1 belongs to the next system, so the tests can show whether a rename stays inside
        // m_system.
        insertDoor((m_system + 1) * 10000 + 1, QStringLiteral("B1"), QString(8, u' '), SystemNumber(m_system + 1));
        setType(m_system * 10000 + 1, QStringLiteral("Lever"));
        setType(m_system * 10000 + 2, QStringLiteral("X"));
        setType((m_system + 1) * 10000 + 1, QStringLiteral("Lever"));
    }

    void setType(qint32 doorId, const QString& type)
    {
        fixture::write(*ps().keyDb, QStringLiteral("UPDATE Doors SET Text1 = ? WHERE DoorID = ?"), {type, doorId});
    }

    QStringList items(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }

    FrmEditHardware& openEditor()
    {
        frmMain().menus().action(QStringLiteral("mnuEditHardware"))->trigger();
        return frmEditHardware();
    }
};

TEST_F(HardwareTypesTest, TheRegisterOffersLongerTypesOfEverySystemAndCountsItsOwn)
{
    FrmDoors& w = openRegister();
    // The one-letter "X" is not offered, but "Lever" is offered once even though two systems use
    // it.
    ASSERT_EQ(w.cmbHardware->count(), 1);
    EXPECT_EQ(w.cmbHardware->itemText(0), QStringLiteral("Lever"));
    w.cmbHardware->setEditText(QStringLiteral("Lever"));
    // The count covers only this system's doors, so B1 is left out. The match is case-sensitive,
    // so "lever" gives no count.
    EXPECT_EQ(w.txtNumberofHardware->text(), QStringLiteral("1"));
    w.cmbHardware->setEditText(QStringLiteral("lever"));
    EXPECT_EQ(w.txtNumberofHardware->text(), QString());
}

TEST_F(HardwareTypesTest, RenameNeedsAChosenTypeStaysInTheSystemAndAsksBeforeAllSystems)
{
    FrmEditHardware& w = openEditor();
    EXPECT_FALSE(frmMain().isVisible());
    // The editor lists only this system's types at first, and Save stays disabled until one is
    // chosen.
    EXPECT_EQ(items(w.cmbHardware), (QStringList{QStringLiteral("Lever"), QStringLiteral("X")}));
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_TRUE(w.opSys->isChecked());

    clickListItem(w.cmbHardware->item(0));
    EXPECT_EQ(w.lblHardware->text(), QStringLiteral("Lever"));
    ASSERT_TRUE(w.cmdSave->isEnabled());
    typeInto(w.txtChangeTo, QStringLiteral("Lever set"));
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(doorField(m_system * 10000 + 1, QStringLiteral("Text1")).toString(), QStringLiteral("Lever set"));
    // With opSys checked, the rename reaches A1 but leaves B1 in the other system as it was.
    EXPECT_EQ(doorField((m_system + 1) * 10000 + 1, QStringLiteral("Text1")).toString(), QStringLiteral("Lever"));

    // Across all systems it asks first; No changes nothing.
    w.opAll->setChecked(true);
    // After the first rename, "Lever" remains only on B1, which the all-systems list still shows.
    clickListItem(w.cmbHardware->findItems(QStringLiteral("Lever"), Qt::MatchExactly).first());
    typeInto(w.txtChangeTo, QStringLiteral("Knob"));
    // Answers are queued before the click that raises the box, and the expected text checks the
    // question asked.
    dialogs.answerMsgBox(dialogs::vbNo,
                         QStringLiteral("Change \"Lever\" to \"Knob\" on the doors of every key system?"));
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(doorField((m_system + 1) * 10000 + 1, QStringLiteral("Text1")).toString(), QStringLiteral("Lever"));
    dialogs.answerMsgBox(dialogs::vbYes);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(doorField((m_system + 1) * 10000 + 1, QStringLiteral("Text1")).toString(), QStringLiteral("Knob"));
    // The list is now built from every system and comes back sorted.
    EXPECT_EQ(items(w.cmbHardware),
              (QStringList{QStringLiteral("Knob"), QStringLiteral("Lever set"), QStringLiteral("X")}));

    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    // The editor hides the main window while it is open, and Exit brings the main window back.
    EXPECT_TRUE(frmMain().isVisible());
}

// The "to:" box takes the type clicked; entering it, by the mouse or by Tab, and typing replaces that text
// rather than adding to it.
TEST_F(HardwareTypesTest, TypingIntoTheFilledToBoxReplacesTheTypeClicked)
{
    FrmEditHardware& w = openEditor();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const bool byMouse : {true, false}) {
        SCOPED_TRACE(byMouse ? "mouse" : "Tab");
        // The type clicked again replaces the description typed for it only as the operator answers.
        if (!byMouse)
            dialogs.answerMsgBox(dialogs::vbNo,
                                 QStringLiteral("Save the changes typed in Edit Hardware Descriptions?"));
        clickListItem(w.cmbHardware->findItems(QStringLiteral("Lever"), Qt::MatchExactly).first());
        ASSERT_EQ(w.txtChangeTo->text(), QStringLiteral("Lever"));
        if (byMouse) {
            QTest::mouseClick(w.txtChangeTo, Qt::LeftButton, {}, w.txtChangeTo->rect().center());
        } else {
            w.opSys->setFocus();
            // Backtab from opSys moves focus to txtChangeTo, which shows the tab order the
            // operator relies on.
            QTest::keyClick(w.opSys, Qt::Key_Backtab);
            ASSERT_EQ(QApplication::focusWidget(), w.txtChangeTo);
        }
        // Lets the focus change finish being handled before the keys arrive, so the replacement is
        // tested on a box that has already been entered.
        QCoreApplication::processEvents();
        QTest::keyClicks(w.txtChangeTo, QStringLiteral("Mortice"));
        EXPECT_EQ(w.txtChangeTo->text(), QStringLiteral("Mortice"));
    }
}

// "Lever" clicked and a new description typed for it, then "X" clicked: the click asks. Cancel stays with the
// typing, still counted, so that Done asks again; No shows X; Yes renames Lever first; a Yes whose rename is
// refused stays as Cancel does.
TEST_F(HardwareTypesTest, ClickingAnotherTypeAsksAboutTheTypedDescriptionAndTheAnswerHolds)
{
    // Each row gives the answer to the question and whether the rename that a Yes starts is
    // refused by the database.
    const struct
    {
        const char* name;
        int reply;
        bool isRefused;
    } answers[] = {
        {"Cancel (Esc, the close box)", dialogs::vbCancel, false},
        {"No", dialogs::vbNo, false},
        {"Yes", dialogs::vbYes, false},
        {"Yes refused", dialogs::vbYes, true},
    };
    const QString question = QStringLiteral("Save the changes typed in Edit Hardware Descriptions?");
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.name);
        // The trigger is dropped on every pass, so a refusal left by an earlier row does not block
        // setType.
        fixture::write(*ps().keyDb, QStringLiteral("DROP TRIGGER IF EXISTS NoDoorChanges"));
        setType(m_system * 10000 + 1, QStringLiteral("Lever"));
        FrmEditHardware& w = openEditor();
        clickListItem(w.cmbHardware->findItems(QStringLiteral("Lever"), Qt::MatchExactly).first());
        typeInto(w.txtChangeTo, QStringLiteral("Lever set"));
        if (answer.isRefused) {
            // The trigger is created only after the typing, so the refusal hits the rename that
            // the Yes answer starts, not the setup.
            fixture::write(*ps().keyDb, QStringLiteral("CREATE TRIGGER NoDoorChanges BEFORE UPDATE ON Doors BEGIN "
                                                       "SELECT RAISE(ABORT, 'doors are locked'); END"));
        }
        dialogs.answerMsgBox(answer.reply, question);
        if (answer.isRefused)
            dialogs.answerMsgBox(dialogs::vbOK);
        clickListItem(w.cmbHardware->findItems(QStringLiteral("X"), Qt::MatchExactly).first());
        EXPECT_EQ(dialogs.pending(), 0);
        // Cancel and a refused Yes both keep Lever chosen with the typing in place. No and a plain
        // Yes move on to X.
        const bool stays = answer.reply == dialogs::vbCancel || answer.isRefused;
        EXPECT_EQ(doorField(m_system * 10000 + 1, QStringLiteral("Text1")).toString(),
                  answer.reply == dialogs::vbYes && !answer.isRefused ? QStringLiteral("Lever set")
                                                                      : QStringLiteral("Lever"));
        EXPECT_EQ(w.lblHardware->text(), stays ? QStringLiteral("Lever") : QStringLiteral("X"));
        EXPECT_EQ(w.txtChangeTo->text(), stays ? QStringLiteral("Lever set") : QStringLiteral("X"));
        ASSERT_TRUE(w.cmbHardware->currentItem());
        EXPECT_EQ(w.cmbHardware->currentItem()->text(), w.lblHardware->text());
        EXPECT_EQ(w.hasUnstoredTyping(), stays);
        if (stays)
            dialogs.answerMsgBox(dialogs::vbNo, question);
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(frmMain().isVisible());
    }
}

TEST_F(HardwareTypesTest, ARenameInThisSystemThatFindsNoDoorSaysSoAndNamesTheSystemsTypes)
{
    // Moving A1 to "Knob" leaves no door of this system with "Lever", while B1 still has it.
    setType(m_system * 10000 + 1, QStringLiteral("Knob"));
    FrmEditHardware& w = openEditor();
    clickListItem(w.cmbHardware->findItems(QStringLiteral("Lever"), Qt::MatchExactly).first());
    typeInto(w.txtChangeTo, QStringLiteral("Lever set"));
    // The message lists this system's own types, "Knob" and "X", the one-letter type included.
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("No door of this system has \"Lever\"; nothing was changed. The "
                                                       "hardware descriptions of this system's doors are:\n\nKnob\nX"));
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(doorField((m_system + 1) * 10000 + 1, QStringLiteral("Text1")).toString(), QStringLiteral("Lever"));
}

// Another program renames "Lever" while a new description is typed for it, on every door or on this system's only:
// the rename is refused as changed elsewhere, nothing stored, and the window shows the description those doors hold
// now, the typing kept over it, for the next Save to rename; a Save after that finds nothing left to rename and says
// nothing. Doors of the type deleted meanwhile leave no description to rename: none is shown, the typing kept.
TEST_F(HardwareTypesTest, ARenameOfATypeChangedElsewhereShowsTheTypeAsStoredAndTheNextSaveRenamesIt)
{
    const struct
    {
        const char* where;
        QString elsewhere;
        // What the doors that had "Lever" hold now; empty when none is left.
        QString now;
        QString otherSystemsDoor;
    } cases[] = {
        {"every door", QStringLiteral("UPDATE Doors SET Text1 = 'Lever 2' WHERE Text1 = 'Lever'"),
         QStringLiteral("Lever 2"), QStringLiteral("Lever 2")},
        {"this system's doors",
         QStringLiteral("UPDATE Doors SET Text1 = 'Lever 2' WHERE Text1 = 'Lever' AND SystemNumber = %1"),
         QStringLiteral("Lever 2"), QStringLiteral("Lever")},
        {"this system's doors deleted", QStringLiteral("DELETE FROM Doors WHERE Text1 = 'Lever' AND SystemNumber = %1"),
         QString(), QStringLiteral("Lever")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        setType(m_system * 10000 + 1, QStringLiteral("Lever"));
        setType((m_system + 1) * 10000 + 1, QStringLiteral("Lever"));
        FrmEditHardware& w = openEditor();
        clickListItem(w.cmbHardware->findItems(QStringLiteral("Lever"), Qt::MatchExactly).first());
        typeInto(w.txtChangeTo, QStringLiteral("Lever set"));
        // OtherInstallation writes through a connection separate from the program's. The %1 in the
        // text is filled with the system number.
        OtherInstallation(ps().keyDbPath).exec(c.elsewhere.contains(u'%') ? c.elsewhere.arg(m_system) : c.elsewhere);
        // The message depends on whether the Lever doors are now gone or only changed.
        dialogs.answerMsgBox(dialogs::vbOK, c.now.isEmpty() ? goneRowText(RowKind::HardwareType)
                                                            : changedKeepingTypingText(RowKind::HardwareType));
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(doorField((m_system + 1) * 10000 + 1, QStringLiteral("Text1")).toString(), c.otherSystemsDoor);
        EXPECT_EQ(w.lblHardware->text(), c.now);
        EXPECT_EQ(w.txtChangeTo->text(), QStringLiteral("Lever set"));
        EXPECT_TRUE(w.hasUnstoredTyping());
        // With no description left to rename, Save has nothing to act on and is disabled.
        EXPECT_EQ(w.cmdSave->isEnabled(), !c.now.isEmpty());
        if (c.now.isEmpty()) {
            // The typing kept makes Exit ask, and No closes without storing it.
            dialogs.answerMsgBox(dialogs::vbNo,
                                 QStringLiteral("Save the changes typed in Edit Hardware Descriptions?"));
        } else {
            ASSERT_TRUE(w.cmbHardware->currentItem());
            EXPECT_EQ(w.cmbHardware->currentItem()->text(), c.now);
            EXPECT_EQ(doorField(m_system * 10000 + 1, QStringLiteral("Text1")).toString(), c.now);
            // The first Save renames "Lever 2" to the typing. The second finds nothing left to
            // rename, and pending() of 0 shows it said nothing.
            for (int save = 0; save < 2; ++save)
                QTest::mouseClick(w.cmdSave, Qt::LeftButton);
            EXPECT_EQ(dialogs.pending(), 0);
            EXPECT_EQ(doorField(m_system * 10000 + 1, QStringLiteral("Text1")).toString(), QStringLiteral("Lever set"));
            EXPECT_EQ(doorField((m_system + 1) * 10000 + 1, QStringLiteral("Text1")).toString(), c.otherSystemsDoor);
            EXPECT_FALSE(w.hasUnstoredTyping());
        }
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

struct LeavingCase
{
    // One way of closing the editor, with the reply queued for the question it raises.
    WayOut way;
    int answer;
};

class HardwareTypesLeaving : public HardwareTypesTest, public ::testing::WithParamInterface<LeavingCase>
{
};

// Every way out asks about a new description typed and not saved: Cancel stays with it, Yes renames and goes,
// No goes without renaming.
TEST_P(HardwareTypesLeaving, AsksAboutATypedDescription)
{
    const LeavingCase c = GetParam();
    FrmEditHardware& w = openEditor();
    // QPointer turns null if closing the window deletes it, so the checks below do not touch a
    // freed form.
    const QPointer<FrmEditHardware> editor(&w);
    clickListItem(w.cmbHardware->findItems(QStringLiteral("Lever"), Qt::MatchExactly).first());
    typeInto(w.txtChangeTo, QStringLiteral("Lever set"));
    dialogs.answerMsgBox(c.answer, QStringLiteral("Save the changes typed in Edit Hardware Descriptions?"));
    leaveBy(c.way, w, w.txtChangeTo, w.cmdExit);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(doorField(m_system * 10000 + 1, QStringLiteral("Text1")).toString(),
              c.answer == dialogs::vbYes ? QStringLiteral("Lever set") : QStringLiteral("Lever"));
    // Only Cancel leaves the editor open. Every other answer closes it and brings back the main
    // window.
    EXPECT_EQ(editor && editor->isVisible(), c.answer == dialogs::vbCancel);
    EXPECT_EQ(frmMain().isVisible(), c.answer != dialogs::vbCancel);
    if (c.answer == dialogs::vbCancel) {
        EXPECT_EQ(editor->txtChangeTo->text(), QStringLiteral("Lever set"));
    }
}

std::vector<LeavingCase> leavingCases()
{
    std::vector<LeavingCase> cases;
    // Builds every pairing of a way out with an answer, so each way out is tested with each
    // answer.
    for (const WayOut way : everyWayOut)
        for (const LeavingAnswer& answer : leavingAnswers())
            cases.push_back({way, answer.answer});
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<LeavingCase>& info)
{
    const int answer = info.param.answer;
    // Names each case after its way out followed by Yes, No or Cancel, so a failing combination
    // can be read from its name.
    return std::string(wayOutName(info.param.way)) + (answer == dialogs::vbYes  ? "Yes"
                                                      : answer == dialogs::vbNo ? "No"
                                                                                : "Cancel");
}

INSTANTIATE_TEST_SUITE_P(Ways, HardwareTypesLeaving, ::testing::ValuesIn(leavingCases()), caseName);

} // namespace
