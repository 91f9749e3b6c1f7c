#pragma once

#include "maps/MapDoors.h"

#include <QImage>
#include <QList>
#include <QString>

// The map bitmap the door map window holds whole, and the 500 x 400 view cut from it. Figures (the target
// ring, door dots, child cells) are drawn on the view with an XOR pen: each pixel becomes its colour XOR the
// pen's, so drawing a figure twice removes it. The clean cut is kept apart for the printout.
class MapView
{
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 400;

    MapView();

    // Loads the whole bitmap; on failure the bitmap held stays and the reason is given, missing telling a file
    // that is not there from one that cannot be read as a picture.
    bool load(const QString& path, QString* error = nullptr, bool* missing = nullptr);
    // Holds no bitmap; the view is blank.
    void clear();
    bool hasBitmap() const { return !m_bitmap.isNull(); }
    int bitmapWidth() const { return m_bitmap.width(); }
    int bitmapHeight() const { return m_bitmap.height(); }
    // A bitmap that fits the view can hold child cells.
    bool fitsView() const { return hasBitmap() && bitmapWidth() <= kWidth && bitmapHeight() <= kHeight; }
    // Bitmap width - 500 and height - 400: the largest left and top of the view (negative for a small bitmap).
    int maxLeft() const { return bitmapWidth() - kWidth; }
    int maxTop() const { return bitmapHeight() - kHeight; }

    // Cuts the view with its top left at that bitmap pixel (the whole bitmap when it is smaller than the
    // view); whatever was drawn on the view is gone.
    void cut(int left, int top);
    // Empties the view (no picture).
    void blank();
    // The view as shown, figures included.
    const QImage& canvas() const { return m_canvas; }
    // The cut alone, without figures.
    const QImage& picture() const { return m_picture; }

    // XOR figures in view pixels. pen is a Windows colour number (red in the low byte).
    void xorCircle(double centreX, double centreY, int radius, qint32 pen);
    // The 100 x 80 child cell of column, row, filled.
    void xorCell(int column, int row, qint32 pen);

private:
    QImage m_bitmap;
    QImage m_picture;
    QImage m_canvas;
};

// One tick of the target animation: the ring of the target and, when asked, the dots of the doors of the
// shown map, each toggled by the XOR pen. Works in the view of the map at (left, top).
struct TargetTick
{
    float targetX = 0;
    float targetY = 0;
    double left = 0;
    double top = 0;
    qint32 pen = 0;
    bool showDots = false;
    const QList<DoorDot>* dots = nullptr;
    double mouseX = 0;
    double mouseY = 0;
    bool isDoorsOnMapShown = false;
};

// The pen of the door dots: blue on white.
inline constexpr qint32 kDoorDotPen = 0xFFFF;

// Draws one tick; targetRadius carries the ring's size from tick to tick. Nothing is drawn without a
// target. The tool tip the view takes comes back, or nothing when the tick leaves it as it is.
std::optional<QString> drawTargetTick(MapView& view, const TargetTick& tick, qint16& targetRadius);
