#pragma once

#include <QUrl>

#include <functional>

class QApplication;
class QWidget;

// F1 help: F1 in any window opens the program's one help page at the section named after that window
// (its objectName), in the desktop's viewer.
namespace Help {

// The help page, compiled into the program's resources.
inline const QString pageResource = QStringLiteral(":/help/CV2Help.html");

// Shows a help URL: "qrc:/help/CV2Help.html#frmLogon" style, the fragment naming the window.
using Opener = std::function<void(const QUrl&)>;

// The help page as a file of this installation, where F1 opens it (written there when it is not yet);
// empty when it cannot be written.
QString pageFile();

// Makes F1 open help in every window of the application; installing twice changes nothing.
void install(QApplication& app);

// Replaces how help is shown (tests record the URL instead); an empty opener restores the desktop
// viewer.
void setOpener(Opener opener);

} // namespace Help

// What every Help button does: presses F1 in the window and returns once the key has been handled.
// The key goes to the focus widget of from's window (or to from itself) when from is given, else to
// the application's focus widget or active window.
void ShowContextHelp(QWidget* from = nullptr);
