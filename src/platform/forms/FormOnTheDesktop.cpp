// What the form base does so that a real window manager, which maps, stacks and focuses windows later than the
// program asks and in its own order, leaves the operator where he was.
#include "platform/forms/BoxKinds.h"
#include "platform/forms/EventWatches.h"
#include "platform/forms/FormComingBack.h"
#include "platform/forms/FormRegistry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QWindow>

namespace forms {

Form::ComingBack::ComingBack(Form& window) : m_window(window)
{
    if (!window.m_hasBeenActive)
        return;
    m_focusComingBack.emplace(&window);
    m_carets.emplace(&window);
    QWidget* focus = window.focusWidget();
    if (!focus || !isBox(focus))
        return;
    m_left = focus;
    m_leftText = boxText(focus);
    if (const auto* cell = qobject_cast<const QLineEdit*>(focus); cell && gridOfCell(cell))
        window.m_lastCellCaret = cell->cursorPosition();
}

Form::ComingBack::~ComingBack()
{
    m_window.m_hasBeenActive = true;
    if (!m_carets)
        return;
    m_carets->putBack();
    if (!m_left || m_window.focusWidget() == m_left)
        return;
    // A cell closed meanwhile opens again; a box still showing what it held takes the focus back.
    if (QAbstractItemView* grid = gridOfCell(m_left)) {
        if (grid == m_window.m_lastCellGrid && grid->indexWidget(grid->currentIndex()) != m_left)
            m_window.openTheLastCell();
    } else if (m_left->isVisible() && m_left->isEnabled() && boxText(m_left) == m_leftText) {
        m_left->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void Form::showBehind()
{
    if (m_unloaded || isVisible())
        return;
    // A window manager may give the focus to a window it maps whatever the window asks (Openbox does, and stacks it on
    // top): mapped as a window that takes no focus it cannot, and it goes under the others. It takes the focus again
    // once it is on screen, so that a click brings it forward as any window.
    create();
    QWindow* handle = windowHandle();
    handle->setFlag(Qt::WindowDoesNotAcceptFocus, true);
    new WhenOnScreen(handle, [handle] { handle->setFlag(Qt::WindowDoesNotAcceptFocus, false); });
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    lower();
    FormRegistry::instance().placeBehindTheOthers(this);
}

void Form::takeTheFocusFromTheWindowLeft()
{
    // Activated by the window system, the window is the application's active one before Qt moves the focus into it:
    // a box that its activation gives the focus would take it from the box of the window left, which would hear that
    // the operator left it (not only its window) and close its cell or select its text on coming back. The focus
    // comes in first, as Qt brings it, so that the window left hears only that it is out of use.
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() == this)
        return;
    // The box last in, else the first the Tab key reaches, as Qt chooses.
    QWidget* mine = focusWidget();
    for (QWidget* next = nextInFocusChain(); (!mine || !mine->isVisible()) && next != this;
         next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled())
            mine = next;
    }
    if (mine && mine->isVisible())
        mine->setFocus(Qt::ActiveWindowFocusReason);
}

void Form::keepTheFocusOverHiddenActivation(const QEvent& event)
{
    // The window system may activate a window that has just been hidden (the question over it closing as it went):
    // Qt then gives the focus to the window's first box, not to the box it hides with. Shown again, the window has the
    // focus where the operator left it.
    switch (event.type()) {
    case QEvent::Hide:
        m_focusWhenHidden = focusWidget();
        m_isActivatedHidden = false;
        break;
    case QEvent::WindowActivate:
        m_isActivatedHidden = m_isActivatedHidden || !isVisible();
        break;
    case QEvent::Show:
        if (m_isActivatedHidden && m_focusWhenHidden && focusWidget() != m_focusWhenHidden &&
            m_focusWhenHidden->isEnabled() && m_focusWhenHidden->isVisibleTo(this))
            m_focusWhenHidden->setFocus(Qt::OtherFocusReason);
        m_isActivatedHidden = false;
        break;
    default:
        break;
    }
}

} // namespace forms
