#pragma once

#include "doors/CrossKeyPinning.h"
#include "doors/CrossKeyStore.h"
#include "keysystem/PinSizes.h"

#include <QImage>
#include <QString>
#include <QStringList>

// The cross-keyed pinning chart of a door: the heading naming the system and the door, the pin lengths
// of the lock brand, the pinning of the cylinder beside the six cross keys (each in a colour of its
// own), and the masters and change keys with access over as many pages as they need. The standard and
// the IC Core 23 chart differ in colours, line counts and a few texts.
struct CrossKeyedChart
{
    bool isIcCore = false;
    QString systemName;
    QImage logo;
    QString doorLabel;
    QString doorLocation;
    QString doorDescription;
    CrossKeys crossKeys;
    // The pin rows as the cross-key page shows them.
    std::array<QString, kWaferRows> waferRows;
    QString bottomPins;
    QString driverPins;
    QString controlPins;
    QStringList masterKeys;
    QStringList changeKeys;
    PinLengths pinLengths;
};

// Prints the chart as one job on the program's printer; a printer failure aborts the whole job through
// AbortPrintJob and gives false.
bool printCrossKeyedChart(const CrossKeyedChart& chart);

// The colour (a Windows colour number) a change key's access line prints in: that of the first cross key
// whose Key ID it carries; blue for a key that is none of them. An empty cross key matches no line.
int changeKeyColor(const QString& accessLine, const CrossKeys& crossKeys, bool isIcCore);
