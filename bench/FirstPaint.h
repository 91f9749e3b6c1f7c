#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <utility>

// The first paint of a window, which the operator waits for after asking for the window: watched from before the
// window is made (an application filter sees the paint of the window or any widget in it), waited for after. The
// wait ends once the event that painted it (the window's exposure, or the update after its show) has been handled
// in full, every widget of the window drawn then.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QString windowName) : m_windowName(std::move(windowName))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FirstPaint() override { QCoreApplication::instance()->removeEventFilter(this); }
    FirstPaint(const FirstPaint&) = delete;
    FirstPaint& operator=(const FirstPaint&) = delete;

    // Lets events run until the window has been painted; false when it was not painted within the time.
    bool wait(int timeoutMs = 60000)
    {
        bool isLate = false;
        QTimer late;
        late.setSingleShot(true);
        QObject::connect(&late, &QTimer::timeout, [&isLate] { isLate = true; });
        late.start(timeoutMs);
        while (!m_painted && !isLate)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return m_painted;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            const auto* widget = qobject_cast<const QWidget*>(watched);
            m_painted = widget && widget->window()->objectName() == m_windowName;
        }
        return false;
    }

private:
    QString m_windowName;
    bool m_painted = false;
};
