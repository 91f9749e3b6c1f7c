/*
 * Implements the MapTest helpers. SetUp registers systems 2 and 5 and opens 5, and the helpers
 * then write bitmaps, map rows and door rows and read single fields back by key. openDoorMap fills
 * the program state that the door map window reads, then opens the window through navigation. A
 * door must therefore be written with addDoor before it is opened.
 */
#include "maps/MapTest.h"

#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "maps/FrmMap.h"
#include "maps/MapDoors.h"
#include "maps/MapRecords.h"
#include "maps/MapViewBox.h"
#include "shell/OpenSystem.h"
#include "support/KeySystemFixture.h"

#include <QImage>
#include <QTest>

void MapTest::SetUp()
{
    WindowTest::SetUp();
    // Both systems must be in the key database before system 5 is opened. Any result other than
    // Opened stops the test.
    fixture::addKeySystem(*ps().keyDb, kOther, QStringLiteral("South"));
    fixture::addKeySystem(*ps().keyDb, kSystem, QStringLiteral("North"));
    QString problem;
    QString error;
    ASSERT_EQ(openKeySystem({kSystem, QStringLiteral("North")}, &problem, &error), OpenSystemResult::Opened)
        << error.toStdString();
}

QString MapTest::bitmap(const QString& fileName, int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder.file(fileName);
    // EXPECT rather than ASSERT: a failed save is recorded, and the path is still returned.
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
}

qint32 MapTest::addMap(const QString& name, const QString& path, qint32 parent, float x, float y, SystemNumber mapSet)
{
    NewMap map;
    map.name = name;
    map.path = path;
    map.parentId = parent;
    map.parentX = x;
    map.parentY = y;
    // The map is added as the system that owns the set adds it.
    ActiveSystem owner = *activeSystem();
    owner.number = mapSet;
    owner.mapFileId = QString::number(mapSet);
    QString error;
    const std::optional<qint32> id = addMapRow(owner, map, &error);
    EXPECT_TRUE(id) << error.toStdString();
    // On failure this returns 0, the value the link fields use for no map.
    return id.value_or(0);
}

double MapTest::addDoor(const QString& label, const QString& keyId, qint32 mapId, float x, float y, SystemNumber system,
                        int doorNumber)
{
    // The counter is static, so it keeps rising across every test in the process. Door ids are
    // system * 10000 + number, so the third automatic door of system 5 gets 50003. A placed door
    // gets the default marker pen in Sing1, and an unplaced one gets 0.
    static int lastNumber = 0;
    const int number = doorNumber > 0 ? doorNumber : ++lastNumber;
    const double doorId = system * 10000.0 + number;
    QString error;
    EXPECT_TRUE(fixture::write(
        *ps().keyDb,
        QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, DoorDescription, DoorLocation, SystemNumber, CutsLabel, "
                       "Text1, Text2, Sing1, Sing2, Crosskeyed, Coordx, CoordY, LinkMapID) "
                       "VALUES (?, ?, 'Office', 'East wing', ?, ?, 'Lever', 'Closer', ?, 1, 0, ?, ?, ?)"),
        {doorId, label, system, keyId, mapId ? kDefaultMarkerPen : 0, x, y, mapId}, &error))
        << error.toStdString();
    return doorId;
}

QVariant MapTest::mapField(qint32 mapId, const QString& field)
{
    // The field name is spliced into the SQL text. A missing row gives an invalid QVariant.
    return ps()
        .mapDb->scalar(QStringLiteral("SELECT %1 FROM Map WHERE MapID = ?").arg(field), {mapId})
        .value_or(QVariant());
}

QVariant MapTest::doorField(double doorId, const QString& field)
{
    return ps()
        .keyDb->scalar(QStringLiteral("SELECT %1 FROM Doors WHERE DoorID = ?").arg(field), {doorId})
        .value_or(QVariant());
}

FrmMap& MapTest::openDoorMap(double doorId)
{
    ProgramState& s = ps();
    s.mapMarkerColor = kDefaultMarkerPen;
    s.mapDoorID = doorId;
    // The current map changes only for a placed door. An unplaced door opens on whichever map was
    // shown before.
    const qint32 linked = doorField(doorId, QStringLiteral("LinkMapID")).toInt();
    if (linked != 0)
        s.currentMapID = linked;
    s.mapDoorLabel = doorField(doorId, QStringLiteral("DoorLabel")).toString();
    s.mapDoorKeyID = doorField(doorId, QStringLiteral("CutsLabel")).toString();
    EXPECT_TRUE(nav().canOpen(navigation::Window::DoorMap));
    nav().open(navigation::Window::DoorMap);
    // The click point is cleared after the window opens, so later reads of it come from clicks
    // made in this window.
    s.clickViewX = 0;
    s.clickViewY = 0;
    return frmMap();
}

void MapTest::clickView(FrmMap& window, int x, int y)
{
    // The point is a pixel of the picMap widget, not of the bitmap.
    QTest::mouseClick(window.picMap, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}
