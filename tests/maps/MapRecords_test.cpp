/*
 * Checks the map-record functions directly against the databases that MapTest prepares. It covers
 * how a typed map name is stored and defaulted, how floor links stay one-to-one and refuse
 * self-links, and how deleting a map clears references only in systems showing that map set. It
 * also covers map ids above sixteen bits, the numbering of blank map bitmaps, and committing an
 * editing copy over a bitmap with a backup kept. Each fixture test starts from a fresh SetUp, with
 * system 5 opened and system 2 beside it.
 */
#include "common/ProgramState.h"
#include "maps/MapBitmapFiles.h"
#include "maps/MapRecords.h"
#include "maps/MapTest.h"
#include "support/KeySystemFixture.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using MapRecordsTest = MapTest;

// Worked case: "Lobby" has 5 characters, so 40 spaces pad it to 45 before " 3", the writer's
// number, is appended. A 50-character name is cut to 45 first, so the suffix always starts at the
// same column.
TEST(MapName, IsPaddedOrCutTo45ThenTheWritersNumber)
{
    const struct
    {
        QString typed;
        QString stored;
    } cases[] = {
        {QStringLiteral("Lobby"), QStringLiteral("Lobby") + QString(40, QLatin1Char(' ')) + QStringLiteral(" 3")},
        {QString(50, QLatin1Char('x')), QString(45, QLatin1Char('x')) + QStringLiteral(" 3")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storedMapName(c.typed, 3), c.stored);
}

TEST(MapName, DefaultIsTheFileNameWithoutItsBmpInAnyCase)
{
    // The folder and the extension are both dropped, and the extension is matched whatever its
    // case, as the upper-case ".BMP" shows.
    EXPECT_EQ(defaultMapName(QStringLiteral("/maps/cv2map00012.bmp")), QStringLiteral("cv2map00012"));
    EXPECT_EQ(defaultMapName(QStringLiteral("/maps/PLAN.BMP")), QStringLiteral("PLAN"));
}

TEST_F(MapRecordsTest, RelinkingAFloorClearsTheOldPartnersBackLink)
{
    const QString path = bitmap(QStringLiteral("a.bmp"), 10, 10);
    const qint32 ground = addMap(QStringLiteral("Ground"), path);
    const qint32 first = addMap(QStringLiteral("First"), path);
    const qint32 second = addMap(QStringLiteral("Second"), path);
    // linkFloors takes the upper map first. Linking Second above Ground takes Ground's MapAbove
    // from First, and First's MapBelow must drop to 0 rather than keep pointing at Ground.
    ASSERT_TRUE(linkFloors(*activeSystem(), first, ground));
    ASSERT_TRUE(linkFloors(*activeSystem(), second, ground));
    EXPECT_EQ(mapField(ground, QStringLiteral("MapAbove")).toInt(), second);
    EXPECT_EQ(mapField(second, QStringLiteral("MapBelow")).toInt(), ground);
    EXPECT_EQ(mapField(first, QStringLiteral("MapBelow")).toInt(), 0);

    QString error;
    // Both refusals write to the same error string, so the final check reads the wording left by
    // linkChildMap.
    EXPECT_FALSE(linkFloors(*activeSystem(), ground, ground, &error));
    EXPECT_FALSE(linkChildMap(*activeSystem(), ground, ground, 1, 1, &error));
    EXPECT_EQ(error, QStringLiteral("A map cannot be linked to itself."));
}

TEST_F(MapRecordsTest, DeletingAMapClearsEveryReferenceInEverySystemShowingTheSet)
{
    const QString path = bitmap(QStringLiteral("a.bmp"), 10, 10);
    const qint32 parent = addMap(QStringLiteral("Parent"), path);
    const qint32 child = addMap(QStringLiteral("Child"), path, parent, 120, 90);
    const qint32 upper = addMap(QStringLiteral("Upper"), path);
    ASSERT_TRUE(linkFloors(*activeSystem(), upper, parent));
    // System 7 shows system 5's map set; system 2 shows its own.
    fixture::addKeySystem(*ps().keyDb, 7, QStringLiteral("West"), QString(), 5);
    // Three doors sit on the parent map: one in system 5, one in system 7 (which shows set 5) and
    // one in system 2, which has its own set.
    const double own = addDoor(QStringLiteral("D1"), QStringLiteral("        "), parent, 10, 20);
    const double sharing = addDoor(QStringLiteral("D2"), QStringLiteral("        "), parent, 10, 20, 7);
    const double elsewhere = addDoor(QStringLiteral("D3"), QStringLiteral("        "), parent, 10, 20, kOther);

    QString error;
    ASSERT_TRUE(deleteMapEverywhere(*activeSystem(), parent, &error)) << error.toStdString();
    // Once the row is gone, scalar finds nothing, and mapField returns an invalid QVariant.
    EXPECT_FALSE(mapField(parent, QStringLiteral("MapID")).isValid());
    EXPECT_EQ(mapField(child, QStringLiteral("MapParentID")).toInt(), 0);
    // Only the link is cleared: the child's stored point on the parent stays at 120.
    EXPECT_EQ(mapField(child, QStringLiteral("ParentX")).toFloat(), 120.0f);
    EXPECT_EQ(mapField(upper, QStringLiteral("MapBelow")).toInt(), 0);
    EXPECT_EQ(doorField(own, QStringLiteral("LinkMapID")).toInt(), 0);
    EXPECT_EQ(doorField(own, QStringLiteral("Coordx")).toFloat(), 10.0f);
    EXPECT_EQ(doorField(sharing, QStringLiteral("LinkMapID")).toInt(), 0);
    // The door in system 2 keeps its link because that system does not show the deleted map's set.
    EXPECT_EQ(doorField(elsewhere, QStringLiteral("LinkMapID")).toInt(), parent);
    // The bitmap file stays on disk; the other maps here use the same path.
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(MapRecordsTest, MapIdsBeyondSixteenBitsAreReadAndLinked)
{
    // The rows are inserted raw because 70000 is above 65535, the largest sixteen-bit unsigned
    // value.
    ASSERT_TRUE(
        fixture::write(*ps().mapDb, QStringLiteral("INSERT INTO Map (MapID, MapName, SystemNumber, MapParentID) "
                                                   "VALUES (70000, 'Big', 5, 0), (70001, 'Bigger', 5, 70000)")));
    const std::optional<QList<MapRecord>> maps = readMapSet(*ps().mapDb, kSystem);
    ASSERT_TRUE(maps);
    const MapRecord* child = findMap(*maps, 70001);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parentId, 70000);
}

// Numbers 1 and 3 are taken, so the first copy fills the gap at 2. The next copy skips 3, which is
// taken, and lands on 4. The template holds a 500 by 400 picture.
TEST_F(MapRecordsTest, BlankCopiesTakeTheFirstFreeNumber)
{
    const QString maps = folder.file(QStringLiteral("maps"));
    ASSERT_TRUE(QDir().mkpath(maps));
    for (const char* name : {"cv2map00001.bmp", "cv2map00003.bmp"})
        QFile(maps + QLatin1Char('/') + QLatin1String(name)).open(QIODevice::WriteOnly);
    QString error;
    EXPECT_EQ(copyBlankMap(blankMapTemplate(0), maps, &error), maps + QStringLiteral("/cv2map00002.bmp"));
    EXPECT_EQ(copyBlankMap(blankMapTemplate(0), maps, &error), maps + QStringLiteral("/cv2map00004.bmp"));
    EXPECT_EQ(QImage(maps + QStringLiteral("/cv2map00004.bmp")).size(), QSize(500, 400));

    // A template that is not there copies nothing and says why.
    EXPECT_TRUE(copyBlankMap(folder.file(QStringLiteral("none.bmp")), maps, &error).isEmpty());
    // A failed copy reports why and does not claim the next free number, 5.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(maps + QStringLiteral("/cv2map00005.bmp")));
}

TEST_F(MapRecordsTest, CommitNeedsAReadableEditingCopyAndKeepsTheReplacedBitmap)
{
    const QString map = bitmap(QStringLiteral("plan.bmp"), 20, 10, Qt::white);
    // The editing copy holds bytes that are not a picture, so commit must refuse. The map then
    // keeps its 20 by 10 size, and no .bak is made.
    QFile copy(editingCopyPath());
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("not a picture");
    copy.close();
    QString error;
    EXPECT_FALSE(commitEditingCopy(map, &error));
    EXPECT_EQ(QImage(map).size(), QSize(20, 10));
    EXPECT_FALSE(QFileInfo::exists(map + QStringLiteral(".bak")));

    // A readable 30 by 15 copy replaces the map, and the replaced 20 by 10 picture is kept as
    // map.bak.
    ASSERT_TRUE(QFile::remove(editingCopyPath()));
    QImage edited(30, 15, QImage::Format_RGB32);
    edited.fill(Qt::black);
    ASSERT_TRUE(edited.save(editingCopyPath(), "BMP"));
    ASSERT_TRUE(commitEditingCopy(map, &error)) << error.toStdString();
    EXPECT_EQ(QImage(map).size(), QSize(30, 15));
    EXPECT_EQ(QImage(map + QStringLiteral(".bak")).size(), QSize(20, 10));
}

} // namespace
