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

    std::vector<QAbstractButton*> m_cancelButtons;
    bool m_unloaded = false;
    bool m_inUnload = false;
};

} // namespace forms
