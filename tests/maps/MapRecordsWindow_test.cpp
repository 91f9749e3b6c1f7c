/*
 * Opens the map window on a door with openDoorMap and drives map creation, linking and deletion
 * through its buttons, list double-clicks and clicks on the view, checking the Map and Doors rows
 * after each step. Answers to input, file and message dialogs are queued before the click that
 * raises them. Two helpers find a list line by its trimmed text and double-click it the way a user
 * would.
 */
#include "common/ProgramState.h"
#include "maps/FrmMap.h"
#include "maps/MapRecords.h"
#include "maps/MapTest.h"
#include "support/Clicks.h"
#include "support/KeySystemFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using MapRecordsWindowTest = MapTest;

// Compares trimmed text because list lines can carry padding; returns nullptr when no line
// matches, which the tests use to check that a map is not listed.
QListWidgetItem* line(QListWidget* list, const QString& text)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().trimmed() == text)
            return list->item(row);
    }
    return nullptr;
}

void doubleClickLine(QListWidgetItem* item)
{
    // A single click at the line's centre selects it first, and the double-click at the same point
    // then acts on it.
    QListWidget* list = item->listWidget();
    const QPoint centre = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

TEST_F(MapRecordsWindowTest, ANewMapIsCopiedFromTheBlankAndJoinsTheMapSetItIsShownIn)
{
    // System 5 shows system 2's maps.
    ps().currentMapFileID = QStringLiteral("2");
    // The existing map belongs to kOther, the set the own system is shown.
    const qint32 south =
        addMap(QStringLiteral("South yard"), bitmap(QStringLiteral("yard.bmp"), 500, 400), 0, 0, 0, kOther);
    FrmMap& window = openDoorMap(addDoor(QStringLiteral("D1")));

    // A refused name leaves neither a row nor the copy.
    QTest::mouseClick(window.cmdLoadMap, Qt::LeftButton);
    // A name with a leading blank is refused, and the check below shows that no copy of the blank
    // was made either.
    dialogs.answerInput(QStringLiteral(" starts with a blank"));
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    // cv2map00001.bmp is the name the first copy gets; it is absent here and present once Annex is
    // made.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("cv2map00001.bmp"))));

    QTest::mouseClick(window.cmdLoadMap, Qt::LeftButton);
    dialogs.answerInput(QStringLiteral("Annex"));
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    // The name prompt was the last dialog shown before the row was made.
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Please enter a unique name to Identify this Map"));
    const qint32 annex = window.txtMapID->text().toInt();
    ASSERT_NE(annex, 0);
    EXPECT_NE(annex, south);
    // The new row belongs to the set being shown, kOther, while its name is stored through
    // storedMapName for the own system.
    EXPECT_EQ(mapField(annex, QStringLiteral("SystemNumber")).toInt(), kOther);
    EXPECT_EQ(mapField(annex, QStringLiteral("MapName")).toString(), storedMapName(QStringLiteral("Annex"), kSystem));
    EXPECT_EQ(mapField(annex, QStringLiteral("MapPath")).toString(), folder.file(QStringLiteral("cv2map00001.bmp")));
    // The list holds both the new map and the set's existing one.
    EXPECT_NE(line(window.lstAllMaps, QStringLiteral("Annex")), nullptr);
    EXPECT_NE(line(window.lstAllMaps, QStringLiteral("South yard")), nullptr);
}

TEST_F(MapRecordsWindowTest, MapsMadeBesideAChildMapShareItsParentAndAFileThatIsNoPictureIsRefused)
{
    const QString small = bitmap(QStringLiteral("small.bmp"), 500, 400);
    const qint32 site = addMap(QStringLiteral("Site"), small);
    // Hall is a child of Site at (250, 120), and the door sits on Hall.
    const qint32 hall = addMap(QStringLiteral("Hall"), small, site, 250, 120);
    FrmMap& window = openDoorMap(addDoor(QStringLiteral("D1"), QStringLiteral("        "), hall, 10, 10));

    // A new map, then a floor above it: each a child of the site at the hall's point, and the way back up open.
    const struct
    {
        QPushButton* button;
        QString name;
    } made[] = {{window.cmdLoadMap, "Annex"}, {window.cmdLinkAbove, "Annex upstairs"}};
    qint32 below = 0;
    for (const auto& m : made) {
        const qint32 before = window.txtMapID->text().toInt();
        QTest::mouseClick(m.button, Qt::LeftButton);
        // A click at (7, 8) inside the button selects option 0 before the name is asked.
        QTest::mouseClick(window.optMapType[0], Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));
        dialogs.answerInput(m.name);
        QTest::mouseClick(window.Command2, Qt::LeftButton);
        const qint32 shown = window.txtMapID->text().toInt();
        ASSERT_NE(shown, before) << m.name.toStdString();
        // Each new map takes Hall's parent and Hall's point rather than becoming a child of Hall.
        EXPECT_EQ(mapField(shown, QStringLiteral("MapParentID")).toInt(), site);
        EXPECT_EQ(mapField(shown, QStringLiteral("ParentX")).toFloat(), 250.0f);
        EXPECT_EQ(mapField(shown, QStringLiteral("ParentY")).toFloat(), 120.0f);
        // below is 0 for the first map and the first map's ID for the floor above, so the floor is
        // linked down to it.
        EXPECT_EQ(mapField(shown, QStringLiteral("MapBelow")).toInt(), below);
        EXPECT_TRUE(window.cmdParentMap->isEnabled());
        below = shown;
    }

    // A chosen file that is no picture makes no row.
    const QString junk = folder.file(QStringLiteral("junk.bmp"));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture here");
    file.close();
    QTest::mouseClick(window.cmdLoadMap, Qt::LeftButton);
    QTest::mouseClick(window.optMapType[3], Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));
    dialogs.answerOpenFile(junk).answerMsgBox(dialogs::vbOK);
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().last().startsWith(junk + QStringLiteral(" cannot be read as a picture")));
    // Four rows remain: Site, Hall and the two maps made above.
    EXPECT_EQ(fixture::countRows(*ps().mapDb, QStringLiteral("Map"), kSystem), 4);

    // The existing-map option shows its caption whole.
    QRadioButton* existing = window.optMapType[4];
    EXPECT_EQ(existing->text(), QStringLiteral("Custom Created Map (Browse this system for existing file)"));
    // The size hint fits within the button's width, so the caption is not cut.
    EXPECT_LE(existing->sizeHint().width(), existing->width());
}

TEST_F(MapRecordsWindowTest, LinksAreMadeToAPickedMapNeverToItselfAndNeedAPick)
{
    const QString small = bitmap(QStringLiteral("small.bmp"), 500, 400);
    const qint32 ground = addMap(QStringLiteral("Ground"), small);
    const qint32 upper = addMap(QStringLiteral("Upper"), small);
    const QString detailBitmap = bitmap(QStringLiteral("detail.bmp"), 500, 400);
    const qint32 detail = addMap(QStringLiteral("Detail"), detailBitmap);
    FrmMap& window = openDoorMap(addDoor(QStringLiteral("D1"), QStringLiteral("        "), ground, 10, 10));

    QTest::mouseClick(window.cmdLinkAbove, Qt::LeftButton);
    // The shown map, Ground, is left out of the list it could link to.
    EXPECT_EQ(line(window.lstLink, QStringLiteral("Ground")), nullptr);
    QTest::mouseClick(window.optMapType[4], Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));
    ASSERT_TRUE(window.optMapType[4]->isChecked());
    // Option 4 with nothing picked stops with this message, and the new-map frame stays open for a
    // pick.
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("Pick a map in the list"));
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    EXPECT_FALSE(window.frNewMap->isHidden());
    // Double-clicking Upper makes the link both ways and moves the window to Upper.
    doubleClickLine(line(window.lstLink, QStringLiteral("Upper")));
    EXPECT_EQ(mapField(ground, QStringLiteral("MapAbove")).toInt(), upper);
    EXPECT_EQ(mapField(upper, QStringLiteral("MapBelow")).toInt(), ground);
    EXPECT_EQ(window.txtMapID->text().toInt(), upper);

    // Back on the ground floor, a click sets the launch point of a detail map.
    QTest::mouseClick(window.cmdDirection[5], Qt::LeftButton);
    // The point clicked on the view becomes the parent point of the map linked next.
    clickView(window, 250, 120);
    QTest::mouseClick(window.cmdLinktoMap, Qt::LeftButton);
    doubleClickLine(line(window.lstLink, QStringLiteral("Detail")));
    EXPECT_EQ(mapField(detail, QStringLiteral("MapParentID")).toInt(), ground);
    EXPECT_EQ(mapField(detail, QStringLiteral("ParentX")).toFloat(), 250.0f);
    EXPECT_EQ(mapField(detail, QStringLiteral("ParentY")).toFloat(), 120.0f);

    // The detail map is shown now. Browsing to its own bitmap attaches it: no link to itself.
    EXPECT_EQ(window.txtMapID->text().toInt(), detail);
    QTest::mouseClick(window.cmdLinkBelow, Qt::LeftButton);
    QTest::mouseClick(window.optMapType[3], Qt::LeftButton, Qt::NoModifier, QPoint(7, 8));
    // The chosen file is the shown map's own bitmap, so the link is refused and MapBelow stays 0.
    dialogs.answerOpenFile(detailBitmap)
        .answerMsgBox(dialogs::vbOK, QStringLiteral("A map cannot be linked to itself."));
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    EXPECT_EQ(mapField(detail, QStringLiteral("MapBelow")).toInt(), 0);

    // Removing the link clears the parent but leaves the old point in ParentX.
    QTest::mouseClick(window.cmdRemoveLink, Qt::LeftButton);
    EXPECT_EQ(mapField(detail, QStringLiteral("MapParentID")).toInt(), 0);
    EXPECT_EQ(mapField(detail, QStringLiteral("ParentX")).toFloat(), 250.0f);
}

TEST_F(MapRecordsWindowTest, DeleteAsksTwiceThenForgetsTheMapAndEveryReference)
{
    const QString small = bitmap(QStringLiteral("small.bmp"), 500, 400);
    const qint32 ground = addMap(QStringLiteral("Ground"), small);
    const qint32 child = addMap(QStringLiteral("Child"), small, ground, 30, 30);
    const double door = addDoor(QStringLiteral("D1"), QStringLiteral("        "), ground, 10, 10);
    FrmMap& window = openDoorMap(door);

    // A No at the first question keeps the map.
    dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("Delete Map \"Ground\" and all References?"));
    QTest::mouseClick(window.cmdDeleteMap, Qt::LeftButton);
    EXPECT_TRUE(mapField(ground, QStringLiteral("MapID")).isValid());

    // Both questions need a Yes before anything is deleted.
    dialogs.answerMsgBox(dialogs::vbYes)
        .answerMsgBox(dialogs::vbYes,
                      QStringLiteral("Are you sure? This will delete the map and all references to it."));
    QTest::mouseClick(window.cmdDeleteMap, Qt::LeftButton);
    EXPECT_FALSE(mapField(ground, QStringLiteral("MapID")).isValid());
    // The child's parent and the door's link, both once Ground, are reset to 0.
    EXPECT_EQ(mapField(child, QStringLiteral("MapParentID")).toInt(), 0);
    EXPECT_EQ(doorField(door, QStringLiteral("LinkMapID")).toInt(), 0);
    // The window is emptied: no ID, no path, no bitmap and no current map, and Ground is gone from
    // the list.
    EXPECT_TRUE(window.txtMapID->text().isEmpty());
    EXPECT_TRUE(window.txtMapPath->text().isEmpty());
    EXPECT_FALSE(window.view().hasBitmap());
    EXPECT_EQ(ps().currentMapID, 0);
    EXPECT_EQ(line(window.lstAllMaps, QStringLiteral("Ground")), nullptr);
}

TEST_F(MapRecordsWindowTest, WithNoMapShownItsButtonsAreOffAndTheParentIsNamedNoMore)
{
    const QString small = bitmap(QStringLiteral("small.bmp"), 500, 400);
    const qint32 ground = addMap(QStringLiteral("Ground"), small);
    const qint32 child = addMap(QStringLiteral("Child"), small, ground, 30, 30);
    const double door = addDoor(QStringLiteral("D1"), QStringLiteral("        "), child, 10, 10);
    FrmMap& window = openDoorMap(door);
    ASSERT_EQ(window.txtMapID->text().toInt(), child);
    // lblParent names Ground while the child is shown.
    EXPECT_TRUE(window.lblParent->text().startsWith(QStringLiteral("Parent: Ground")));
    // Buttons that act on the shown map, enabled while one is shown.
    const std::vector<QPushButton*> needAMap{window.cmdEditinPaint, window.cmdLinkAbove, window.cmdLinkBelow,
                                             window.cmdSave, window.cmdDeleteMap};
    for (QPushButton* button : needAMap)
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();

    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Delete Map \"Child\" and all References?"))
        .answerMsgBox(dialogs::vbYes);
    QTest::mouseClick(window.cmdDeleteMap, Qt::LeftButton);
    ASSERT_FALSE(mapField(child, QStringLiteral("MapID")).isValid());
    // With no map left, the parent label is empty and every one of these buttons is off.
    EXPECT_EQ(window.lblParent->text(), QString());
    for (QPushButton* button : needAMap)
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
}

} // namespace
