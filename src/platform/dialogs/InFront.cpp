#include "platform/dialogs/InFront.h"

#include <QApplication>
#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace dialogs {

namespace {

bool g_bringingInFront = false;

// While a question waits for its window to come in front, the program holds still, as it does once the question's
// modal box is up: the window manager's request to close one of its windows is dropped, and the ticks of its timers
// (the inactivity count, the log-off's count-down) wait until the box is shown. Else a close box clicked meanwhile
// would ask a second question inside the first, and a timer could end the program or map a window that takes the
// front. The program's own close of a window, made by the step that asks, goes through.
class HeldStill : public QObject
{
public:
    explicit HeldStill(const QObject& ownTimer) : m_ownTimer(ownTimer) { qApp->installEventFilter(this); }

    ~HeldStill() override
    {
        qApp->removeEventFilter(this);
        // Each timer held ticks once, as a timer late for its turn does.
        for (const auto& [receiver, timerId] : m_ticks)
            if (receiver)
                QCoreApplication::postEvent(receiver, new QTimerEvent(timerId));
    }

    HeldStill(const HeldStill&) = delete;
    HeldStill& operator=(const HeldStill&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window manager's request reaches the widget as a spontaneous event, the program's close() as one sent
        // (the window underneath gets a spontaneous one either way, and hands it on as such).
        if (event->type() == QEvent::Close && event->spontaneous() && watched->isWidgetType()) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::Timer && watched != &m_ownTimer) {
            const int timerId = static_cast<QTimerEvent*>(event)->timerId();
            const auto held = [&](const Tick& tick) { return tick.receiver == watched && tick.timerId == timerId; };
            if (std::none_of(m_ticks.cbegin(), m_ticks.cend(), held))
                m_ticks.append({watched, timerId});
            return true;
        }
        return false;
    }

private:
    struct Tick
    {
        QPointer<QObject> receiver;
        int timerId = 0;
    };
    const QObject& m_ownTimer;
    QList<Tick> m_ticks;
};

} // namespace

void bringInFront(QWidget* window)
{
    const QPointer<QWidget> front = window->window();
    // Raising and activating leave a minimised window on the task bar, the question shown over another.
    if (front->isMinimized())
        front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
    front->raise();
    front->activateWindow();
    if (front->isActiveWindow())
        return;
    QEventLoop loop;
    QTimer enough;
    enough.setSingleShot(true);
    QObject::connect(&enough, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &loop, [&loop, &front](const QWindow* focused) {
        if (!front || focused == front->windowHandle() || front->isActiveWindow())
            loop.quit();
    });
    const HeldStill still(enough);
    const QScopedValueRollback waiting(g_bringingInFront, true);
    enough.start(1000);
    // The operator's clicks and keys wait for the box, which takes them or refuses them as it would any other.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool isBringingInFront()
{
    return g_bringingInFront;
}

void standOverTheFront(QWidget* window)
{
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        front = QApplication::activeWindow();
    window->winId();
    // A window stands over the one it is transient for, and a modal box does not block the windows over it.
    window->windowHandle()->setTransientParent(front && front != window ? front->window()->windowHandle() : nullptr);
}

} // namespace dialogs
