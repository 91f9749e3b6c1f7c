#pragma once

#include "keysystem/KeyGenerator.h"

#include <QString>

#include <optional>

namespace db {
class Database;
}

// Stores a new key system: its `KeySystem` row and every generated `Patterns` row, all or nothing.
// Needs no window; the create window checks what was typed and hands it over here.

// What the create window hands over once its checks have passed.
struct NewKeySystem
{
    QString systemName;
    QString address;
    QString lockBrand;
    QString notes;
    // The five parameter boxes exactly as typed; they are stored so, while `params` drives the generator.
    QString minimumPinText;
    QString maximumPinText;
    QString safetyFactorText;
    QString numberOfPinsText;
    QString pinIncrementText;
    // The whole-number parameters, grand master, key type and angle letters or control key. Its system
    // number is ignored: the store gives the new system its own.
    KeySystemParams params;
};

// The number a new system gets: one more than the greatest number ever given (the key-system database
// counts them) and than any number a system has left in `KeySystem`, `Activity` and (when the map database
// is given) `Map`, so a number is never given twice and a new system never takes over rows that a deleted
// system left behind; 1 when none is found. Nothing when a table cannot be read.
std::optional<int> nextSystemNumber(const db::Database& keyDb, const db::Database* mapDb, QString* error = nullptr);

// Writes the system row and every pattern in one transaction: on any failure nothing stays written and
// error holds the database's text. On success systemNumber receives the new system's number.
bool CreateKeySystem(const db::Database& keyDb, const db::Database* mapDb, const NewKeySystem& system,
                     SystemNumber* systemNumber, QString* error = nullptr);
