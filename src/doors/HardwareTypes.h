#pragma once

#include "common/ActiveSystem.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Hardware types: the free texts of `Doors.Text1`. There is no table of types; the vocabulary is what
// the doors of every key system hold. Types are compared exactly, letter case counted.

// The hardware box of a door holds this many characters.
inline constexpr int kHardwareWidth = 50;

// The different types of every door of every system, in stored order of their first door: all of them
// (the editor's list), or only those longer than one character (the door register's list). Nothing, with
// the database's text, when the doors cannot be read.
std::optional<QStringList> hardwareTypes(const ActiveSystem& system, bool withSingleCharacters,
                                         QString* error = nullptr);

// How many doors of the system have exactly that type.
std::optional<int> countHardwareType(const ActiveSystem& system, const QString& type, QString* error = nullptr);

// The different types of the system's doors, in stored order of their first door.
std::optional<QStringList> systemHardwareTypes(const ActiveSystem& system, QString* error = nullptr);

// Where a window found a hardware type when it showed it.
enum class TypeFound
{
    OnSystemDoors,
    OnOtherSystemsOnly,
};

// The doors that had a hardware type when a window showed it, by their row identity: the open system's and those of
// the others. They are what the window renames, so a rename made elsewhere since is followed through them.
struct TypeDoors
{
    QSet<qint64> ofSystem;
    QSet<qint64> ofOtherSystems;
};

std::optional<TypeDoors> doorsWithHardwareType(const ActiveSystem& system, const QString& type,
                                               QString* error = nullptr);

// Where the doors say the type was found.
TypeFound whereFound(const TypeDoors& doors);

// The one type that the doors a rename reaches now hold, of those that had the type: this system's (when the rename is
// for this system only and the type was found there) or every system's. Empty when none of them is left, or they hold
// different types now: the type was deleted, or renamed in parts.
std::optional<QString> hardwareTypeNow(const ActiveSystem& system, const TypeDoors& doors, bool thisSystemOnly,
                                       QString* error = nullptr);

// Gives every door with the type `from` (of the system only, or of every system) the type `to`, in one
// transaction; changed, when given, is set to the number of doors that had it. Inside the write, a type no door the
// rename reaches has any more while the window found it there (on the system's doors, or, a type of other systems
// only, on any door) was changed elsewhere since: nothing is stored and error is changedRowText of a hardware
// description.
bool renameHardwareType(const ActiveSystem& system, const QString& from, const QString& to, bool thisSystemOnly,
                        TypeFound found, QString* error = nullptr, int* changed = nullptr);
