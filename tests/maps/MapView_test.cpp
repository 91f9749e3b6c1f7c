/*
 * Exercises MapView and drawTargetTick alone, with no window. The tests load and cut bitmaps,
 * check that XOR drawing undoes itself when repeated, and check the tick's flashing rings, its
 * door dots and the tip for the nearest door. Bitmaps are written into a QTemporaryDir, which is
 * removed when each test ends.
 */
#include "maps/MapView.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString whiteBitmap(const QTemporaryDir& dir, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString path = dir.filePath(QStringLiteral("map.bmp"));
    // The save result is not checked here; each caller checks load instead.
    image.save(path, "BMP");
    return path;
}

TEST(MapView, FiguresDrawnTwiceWithTheXorPenLeaveTheViewAsItWas)
{
    QTemporaryDir dir;
    MapView view;
    ASSERT_TRUE(view.load(whiteBitmap(dir, 1000, 800)));
    view.cut(100, 50);
    const QImage before = view.canvas();
    view.xorCircle(250, 200, 8, 0xFFFF00);
    EXPECT_NE(view.canvas(), before);
    // Marker colour 0 is seen red on white.
    EXPECT_EQ(view.canvas().pixel(258, 200), qRgb(255, 0, 0));
    // Each figure is drawn a second time, which must restore every pixel it changed.
    view.xorCircle(250, 200, 8, 0xFFFF00);
    view.xorCell(2, 1, 33);
    view.xorCell(2, 1, 33);
    EXPECT_EQ(view.canvas(), before);
}

TEST(MapView, SmallBitmapsAreCutWholeAndFitTheView)
{
    QTemporaryDir dir;
    MapView view;
    ASSERT_TRUE(view.load(whiteBitmap(dir, 300, 200)));
    // A bitmap smaller than the view fits in it whole, and its left scroll limit becomes negative
    // rather than zero.
    EXPECT_TRUE(view.fitsView());
    EXPECT_EQ(view.maxLeft(), -200);
    view.cut(0, 0);
    EXPECT_EQ(view.picture().size(), QSize(300, 200));

    bool missing = false;
    QString error;
    // A missing file sets missing and leaves the bitmap loaded before in place, which is why the
    // width is still 300.
    EXPECT_FALSE(view.load(dir.filePath(QStringLiteral("gone.bmp")), &error, &missing));
    EXPECT_TRUE(missing);
    EXPECT_EQ(view.bitmapWidth(), 300);
}

TEST(TargetTick, NoTargetDrawsNothingAndTheRingsFlashWithoutDots)
{
    MapView view;
    view.cut(0, 0);
    const QImage blank = view.canvas();
    qint16 radius = 0;
    TargetTick tick;
    tick.pen = 0xFFFF00;
    // With no target set, the tick returns no tip and leaves the canvas untouched.
    EXPECT_FALSE(drawTargetTick(view, tick, radius));
    EXPECT_EQ(view.canvas(), blank);

    tick.targetX = 100;
    tick.targetY = 100;
    drawTargetTick(view, tick, radius);
    // The first tick with a target sets the radius to 8.
    EXPECT_EQ(radius, 8);
    EXPECT_NE(view.canvas(), blank);
    drawTargetTick(view, tick, radius);
    // Radius 8 is drawn twice a tick; rings 7, 6 and 5 toggle.
    EXPECT_EQ(view.canvas().pixel(107, 100), qRgb(255, 255, 255));
    drawTargetTick(view, tick, radius);
    EXPECT_EQ(view.canvas().pixel(107, 100), qRgb(255, 0, 0));
}

TEST(TargetTick, EveryDoorOnTheViewGetsADotAndTheNearestTipShows)
{
    MapView view;
    view.cut(0, 0);
    QList<DoorDot> dots;
    // 400 dots on a 40-column grid, 12 pixels apart from 10. Door 399 is in column 39 and row 9,
    // at (478, 118).
    for (int i = 0; i < 400; ++i)
        dots.append({float(10 + (i % 40) * 12), float(10 + (i / 40) * 12), QStringLiteral("Door %1").arg(i)});
    TargetTick tick;
    tick.targetX = 50;
    tick.targetY = 50;
    tick.showDots = true;
    tick.dots = &dots;
    // The mouse is placed exactly on the last dot, so that door is the nearest and its label is
    // the tip.
    tick.mouseX = dots.last().x;
    tick.mouseY = dots.last().y;
    qint16 radius = 0;
    const std::optional<QString> tip = drawTargetTick(view, tick, radius);
    ASSERT_TRUE(tip);
    EXPECT_EQ(*tip, QStringLiteral("Door 399"));
    // The dot of door 399 (past any fixed table) is drawn: blue on white.
    EXPECT_EQ(view.canvas().pixel(int(dots.last().x) + 2, int(dots.last().y)), qRgb(0, 0, 255));
}

} // namespace
