#pragma once

#include <QString>

// Start-up's opening of the databases: the settings database in the program folder with its
// SystemInfo rows (missing rows added), the key-system database (the program folder's unless
// networked) and, when configured, the customer's personnel table. The program folder's delivered
// files are made first when missing, as the installer once delivered them.
//
// Returns false, with a text that names the file and the reason, when the settings or key-system
// database cannot be used, or a map database is damaged; locked, when given, says whether another
// installation's lock kept a file from being looked at, which a moment later may pass. A networked path is
// never given a new empty database.
bool openTheDatabase(QString* failure, bool* locked = nullptr);
