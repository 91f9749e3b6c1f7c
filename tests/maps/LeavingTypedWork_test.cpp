#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "maps/FrmMap.h"
#include "maps/FrmMapFiles.h"
#include "maps/FrmMapLegend.h"
#include "maps/MapTest.h"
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
    QAbstractButton* done;
    std::function<bool()> isStored;
    std::function<bool()> isShown; // the window still shows the work
};

// One of the windows, opened and typed into afresh for each case (the number tells the cases' typing apart).
struct Subject
{
    const char* name;
    QString question;
    std::function<Typed(int)> openAndType;
};

// Every way out of the window asks about the work; Cancel stays with it, No leaves it unstored, Yes stores it.
void leaveEveryWay(ScriptedDialogs& dialogs, const Subject& subject)
{
    int run = 0;
    for (const WayOut way : everyWayOut) {
        for (const LeavingAnswer& answer : leavingAnswers()) {
            const Typed typed = subject.openAndType(++run);
            const std::string label =
                std::string(subject.name) + ", " + wayOutName(way) + ", answer " + std::to_string(answer.answer);
            dialogs.answerMsgBox(answer.answer, subject.question);
            leaveBy(way, *typed.window, typed.escFrom, typed.done);
            EXPECT_EQ(dialogs.pending(), 0) << label << ": no question";
            EXPECT_EQ(typed.window->isUnloaded(), answer.leaves) << label;
            EXPECT_EQ(typed.isStored(), answer.stores) << label;
            if (!answer.leaves) {
                EXPECT_TRUE(typed.isShown()) << label;
                dialogs.answerMsgBox(dialogs::vbNo, subject.question);
                typed.window->close();
                ASSERT_TRUE(typed.window->isUnloaded()) << label;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(LeavingTypedWorkTest, TheLegendAsksBeforeTypedTextsAreLeft)
{
    const Subject legend{"legend", QStringLiteral("Save the changes typed in Map Legend?"), [](int run) {
                             nav().open(navigation::Window::MapLegend);
                             FrmMapLegend& window = frmMapLegend();
                             const QString text = QStringLiteral("Master %1").arg(run);
                             QLineEdit* box = window.txtLegend[2];
                             box->selectAll();
                             QTest::keyClicks(box, text);
                             return Typed{&window, box, window.cmdExit,
                                          [text] {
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
    const double door = addDoor(QStringLiteral("D1"), QStringLiteral("K1          "), lobby, 100, 100);
    const QString question = QStringLiteral("The door's place on the map has changed. Save it?");
    const Subject spot{"a spot clicked", question, [this, door](int run) {
                           FrmMap& window = openDoorMap(door);
                           const float x = float(40 + run);
                           clickView(window, int(x), 30);
                           return Typed{
                               &window, &window, window.cmdDone,
                               [this, door, x] { return doorField(door, QStringLiteral("Coordx")).toFloat() == x; },
                               [x] { return ps().targetX == x; }};
                       }};
    leaveEveryWay(dialogs, spot);

    const Subject colour{"a colour clicked", question, [this, door](int run) {
                             FrmMap& window = openDoorMap(door);
                             // A colour other than the one the case before may have stored.
                             QTest::mouseClick(window.picColor[1 + run % 7], Qt::LeftButton);
                             const qint32 pen = ps().mapMarkerColor;
                             return Typed{
                                 &window, &window, window.cmdDone,
                                 [this, door, pen] { return doorField(door, QStringLiteral("Sing1")).toInt() == pen; },
                                 [pen] { return ps().mapMarkerColor == pen; }};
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
                               const SystemNumber number = box->text() == QString::number(kOther) ? kSystem : kOther;
                               box->selectAll();
                               QTest::keyClicks(box, QString::number(number));
                               return Typed{&window, box, window.cmdDone,
                                            [number] {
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
    QTest::mouseClick(window.cmdLoadMap, Qt::LeftButton);
    ASSERT_FALSE(window.frNewMap->isHidden());
    QTest::keyClick(window.lstLink, Qt::Key_Escape);
    EXPECT_TRUE(window.frNewMap->isHidden());
    EXPECT_FALSE(window.isUnloaded());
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
    clickView(window, 40, 30);
    QTest::mouseClick(window.cmdLegend, Qt::LeftButton);
    ASSERT_TRUE(frmMapLegend().isVisible());
    window.showForm();
    EXPECT_EQ(ps().targetX, 40.0f);
    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("The door's place on the map has changed. Save it?"));
    QTest::mouseClick(window.cmdDone, Qt::LeftButton);
    EXPECT_EQ(doorField(door, QStringLiteral("Coordx")).toFloat(), 40.0f);
}

} // namespace
