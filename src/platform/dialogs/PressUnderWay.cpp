#include "platform/dialogs/PressUnderWay.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace dialogs {

namespace {

// The control a mouse button was pressed on and not yet let go: the first widget the press comes to, not the
// parents it may pass on to.
class PressWatch : public QObject
{
public:
    using QObject::QObject;

    void end()
    {
        const QPointer<QWidget> control = std::exchange(m_control, nullptr);
        if (!control)
            return;
        const QPointF outside(-1, -1);
        QMouseEvent release(QEvent::MouseButtonRelease, outside, control->mapToGlobal(outside), m_button, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(control, &release);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            // A press comes to its window first, then to the control under the pointer and on to its parents.
            if (watched->isWindowType()) {
                m_control = nullptr;
            } else if (auto* widget = qobject_cast<QWidget*>(watched); widget && !m_control) {
                m_control = widget;
                m_button = static_cast<QMouseEvent*>(event)->button();
            }
        } else if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
            m_control = nullptr;
        }
        return false;
    }

private:
    QPointer<QWidget> m_control;
    Qt::MouseButton m_button = Qt::LeftButton;
};

PressWatch* g_watch = nullptr;

void watchPresses()
{
    g_watch = new PressWatch(qApp);
    qApp->installEventFilter(g_watch);
}

} // namespace

// The first box may be shown inside the handling of the very first press.
Q_COREAPP_STARTUP_FUNCTION(watchPresses)

void endPressUnderWay()
{
    if (g_watch)
        g_watch->end();
}

} // namespace dialogs
