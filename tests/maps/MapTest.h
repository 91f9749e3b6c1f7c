#pragma once

#include "common/SystemNumber.h"
#include "support/WindowTest.h"

#include <QColor>
#include <QString>

class FrmMap;

// A window test on system 5 ("North", showing its own map set) beside system 2 ("South"), both written
// straight into the databases, with map bitmaps of the test's own making in the program folder.
class MapTest : public WindowTest
{
protected:
    static constexpr SystemNumber kSystem = 5;
    static constexpr SystemNumber kOther = 2;

    void SetUp() override;

    // A bitmap of that size in one colour, saved as BMP in the program folder.
    QString bitmap(const QString& fileName, int width, int height, QColor colour = Qt::white);
    // A map row of a map set (this system's unless told), with its links.
    qint32 addMap(const QString& name, const QString& path, qint32 parent = 0, float x = 0, float y = 0,
                  SystemNumber mapSet = kSystem);
    // A door row as the door register writes it, placed on a map when mapId is not 0.
    double addDoor(const QString& label, const QString& keyId = QStringLiteral("        "), qint32 mapId = 0,
                   float x = 0, float y = 0, SystemNumber system = kSystem, int doorNumber = 0);
    // One field of a row, found by its key.
    QVariant mapField(qint32 mapId, const QString& field);
    QVariant doorField(double doorId, const QString& field);

    // Opens the door map window for the door as the door register's map button does.
    FrmMap& openDoorMap(double doorId);
    // A click on the view at a view pixel.
    void clickView(FrmMap& window, int x, int y);
};
