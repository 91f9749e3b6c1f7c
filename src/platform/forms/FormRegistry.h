#pragma once

#include <QList>
#include <QPointer>
#include <functional>

namespace forms {

class Form;
enum class Leaving;

// Keeps every loaded window and the order in which they were activated. Showing a window activates
// it; hiding or unloading the active one gives activation back to the window active before it. It
// also carries "End": the whole program stops at once, with no handler running.
class FormRegistry
{
public:
    static FormRegistry& instance();

    void add(Form* form);
    void remove(Form* form);
    void activate(Form* form);
    void deactivate(Form* form);
    // The window comes on screen behind the others: the last to be active again as they go.
    void placeBehindTheOthers(Form* form);
    void unloaded(Form* form);

    Form* activeForm() const;
    Form* find(const QString& name) const;
    bool isLoaded(const QString& name) const { return find(name) != nullptr; }
    // Every loaded window, in the order of loading.
    QList<Form*> loadedForms() const;

    // Every loaded window's leaving rule, the window in front first, before the program ends: false when the
    // operator chose to stay in one of them (never when unasked).
    bool mayEndProgram(Leaving how);
    // The window the operator chose to stay in when the program's end was last refused.
    Form* stayedIn() const;
    // Another key system is chosen, created or opened: every window loaded for the one open now passes the
    // leaving rule, the window in front first, and then closes, except `staying`, which closes itself. False,
    // and every window stays, when the operator chose to stay in one of them.
    bool leaveKeySystem(Form* staying = nullptr);
    // The key system open is gone: its windows close without a question, as nothing is left to store into.
    void closeKeySystemWindows(Form* staying = nullptr);
    // Ends the program: every window goes without its handlers, then the end hook runs (by default
    // the event loop is left).
    void endProgram();
    bool hasEnded() const { return m_ended; }
    void setEndHook(std::function<void()> hook) { m_endHook = std::move(hook); }

    // In the running program a moment with no window left on screen ends it, so it never runs on
    // invisibly. Tests leave this off.
    void setEndWhenNoWindow(bool on) { m_endWhenNoWindow = on; }

    // A window's Load handler is running (it may let waiting events run while no window is on screen yet).
    void beginLoad() { ++m_loading; }
    void endLoad();

    // Tests: forget every window and the ended state.
    void reset();

private:
    // The loaded windows, the one in front first.
    QList<QPointer<Form>> frontFirst() const;
    void scheduleNoWindowCheck();
    void endIfNoWindow();

    QList<QPointer<Form>> m_forms;
    QList<QPointer<Form>> m_activation; // last = active
    QPointer<Form> m_stayedIn;
    std::function<void()> m_endHook;
    bool m_ended = false;
    bool m_endWhenNoWindow = false;
    int m_loading = 0;
    bool m_checkDeferred = false;
};

inline void End()
{
    FormRegistry::instance().endProgram();
}

} // namespace forms
