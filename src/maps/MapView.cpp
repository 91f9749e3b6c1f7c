/*
 * Keeps a map's whole bitmap and a fixed-size canvas cut from it, and draws marks on the canvas by
 * XOR, so drawing the same mark again removes it. load reads the file as 32-bit RGB. cut blanks
 * the canvas to white and copies the window at (left, top) into it. xorCircle and xorCell toggle
 * outline pixels and launch cells on that canvas. drawTargetTick draws one flash step of a target
 * ring and the door dots over a cut canvas, and picks the tip of the dot under the mouse.
 */
#include "maps/MapView.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Turns a Windows colour number (0x00BBGGRR) into XOR bits for a 32-bit pixel; the mask clears the
// alpha byte so XOR leaves the canvas opaque. For example, pen 0x0000FF (red) gives 0x00FF0000.
QRgb xorBits(qint32 pen)
{
    // A Windows colour number holds red in its low byte; the pixel holds it in the third.
    return qRgb(pen & 0xFF, (pen >> 8) & 0xFF, (pen >> 16) & 0xFF) & 0xFFFFFF;
}

struct Offset
{
    int dx;
    int dy;
};

// The pixels of a circle's outline around its centre, each once (so that drawing it twice with XOR leaves
// the view as it was).
const std::vector<Offset>& circleOutline(int radius)
{
    // One outline per radius, built on first use and kept afterwards; radius must not be negative,
    // and xorCircle passes only positive radii.
    static std::vector<std::vector<Offset>> cache;
    if (int(cache.size()) <= radius)
        cache.resize(radius + 1);
    std::vector<Offset>& outline = cache[radius];
    if (!outline.empty())
        return outline;
    // Midpoint circle algorithm: walks one octant from (radius, 0) while y <= x and mirrors each
    // point into all eight octants.
    int x = radius;
    int y = 0;
    int decision = 1 - radius;
    while (y <= x) {
        const Offset octants[] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
        outline.insert(outline.end(), std::begin(octants), std::end(octants));
        ++y;
        if (decision < 0) {
            decision += 2 * y + 1;
        } else {
            --x;
            decision += 2 * (y - x) + 1;
        }
    }
    // Mirroring repeats the points on the axes and the diagonals, so they are sorted by row, then
    // column, and unique drops the repeats; radius 1 yields eight entries that reduce to (0,-1),
    // (-1,0), (1,0), (0,1).
    std::sort(outline.begin(), outline.end(),
              [](const Offset& a, const Offset& b) { return a.dy != b.dy ? a.dy < b.dy : a.dx < b.dx; });
    outline.erase(std::unique(outline.begin(), outline.end(),
                              [](const Offset& a, const Offset& b) { return a.dx == b.dx && a.dy == b.dy; }),
                  outline.end());
    return outline;
}

} // namespace

MapView::MapView()
{
    blank();
}

bool MapView::load(const QString& path, QString* error, bool* missing)
{
    if (missing)
        *missing = false;
    // missing is set only for an absent file, so the caller can tell it from an unreadable one; on
    // either failure m_bitmap keeps its old picture.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        if (missing)
            *missing = true;
        if (error)
            *error = QStringLiteral("The map file %1 does not exist.").arg(path);
        return false;
    }
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("The map file %1 cannot be read as a picture: %2").arg(path, reader.errorString());
        return false;
    }
    // RGB32 lets cut copy whole rows as QRgb words.
    m_bitmap = image.convertToFormat(QImage::Format_RGB32);
    return true;
}

void MapView::clear()
{
    // Drops only the bitmap; the canvas keeps what was drawn until the next blank or cut.
    m_bitmap = QImage();
}

void MapView::blank()
{
    m_picture = QImage();
    m_canvas = QImage(kWidth, kHeight, QImage::Format_RGB32);
    m_canvas.fill(Qt::white);
}

void MapView::cut(int left, int top)
{
    blank();
    if (!hasBitmap())
        return;
    // On each axis the window is the smaller of the view and the bitmap, and any canvas beyond it
    // stays white; rows are copied one by one because m_picture can be narrower than the canvas.
    const int width = std::min(kWidth, bitmapWidth());
    const int height = std::min(kHeight, bitmapHeight());
    m_picture = m_bitmap.copy(left, top, width, height);
    for (int y = 0; y < height; ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(m_picture.constScanLine(y)), width,
                    reinterpret_cast<QRgb*>(m_canvas.scanLine(y)));
}

void MapView::xorCircle(double centreX, double centreY, int radius, qint32 pen)
{
    if (radius <= 0)
        return;
    const QRgb bits = xorBits(pen);
    // The centre is rounded to the nearest pixel.
    const int cx = int(std::lround(centreX));
    const int cy = int(std::lround(centreY));
    for (const Offset& offset : circleOutline(radius)) {
        const int x = cx + offset.dx;
        const int y = cy + offset.dy;
        // Pixels off the canvas are skipped, so a circle may sit partly outside the view.
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
            continue;
        reinterpret_cast<QRgb*>(m_canvas.scanLine(y))[x] ^= bits;
    }
}

void MapView::xorCell(int column, int row, qint32 pen)
{
    const QRgb bits = xorBits(pen);
    // Cells are 100 by 80 pixels, clamped to the canvas; for example, column 2, row 1 covers x 200
    // to 299 and y 80 to 159.
    const int left = std::clamp(100 * column, 0, kWidth);
    const int right = std::clamp(100 * column + 100, 0, kWidth);
    for (int y = std::max(0, 80 * row); y < std::min(kHeight, 80 * row + 80); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(m_canvas.scanLine(y));
        for (int x = left; x < right; ++x)
            line[x] ^= bits;
    }
}

std::optional<QString> drawTargetTick(MapView& view, const TargetTick& tick, qint16& targetRadius)
{
    // A target at (0, 0) means there is none, so nothing is drawn and no tip is given.
    if (tick.targetX == 0 && tick.targetY == 0)
        return std::nullopt;
    // Map coordinates become view coordinates by subtracting the window's top-left corner.
    const double vx = tick.targetX - tick.left;
    const double vy = tick.targetY - tick.top;
    // targetRadius carries the ring size from one tick to the next.
    if (targetRadius > 0)
        view.xorCircle(vx, vy, targetRadius, tick.pen);
    std::optional<QString> tip;
    if (tick.targetX > 0 || tick.targetY > 0) {
        // A radius below 4 restarts at 8, and four rings are drawn inward from it; each door dot
        // drawn takes one off, so with one dot the radius goes 8, 7, 6, 5, 4 over the ticks and
        // then back to 8.
        if (targetRadius < 4)
            targetRadius = 8;
        for (int ring = 0; ring < 4; ++ring)
            view.xorCircle(vx, vy, targetRadius - ring, tick.pen);
        // The tip is empty unless door dots are shown; a dot under the mouse replaces it below.
        tip = tick.isDoorsOnMapShown ? QStringLiteral("Mouse Over a flashing dot to see detail") : QString();
    }
    if (tick.showDots && tick.dots) {
        for (const DoorDot& dot : *tick.dots) {
            // Dots with either coordinate 0 are skipped, as are those not strictly inside the
            // view.
            if (dot.x == 0 || dot.y == 0)
                continue;
            const double dx = dot.x - tick.left;
            const double dy = dot.y - tick.top;
            if (!(dx > 0 && dx < MapView::kWidth && dy > 0 && dy < MapView::kHeight))
                continue;
            view.xorCircle(dx, dy, 2, kDoorDotPen);
            --targetRadius;
            // The mouse must be within 10 pixels of the dot on each axis, bounds excluded; when
            // several dots qualify, the last one in the list wins.
            if (dx - 10 < tick.mouseX && tick.mouseX < dx + 10 && dy - 10 < tick.mouseY && tick.mouseY < dy + 10)
                tip = dot.tip;
        }
    }
    // Nothing is returned only when the target has no positive coordinate and no dot is under the
    // mouse.
    return tip;
}
