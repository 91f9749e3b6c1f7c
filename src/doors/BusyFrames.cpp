#include "doors/BusyFrames.h"

#include <QPainter>
#include <QPainterPath>

QImage busyFrame(int frame)
{
    frame = ((frame % kBusyFrameCount) + kBusyFrameCount) % kBusyFrameCount;
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The cylinder face.
    painter.setPen(QPen(QColor(90, 90, 90), 2));
    painter.setBrush(QColor(212, 175, 55));
    painter.drawEllipse(QRectF(2, 2, 28, 28));
    painter.setBrush(QColor(240, 220, 140));
    painter.drawEllipse(QRectF(8, 8, 16, 16));
    // The keyway, turning a full circle over the frames.
    painter.translate(16, 16);
    painter.rotate(frame * 360.0 / kBusyFrameCount);
    QPainterPath keyway;
    keyway.addRoundedRect(QRectF(-2, -11, 4, 22), 1.5, 1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawPath(keyway);
    // A pin that marks which way is up.
    painter.setBrush(QColor(200, 30, 30));
    painter.drawEllipse(QRectF(-2.5, -14, 5, 5));
    return image;
}
