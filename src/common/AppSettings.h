#pragma once

#include <QString>

// Settings of this installation that live outside its databases, in the user's configuration
// (organisation and application "CorvantaII").
namespace AppSettings {

// The built-in administrator's password, given to the administrator row of a newly made key-system
// database and named by the first-run notice.
QString adminPassword();
void setAdminPassword(const QString& password);

// The system-information program that the about window starts; empty when none is set.
QString systemInfoTool();
void setSystemInfoTool(const QString& path);

// The folder of the program's own databases and bitmaps: $XDG_DATA_HOME/CorvantaII.
QString programFolder();

} // namespace AppSettings
