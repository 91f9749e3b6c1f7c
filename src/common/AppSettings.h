#pragma once

#include <QString>

#include <optional>

// Settings of this installation that live outside its databases, in the user's configuration
// (organisation and application "CorvantaII").
namespace AppSettings {

// Settings are read as the operator wrote them: a value with a comma, a semicolon or '#' is read whole.

// The built-in administrator's password, given to the administrator row of a newly made key-system
// database and named by the first-run notice: "tulipbox" when none is set; nothing when the setting is
// there but empty or cannot be read, which no administrator row may be given.
std::optional<QString> adminPassword();
void setAdminPassword(const QString& password);

// The file that holds these settings, for messages that send the operator to it.
QString settingsFile();

// The system-information program that the about window starts; empty when none is set.
QString systemInfoTool();
void setSystemInfoTool(const QString& path);

// The paint program that edits map bitmaps; empty when none is set.
QString paintProgram();
void setPaintProgram(const QString& path);

// What the inactivity log-off could not save of a program user's typing, in words, kept until he logs on again here;
// empty when there is nothing to tell. Set empty, it is gone.
QString typingNotSaved(const QString& userName);
void setTypingNotSaved(const QString& userName, const QString& text);

// The folder of the program's own databases and bitmaps: $XDG_DATA_HOME/CorvantaII.
QString programFolder();

} // namespace AppSettings
