#include "platform/dialogs/InFront.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

namespace dialogs {

void bringInFront(QWidget* window)
{
    window = window->window();
    window->raise();
    window->activateWindow();
    // Without a window manager there is nothing to wait for.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    const QDeadlineTimer enough(1000);
    while (!window->isActiveWindow() && !enough.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(10);
    }
}

} // namespace dialogs
