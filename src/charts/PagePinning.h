#pragma once

#include <QString>
#include <QStringView>

// The pins of one key as the system charts print them: per kind one character per chamber, in chamber order.
struct PagePins
{
    QString bottom;
    QString top;
    QString control; // IC Core 23 systems only
    QString driver;  // IC Core 23 systems only
};

// The pin stack of chambers 1 to pinCount of a key against the grand master and, when given, the control key;
// a cut that is missing or not a digit counts as 0. Control and driver stay empty without a control key.
PagePins ComputePagePinning(QStringView keyCuts, int pinCount, QStringView grandMasterCuts,
                            QStringView controlKeyCuts = {}, bool hasControlKey = false);

// Every pin of a kind as the printouts show it: each a blank and its character.
QString spacedPins(QStringView pins);
