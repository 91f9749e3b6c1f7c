#pragma once

#include "mainwindow/CellStates.h"

#include <QPixmap>
#include <QSize>

// The cell pictures of the Page View and its two zoom icons, drawn by our own code once and kept.

// The picture's size in twips (width by height) for the view size `zoom` (0 normal, 1 large).
QSize cellIconTwips(CellIcon icon, int zoom);

// The picture of a cell state's icon at the view size `zoom`.
const QPixmap& cellIconPixmap(CellIcon icon, int zoom);

// The zoom icons: `Picture1(0)` (shown at normal size, leads to the large view) and `Picture1(1)`.
const QPixmap& zoomIconPixmap(int index);
