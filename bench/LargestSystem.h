#pragma once

#include "common/ProgramState.h"
#include "keysystem/CreateKeySystem.h"
#include "shell/DeliveredFiles.h"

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

// The largest key system created in a key database of its own, the delivered one made in folder, and made the open
// system (7 pins); false with the reason when it could not be.
inline bool storeLargestSystem(const QString& folder, QString* error)
{
    if (!DeliveredFiles::makeMissingDeliveredFiles(folder, error))
        return false;
    ps().keyDb = db::Database::open(folder + QLatin1Char('/') + QString(DeliveredFiles::keyDbFileName), error);
    if (!ps().keyDb)
        return false;
    SystemNumber number = 0;
    if (!CreateKeySystem(*ps().keyDb, nullptr, largestKeySystem(), &number, error))
        return false;
    ps().currentSystemID = number;
    ps().pinCount = 7;
    return true;
}
