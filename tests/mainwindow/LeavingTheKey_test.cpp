// What becomes of the typing in the selected key's details when the operator leaves the key inside the main window
// (another cell, another page, Print Page, a line of a list, a menu item) or brings the window forward again.

#include "mainwindow/FrmMain.h"

#include "common/ProgramState.h"
#include "mainwindow/ListPanes.h"
#include "mainwindow/MainMenus.h"
#include "platform/forms/FormRegistry.h"
#include "platform/vb/VbText.h"
#include "shell/FrmDepartments.h"
#include "support/Clicks.h"
#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"
#include "support/WindowTest.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kSaveQuestion = QStringLiteral("Are you sure you want to save changes to this record?");
const QString kNoKeyIdQuestion =
    QStringLiteral("This key has no Key ID: the department and description typed are kept only with a Key ID. Type "
                   "one, or leave without them?\n\nYes: stay and type a Key ID. No: leave without them.");
const QString kNoKeyIdStored =
    QStringLiteral("Nothing has been stored: a key's department and description are stored with its Key ID, and this "
                   "key has none. Type a Key ID for it, and they are stored with it.");
const QString kPinningQuestion = QStringLiteral("Do you wish to print pinning charts?");
const QString kDiskFull = QStringLiteral("database or disk is full");

class LeavingTheKeyTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_system = openSystem(typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630")));
        ASSERT_NE(m_system, 0);
        // Keys with an ID in cells 1 and 6 of page 1; a key with an ID asks before its changes are stored.
        for (const auto& [position, label] : {std::pair{1, "AB          "}, std::pair{6, "CD          "}})
            ASSERT_TRUE(fixture::write(*ps().keyDb,
                                       QStringLiteral("UPDATE Patterns SET Label = ? WHERE SystemNumber = ? AND "
                                                      "PageNumber = 1 AND Position = ?"),
                                       {QString::fromLatin1(label), m_system, position}));
    }

    FrmMain& mainOn(int cell)
    {
        FrmMain& w = showMainWindow();
        w.pageView().SelectCell(cell);
        return w;
    }

    QString stored(const QString& field, int position)
    {
        return vb::rtrim(ps().keyDb
                             ->scalar(QStringLiteral("SELECT %1 FROM Patterns WHERE SystemNumber = ? AND PageNumber "
                                                     "= 1 AND Position = ?")
                                          .arg(field),
                                      {m_system, position})
                             ->toString());
    }

    static void typeDescription(FrmMain& w, const QString& text)
    {
        w.txtDescription->setFocus();
        QTest::keyClicks(w.txtDescription, text);
    }

    static bool isExitShown() { return forms::FormRegistry::instance().isLoaded(QStringLiteral("frmExit")); }

    SystemNumber m_system = 0;
};

// A move inside the main window that leaves the selected key, and whether it was made.
struct Move
{
    const char* name;
    // goesOn: the operator's answer lets the move be made.
    std::function<void(FrmMain&, ScriptedDialogs&, bool goesOn)> make;
    std::function<bool(FrmMain&, const RecordingPrinter&)> wasMade;
};

const Move moves[] = {
    {"CellClick", [](FrmMain& w, ScriptedDialogs&, bool) { QTest::mouseClick(w.pageView().ChgKey[3], Qt::LeftButton); },
     [](FrmMain& w, const RecordingPrinter&) { return w.pageView().selectedCell() == 3; }},
    {"PageChange", [](FrmMain& w, ScriptedDialogs&, bool) { w.pageView().scrlPage->setValue(2); },
     [](FrmMain& w, const RecordingPrinter&) { return ps().currentPage == 2 && w.pageView().scrlPage->value() == 2; }},
    {"PrintPage",
     [](FrmMain& w, ScriptedDialogs& dialogs, bool goesOn) {
         // A page printed asks about its pinning charts after.
         if (goesOn)
             dialogs.answerMsgBox(dialogs::vbNo, kPinningQuestion);
         QTest::mouseClick(w.cmdPrintPage, Qt::LeftButton);
     },
     [](FrmMain&, const RecordingPrinter& printer) { return !printer.endedJobs().isEmpty(); }},
    {"KeyIdListLine",
     [](FrmMain& w, ScriptedDialogs&, bool) {
         QTest::mouseClick(w.listPanes().cmdKeyList, Qt::LeftButton);
         clickListItem(w.listPanes().lstAllIDs->findItems(QStringLiteral("CD"), Qt::MatchStartsWith).value(0));
     },
     [](FrmMain& w, const RecordingPrinter&) { return w.pageView().selectedCell() == 6; }},
    {"MenuItem",
     [](FrmMain& w, ScriptedDialogs&, bool) { w.menus().action(QStringLiteral("mnuHelpAbout"))->trigger(); },
     [](FrmMain&, const RecordingPrinter&) {
         return forms::FormRegistry::instance().isLoaded(QStringLiteral("frmAbout"));
     }},
};

enum class Answer
{
    Cancel, // Esc or the question's close box
    No,
    Yes,
    YesRefused, // Yes, and the store fails: a full disk
};

class MovesOffTheKey : public LeavingTheKeyTest, public ::testing::WithParamInterface<std::tuple<Move, Answer>>
{
};

TEST_P(MovesOffTheKey, AskAndCancelStaysWithTheTypingStillCounted)
{
    const auto& [move, answer] = GetParam();
    FrmMain& w = mainOn(1);
    typeDescription(w, QStringLiteral("Front"));
    if (answer == Answer::YesRefused) {
        ASSERT_TRUE(
            fixture::write(*ps().keyDb, QStringLiteral("CREATE TRIGGER Full BEFORE UPDATE ON Patterns BEGIN "
                                                       "SELECT RAISE(ABORT, 'database or disk is full'); END")));
    }
    const int given = answer == Answer::Cancel ? dialogs::vbCancel
                      : answer == Answer::No   ? dialogs::vbNo
                                               : dialogs::vbYes;
    dialogs.answerMsgBox(given, kSaveQuestion);
    if (answer == Answer::YesRefused)
        dialogs.answerMsgBox(dialogs::vbOK);
    const bool stays = answer == Answer::Cancel || answer == Answer::YesRefused;
    const qsizetype askedBefore = dialogs.shown().size();
    move.make(w, dialogs, !stays);
    EXPECT_EQ(dialogs.shown().value(askedBefore).buttons, dialogs::vbYesNoCancel);
    EXPECT_EQ(dialogs.pending(), 0);

    EXPECT_EQ(move.wasMade(w, printer), !stays);
    EXPECT_EQ(stored(QStringLiteral("Description"), 1), answer == Answer::Yes ? QStringLiteral("Front") : QString());
    if (!stays)
        return;
    if (answer == Answer::YesRefused) {
        EXPECT_TRUE(dialogs.messages().last().contains(kDiskFull));
    }
    EXPECT_EQ(w.pageView().selectedCell(), 1);
    EXPECT_EQ(ps().currentPage, 1);
    // A line clicked and not taken shows as chosen no more.
    EXPECT_TRUE(w.listPanes().lstAllIDs->selectedItems().isEmpty());
    EXPECT_EQ(w.listPanes().lstAllIDs->currentItem(), nullptr);
    EXPECT_EQ(w.txtDescription->text(), QStringLiteral("Front"));
    EXPECT_TRUE(w.hasUnstoredTyping());
    // The operator goes on typing where the question found him.
    QTest::keyClicks(w.txtDescription, QStringLiteral("s"));
    EXPECT_EQ(w.txtDescription->text(), QStringLiteral("Fronts"));

    // The next way out asks again; No leaves.
    dialogs.answerMsgBox(dialogs::vbNo, kSaveQuestion);
    w.close();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(isExitShown());
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Move, Answer>>& info)
{
    static const char* const answers[] = {"Cancel", "No", "Yes", "YesRefused"};
    return std::string(std::get<0>(info.param).name) + "_" + answers[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryMove, MovesOffTheKey,
                         ::testing::Combine(::testing::ValuesIn(moves),
                                            ::testing::Values(Answer::Cancel, Answer::No, Answer::Yes,
                                                              Answer::YesRefused)),
                         caseName);

// How another installation's change to the key shown came under the typing.
enum class ChangedUnder
{
    SaveRefused, // a way out tried to store the typing and found the key changed
    ReadAgain,   // the window, brought forward again, read the key again
};

class AfterAChangeElsewhere : public LeavingTheKeyTest,
                              public ::testing::WithParamInterface<std::tuple<Move, ChangedUnder>>
{
};

// The key the window selected by itself stores its typing without the question; once another installation's change
// to it stands under the typing, storing over it is the operator's call: the next way out asks, and No leaves the
// key as the other installation stored it.
TEST_P(AfterAChangeElsewhere, TheNextWayOutAsksAndNoLeavesTheirChange)
{
    const auto& [move, how] = GetParam();
    const QString atCellZero = QStringLiteral(" WHERE SystemNumber = ? AND PageNumber = 1 AND Position = 0");
    ASSERT_TRUE(fixture::write(*ps().keyDb, QStringLiteral("UPDATE Patterns SET Label = 'EF          '") + atCellZero,
                               {m_system}));
    FrmMain& w = showMainWindow();
    ASSERT_EQ(w.pageView().selectedCell(), 0);
    typeDescription(w, QStringLiteral("Mine"));
    OtherInstallation(ps().keyDbPath)
        .exec(QStringLiteral("UPDATE Patterns SET Description = 'Theirs'") + atCellZero, {m_system});
    if (how == ChangedUnder::SaveRefused) {
        dialogs.answerMsgBox(dialogs::vbOK);
        move.make(w, dialogs, false);
        ASSERT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("This key was changed after it was shown")));
        ASSERT_FALSE(move.wasMade(w, printer));
    } else {
        frmDepartments().showForm();
        frmDepartments().hideForm();
    }
    ASSERT_EQ(w.txtDescription->text(), QStringLiteral("Mine"));

    dialogs.answerMsgBox(dialogs::vbNo, kSaveQuestion);
    move.make(w, dialogs, true);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(move.wasMade(w, printer));
    EXPECT_EQ(stored(QStringLiteral("Description"), 0), QStringLiteral("Theirs"));
}

INSTANTIATE_TEST_SUITE_P(EveryMove, AfterAChangeElsewhere,
                         ::testing::Combine(::testing::ValuesIn(moves),
                                            ::testing::Values(ChangedUnder::SaveRefused, ChangedUnder::ReadAgain)),
                         [](const ::testing::TestParamInfo<std::tuple<Move, ChangedUnder>>& info) {
                             const bool refused = std::get<1>(info.param) == ChangedUnder::SaveRefused;
                             return std::string(std::get<0>(info.param).name) +
                                    (refused ? "_SaveRefused" : "_ReadAgain");
                         });

// A key without a Key ID keeps no department or description: leaving one typed asks. Yes stores nothing and says
// why, and stays to type the Key ID, with which they are stored; No leaves without them, and the next key, untouched,
// asks nothing.
TEST_F(LeavingTheKeyTest, TypingIntoAKeyWithoutAKeyIdAsksBeforeItIsLeft)
{
    FrmMain& w = mainOn(2);
    typeDescription(w, QStringLiteral("Side door"));
    dialogs.answerMsgBox(dialogs::vbYes, kNoKeyIdQuestion);
    dialogs.answerMsgBox(dialogs::vbOK, kNoKeyIdStored);
    QTest::mouseClick(w.pageView().ChgKey[3], Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(stored(QStringLiteral("Description"), 2), QString());
    EXPECT_EQ(w.pageView().selectedCell(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w.txtKeyID);
    EXPECT_TRUE(w.hasUnstoredTyping());
    QTest::keyClicks(w.txtKeyID, QStringLiteral("EF"));
    QTest::mouseClick(w.pageView().ChgKey[3], Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("Label"), 2), QStringLiteral("EF"));
    EXPECT_EQ(stored(QStringLiteral("Description"), 2), QStringLiteral("Side door"));

    w.pageView().SelectCell(4);
    w.cmbDepartment->setEditText(QStringLiteral("Stores"));
    dialogs.answerMsgBox(dialogs::vbNo, kNoKeyIdQuestion);
    w.close();
    EXPECT_TRUE(isExitShown());
    EXPECT_EQ(stored(QStringLiteral("Department"), 4), QString());
    EXPECT_EQ(dialogs.pending(), 0);

    // Back in the window, an untouched key has nothing to ask about.
    forms::FormRegistry::instance().reset();
    FrmMain& again = mainOn(5);
    const qsizetype asked = dialogs.shown().size();
    EXPECT_FALSE(again.hasUnstoredTyping());
    again.close();
    EXPECT_EQ(dialogs.shown().size(), asked);
}

// Under another installation's lock the guard of a rename cannot be read: that is said as it is, and the typed
// Key ID stays in its box with the rest of the typing, to be saved once the lock is gone.
TEST_F(LeavingTheKeyTest, ARenameWhoseGuardCannotBeReadKeepsTheTypedKeyId)
{
    FrmMain& w = mainOn(1);
    waitBrieflyForLocks(*ps().keyDb);
    w.txtKeyID->selectAll();
    QTest::keyClicks(w.txtKeyID, QStringLiteral("XY"));
    typeDescription(w, QStringLiteral("Front"));
    OtherInstallation other(ps().keyDbPath);
    other.holdExclusiveLock();
    dialogs.answerMsgBox(dialogs::vbOK);
    QTest::mouseClick(w.pageView().ChgKey[3], Qt::LeftButton);
    other.release();
    EXPECT_FALSE(dialogs.messages().last().contains(QStringLiteral("Key Units Issued")))
        << dialogs.messages().last().toStdString();
    EXPECT_EQ(w.pageView().selectedCell(), 1);
    EXPECT_EQ(w.txtKeyID->text(), QStringLiteral("XY"));
    EXPECT_EQ(w.txtDescription->text(), QStringLiteral("Front"));

    dialogs.answerMsgBox(dialogs::vbYes, kSaveQuestion);
    QTest::mouseClick(w.pageView().ChgKey[3], Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("Label"), 1), QStringLiteral("XY"));
    EXPECT_EQ(stored(QStringLiteral("Description"), 1), QStringLiteral("Front"));
}

// Another installation renamed the key shown; brought forward again, the window reads the key again: a box left as
// shown shows the new Key ID, a typed one keeps its typing.
TEST_F(LeavingTheKeyTest, BroughtForwardTheWindowShowsAKeyRenamedElsewhereAndKeepsTheTyping)
{
    FrmMain& w = mainOn(1);
    typeDescription(w, QStringLiteral("Front"));
    OtherInstallation(ps().keyDbPath)
        .exec(QStringLiteral("UPDATE Patterns SET Label = 'ZZ          ' WHERE SystemNumber = ? AND PageNumber = 1 AND "
                             "Position = 1"),
              {m_system});
    frmDepartments().showForm();
    frmDepartments().hideForm();
    ASSERT_EQ(forms::FormRegistry::instance().activeForm(), &w);
    EXPECT_EQ(w.txtKeyID->text(), QStringLiteral("ZZ"));
    EXPECT_EQ(w.txtDescription->text(), QStringLiteral("Front"));
    EXPECT_TRUE(w.hasUnstoredTyping());
    EXPECT_EQ(w.pageView().selectedCell(), 1);
}

// An older file may hold a keyway in lower case; the window shows it as it stores it, upper case, and that is no
// change made elsewhere: the typing is stored over it.
TEST_F(LeavingTheKeyTest, AKeywayStoredInLowerCaseIsNoChangeMadeElsewhere)
{
    ASSERT_TRUE(fixture::write(*ps().keyDb,
                               QStringLiteral("UPDATE Patterns SET KeyWay = 'k1      ' WHERE SystemNumber = ? AND "
                                              "PageNumber = 1 AND Position = 1"),
                               {m_system}));
    FrmMain& w = mainOn(1);
    EXPECT_FALSE(w.hasUnstoredTyping());
    typeDescription(w, QStringLiteral("Front"));
    dialogs.answerMsgBox(dialogs::vbYes, kSaveQuestion);
    QTest::mouseClick(w.pageView().ChgKey[3], Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(stored(QStringLiteral("Description"), 1), QStringLiteral("Front"));
    EXPECT_EQ(stored(QStringLiteral("KeyWay"), 1), QStringLiteral("K1"));
}

// The main window's activation leaves the program's lock brand alone: a window open over it may show another brand.
TEST_F(LeavingTheKeyTest, ActivationLeavesTheLockBrandAsAnotherWindowSetIt)
{
    FrmMain& w = mainOn(1);
    EXPECT_EQ(ps().currentLockBrand, QStringLiteral("Acme"));
    ps().currentLockBrand = QStringLiteral("Best");
    frmDepartments().showForm();
    frmDepartments().hideForm();
    ASSERT_EQ(forms::FormRegistry::instance().activeForm(), &w);
    EXPECT_EQ(ps().currentLockBrand, QStringLiteral("Best"));
    EXPECT_EQ(w.selectedKeyChart().lockBrand, QStringLiteral("Acme")) << "the chart is the open system's";
}

} // namespace
