#pragma once

#include "common/ProgramState.h"
#include "keysystem/CreateKeySystem.h"
#include "shell/DeliveredFiles.h"

// What the largest key system has, as counted once by hand from its rows: the figures its benchmarks check.
inline constexpr int kLargestSystemPatterns = 26965;
inline constexpr int kLargestSystemPages = 256;
// Its first page: the rows stored on it and the cells the page view fills with them and the masters above it.
inline constexpr int kLargestSystemRowsOfPage1 = 105;
inline constexpr int kLargestSystemCellsOfPage1 = 109;

// A key system as the create window would be filled in, with pins of depths from the minimum to the maximum in
// steps of the increment.
inline NewKeySystem keySystemOf(const QString& name, int pins, int minimumPin, int maximumPin, int pinIncrement,
                                int safetyFactor, const QString& grandMaster)
{
    NewKeySystem system;
    system.systemName = name;
    system.minimumPinText = QString::number(minimumPin);
    system.maximumPinText = QString::number(maximumPin);
    system.safetyFactorText = QString::number(safetyFactor);
    system.numberOfPinsText = QString::number(pins);
    system.pinIncrementText = QString::number(pinIncrement);
    system.params.pinCount = pins;
    system.params.minimumPin = minimumPin;
    system.params.maximumPin = maximumPin;
    system.params.pinIncrement = pinIncrement;
    system.params.safetyFactor = safetyFactor;
    system.params.grandMaster = grandMaster;
    return system;
}

// The largest key system the parameters allow: 7 pins, depths 0 to 9 in steps of 2, safety factor 7; 26,965
// patterns.
inline NewKeySystem largestKeySystem()
{
    return keySystemOf(QStringLiteral("Largest"), 7, 0, 9, 2, 7, QStringLiteral("9630241"));
}

// The one way the benchmarks make the largest system: created in the open key database, and in the map database
// when one is open, as the create window creates it, and made the open system with its number, its map-file number
// and its pins, as opening it leaves them. Without the pins every reader of the open system would see keys of no
// cuts, and a benchmark would measure an empty case. False with the reason when it could not be created.
inline bool createLargestSystem(QString* error)
{
    ProgramState& s = ps();
    const NewKeySystem system = largestKeySystem();
    SystemNumber number = 0;
    if (!CreateKeySystem(*s.keyDb, s.mapDb ? &*s.mapDb : nullptr, system, &number, error))
        return false;
    s.currentSystemID = number;
    s.currentMapFileID = QString::number(number);
    s.pinCount = qint16(system.params.pinCount);
    return true;
}

// The largest key system created in a key database of its own, the delivered one made in folder, and made the open
// system; false with the reason when it could not be.
inline bool storeLargestSystem(const QString& folder, QString* error)
{
    if (!DeliveredFiles::makeMissingDeliveredFiles(folder, error))
        return false;
    ps().keyDb = db::Database::open(folder + QLatin1Char('/') + QString(DeliveredFiles::keyDbFileName), error);
    return ps().keyDb && createLargestSystem(error);
}
