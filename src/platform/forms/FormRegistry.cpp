/*
 * Keeps one process-wide list of windows in loading order and a second in activation order, whose
 * last visible, loaded entry is the active window. Activating moves a window to the end and runs
 * its Activate handler. Deactivating removes it and, if it was in front, activates the window now
 * found at the end; it then schedules a zero-delay check that ends the program when no top-level
 * widget is visible and no Load handler is running. Ending the program or leaving a key system
 * asks the windows front first: activation order reversed, then the rest in loading order.
 */
#include "platform/forms/FormRegistry.h"

#include "platform/forms/Form.h"

#include <QApplication>
#include <QTimer>

namespace forms {

FormRegistry& FormRegistry::instance()
{
    // A function-local static, made on the first call and shared by every caller after it.
    static FormRegistry registry;
    return registry;
}

void FormRegistry::add(Form* form)
{
    m_forms.append(form);
}

void FormRegistry::remove(Form* form)
{
    m_forms.removeAll(form);
    m_activation.removeAll(form);
    // Entries are QPointers, so a window already destroyed reads as null; those nulls are pruned
    // here as well.
    m_forms.removeAll(nullptr);
    m_activation.removeAll(nullptr);
}

Form* FormRegistry::activeForm() const
{
    // The scan runs from the end and skips hidden or unloaded windows, so a window still last in
    // the list but hidden does not count as active.
    for (auto it = m_activation.crbegin(); it != m_activation.crend(); ++it)
        if (*it && (*it)->isVisible() && !(*it)->isUnloaded())
            return *it;
    return nullptr;
}

QList<Form*> FormRegistry::loadedForms() const
{
    QList<Form*> loaded;
    for (const auto& form : m_forms)
        if (form && !form->isUnloaded())
            loaded.append(form);
    return loaded;
}

Form* FormRegistry::find(const QString& name) const
{
    for (const auto& form : m_forms)
        if (form && !form->isUnloaded() && form->objectName() == name)
            return form;
    return nullptr;
}

void FormRegistry::activate(Form* form)
{
    // A window already in front is left alone, so its Activate handler never runs twice in a row.
    if (m_ended || !form || form->isUnloaded() || activeForm() == form)
        return;
    m_activation.removeAll(form);
    m_activation.append(form);
    form->runActivate();
}

void FormRegistry::deactivate(Form* form)
{
    // The last entry counts too, even when hidden, because activeForm() skips a window that has
    // just been hidden.
    const bool wasActive = activeForm() == form || (!m_activation.isEmpty() && m_activation.last() == form);
    m_activation.removeAll(form);
    if (wasActive && !m_ended) {
        if (Form* previous = activeForm()) {
            // The previous window's Activate runs as it would when the window manager handed focus back.
            m_activation.removeAll(previous);
            activate(previous);
            previous->activateWindow();
        }
    }
    scheduleNoWindowCheck();
}

void FormRegistry::placeBehindTheOthers(Form* form)
{
    m_activation.removeAll(form);
    // First in the list means the reverse scan of activeForm() reaches it only after every other
    // window.
    m_activation.prepend(form);
}

void FormRegistry::unloaded(Form* form)
{
    deactivate(form);
    m_forms.removeAll(form);
}

QList<QPointer<Form>> FormRegistry::frontFirst() const
{
    QList<QPointer<Form>> forms;
    for (auto it = m_activation.crbegin(); it != m_activation.crend(); ++it)
        forms.append(*it);
    for (const auto& form : m_forms)
        if (!forms.contains(form))
            forms.append(form);
    return forms;
}

bool FormRegistry::mayEndProgram(Leaving how)
{
    const LeavingScope wayOut;
    m_stayedIn = nullptr;
    for (const auto& form : frontFirst()) {
        if (form && !form->mayLeave(how)) {
            m_stayedIn = form;
            return false;
        }
    }
    return true;
}

Form* FormRegistry::stayedIn() const
{
    return m_stayedIn;
}

bool FormRegistry::leaveKeySystem(Form* staying)
{
    const LeavingScope wayOut;
    const QList<QPointer<Form>> forms = frontFirst();
    // Every asked window is asked before any closes, so a refusal leaves them all open; windows
    // for which isOfTheRun() is true are not asked.
    for (const auto& form : forms)
        if (form && !form->isOfTheRun() && !form->mayLeave())
            return false;
    closeKeySystemWindows(staying);
    return true;
}

void FormRegistry::closeKeySystemWindows(Form* staying)
{
    // The windows over the others go first: each hands back to the one below.
    const QList<QPointer<Form>> forms = frontFirst();
    for (const auto& form : forms)
        if (form && form != staying && !form->isOfTheRun())
            form->unload(UnloadMode::AppEnding);
}

void FormRegistry::endProgram()
{
    if (m_ended)
        return;
    m_ended = true;
    // A copy is iterated, and each window is marked unloaded before it hides, so find() and
    // activeForm() skip it from then on.
    const auto forms = m_forms;
    for (const auto& form : forms) {
        if (!form)
            continue;
        form->m_unloaded = true;
        form->hide();
        form->deleteLater();
    }
    m_forms.clear();
    m_activation.clear();
    if (m_endHook)
        m_endHook();
    else
        QCoreApplication::exit(0);
}

void FormRegistry::reset()
{
    const auto forms = m_forms;
    m_forms.clear();
    m_activation.clear();
    // A window already destroyed gives null here, and deleting null does nothing; the posted
    // DeferredDelete events, such as those from endProgram(), are then run at once.
    for (const auto& form : forms)
        delete form.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_ended = false;
}

void FormRegistry::scheduleNoWindowCheck()
{
    if (m_endWhenNoWindow && !m_ended)
        QTimer::singleShot(0, [this] { endIfNoWindow(); });
}

void FormRegistry::endLoad()
{
    // Loads can nest; only the end of the outermost one runs a check that was put off.
    if (--m_loading == 0 && m_checkDeferred) {
        m_checkDeferred = false;
        scheduleNoWindowCheck();
    }
}

void FormRegistry::endIfNoWindow()
{
    if (m_ended)
        return;
    // A window being loaded shows itself (or the next one) when its load ends.
    if (m_loading > 0) {
        m_checkDeferred = true;
        return;
    }
    // Any visible top-level widget keeps the program running, not only registered windows.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            return;
    endProgram();
}

} // namespace forms
