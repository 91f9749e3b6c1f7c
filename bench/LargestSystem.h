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

// The largest key system the parameters allow, as the create window would be filled in: 7 pins, depths
// 0 to 9 in steps of 2, safety factor 7; 26,965 patterns.
inline NewKeySystem largestKeySystem()
{
    NewKeySystem system;
    system.systemName = QStringLiteral("Largest");
    system.minimumPinText = QStringLiteral("0");
    system.maximumPinText = QStringLiteral("9");
    system.safetyFactorText = QStringLiteral("7");
    system.numberOfPinsText = QStringLiteral("7");
    system.pinIncrementText = QStringLiteral("2");
    system.params.pinCount = 7;
    system.params.minimumPin = 0;
    system.params.maximumPin = 9;
    system.params.pinIncrement = 2;
    system.params.safetyFactor = 7;
    system.params.grandMaster = QStringLiteral("9630241");
    return system;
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
