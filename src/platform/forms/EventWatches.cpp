#include "platform/forms/EventWatches.h"

#include "platform/forms/BoxKinds.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>

namespace forms {

CellWatch::CellWatch(QWidget* cell, std::function<bool()> esc, std::function<void(int)> closing)
    : QObject(cell), m_cell(cell), m_esc(std::move(esc)), m_closing(std::move(closing))
{
    cell->installEventFilter(this);
}

bool CellWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (const auto* line = qobject_cast<const QLineEdit*>(m_cell))
            m_closing(line->cursorPosition());
        // Another window or program active takes the window out of use for a while: the cell stays open, its
        // typing and caret with it, as a box's do. Only its delegate, which would close it, does not hear.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
            return false;
        watched->event(event);
        return true;
    }
    return event->type() == QEvent::KeyPress && isEscAlone(*static_cast<QKeyEvent*>(event)) && m_esc();
}

WhenClosed::WhenClosed(QWidget* popup, QObject* forWhom, std::function<void()> call)
    : QObject(popup), m_forWhom(forWhom), m_call(std::move(call))
{
    popup->installEventFilter(this);
}

bool WhenClosed::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Hide)
        return false;
    watched->removeEventFilter(this);
    deleteLater();
    if (m_forWhom)
        m_call();
    return false;
}

WhenOnScreen::WhenOnScreen(QWindow* window, std::function<void()> call) : QObject(window), m_call(std::move(call))
{
    window->installEventFilter(this);
}

bool WhenOnScreen::eventFilter(QObject* watched, QEvent* event)
{
    const auto* window = static_cast<QWindow*>(watched);
    if ((event->type() == QEvent::Expose && window->isExposed()) || event->type() == QEvent::Hide) {
        watched->removeEventFilter(this);
        deleteLater();
        m_call();
    }
    return false;
}

} // namespace forms
