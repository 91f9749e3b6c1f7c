/*
 * Shows the MapView's canvas over a white fill and turns mouse moves, left clicks, leaving and
 * focus loss into signals with positions in widget pixels.
 */
#include "maps/MapViewBox.h"

#include "maps/MapView.h"

#include <QMouseEvent>
#include <QPainter>

MapViewBox::MapViewBox(const MapView& view, QWidget* parent) : QWidget(parent), m_view(view)
{
    // Tracking reports moves with no button held, so the pointer is followed while it only hovers.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapViewBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, m_view.canvas());
}

void MapViewBox::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->position().toPoint());
}

void MapViewBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The click counts where it fell, also when no move over the box came before it.
    emit mouseMoved(event->position().toPoint());
    emit clicked(event->position().toPoint());
}

void MapViewBox::leaveEvent(QEvent*)
{
    emit mouseLeft();
}

// Losing focus is reported just like the pointer leaving the box.
void MapViewBox::focusOutEvent(QFocusEvent*)
{
    emit mouseLeft();
}
