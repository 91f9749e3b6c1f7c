#pragma once

#include "platform/forms/Binding.h"
#include "platform/forms/StoredParts.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QAbstractItemView;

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

// One way out under way (an unload, the program's end, another key system): a window's answer to the leaving
// question holds until it ends, however many steps of the way out ask again. Ways out nest; the outermost ends it.
class LeavingScope
{
public:
    LeavingScope();
    ~LeavingScope();
    LeavingScope(const LeavingScope&) = delete;
    LeavingScope& operator=(const LeavingScope&) = delete;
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
    // Exit and Cancel, a menu item that leaves, another system, the log-off, the program's end), and every move
    // that replaces the row the window shows (another cell, page, list line or door, New, Print). Nothing typed
    // and unstored: true. Else the window comes in front and asks its question, Yes / No / Cancel: Yes stores
    // and lets the move go on only when the store was made, No drops the typing, Cancel (Esc or the question's
    // close box too) stays with the typing, the focus back in the box typed in. The question, and what the store
    // says, is shown over the window. Unasked, it stores what it can and lets the window go whatever the
    // outcome (UnattendedStore). Within one way out (LeavingScope) a window is asked once.
    bool mayLeave(Leaving how = Leaving::Ask);
    // Whether the window's boxes hold typing not stored: by default, what its binding tells. A row whose store
    // cannot take its typing (a key without a Key ID) has typing all the same.
    virtual bool hasUnstoredTyping() const { return m_binding.hasTyping(); }
    const Binding& binding() const { return m_binding; }

    // A window of the run (the logon, the chooser of key systems) outlives the key system open; every other
    // window belongs to it and closes before another one opens.
    void setOfTheRun() { m_isOfTheRun = true; }
    bool isOfTheRun() const { return m_isOfTheRun; }

    // What this or another installation stored since the window read it is shown: its lists read again, the row shown
    // as stored now with the typing kept over it. Nothing is read when nothing was written since. True when it read.
    // Coming back to the window (from another window of ours or from another program) runs it, once no box is open
    // over the window and no way out of it or store is under way.
    bool showStoredIfWritten();
    // False for a window that shows nothing read from a file (ShowingNothingStored).
    virtual bool showsStored() const { return true; }

    bool isUnloaded() const { return m_unloaded; }
    // The window's name as its title gives it, the program's name left out.
    QString shownName() const;
    // Shows the window without taking the activation from the window in use, which stays active and takes the next
    // key; the window comes back behind the others.
    void showBehind();
    void centerOnScreen();
    // A fixed dialog frame: a title and a close button, no minimise or maximise button, kept out of the
    // task bar. (Some window managers, Openbox among them, offer minimising all the same.)
    void setFixedDialogFrame();
    // Esc presses the first of these buttons that is on screen and enabled: the window's Done, Exit or Cancel
    // that only closes it (before it, one that closes a part of the window while that part is open). Pressing
    // the button runs what it runs, the window's questions about unsaved typing included.
    void setCancelButtons(std::vector<QAbstractButton*> buttons);
    // The buttons that store what was typed (storesOnPress), in the order they were named.
    const std::vector<QAbstractButton*>& storeButtons() const { return m_storeButtons; }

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
    // typing on screen and counted.
    virtual bool storeTyping() { return true; }
    // The operator chose to leave without storing: the boxes show the row as shown again.
    virtual void dropTyping() { m_binding.drop(); }
    // The question asked before a way out leaves typing unstored, and its title. It names the window, which may
    // be one of several asked in turn.
    virtual QString storeQuestion() const;
    virtual QString storeQuestionTitle() const;
    // How the window reads again what it shows of the files and shows it, keeping what was typed (StoredChanges, the
    // binding's refresh); false when it could not be read, which it has said. Every window says (one that shows nothing
    // read from a file derives from ShowingNothingStored). It runs when a table that the window's load or its last run
    // read, or that the window read as the operator worked in it, has moved since; the base keeps every box's caret
    // and selection over the read. A window read in parts runs showChangedParts here.
    virtual bool showWhatIsStored() = 0;
    // A window of large lists is read in parts, named once by its constructor: each part depends on what its own last
    // read touched, and its showWhatIsStored reads again only those whose tables moved (showChangedParts), so that a
    // key user saved does not read a large system's patterns again. Parts its load did not read through
    // showChangedParts depend on everything the load read; what the window reads as the operator works in it is its
    // last part's, which shows what he chose again.
    void readInParts(std::vector<StoredParts::Show> shows);
    bool showChangedParts() { return m_parts.showChanged(); }
    bool readAllParts(const std::function<bool()>& read) { return m_parts.readAll(read); }
    // Whoever reads what the window shows (its boxes and labels) depends on what the window read to show it: the
    // tables its parts read, noted in the recordings under way.
    void noteWhatItShows() const { m_parts.noteReads(); }
    // What is read while it lives is the part's own, and all the part depends on from then (within readAllParts, or
    // a handler that works out again what the part shows).
    StoredParts::Reading readingPart(std::size_t part) { return StoredParts::Reading(m_parts, part); }
    // What the window's code reads while it lives is the window's own (its last part's), whichever window's event
    // runs it: a window handed a door or a key by another reads it itself, as its own; so do its handlers.
    db::RecordingReads readingAsItsOwn();
    // The one store path: runs a store the operator asked for (a Save, Yes to the leaving question, a move that
    // stores unasked). A grid's cell still open is taken into its grid first, so that what it holds is stored too.
    // Refused (changed or deleted elsewhere, a lock held, a Key ID in use, a bad value, the stored value put back),
    // the operator is back at the typing as he left it, whatever the refusal's message and the row shown again under
    // the typing did to the boxes: the focus in the box typed in, or in the box the refusal named by giving it the
    // focus, the caret and selection of every box that holds its text still where they were. Returns what the store
    // returned.
    bool storeBackAtTheTyping(const std::function<bool()>& store);
    // The window's Save, and every other button that stores what was typed (Update, Rename, Create, an OK that
    // stores): pressed by a click, by its shortcut or by Return, it runs `store` (and what follows a store made) on
    // the one store path.
    void storesOnPress(QAbstractButton* button, std::function<bool()> store);
    // Sets the Tab order once the window is loaded: by where the controls stand (orderTabsByPlace), unless a
    // window has an order of its own.
    virtual void orderTabs();

    Binding& binding() { return m_binding; }

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    class ComingBack;
    friend class FormRegistry;
    friend class Application;
    friend class UnattendedStore;
    template <typename T> friend class FormSlot;
    void runLoad();
    void runActivate();
    // Where what the window's code reads as the operator works in it goes: nothing once it is unloaded.
    db::TablesRead* readsAtWork();
    void bringToFront();
    void focusTheTyping();
    // Coming back to the window: what is stored is shown now, or once the box or the way out under way is over.
    void showStoredOnComingBack();
    void showStoredWhenFree();
    bool isFreeToShowStored() const;
    // The program comes back from another program: the window in front reads what was written meanwhile.
    static void showStoredOnReturnToTheProgram();
    void openTheLastCell();
    // A grid's cell still open for typing is typing like a box's: it is taken into its grid before anything asks
    // whether the window holds typing.
    void takeInOpenCells();
    // Follows the focus into the grids' cells: where the caret stands in a cell as it closes, and Esc in a cell typed
    // in, which is the window's Esc as in a box.
    void followCells(QWidget* now);
    bool pressCancelButton();
    void takeTheFocusFromTheWindowLeft();
    void keepTheFocusOverHiddenActivation(const QEvent& event);

    Binding m_binding;
    std::vector<QAbstractButton*> m_cancelButtons;
    std::vector<QAbstractButton*> m_storeButtons;
    // The boxes of the window that had the focus, the last one last: a click on a button or a list takes the focus
    // from them. A grid's cell being typed in closes when the focus leaves it: its grid and cell are kept to open
    // it again.
    std::vector<QPointer<QWidget>> m_boxesFocused;
    QPointer<QAbstractItemView> m_lastCellGrid;
    QPersistentModelIndex m_lastCell;
    // Where the caret stood in that cell when it closed; -1: after its text.
    int m_lastCellCaret = -1;
    // The box that had the focus when the window was hidden, and whether the window was activated while hidden.
    QPointer<QWidget> m_focusWhenHidden;
    bool m_isActivatedHidden = false;
    bool m_unloaded = false;
    bool m_inUnload = false;
    bool m_isOfTheRun = false;
    // The window was active once: an activation from now on is a coming back, not its opening.
    bool m_hasBeenActive = false;
    // What the window shows of the files: one part, its showWhatIsStored, unless it is read in parts.
    StoredParts m_parts;
    bool m_isReadInParts = false;
    // The leaving rule under way over the window (its question, its store).
    int m_leavingRuns = 0;
    bool m_isShowStoredPending = false;
};

// A window that shows nothing read from a file (a message, a question, a choice made for this run only): it says so
// by deriving from ShowingNothingStored<ItsBase>, and nothing is read again when the operator comes back to it.
template <typename Base> class ShowingNothingStored : public Base
{
public:
    using Base::Base;
    bool showsStored() const final { return false; }

protected:
    bool showWhatIsStored() final { return true; }
};

} // namespace forms
