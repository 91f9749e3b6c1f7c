#include "common/AppSettings.h"
#include "common/GuardedWrite.h"
#include "common/ProgramState.h"
#include "common/report/ReportItems.h"
#include "doors/FrmDoors.h"
#include "maps/FrmMap.h"
#include "maps/MapBitmapFiles.h"
#include "maps/MapRecords.h"
#include "maps/MapTest.h"
#include "maps/MapViewBox.h"
#include "support/Clicks.h"
#include "support/ComingBack.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using MapWindowTest = MapTest;

QString shownName(const QString& name)
{
    return storedMapName(name, 5).left(kMapNameWidth);
}

QStringList texts(const QListWidget* list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines.append(list->item(row)->text().trimmed());
    return lines;
}

QListWidgetItem* line(QListWidget* list, const QString& text)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().trimmed() == text)
            return list->item(row);
    }
    ADD_FAILURE() << "no line " << text.toStdString();
    return nullptr;
}

TEST_F(MapWindowTest, APlacedDoorOpensOnItsMapAndSaveStoresTheClickedPointAndColour)
{
    const qint32 lobby = addMap(QStringLiteral("Lobby"), bitmap(QStringLiteral("lobby.bmp"), 1000, 800));
    const double door = addDoor(QStringLiteral("D1"), QStringLiteral("K1          "), lobby, 600, 500);
    FrmMap& window = openDoorMap(door);
    EXPECT_EQ(window.txtMapName->text(), shownName(QStringLiteral("Lobby")));
    EXPECT_EQ(window.txtDoorLabel->text(), QStringLiteral("D1"));
    EXPECT_EQ(window.lblLocation->text(), QStringLiteral("East wing"));
    // The view is centred on the door's point.
    EXPECT_EQ(window.HScroll1->value(), 350);
    EXPECT_EQ(window.VScroll1->value(), 300);

    clickView(window, 100, 50);
    EXPECT_EQ(window.doorPlace().x, 450.0f);
    EXPECT_EQ(window.doorPlace().y, 350.0f);
    QTest::mouseClick(window.picColor[2], Qt::LeftButton);
    QTest::mouseClick(window.cmdSave, Qt::LeftButton);
    EXPECT_EQ(doorField(door, QStringLiteral("LinkMapID")).toInt(), lobby);
    EXPECT_EQ(doorField(door, QStringLiteral("Coordx")).toFloat(), 450.0f);
    EXPECT_EQ(doorField(door, QStringLiteral("CoordY")).toFloat(), 350.0f);
    EXPECT_EQ(doorField(door, QStringLiteral("Sing1")).toInt(), 0xFF0000);
}

TEST_F(MapWindowTest, AnUnplacedDoorHasNoTargetAndSaveRefusesWhatWouldBeWrong)
{
    const qint32 lobby = addMap(QStringLiteral("Lobby"), bitmap(QStringLiteral("lobby.bmp"), 500, 400));
    const double placed = addDoor(QStringLiteral("D1"), QStringLiteral("        "), lobby, 100, 100);
    const double unplaced = addDoor(QStringLiteral("D2"));
    QTest::mouseClick(openDoorMap(placed).cmdDone, Qt::LeftButton);

    // The window opens on the map shown last, but the point of the door before is not this door's.
    FrmMap& window = openDoorMap(unplaced);
    EXPECT_EQ(window.txtMapName->text(), shownName(QStringLiteral("Lobby")));
    EXPECT_FALSE(window.isTargetShown());
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("Click on the map where the door is, then save."));
    QTest::mouseClick(window.cmdSave, Qt::LeftButton);
    EXPECT_EQ(doorField(unplaced, QStringLiteral("LinkMapID")).toInt(), 0);

    clickView(window, 40, 30);
    QTest::mouseClick(window.cmdSave, Qt::LeftButton);
    EXPECT_EQ(doorField(unplaced, QStringLiteral("LinkMapID")).toInt(), lobby);
    EXPECT_EQ(doorField(unplaced, QStringLiteral("Coordx")).toFloat(), 40.0f);
    // The doors on this map list it at once, with its dot.
    QTest::mouseClick(window.cmdToggle, Qt::LeftButton, Qt::NoModifier, QPoint(window.cmdToggle->width() - 5, 5));
    ASSERT_EQ(window.cmdToggle->text(), QStringLiteral("All Doors on this Map"));
    EXPECT_EQ(texts(window.lstAllDoors), (QStringList{QStringLiteral("D1"), QStringLiteral("D2")}));
    EXPECT_EQ(window.doorDots().size(), 2);
    QTest::mouseClick(window.cmdDone, Qt::LeftButton);

    // A door whose map number names no map of the set.
    const double stray = addDoor(QStringLiteral("D3"), QStringLiteral("        "), 999, 5, 5);
    FrmMap& again = openDoorMap(stray);
    // No map is shown: Save to Door is off, and the door keeps its map number.
    EXPECT_FALSE(again.cmdSave->isEnabled());
    QTest::mouseClick(again.cmdSave, Qt::LeftButton);
    EXPECT_EQ(doorField(stray, QStringLiteral("LinkMapID")).toInt(), 999);
}

// The door the window was opened for is deleted in the door register meanwhile: brought forward again, the
// window says so and drops the door, so that nothing is placed or made for it.
TEST_F(MapWindowTest, ADoorDeletedInTheRegisterIsDroppedWhenTheWindowIsBroughtForwardAgain)
{
    const qint32 lobby = addMap(QStringLiteral("Lobby"), bitmap(QStringLiteral("lobby.bmp"), 500, 400));
    const double door = addDoor(QStringLiteral("D1"), QStringLiteral("        "), lobby, 100, 100);
    FrmMap& window = openDoorMap(door);
    ASSERT_EQ(window.txtDoorLabel->text(), QStringLiteral("D1"));

    FrmDoors& doors = frmDoors();
    doors.showForm();
    QTest::keyClicks(doors.cmbDoorLabel, QStringLiteral("D1"));
    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Are you sure you want to delete D1?"));
    QTest::mouseClick(doors.cmdDelete, Qt::LeftButton);
    ASSERT_FALSE(doorField(door, QStringLiteral("DoorID")).isValid());

    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("The door D1 is no longer in the door register: it was deleted "
                                                       "after it was shown here. Choose a door in the list to place "
                                                       "it on a map."));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(window.txtDoorLabel->text(), QString());
    EXPECT_EQ(window.lblLocation->text(), QString());
    // No door to save to: Save stores nothing and brings no refusal.
    clickView(window, 40, 30);
    QTest::mouseClick(window.cmdSave, Qt::LeftButton);
    EXPECT_FALSE(doorField(door, QStringLiteral("DoorID")).isValid());
}

// What the window shows of its door: the label and Key ID under the view, the details beside it and the doors
// keyed alike.
std::string doorPanel(const FrmMap& window)
{
    return QStringList{
        window.txtDoorLabel->text(),           window.txtKeyID->text(),    window.lblLocation->text(),
        window.lblDescription->text(),         window.lblHardware->text(), window.lblSpecialHardware->text(),
        texts(window.lstKeyedAlike).join(u',')}
        .join(u'|')
        .toStdString();
}

// Another installation renames the door shown, keys it to another key and changes its location, description,
// hardware and place: brought back, from a window of ours or from another program, the window shows the door as
// stored, as the window opened afresh does; a place clicked and not saved stays.
TEST_F(MapWindowTest, BroughtBackTheWindowShowsItsDoorAsStoredKeepingAPlaceClicked)
{
    const qint32 lobby = addMap(QStringLiteral("Lobby"), bitmap(QStringLiteral("lobby.bmp"), 1000, 800));
    const double door = addDoor(QStringLiteral("D1"), QStringLiteral("K1          "), lobby, 600, 500);
    addDoor(QStringLiteral("D2"), QStringLiteral("K2          "), lobby, 300, 300);
    const std::string asStored = "D9|K2          |Cellar|Boiler|Deadbolt|Alarm|D2,D9";
    for (const Way way : {Way::FromAnotherWindowOfOurs, Way::FromAnotherProgram}) {
        for (const bool clicked : {false, true}) {
            SCOPED_TRACE(nameOf(way) + (clicked ? ", a place clicked" : ", nothing clicked"));
            ASSERT_TRUE(fixture::write(*ps().keyDb,
                                       QStringLiteral("UPDATE Doors SET DoorLabel = 'D1', CutsLabel = 'K1          ', "
                                                      "DoorLocation = 'East wing', DoorDescription = 'Office', Text1 "
                                                      "= 'Lever', Text2 = 'Closer', Coordx = 600 WHERE DoorID = ?"),
                                       {door}));
            FrmMap& window = openDoorMap(door);
            if (clicked)
                clickView(window, 100, 50);
            comeBackAfter(window, way, [door] {
                OtherInstallation(ps().keyDbPath)
                    .exec(QStringLiteral("UPDATE Doors SET DoorLabel = 'D9', CutsLabel = 'K2          ', DoorLocation "
                                         "= 'Cellar', DoorDescription = 'Boiler', Text1 = 'Deadbolt', Text2 = "
                                         "'Alarm', Coordx = 700 WHERE DoorID = ?"),
                          {door});
            });
            const std::string back = doorPanel(window);
            EXPECT_EQ(back, asStored);
            EXPECT_EQ(window.doorPlace().x, clicked ? 450.0f : 700.0f);
            if (clicked)
                dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("Save the changes typed in Door Map?"));
            QTest::mouseClick(window.cmdDone, Qt::LeftButton);
            EXPECT_EQ(dialogs.pending(), 0);
            FrmMap& fresh = openDoorMap(door);
            EXPECT_EQ(back, doorPanel(fresh));
            QTest::mouseClick(fresh.cmdDone, Qt::LeftButton);
        }
    }
}

// A place clicked for a door another installation changed meanwhile is refused once: the window shows the door as
// stored, its location too, under the place clicked, and the next save stores the place.
TEST_F(MapWindowTest, ASaveRefusedAsChangedElsewhereShowsTheDoorAsStoredUnderThePlaceClicked)
{
    const qint32 lobby = addMap(QStringLiteral("Lobby"), bitmap(QStringLiteral("lobby.bmp"), 1000, 800));
    const double door = addDoor(QStringLiteral("D1"), QStringLiteral("K1          "), lobby, 600, 500);
    FrmMap& window = openDoorMap(door);
    clickView(window, 100, 50);
    OtherInstallation(ps().keyDbPath)
        .exec(QStringLiteral("UPDATE Doors SET Coordx = 700, DoorLocation = 'Cellar' WHERE DoorID = ?"), {door});
    dialogs.answerMsgBox(dialogs::vbOK, changedKeepingTypingText(RowKind::Door));
    QTest::mouseClick(window.cmdSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(doorField(door, QStringLiteral("Coordx")).toFloat(), 700.0f);
    EXPECT_EQ(window.lblLocation->text(), QStringLiteral("Cellar"));
    EXPECT_EQ(window.doorPlace().x, 450.0f);
    QTest::mouseClick(window.cmdSave, Qt::LeftButton);
    EXPECT_EQ(doorField(door, QStringLiteral("Coordx")).toFloat(), 450.0f);
    EXPECT_EQ(doorField(door, QStringLiteral("DoorLocation")).toString(), QStringLiteral("Cellar"));
}

TEST_F(MapWindowTest, AClickInAChildCellOpensTheChildAtTheSamePlaceAndBackGoesToTheParent)
{
    const qint32 parent = addMap(QStringLiteral("Site"), bitmap(QStringLiteral("site.bmp"), 500, 400));
    const qint32 child =
        addMap(QStringLiteral("Hall"), bitmap(QStringLiteral("hall.bmp"), 1000, 800), parent, 250, 120);
    FrmMap& window = openDoorMap(addDoor(QStringLiteral("D1"), QStringLiteral("        "), parent, 10, 10));
    EXPECT_TRUE(window.cmdLinktoMap->isEnabled());

    // 30 % across and 50 % down cell (2, 1).
    clickView(window, 230, 120);
    EXPECT_EQ(window.txtMapID->text().toInt(), child);
    EXPECT_EQ(window.HScroll1->value(), 150);
    EXPECT_EQ(window.VScroll1->value(), 200);
    EXPECT_TRUE(window.cmdParentMap->isEnabled());
    EXPECT_EQ(window.lblParent->text(), QStringLiteral("Parent: ") + shownName(QStringLiteral("Site")));

    QTest::mouseClick(window.cmdParentMap, Qt::LeftButton);
    EXPECT_EQ(window.txtMapID->text().toInt(), parent);
    EXPECT_EQ(ps().mapDoorID, 0.0);
    EXPECT_EQ(ps().clickViewX, 246.0f);
    EXPECT_EQ(ps().clickViewY, 104.0f);
}

TEST_F(MapWindowTest, ArrowsGridAndFloorsLoadTheMapTheyName)
{
    const QString small = bitmap(QStringLiteral("small.bmp"), 500, 400);
    const qint32 parent = addMap(QStringLiteral("Site"), small);
    const qint32 a = addMap(QStringLiteral("A"), small, parent, 50, 40);
    const qint32 b = addMap(QStringLiteral("B"), small, parent, 150, 40);
    const qint32 c = addMap(QStringLiteral("C"), small, parent, 50, 120);
    const qint32 upper = addMap(QStringLiteral("A upstairs"), small);
    ASSERT_TRUE(linkFloors(*activeSystem(), upper, a));
    FrmMap& window = openDoorMap(addDoor(QStringLiteral("D1"), QStringLiteral("        "), a, 10, 10));
    EXPECT_FALSE(window.Frame1->isHidden());

    const struct
    {
        QAbstractButton* button;
        qint32 shown;
    } moves[] = {
        {window.cmdDirection[3], b}, {window.cmdDirection[3], b}, // towards an empty cell: stays
        {window.cmdDirection[0], a}, {window.cmdDirection[2], c},     {window.PGrid[1], b},
        {window.cmdDirection[0], a}, {window.cmdDirection[4], upper}, {window.cmdDirection[5], a},
    };
    for (const auto& move : moves) {
        QTest::mouseClick(move.button, Qt::LeftButton);
        EXPECT_EQ(window.txtMapID->text().toInt(), move.shown);
    }
}

TEST_F(MapWindowTest, ListsShowTheMapsTheDoorsOnTheMapAndTheDoorsKeyedAlike)
{
    const QString small = bitmap(QStringLiteral("small.bmp"), 500, 400);
    const qint32 lobby = addMap(QStringLiteral("Lobby"), small);
    const qint32 basement = addMap(QStringLiteral("basement"), small);
    const double d1 = addDoor(QStringLiteral("Boiler"), QStringLiteral("K1          "), lobby, 100, 100);
    addDoor(QStringLiteral("Bay"), QStringLiteral("K1          "), basement, 50, 50);
    addDoor(QStringLiteral("Attic"), QStringLiteral("K2          "), lobby, 200, 200);
    const double unkeyed = addDoor(QStringLiteral("Shed"));
    addDoor(QStringLiteral("Porch"));
    // Another program stored this door's Key ID in small letters and unpadded: it is keyed to K1 all the same.
    const double otherCase = addDoor(QStringLiteral("Cellar"), QStringLiteral("k1"));

    FrmMap& window = openDoorMap(d1);
    EXPECT_EQ(texts(window.lstAllMaps), (QStringList{QStringLiteral("basement"), QStringLiteral("Lobby")}));
    QTest::mouseClick(window.cmdToggle, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); // left half
    EXPECT_EQ(window.cmdToggle->text(), QStringLiteral("All Doors to This Key"));
    EXPECT_EQ(texts(window.lstKeyedAlike),
              (QStringList{QStringLiteral("Bay"), QStringLiteral("Boiler"), QStringLiteral("Cellar")}));

    // A door keyed alike on another map is shown on its own map.
    clickListItem(line(window.lstKeyedAlike, QStringLiteral("Bay")));
    EXPECT_EQ(window.txtMapID->text().toInt(), basement);
    EXPECT_EQ(window.doorPlace().x, 50.0f);
    EXPECT_TRUE(window.isTargetShown());

    QTest::mouseClick(window.cmdToggle, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(window.cmdToggle->text(), QStringLiteral("All Doors on this Map"));
    EXPECT_EQ(texts(window.lstAllDoors), QStringList{QStringLiteral("Bay")});
    clickListItem(line(window.lstAllMaps, QStringLiteral("Lobby")));
    EXPECT_EQ(texts(window.lstAllDoors), (QStringList{QStringLiteral("Attic"), QStringLiteral("Boiler")}));
    EXPECT_EQ(window.doorDots().size(), 2);
    QTest::keyClick(window.txtSearch, Qt::Key_B);
    EXPECT_EQ(texts(window.lstAllDoors), QStringList{QStringLiteral("Boiler")});
    EXPECT_EQ(window.doorDots().size(), 1);
    EXPECT_EQ(texts(window.lstAllMaps), QStringList{QStringLiteral("basement")});
    QTest::mouseClick(window.cmdDone, Qt::LeftButton);

    // The door stored by the other program lists the doors keyed to K1 as well.
    FrmMap& cellar = openDoorMap(otherCase);
    EXPECT_EQ(texts(cellar.lstKeyedAlike),
              (QStringList{QStringLiteral("Bay"), QStringLiteral("Boiler"), QStringLiteral("Cellar")}));
    QTest::mouseClick(cellar.cmdDone, Qt::LeftButton);

    // A door keyed to no Key ID has no doors keyed alike but itself.
    FrmMap& other = openDoorMap(unkeyed);
    EXPECT_EQ(texts(other.lstKeyedAlike), QStringList{QStringLiteral("Shed")});
}

TEST_F(MapWindowTest, MissingAndUnreadableBitmapsAreToldApart)
{
    const qint32 gone = addMap(QStringLiteral("Gone"), folder.file(QStringLiteral("gone.bmp")));
    const QString junk = folder.file(QStringLiteral("junk.bmp"));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture here");
    file.close();
    const qint32 broken = addMap(QStringLiteral("Broken"), junk);

    const qint32 site = addMap(QStringLiteral("Site"), bitmap(QStringLiteral("site.bmp"), 500, 400));
    ASSERT_TRUE(linkChildMap(*activeSystem(), gone, site, 50, 40));

    // A missing bitmap: one notice, a blank view, and the way back up to the parent stays open.
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("Map Not Found, Corvanta II will load a Blank Screen"));
    FrmMap& window = openDoorMap(addDoor(QStringLiteral("D1"), QStringLiteral("        "), gone, 5, 5));
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Map - Map Path Unavailable"));
    EXPECT_TRUE(window.txtMapPath->text().isEmpty());
    EXPECT_EQ(window.txtMapName->text(), shownName(QStringLiteral("Gone")));
    EXPECT_FALSE(window.view().hasBitmap());
    EXPECT_TRUE(window.cmdParentMap->isEnabled());
    EXPECT_TRUE(mapField(gone, QStringLiteral("MapID")).isValid());
    // Shown again at once it says nothing more; after a map that is there, it says it again.
    clickListItem(line(window.lstAllMaps, QStringLiteral("Gone")));
    clickListItem(line(window.lstAllMaps, QStringLiteral("Site")));
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("Map Not Found, Corvanta II will load a Blank Screen"));
    clickListItem(line(window.lstAllMaps, QStringLiteral("Gone")));

    dialogs.answerMsgBox(dialogs::vbOK);
    clickListItem(line(window.lstAllMaps, QStringLiteral("Broken")));
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("cannot be read as a picture")));
    EXPECT_TRUE(mapField(broken, QStringLiteral("MapID")).isValid());
}

TEST_F(MapWindowTest, PrintsOneJobPerCopyCancelIsSilentAndFailuresAreReported)
{
    const qint32 lobby = addMap(QStringLiteral("Lobby"), bitmap(QStringLiteral("lobby.bmp"), 500, 400));
    FrmMap& window = openDoorMap(addDoor(QStringLiteral("Front door"), QStringLiteral("K1          "), lobby, 0, 0));
    dialogs::PrintChoice two;
    two.copies = 2;
    dialogs.answerPrint(two);
    QTest::mouseClick(window.cmdPrintMap, Qt::LeftButton);
    ASSERT_EQ(printer.endedJobs().size(), 2);
    EXPECT_EQ(printer.endedJobs().first().name, QStringLiteral("Map Lobby - North"));
    EXPECT_EQ(dialogs.proposedPdfName(), QStringLiteral("Map Lobby - North.pdf"));
    const printer::RecordedPage& page = printer.endedJobs().first().pages.first();
    const QString text = page.textLines().join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Location Map North"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Front door"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("East wing"))) << text.toStdString();
    // Logo, view and marker; with no point the marker lands by the view's top-left corner.
    ASSERT_EQ(page.pictures.size(), 3);
    EXPECT_EQ(page.pictures[2].x, 80.0);
    EXPECT_EQ(page.pictures[2].y, 3980.0);

    dialogs.answerPrint(std::nullopt);
    QTest::mouseClick(window.cmdPrintMap, Qt::LeftButton);
    EXPECT_EQ(printer.jobs().size(), 2);

    printer.recorder().failAt(3);
    dialogs.answerPrint(two).answerMsgBox(dialogs::vbOK, QStringLiteral("Check Printer Connection and retry."));
    QTest::mouseClick(window.cmdPrintMap, Qt::LeftButton);
    EXPECT_EQ(printer.endedJobs().size(), 2);
}

// Print Map prints the map shown: with none it is off, rather than printing a page of headings around nothing.
// The colour boxes are picked with the mouse and take no Tab stop, where their focus would not show.
TEST_F(MapWindowTest, PrintMapWaitsForAMapAndTabPassesTheColourBoxesBy)
{
    const qint32 lobby = addMap(QStringLiteral("Lobby"), bitmap(QStringLiteral("lobby.bmp"), 500, 400));
    FrmMap& window = openDoorMap(addDoor(QStringLiteral("D1")));
    ASSERT_TRUE(window.txtMapName->text().isEmpty());
    EXPECT_FALSE(window.cmdPrintMap->isEnabled());
    clickListItem(line(window.lstAllMaps, QStringLiteral("Lobby")));
    ASSERT_EQ(window.txtMapID->text(), QString::number(lobby));
    EXPECT_TRUE(window.cmdPrintMap->isEnabled());

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.cmdDone->setFocus();
    QList<QWidget*> walked;
    do {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.append(QApplication::focusWidget());
    } while (walked.last() != window.cmdDone && walked.size() < 100);
    EXPECT_EQ(walked.last(), window.cmdDone) << "Tab comes round again";
    for (QToolButton* box : window.picColor)
        EXPECT_FALSE(walked.contains(box)) << box->objectName().toStdString();
    QTest::mouseClick(window.picColor[4], Qt::LeftButton);
    EXPECT_EQ(window.doorPlace().pen, 0xFF);
}

// The map name is stored padded to its full width; the print keeps the date after it on the page, and the
// enlarged view within the page's width, on letter and A4 sheets alike.
TEST_F(MapWindowTest, ThePrintKeepsEveryCharacterOnLetterAndA4)
{
    const qint32 lobby = addMap(QStringLiteral("Ground floor, east wing").leftJustified(45),
                                bitmap(QStringLiteral("lobby.bmp"), 500, 400));
    FrmMap& window =
        openDoorMap(addDoor(QStringLiteral("FRONT-DOOR-012345"), QStringLiteral("WWWWWWWWWW12"), lobby, 450, 350));
    for (const QSizeF printable :
         {printer::RecordingBackend::kLetterPrintable, printer::RecordingBackend::kA4Printable}) {
        RecordingPrinter sheet(printable);
        dialogs.answerPrint(dialogs::PrintChoice());
        QTest::mouseClick(window.cmdPrintMap, Qt::LeftButton);
        ASSERT_EQ(sheet.endedJobs().size(), 1);
        const QStringList lines = sheet.endedJobs()[0].pages.value(0).textLines();
        EXPECT_EQ(lines.filter(QStringLiteral("Ground floor, east wing")).value(0).trimmed(),
                  QStringLiteral("Ground floor, east wing") + QString(3, u' ') + report::reportDate())
            << printable.width();
        EXPECT_EQ(pastTheRightEdge(sheet.endedJobs(), printable.width()), QStringList()) << printable.width();
    }
}

// The whole view is on the sheet whichever way it lies, in its own proportions: a portrait sheet limits it by
// its width as it always has, a landscape one by its height. The marker stays on the door's point.
TEST_F(MapWindowTest, TheViewEndsInsideThePageOnPortraitAndLandscapeSheets)
{
    const qint32 lobby = addMap(QStringLiteral("Lobby"), bitmap(QStringLiteral("lobby.bmp"), 500, 400));
    FrmMap& window = openDoorMap(addDoor(QStringLiteral("D1"), QStringLiteral("K1          "), lobby, 450, 350));
    ASSERT_EQ(window.HScroll1->value(), 0);
    ASSERT_EQ(window.VScroll1->value(), 0);
    const QSizeF letter = printer::RecordingBackend::kLetterPrintable;
    const QSizeF a4 = printer::RecordingBackend::kA4Printable;
    const struct
    {
        const char* sheet;
        QSizeF printable;
        QSizeF view; // twips
    } cases[] = {
        {"letter portrait", letter, {11320, 8969.15}},
        {"A4 portrait", a4, {10985, 8703.72}},
        {"letter landscape", letter.transposed(), {9491.02, 7520}},
        {"A4 landscape", a4.transposed(), {9068.21, 7185}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        RecordingPrinter sheet(c.printable);
        dialogs.answerPrint(dialogs::PrintChoice());
        QTest::mouseClick(window.cmdPrintMap, Qt::LeftButton);
        ASSERT_EQ(sheet.endedJobs().size(), 1);
        const QList<printer::PictureRun> pictures = sheet.endedJobs()[0].pages.value(0).pictures;
        ASSERT_EQ(pictures.size(), 3);
        const printer::PictureRun& view = pictures[1];
        const QRectF printed(view.x, view.y, view.width, view.height);
        EXPECT_NEAR(printed.width(), c.view.width(), 0.01);
        EXPECT_NEAR(printed.height(), c.view.height(), 0.01);
        EXPECT_LE(printed.right(), c.printable.width() + 1e-6);
        EXPECT_LE(printed.bottom(), c.printable.height() + 1e-6);
        const printer::PictureRun& marker = pictures[2];
        EXPECT_TRUE(printed.contains(QRectF(marker.x, marker.y, marker.width, marker.height).center()));
    }
}

TEST_F(MapWindowTest, WithoutIssueKeysTheEditingButtonsAreOffAndTheHandlersRefuse)
{
    ps().permIssueKeys = false;
    const qint32 lobby = addMap(QStringLiteral("Lobby"), bitmap(QStringLiteral("lobby.bmp"), 500, 400));
    const double door = addDoor(QStringLiteral("D1"), QStringLiteral("        "), lobby, 5, 5);
    FrmMap& window = openDoorMap(door);
    for (QWidget* button : std::initializer_list<QWidget*>{
             window.cmdSave, window.Command3, window.cmdLoadMap, window.cmdLinktoMap, window.cmdLinkAbove,
             window.cmdLinkBelow, window.cmdDeleteMap, window.cmdRemoveLink, window.cmdEditinPaint, window.cmdCommit})
        EXPECT_FALSE(button->isEnabled()) << button->metaObject()->className();
    EXPECT_TRUE(window.cmdPrintMap->isEnabled());
    EXPECT_TRUE(window.cmdLegend->isEnabled());
}

TEST_F(MapWindowTest, EditStartsThePaintProgramOnACopyAndCommitPutsItInPlace)
{
    const QString map = bitmap(QStringLiteral("lobby.bmp"), 500, 400);
    const qint32 lobby = addMap(QStringLiteral("Lobby"), map);
    // A stand-in paint program that notes what it was given.
    const QString noted = folder.file(QStringLiteral("paint-args.txt"));
    const QString paint = folder.file(QStringLiteral("paint.sh"));
    QFile script(paint);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(noted).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AppSettings::setPaintProgram(paint);

    FrmMap& window = openDoorMap(addDoor(QStringLiteral("D1"), QStringLiteral("        "), lobby, 5, 5));
    EXPECT_FALSE(window.cmdCommit->isEnabled());
    QApplication::clipboard()->setText(QStringLiteral("K7"));
    QTest::mouseClick(window.cmdEditinPaint, Qt::LeftButton);
    EXPECT_TRUE(window.cmdCommit->isEnabled());
    // The map's path does not take the place of what the operator copied.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("K7"));
    EXPECT_TRUE(QFileInfo::exists(editingCopyPath()));
    for (int wait = 0; wait < 100 && !QFileInfo::exists(noted); ++wait)
        QTest::qWait(20);
    QFile args(noted);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()), editingCopyPath());

    QImage edited(500, 400, QImage::Format_RGB32);
    edited.fill(Qt::black);
    ASSERT_TRUE(QFile::remove(editingCopyPath()));
    ASSERT_TRUE(edited.save(editingCopyPath(), "BMP"));
    QTest::mouseClick(window.cmdCommit, Qt::LeftButton);
    EXPECT_FALSE(window.cmdCommit->isEnabled());
    EXPECT_EQ(QImage(map).pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_TRUE(QFileInfo::exists(map + QStringLiteral(".bak")));
    AppSettings::setPaintProgram(QString());
}

} // namespace
