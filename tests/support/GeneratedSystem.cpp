/*
 * Builds the key systems tests need the way the create window would fill them in, stores them
 * through CreateKeySystem and then sets the program state as choosing a system would.
 * typedKeySystem must come first, since its texts and numbers feed openGeneratedSystem.
 */
#include "support/GeneratedSystem.h"

#include "common/ProgramState.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "shell/DeliveredFiles.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

NewKeySystem typedKeySystem(const QString& name, int pinCount, const QString& grandMaster)
{
    NewKeySystem system;
    system.systemName = name;
    system.lockBrand = QStringLiteral("Acme");
    system.params.pinCount = pinCount;
    system.params.grandMaster = grandMaster;
    // The texts come from the parameters' own defaults, so each typed text agrees with its number;
    // only the pin count and the grand master are set by the caller.
    system.minimumPinText = QString::number(system.params.minimumPin);
    system.maximumPinText = QString::number(system.params.maximumPin);
    system.safetyFactorText = QString::number(system.params.safetyFactor);
    system.numberOfPinsText = QString::number(pinCount);
    system.pinIncrementText = QString::number(system.params.pinIncrement);
    return system;
}

int openGeneratedSystem(const ProgramFolder& folder, const NewKeySystem& system)
{
    QString failure;
    // The folder's map database replaces whatever map database the program state held.
    ps().mapDb = db::Database::open(folder.file(DeliveredFiles::mapDbFileName), &failure);
    EXPECT_TRUE(ps().mapDb) << failure.toStdString();
    SystemNumber number = 0;
    // A map database that failed to open is passed as null; its failure has already been added to
    // the test.
    if (!CreateKeySystem(*ps().keyDb, ps().mapDb ? &*ps().mapDb : nullptr, system, &number, &failure)) {
        ADD_FAILURE() << failure.toStdString();
        return 0;
    }
    // The opened system becomes the current one, at its first page and first cell.
    ps().currentSystemID = qint16(number);
    ps().currentMapFileID = QString::number(number);
    ps().currentPage = 1;
    ps().currentPosition = 0;
    return number;
}

bool mainWindowShown()
{
    // Looked up by name, so a main window that was never loaded reads as not shown.
    const forms::Form* main = forms::FormRegistry::instance().find(QStringLiteral("frmMain"));
    return main && main->isVisible();
}
