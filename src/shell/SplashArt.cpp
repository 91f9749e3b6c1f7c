/*
 * Draws each frame of the start window's animation into a new image with QPainter. The background
 * goes down first, then the heading, then a cylinder face and a key whose cut count and plug angle
 * both come from the frame number. Each helper paints over what the one before it left, so their
 * order matters.
 */
#include "shell/SplashArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace splash {

namespace {

constexpr int Width = 515;
constexpr int Height = 440;

void drawBackground(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, Height);
    sky.setColorAt(0, QColor(16, 40, 88));
    sky.setColorAt(1, QColor(4, 12, 32));
    p.fillRect(0, 0, Width, Height, sky);
}

void drawTitle(QPainter& p)
{
    p.setPen(QColor(240, 200, 80));
    QFont title(QStringLiteral("Liberation Serif"), 40, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(0, 24, Width, 64), Qt::AlignCenter, QStringLiteral("Corvanta II"));
    p.setPen(QColor(200, 210, 230));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 12));
    p.drawText(QRect(0, 88, Width, 24), Qt::AlignCenter, QStringLiteral("Master Key System Management"));
}

// The cylinder face: a brass ring with the plug turned by the given angle.
void drawCylinder(QPainter& p, const QPointF& centre, double angle)
{
    p.setPen(QPen(QColor(120, 90, 20), 3));
    p.setBrush(QColor(205, 165, 60));
    p.drawEllipse(centre, 70, 70);
    p.setBrush(QColor(230, 195, 95));
    p.drawEllipse(centre, 48, 48);
    // restore undoes the translate and rotate, so the keyway spins about the plug centre while the
    // key and status text drawn later stay upright.
    p.save();
    p.translate(centre);
    p.rotate(angle);
    p.setBrush(QColor(40, 30, 10));
    p.setPen(Qt::NoPen);
    QPainterPath keyway;
    keyway.addRoundedRect(QRectF(-6, -34, 12, 68), 4, 4);
    p.drawPath(keyway);
    p.restore();
}

// A key whose blade has the first `cuts` of its seven cuts made.
void drawKey(QPainter& p, const QPointF& origin, int cuts)
{
    // How deep each cut goes below the blade's top edge, scaled by 1.6 pixels; a cut not yet made
    // stays flat at depth 0.
    static const int depths[7] = {3, 7, 2, 5, 8, 4, 6};
    QPainterPath key;
    key.addEllipse(QRectF(origin.x(), origin.y() - 40, 80, 80));
    QPainterPath hole;
    hole.addEllipse(QRectF(origin.x() + 22, origin.y() - 12, 24, 24));
    QPainterPath blade;
    const double x0 = origin.x() + 74;
    const double top = origin.y() - 14;
    blade.moveTo(x0, top);
    for (int i = 0; i < 7; ++i) {
        // Cut i is a V 14 pixels wide, centred 26 pixels after the one before it. Cut 0 sits at x0
        // + 14 and cut 6 at x0 + 170, so the teeth end before the straight run to x0 + 200 and the
        // tip at x0 + 214.
        const double x = x0 + 14 + i * 26;
        const double depth = i < cuts ? depths[i] * 1.6 : 0;
        blade.lineTo(x - 7, top);
        blade.lineTo(x, top + depth);
        blade.lineTo(x + 7, top);
    }
    blade.lineTo(x0 + 200, top);
    blade.lineTo(x0 + 214, origin.y() + 2);
    blade.lineTo(x0 + 200, origin.y() + 18);
    blade.lineTo(x0, origin.y() + 18);
    blade.closeSubpath();
    QLinearGradient brass(0, origin.y() - 40, 0, origin.y() + 40);
    brass.setColorAt(0, QColor(250, 220, 120));
    brass.setColorAt(1, QColor(170, 120, 30));
    p.setPen(QPen(QColor(90, 60, 10), 2));
    p.setBrush(brass);
    // The blade starts 6 pixels inside the 80-pixel bow, so the union gives one outline; the hole
    // is subtracted afterwards so that it cuts through the bow.
    p.drawPath(key.united(blade).subtracted(hole));
}

} // namespace

QImage frame(int number)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawBackground(p);
    drawTitle(p);

    // Frames 97..185 run through 89 steps: the blade is cut over the first two thirds, then the
    // finished key turns the plug.
    const int step = qBound(0, number - FirstFrame, LastFrame - FirstFrame);
    // Frame 137 gives step 40, and 40 / 8 gives 5 cuts; step 56 (frame 153) is the first with all
    // 7. Frames 98 and 101 always show an uncut blank, whatever their step. Numbers outside
    // 97..185 clamp to step 0 or 88.
    const int cuts = number == StillFrame || number == MeasureFrame ? 0 : qMin(7, step / 8);
    // The plug turns only after step 60, by 90/28 degrees a step. Frame 185 (step 88) shows it at
    // 90 degrees, and frame 158 (step 61) at about 3.2.
    const double turn = step > 60 ? (step - 60) * 90.0 / 28.0 : 0;
    drawCylinder(p, QPointF(400, 300), turn);
    drawKey(p, QPointF(30, 300), cuts);

    p.setPen(QColor(150, 160, 190));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
    // The status line is empty on every frame except the still one, so nothing shows there.
    const QString status = number == StillFrame ? QStringLiteral("Opening the databases...") : QString();
    p.drawText(QRect(0, Height - 30, Width, 20), Qt::AlignCenter, status);
    return image;
}

} // namespace splash
