#pragma once

#include <QWidget>

class MapView;

// The door map window's view box: shows the view of the map with the figures drawn on it, and reports the
// mouse over it, leaving it, and clicks on it, in view pixels.
class MapViewBox : public QWidget
{
    Q_OBJECT

public:
    MapViewBox(const MapView& view, QWidget* parent);

signals:
    void mouseMoved(QPoint position);
    void clicked(QPoint position);
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    const MapView& m_view;
};
