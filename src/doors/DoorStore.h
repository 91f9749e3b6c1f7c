#pragma once

#include "common/ActiveSystem.h"
#include "doors/DoorRow.h"

#include <QString>

#include <optional>
#include <vector>

// The door register of a key system: the `Doors` rows whose SystemNumber is the system's number. A
// door is identified by its DoorID (system number x 10000 + door number); its label is unique in the
// system, trailing blanks not counted.

// The most characters a door label holds, as its column does.
inline constexpr int kDoorLabelColumnWidth = 255;
// The highest door number a system can give.
inline constexpr int kLastDoorNumber = 9999;
// The marker colour of a door placed on a map, cyan as a Windows colour value.
inline constexpr qint32 kDoorMarkerColor = 16776960;
// What keying writes into CutsLabel when a door is taken off its key.
inline const QString kUnkeyedCutsLabel = QString(7, u' ');

// What the register's boxes hold when a door is saved.
struct DoorEntry
{
    QString label;
    QString description;
    QString location;
    QString hardware;
    QString hardwareDetails;
    bool isKeyed = false;
    bool isCrossKeyed = false;
};

// A label the register lists and numbers: not empty, not a single blank, not beginning with two blanks.
bool isListedDoorLabel(const QString& label);
// A label the register saves: neither empty nor a single blank.
bool isSavableDoorLabel(const QString& label);
// Two labels name one door when they are equal once trailing blanks are removed (letter case counts).
bool isSameDoorLabel(const QString& first, const QString& second);
// A door as the door lists show it: its label in 18 characters, then its description.
QString doorLine(const Door& door);
// "Keyed", or "Keyed - " with the keyed date as month/day/year.
QString keyedCaption(qint32 keyedDate);

// The system's doors in stored order; nothing, with the database's text, when they cannot be read.
std::optional<std::vector<Door>> systemDoors(const ActiveSystem& system, QString* error = nullptr);
// The system's first door with that label (trailing blanks not counted).
std::optional<Door> findDoorByLabel(const ActiveSystem& system, const QString& label, QString* error = nullptr);
std::optional<Door> findDoor(const ActiveSystem& system, qint32 doorId, QString* error = nullptr);

// Stores the door in the boxes, in one transaction. The door shown (as the register read it; none when no
// stored door is shown) is updated when the label is its label; a label no door has adds a door with the
// system's next door number. A label taken by a door other than the one shown, a door shown that another
// installation deleted or changed in a field of the boxes since it was read, a system whose door
// numbers are used up, or a database error refuses the save with the reason in error. Returns the DoorID
// stored.
std::optional<qint32> saveDoor(const ActiveSystem& system, const DoorEntry& entry, const std::optional<Door>& shown,
                               QString* error = nullptr);

// Deletes the door and its cross keys in one transaction.
bool deleteDoor(const ActiveSystem& system, qint32 doorId, QString* error = nullptr);

// Keys the door to the Key ID (in its stored form; kUnkeyedCutsLabel takes it off its key). The cylinder
// is then to be pinned anew, so the door is no longer keyed and loses its keyed date. A Key ID no key of the
// system carries any more is refused (goneKeyIdText).
bool keyDoorTo(const ActiveSystem& system, qint32 doorId, const QString& cutsLabel, QString* error = nullptr);

// Opens rsDoors on the system's doors, as the register works on them: the map window finds the door it is
// handed there.
bool openRegisterDoors(const ActiveSystem& system, QString* error = nullptr);
