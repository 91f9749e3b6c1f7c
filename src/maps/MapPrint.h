#pragma once

#include <QImage>
#include <QString>

// The map print: a heading with the door and the shown map, the door's details, the view enlarged by one
// half, and a marker at the door's point. One page, one printer job per copy.
struct MapPrintout
{
    QString systemName;
    QString doorLabel;
    QString keyId;
    QString mapName;
    QString location;
    QString description;
    QString hardware;
    QString hardwareDetails;
    QImage view; // the view's picture, without the figures drawn over it
    float targetX = 0;
    float targetY = 0;
    int scrollLeft = 0;
    int scrollTop = 0;
};

// The fixed pictures the map window prints: its logo at the top left and the marker.
QImage mapPrintLogo();
QImage mapPrintMarker();

// The printout's name as the operator knows it, e.g. "Map Lobby", which the job takes with the system's name.
QString mapPrintoutName(const MapPrintout& printout);

// Prints the copies one job each; a printer failure aborts through AbortPrintJob and ends the printing.
bool printMap(const MapPrintout& printout, int copies);
