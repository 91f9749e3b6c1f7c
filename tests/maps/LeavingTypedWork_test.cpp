/*
 * Checks that the map windows ask before unsaved typed or clicked work is left, and that each
 * answer to that question does what it says. leaveEveryWay crosses every way out with every
 * leaving answer for one Subject, opening and typing afresh for each run; Typed hands back the
 * window, the widget to press Esc in, the Done button and two probes, one reading the database and
 * one reading the window. Scripted answers are queued, together with the expected question text,
 * before the action that asks, and an empty queue afterwards proves the question came. Later tests
 * cover Esc on the new-map frame, a place that survives a visit to the legend, and moves inside
 * the door map that replace the door shown.
 */
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "maps/FrmMap.h"
#include "maps/FrmMapFiles.h"
#include "maps/FrmMapLegend.h"
#include "maps/MapTest.h"
#include "support/Clicks.h"
#include "support/KeySystemFixture.h"
#include "support/WaysOut.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using LeavingTypedWorkTest = MapTest;

// A map window opened with work typed or clicked into it and not stored.
struct Typed
{
    forms::Form* window;
    QWidget* escFrom; // where the operator presses Esc
    // Button pressed for the way out that uses it.
    QAbstractButton* done;
    // Reads the database, so a No must leave it unchanged and a Yes must change it.
    std::function<bool()> isStored;
    std::function<bool()> isShown; // the window still shows the work
};

// One of the windows, opened and typed into afresh for each case (the number tells the cases' typing apart).
struct Subject
{
    const char* name;
    // Expected text of the leaving question; answers are queued with it.
    QString question;
    // Receives the run count, from 1 up, to type a value no earlier run stored.
    std::function<Typed(int)> openAndType;
};

// Every way out of the window asks about the work; Cancel stays with it, No leaves it unstored, Yes stores it.
void leaveEveryWay(ScriptedDialogs& dialogs, const Subject& subject)
{
    // Each run types a different value; a Yes stored in an earlier run would otherwise make
    // isStored hold even after a No.
    int run = 0;
    for (const WayOut way : everyWayOut) {
        for (const LeavingAnswer& answer : leavingAnswers()) {
            const Typed typed = subject.openAndType(++run);
            const std::string label =
                std::string(subject.name) + ", " + wayOutName(way) + ", answer " + std::to_string(answer.answer);
            dialogs.answerMsgBox(answer.answer, subject.question);
            leaveBy(way, *typed.window, typed.escFrom, typed.done);
            EXPECT_EQ(dialogs.pending(), 0) << label << ": no question";
            // Whether the answer leaves or stays comes from leavingAnswers, not from the way out
            // taken.
            EXPECT_EQ(typed.window->isUnloaded(), answer.leaves) << label;
            EXPECT_EQ(typed.isStored(), answer.stores) << label;
            // A kept window must still show the work; it is then closed with No queued, so it
            // leaves without storing and the next run starts clean.
            if (!answer.leaves) {
                EXPECT_TRUE(typed.isShown()) << label;
                dialogs.answerMsgBox(dialogs::vbNo, subject.question);
                typed.window->close();
                ASSERT_TRUE(typed.window->isUnloaded()) << label;
            }
            // Processes pending deleteLater deletions so the closed window is gone before the next
            // run opens it again.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(LeavingTypedWorkTest, TheLegendAsksBeforeTypedTextsAreLeft)
{
    const Subject legend{"legend", QStringLiteral("Save the changes typed in Map Legend?"), [](int run) {
                             nav().open(navigation::Window::MapLegend);
                             FrmMapLegend& window = frmMapLegend();
                             // Run 1 types "Master 1", run 2 "Master 2", and so on.
                             const QString text = QStringLiteral("Master %1").arg(run);
                             // selectAll makes the typing replace the box's text instead of adding
                             // to it.
                             QLineEdit* box = window.txtLegend[2];
                             box->selectAll();
                             QTest::keyClicks(box, text);
                             return Typed{&window, box, window.cmdExit,
                                          [text] {
                                              // Stored only when the Activity rows of kSystem hold
                                              // exactly this one Value2 text.
                                              return fixture::columnTexts(*ps().keyDb, QStringLiteral("Activity"),
                                                                          QStringLiteral("Value2"),
                                                                          kSystem) == QStringList{text};
                                          },
                                          [box, text] { return box->text() == text; }};
                         }};
    leaveEveryWay(dialogs, legend);
}

TEST_F(LeavingTypedWorkTest, TheDoorMapAsksBeforeAPlaceOrColourNotSavedIsLeft)
{
    const qint32 lobby = addMap(QStringLiteral("Lobby"), bitmap(QStringLiteral("lobby.bmp"), 500, 400));
    // The door is stored at 100,100, far from the spots the runs click.
    const double door = addDoor(QStringLiteral("D1"), QStringLiteral("K1          "), lobby, 100, 100);
    const QString question = QStringLiteral("Save the changes typed in Door Map?");
    const Subject spot{"a spot clicked", question, [this, door](int run) {
                           FrmMap& window = openDoorMap(door);
                           // Run 1 clicks x 41, run 2 x 42, so each run's place differs from the
                           // one before.
                           const float x = float(40 + run);
                           clickView(window, int(x), 30);
                           return Typed{
                               &window, &window, window.cmdDone,
                               [this, door, x] { return doorField(door, QStringLiteral("Coordx")).toFloat() == x; },
                               [&window, x] { return window.doorPlace().x == x && window.isTargetShown(); }};
                       }};
    leaveEveryWay(dialogs, spot);

    const Subject colour{"a colour clicked", question, [this, door](int run) {
                             FrmMap& window = openDoorMap(door);
                             // A colour other than the one the case before may have stored.
                             QTest::mouseClick(window.picColor[1 + run % 7], Qt::LeftButton);
                             // The pen is read back from the window after the click, so the checks
                             // do not depend on how a swatch maps to a pen.
                             const qint32 pen = window.doorPlace().pen;
                             return Typed{
                                 &window, &window, window.cmdDone,
                                 [this, door, pen] { return doorField(door, QStringLiteral("Sing1")).toInt() == pen; },
                                 [&window, pen] { return window.doorPlace().pen == pen; }};
                         }};
    leaveEveryWay(dialogs, colour);
}

TEST_F(LeavingTypedWorkTest, TheMapFilesWindowAsksBeforeAChoiceNotSavedIsLeft)
{
    const Subject mapFiles{"map files", QStringLiteral("Save the changes typed in Map Files?"), [](int) {
                               nav().open(navigation::Window::MapFiles);
                               FrmMapFiles& window = frmMapFiles();
                               // The other of the two systems than the one whose maps are shown.
                               QLineEdit* box = window.txtMapFileID;
                               // Whichever number the box shows, the other is typed: a box showing
                               // kOther gets kSystem, and any other text gets kOther.
                               const SystemNumber number = box->text() == QString::number(kOther) ? kSystem : kOther;
                               box->selectAll();
                               QTest::keyClicks(box, QString::number(number));
                               return Typed{&window, box, window.cmdDone,
                                            [number] {
                                                // A missing KeySystem row gives an invalid QVariant,
                                                // whose toInt is 0.
                                                return ps().keyDb
                                                           ->scalar(QStringLiteral("SELECT MapFileID FROM KeySystem "
                                                                                   "WHERE SystemID = ?"),
                                                                    {kSystem})
                                                           .value_or(QVariant())
                                                           .toInt() == number;
                                            },
                                            [box, number] { return box->text() == QString::number(number); }};
                           }};
    leaveEveryWay(dialogs, mapFiles);
}

// Esc on the new-map frame closes the frame, not the window.
TEST_F(LeavingTypedWorkTest, EscOnTheNewMapFrameClosesOnlyTheFrame)
{
    const qint32 lobby = addMap(QStringLiteral("Lobby"), bitmap(QStringLiteral("lobby.bmp"), 500, 400));
    FrmMap& window = openDoorMap(addDoor(QStringLiteral("D1"), QStringLiteral("        "), lobby, 10, 10));
    // Loading a map shows the new-map frame over the window.
    QTest::mouseClick(window.cmdLoadMap, Qt::LeftButton);
    ASSERT_FALSE(window.frNewMap->isHidden());
    // Esc is pressed in lstLink, a widget on the frame.
    QTest::keyClick(window.lstLink, Qt::Key_Escape);
    EXPECT_TRUE(window.frNewMap->isHidden());
    EXPECT_FALSE(window.isUnloaded());
    // Still one map: closing the frame created none.
    EXPECT_EQ(fixture::countRows(*ps().mapDb, QStringLiteral("Map"), kSystem), 1);
    // With the frame closed, Esc is the window's Done.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isUnloaded());
}

// A place clicked and not saved is still there after a visit to the legend, and still asked about.
TEST_F(LeavingTypedWorkTest, APlaceNotSavedOutlivesAVisitToTheLegend)
{
    const qint32 lobby = addMap(QStringLiteral("Lobby"), bitmap(QStringLiteral("lobby.bmp"), 500, 400));
    const double door = addDoor(QStringLiteral("D1"), QStringLiteral("        "), lobby, 100, 100);
    FrmMap& window = openDoorMap(door);
    // Clicking at 40,30 leaves a place not saved; opening the legend must not drop it.
    clickView(window, 40, 30);
    QTest::mouseClick(window.cmdLegend, Qt::LeftButton);
    ASSERT_TRUE(frmMapLegend().isVisible());
    // Bringing the door map back shows the same window, which must still hold the place.
    window.showForm();
    EXPECT_EQ(window.doorPlace().x, 40.0f);
    EXPECT_TRUE(window.isTargetShown());
    // The question still comes at Done, and Yes stores the kept place.
    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Save the changes typed in Door Map?"));
    QTest::mouseClick(window.cmdDone, Qt::LeftButton);
    EXPECT_EQ(doorField(door, QStringLiteral("Coordx")).toFloat(), 40.0f);
}

QListWidgetItem* line(QListWidget* list, const QString& text)
{
    // Exactly one line must carry the exact text; otherwise the failure is recorded and the first
    // match, or null, is returned.
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1) << text.toStdString();
    return found.value(0);
}

void clickToggle(FrmMap& window, bool leftHalf)
{
    // The toggle acts by half: 5 pixels from the left edge for the left half, 5 from the right
    // edge for the right half.
    const QPoint at(leftHalf ? 5 : window.cmdToggle->width() - 5, 5);
    QTest::mouseClick(window.cmdToggle, Qt::LeftButton, Qt::NoModifier, at);
}

// Every move inside the door map that replaces the door shown asks first about a place clicked and not saved:
// Cancel (Esc or the question's close box) stays with the door and its place, still counted, so Done asks
// again; No makes the move without the place; Yes stores it first; a Yes the store refuses stays as Cancel does.
TEST_F(LeavingTypedWorkTest, MovesThatReplaceTheDoorShownAskAboutAPlaceNotSaved)
{
    const QString question = QStringLiteral("Save the changes typed in Door Map?");
    // listFirst, when set, prepares the list before the place is clicked; doorAfter is the label
    // expected once the move is made, empty after going to the parent map.
    const struct
    {
        const char* name;
        std::function<void(FrmMap&)> listFirst;
        std::function<void(FrmMap&)> move;
        QString doorAfter;
    } moves[] = {
        {"a door picked among the doors on this map", [](FrmMap& w) { clickToggle(w, false); },
         [](FrmMap& w) { clickListItem(line(w.lstAllDoors, QStringLiteral("D2"))); }, QStringLiteral("D2")},
        {"a door picked among the doors keyed alike", [](FrmMap& w) { clickToggle(w, true); },
         [](FrmMap& w) { clickListItem(line(w.lstKeyedAlike, QStringLiteral("D2"))); }, QStringLiteral("D2")},
        // The first door on the map becomes current again, with its place as stored.
        {"the list toggled to the doors on this map",
         {},
         [](FrmMap& w) { clickToggle(w, false); },
         QStringLiteral("D1")},
        {"back to the parent map", {}, [](FrmMap& w) { QTest::mouseClick(w.cmdParentMap, Qt::LeftButton); }, QString()},
    };
    enum class Answer
    {
        Cancel,
        No,
        Yes,
        RefusedYes
    };
    // Indexed by the Answer's value, in the enum's order.
    const char* const answerNames[] = {"Cancel", "No", "Yes", "refused Yes"};
    int run = 0;
    for (const auto& move : moves) {
        for (const Answer answer : {Answer::Cancel, Answer::No, Answer::Yes, Answer::RefusedYes}) {
            SCOPED_TRACE(std::string(move.name) + ", " + answerNames[int(answer)]);
            // The lobby, a map of the site, with two doors keyed alike on it.
            ASSERT_TRUE(fixture::write(*ps().mapDb, QStringLiteral("DELETE FROM Map")));
            ASSERT_TRUE(fixture::write(*ps().keyDb, QStringLiteral("DELETE FROM Doors")));
            const QString small = bitmap(QStringLiteral("small.bmp"), 500, 400);
            const qint32 site = addMap(QStringLiteral("Site"), small);
            // Lobby is a child of Site, linked at 250,120, which gives cmdParentMap a map to go
            // to.
            const qint32 lobby = addMap(QStringLiteral("Lobby"), small, site, 250, 120);
            const double d1 = addDoor(QStringLiteral("D1"), QStringLiteral("K1          "), lobby, 100, 100);
            // Both doors share key K1, so the keyed-alike list offers D2.
            addDoor(QStringLiteral("D2"), QStringLiteral("K1          "), lobby, 200, 200);

            FrmMap& window = openDoorMap(d1);
            if (move.listFirst)
                move.listFirst(window);
            ASSERT_EQ(window.txtDoorLabel->text(), QStringLiteral("D1"));
            // Kept to check that Cancel leaves the list shown as it was.
            const QString listShown = window.cmdToggle->text();
            // Run 1 clicks x 41, run 2 x 42; no run clicks 100, the stored place.
            const int x = 40 + ++run;
            clickView(window, x, 30);
            // A refused Yes answers Yes too; only the deleted map makes it differ.
            const int given[] = {dialogs::vbCancel, dialogs::vbNo, dialogs::vbYes, dialogs::vbYes};
            dialogs.answerMsgBox(given[int(answer)], question);
            // Deleting the lobby makes the store refuse, and the refusal's OK message is queued
            // after the Yes.
            if (answer == Answer::RefusedYes) {
                // Deleted by another installation meanwhile: the place cannot be stored on it.
                ASSERT_TRUE(fixture::write(*ps().mapDb, QStringLiteral("DELETE FROM Map WHERE MapID = ?"), {lobby}));
                dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("The door cannot be saved to this map: it is not "
                                                                   "one of the maps of this system. Pick a map in "
                                                                   "the list first."));
            }
            move.move(window);
            EXPECT_EQ(dialogs.pending(), 0) << "no question";
            // Only a Yes that was stored moves Coordx; every other answer leaves it at 100.
            EXPECT_EQ(doorField(d1, QStringLiteral("Coordx")).toFloat(), answer == Answer::Yes ? float(x) : 100.0f);
            const bool stays = answer == Answer::Cancel || answer == Answer::RefusedYes;
            // A stay keeps D1, the list and the clicked place, so the place still counts and Done
            // will ask; No is queued for that question.
            if (stays) {
                EXPECT_EQ(window.txtDoorLabel->text(), QStringLiteral("D1"));
                EXPECT_EQ(window.cmdToggle->text(), listShown);
                EXPECT_EQ(window.doorPlace().x, float(x));
                EXPECT_TRUE(window.isTargetShown());
                dialogs.answerMsgBox(dialogs::vbNo, question);
            } else {
                EXPECT_EQ(window.txtDoorLabel->text(), move.doorAfter);
            }
            // After No the window may show no target, or another place, but not the clicked one.
            if (answer == Answer::No) {
                EXPECT_FALSE(window.isTargetShown() && window.doorPlace().x == float(x)) << "the place is not kept";
            }
            QTest::mouseClick(window.cmdDone, Qt::LeftButton);
            // After a move the place is settled and Done asks nothing; after a stay the queued No
            // answers Done's question.
            EXPECT_EQ(dialogs.pending(), 0) << "Done asks after Cancel, and only then";
            EXPECT_TRUE(window.isUnloaded());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace
