#pragma once

#include "keysystem/CreateKeySystem.h"

class ProgramFolder;

// A key system as the create window would be filled in for tests: the typed parameter texts and their
// whole numbers (pins 0 to 9, increment 2, safety factor 7 unless changed), lock brand "Acme".
NewKeySystem typedKeySystem(const QString& name, int pinCount, const QString& grandMaster);

// Stores the system through the create window's storing, with the program folder's map database, and
// opens it as the chooser does (currentSystemID, currentMapFileID, mapDb, page 1, cell 0). Returns
// its number; a failure fails the test and returns 0.
int openGeneratedSystem(const ProgramFolder& folder, const NewKeySystem& system);

// The main window is loaded and on screen.
bool mainWindowShown();
