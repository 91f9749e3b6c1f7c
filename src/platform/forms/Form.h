#pragma once

#include <QWidget>

#include <vector>

class QAbstractButton;

namespace forms {

// Why a window is being unloaded; the close box and code unloads are told apart by some windows.
enum class UnloadMode
{
    FormControlMenu,
    FormCode,
    AppEnding
};

// How a way out treats typing the window has not stored: the operator is asked, or, at the inactivity
// log-off with nobody there to answer, it is stored as Yes would store it.
enum class Leaving
{
    Ask,
    StoreUnasked
};

// A top-level window that is loaded on first touch, shown and hidden without losing its state, and unloaded
// (destroyed) through QueryUnload/Unload handlers that may refuse.
// Activation is kept by FormRegistry so that "becomes active again" runs the same on every platform.
class Form : public QWidget
{
    Q_OBJECT

public:
    explicit Form(const QString& name);
    ~Form() override;

    // Shows the window and makes it the active one (its Activate handler runs when it was not).
    void showForm();
    // Hides the window; when it was active the window active before it becomes active again.
    void hideForm();
    // Runs QueryUnload and Unload; returns false when one of them refused. The object is destroyed
    // later, so code still running inside one of its handlers stays safe.
    bool unload(UnloadMode mode = UnloadMode::FormCode);

    // The one leaving rule, which every way out of a window passes before it goes (the close box, Esc, Done,
    // Exit and Cancel, a menu item that leaves, another system, the log-off, the program's end). Nothing typed
    // and unstored: true. Else the window's question, Yes / No / Cancel: Yes stores and lets the window go only
    // when the store was made, No drops the typing and goes, Cancel (Esc or the question's close box too)
    // stays with the typing. Unasked, it stores what it can and lets the window go whatever the outcome.
    bool mayLeave(Leaving how = Leaving::Ask);
    // Whether the window's boxes hold typing not stored. A window with boxes the operator types into, and
    // whose typing it stores, says so here and stores it in storeTyping.
    virtual bool hasUnstoredTyping() const { return false; }

    bool isUnloaded() const { return m_unloaded; }
    void centerOnScreen();
    // A fixed dialog frame: a title and a close button, no minimise or maximise button, kept out of the
    // task bar. (Some window managers, Openbox among them, offer minimising all the same.)
    void setFixedDialogFrame();
    // Esc presses the first of these buttons that is on screen and enabled: the window's Done, Exit or Cancel
    // that only closes it (before it, one that closes a part of the window while that part is open). Pressing
    // the button runs what it runs, the window's questions about unsaved typing included.
    void setCancelButtons(std::vector<QAbstractButton*> buttons);

protected:
    // Handlers a window overrides. Load runs inside the statement that touched the window.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // Setting cancel keeps the window.
    virtual void Form_QueryUnload(bool& cancel, UnloadMode mode)
    {
        Q_UNUSED(cancel)
        Q_UNUSED(mode)
    }
    virtual void Form_Unload(bool& cancel) { Q_UNUSED(cancel) }
    // Stores the typing; false when the store was refused or failed, which the window has said, keeping the
    // typing on screen.
    virtual bool storeTyping() { return true; }
    // The operator chose to leave without storing: the boxes go back to what is stored.
    virtual void dropTyping() {}
    // The question asked before a way out leaves typing unstored, and its title.
    virtual QString storeQuestion() const;
    virtual QString storeQuestionTitle() const;
    // Sets the Tab order once the window is loaded: by where the controls stand (orderTabsByPlace), unless a
    // window has an order of its own.
    virtual void orderTabs();

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class FormRegistry;
    template <typename T> friend class FormSlot;
    void runLoad();
    void runActivate();
    void noteLeaveAnswered();

    std::vector<QAbstractButton*> m_cancelButtons;
    bool m_unloaded = false;
    bool m_inUnload = false;
    // The operator has answered for the way out under way; the next way out asks again.
    bool m_isLeaveAnswered = false;
};

} // namespace forms
