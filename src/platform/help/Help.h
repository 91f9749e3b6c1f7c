#pragma once

#include <QUrl>

#include <functional>

class QApplication;
class QWidget;

// F1 help: F1 in any window shows the program's help page at the section named after that window (its
// objectName), in the program's own help window.
namespace Help {

// The help page, compiled into the program's resources with its pictures beside it.
inline const QString pageResource = QStringLiteral(":/help/CV2Help.html");

// The page at a section: "qrc:/help/CV2Help.html#frmLogon" style, the fragment naming the window; the top
// of the page for an empty topic.
QUrl topicUrl(const QString& topic);

// Shows a help URL.
using Opener = std::function<void(const QUrl&)>;

// What F1 does unless a test replaced it: the page in the help window at the URL's section; a page that
// cannot be shown is reported in a message naming the help file.
void showInHelpWindow(const QUrl& url);

// The help page as a file of this installation, pictures included, for reading outside the program
// (written there when it is not yet); empty when it cannot be written.
QString pageFile();

// Makes F1 open help in every window of the application; installing twice changes nothing.
void install(QApplication& app);

// Replaces how help is shown (tests record the URL instead); an empty opener restores the help window.
void setOpener(Opener opener);

} // namespace Help

// What every Help button does: presses F1 in the window and returns once the key has been handled.
// The key goes to the focus widget of from's window (or to from itself) when from is given, else to
// the application's focus widget or active window.
void ShowContextHelp(QWidget* from = nullptr);
