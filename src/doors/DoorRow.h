#pragma once

#include "common/SystemNumber.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace db {
class Database;
}

// One `Doors` row, every field of it. Every reader and writer of the table (the register, the map
// window, the find window, the list reports, the map import) reads and writes doors through this type
// and its one column list, so a field added to the table is added here once and no copy drops it.
// Empty (Null) fields read as 0 or "", which every reader takes as "none".
struct Door
{
    qint32 doorId = 0; // system number x 10000 + door number
    QString label;
    QString description;
    QString location;
    SystemNumber systemNumber = 0;
    QString cutsLabel;       // the Key ID the door is keyed to, as stored
    QString hardware;        // Text1
    QString hardwareDetails; // Text2
    qint32 markerColor = 0;  // Sing1, a Windows colour value; 0 = unset
    qint32 keyedFlag = 0;    // Sing2: the register stores 1 for a keyed door, 0 for one not keyed
    qint32 keyedDate = 0;    // Long1, a date number
    qint32 reserved = 0;     // Long2, kept and copied, never read
    bool isCrossKeyed = false;
    float x = 0; // Coordx, on the map in bitmap pixels
    float y = 0; // CoordY
    qint32 linkMapId = 0;

    // As the register and the map window take it; the list reports count any flag but 0 as keyed.
    bool isKeyed() const { return keyedFlag == 1; }
    // A door not yet placed on a map has no point.
    bool isPlaced() const { return x != 0; }

    friend bool operator==(const Door&, const Door&) = default;
};

// The fields of `Doors` in the order doorOf reads them and doorValues gives them, for SELECT and INSERT.
const QString& doorColumns();
Door doorOf(const QVariantList& values);
QVariantList doorValues(const Door& door);

// The fields of `Doors` in the order of its column list, for a write that gives a few of them.
enum class DoorField
{
    DoorId,
    Label,
    Description,
    Location,
    SystemNumber,
    CutsLabel,
    Hardware,
    HardwareDetails,
    MarkerColor,
    KeyedFlag,
    KeyedDate,
    Reserved,
    CrossKeyed,
    X,
    Y,
    LinkMapId,
};
using DoorFields = std::vector<DoorField>;

// The doors the tail picks ("WHERE ... ORDER BY ..." with its bound values), one by one until take says
// to stop, each handed over to be kept; false with the database's text when they cannot be read.
bool readDoorRows(const db::Database& keyDb, const QString& tail, const QVariantList& params,
                  const std::function<bool(Door&&)>& take, QString* error = nullptr);

// Adds the door as a new row with every field it holds.
bool insertDoorRow(const db::Database& keyDb, const Door& door, QString* error = nullptr);
// Gives the fields named the door's values in every row the tail picks ("WHERE ..." with its bound values); the
// other fields stay as stored.
bool updateDoorFields(const db::Database& keyDb, const DoorFields& fields, const Door& door, const QString& tail,
                      const QVariantList& params, QString* error = nullptr);
