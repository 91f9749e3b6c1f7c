#pragma once

#include <QApplication>

namespace forms {

// The program's application object. An event handed to a window, or to anything in it (a button, a list, a timer, a
// box shown over it), runs the window's code: what that code reads is the window's, whichever window is in use, so
// that the window shows it again when it moves (db::RecordingReads::Of::WindowAtWork).
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace forms
