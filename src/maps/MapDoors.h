#pragma once

#include "common/ActiveSystem.h"
#include "common/SystemNumber.h"
#include "doors/DoorRow.h"
#include "platform/db/Database.h"
#include "platform/db/TypedField.h"

#include <QList>
#include <QString>

#include <optional>

// The doors of the open system as the door map window reads and writes them.

// The pen value of marker colour 0, given to new doors and to a door whose colour is unset.
inline constexpr qint32 kDefaultMarkerPen = 0xFFFF00;

// A flashing dot of a door on the shown map: its place in map pixels and the text shown near it.
struct DoorDot
{
    float x = 0;
    float y = 0;
    QString tip;
};

// The first door of the system with that DoorID (or that label); nothing when none.
std::optional<Door> findDoorById(const db::Database& keyDb, SystemNumber system, double doorId,
                                 QString* error = nullptr);
std::optional<Door> findDoorByLabel(const db::Database& keyDb, SystemNumber system, const QString& label,
                                    QString* error = nullptr);

// A door of the system whose colour is unset gets the default pen stored; the colour in force comes back.
qint32 ensureMarkerPen(const ActiveSystem& system, Door& door, QString* error = nullptr);

// The doors placed on a map whose labels pass the search, in stored order, with their dots.
struct DoorsOnMap
{
    QStringList labels;
    QList<DoorDot> dots;
};
bool readDoorsOnMap(const db::Database& keyDb, SystemNumber system, qint32 mapId, const QString& search,
                    DoorsOnMap* doors, QString* error = nullptr);

// The labels of the doors keyed to the Key ID (in any letter case or padding) that pass the search. A door keyed to no
// Key ID has no doors keyed alike: only its own label comes back.
bool readKeyedAlike(const db::Database& keyDb, SystemNumber system, const QString& keyId, const QString& ownLabel,
                    const QString& search, QStringList* labels, QString* error = nullptr);

// Writes the fields of the door's place typed (by their columns: LinkMapID, Coordx, CoordY, Sing1) into the
// system's door, on the map mapId; a field not typed keeps what the row holds, a marker colour another installation
// stored among them. Refused as changed elsewhere (changedRowText of a door) when a field typed no longer holds the
// value shown, and as gone when the door or the map is. Then stored holds the door as stored now.
bool saveDoorPlace(const ActiveSystem& system, double doorId, qint32 mapId, const db::TypedFields& place, Door* stored,
                   QString* error = nullptr);

// The text a door's dot shows: label, description, Key ID and hardware, then the cross-keyed and keyed notes.
QString doorDotTip(const Door& door);
