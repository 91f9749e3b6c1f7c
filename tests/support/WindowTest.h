#pragma once

#include "common/SystemNumber.h"
#include "keysystem/CreateKeySystem.h"
#include "support/ProgramFolder.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QUrl>

#include <gtest/gtest.h>

class FrmMain;

// The base of a window test. Each test starts from the state of a fresh run: its own program folder with
// the delivered databases open, no window loaded, the program state, the clock, the main window's
// safety-warning flags and the help viewer back at their start, the scripted dialogs and a recording
// printer in place, and a logged-on user with every permission. Windows open one another through the
// program's own navigator.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores the system as the create window does and opens it through the chooser's own opening code
    // (page 1, cell 0). Returns its number; a failure fails the test and returns 0.
    SystemNumber openSystem(const NewKeySystem& system);
    // Loads and shows the main window on the open system.
    FrmMain& showMainWindow();

    // The help pages F1 asked for, in order.
    QList<QUrl> helpShown;

    ProgramFolder folder;
    ScriptedDialogs dialogs;
    RecordingPrinter printer;
};
