#include "platform/forms/Form.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/InFront.h"
#include "platform/forms/BoxKinds.h"
#include "platform/forms/Carets.h"
#include "platform/forms/EventWatches.h"
#include "platform/forms/FormComingBack.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/PlainText.h"
#include "platform/forms/ProgramKeys.h"
#include "platform/forms/TabOrder.h"
#include "platform/forms/TextBoxes.h"
#include "platform/forms/UnattendedStore.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace forms {

namespace {

// The windows whose leaving question has been answered in the way out under way.
int leavingDepth = 0;
QList<QPointer<Form>>& answeredInWayOut()
{
    static QList<QPointer<Form>> answered;
    return answered;
}

QFont windowFont()
{
    // The windows' places and sizes were laid out for an 8-point sans serif face; the platform's
    // default face is larger and would clip captions sized for it.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

// Counts a run under way for as long as it lives.
class Running
{
public:
    explicit Running(int& runs) : m_runs(runs) { ++m_runs; }
    ~Running() { --m_runs; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    int& m_runs;
};

} // namespace

LeavingScope::LeavingScope()
{
    ++leavingDepth;
}

LeavingScope::~LeavingScope()
{
    if (--leavingDepth == 0)
        answeredInWayOut().clear();
}

Form::Form(const QString& name) : m_parts({[this] { return showWhatIsStored(); }})
{
    watchProgramKeys();
    keepLineBoxesOnOneLine();
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(windowFont());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    FormRegistry::instance().add(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != this || !isBox(now))
            return;
        std::erase_if(m_boxesFocused, [now](const QPointer<QWidget>& box) { return !box || box == now; });
        m_boxesFocused.push_back(now);
        m_lastCellGrid = gridOfCell(now);
        m_lastCell = m_lastCellGrid ? QPersistentModelIndex(m_lastCellGrid->currentIndex()) : QPersistentModelIndex();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followCells(now); });
    static const bool returnsWatched = [] {
        QObject::connect(qApp, &QGuiApplication::applicationStateChanged, qApp, [](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                showStoredOnReturnToTheProgram();
        });
        return true;
    }();
    Q_UNUSED(returnsWatched)
}

void Form::readInParts(std::vector<StoredParts::Show> shows)
{
    m_parts = StoredParts(std::move(shows));
    m_isReadInParts = true;
}

void Form::setFixedDialogFrame()
{
    // CustomizeWindowHint: only the buttons named here, not the platform's usual set.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

Form::~Form()
{
    // The focus moves while the widgets go; what is left of the window hears no more of it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // A grid's cell may still be open (it stays open while the window is out of use); it closes as the widgets go,
    // and what is left of the window hears nothing of that either.
    for (QObject* child : findChildren<QObject*>()) {
        if (dynamic_cast<CellWatch*>(child))
            delete child;
    }
    FormRegistry::instance().remove(this);
}

void Form::runLoad()
{
    showLabelsAsPlainText(this);
    FormRegistry::instance().beginLoad();
    db::TablesRead loadRead;
    {
        const db::RecordingReads recording(loadRead, db::RecordingReads::Of::Window);
        Form_Load();
    }
    m_parts.adopt(loadRead);
    FormRegistry::instance().endLoad();
    orderTabs();
}

void Form::orderTabs()
{
    orderTabsByPlace(this);
}

void Form::runActivate()
{
    const ComingBack back(*this);
    showStoredOnComingBack();
    const db::RecordingReads own = readingAsItsOwn();
    Form_Activate();
}

db::RecordingReads Form::readingAsItsOwn()
{
    return db::RecordingReads(m_parts.outside(), db::RecordingReads::Of::Window);
}

db::TablesRead* Form::readsAtWork()
{
    return m_unloaded ? nullptr : &m_parts.outside();
}

void Form::showForm()
{
    if (m_unloaded)
        return;
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        raise();
        activateWindow();
    }
    FormRegistry::instance().activate(this);
}

void Form::hideForm()
{
    if (isHidden())
        return;
    hide();
    FormRegistry::instance().deactivate(this);
}

bool Form::unload(UnloadMode mode)
{
    if (m_unloaded || m_inUnload)
        return !m_inUnload || m_unloaded;
    const LeavingScope wayOut;
    // A system gone or the program ending stores nothing more; the ways out before them have asked.
    if (mode != UnloadMode::AppEnding && !mayLeave())
        return false;
    // A store made on the way out may have closed the window itself.
    if (m_unloaded)
        return true;
    m_inUnload = true;
    bool cancel = false;
    Form_QueryUnload(cancel, mode);
    if (!cancel && !m_unloaded)
        Form_Unload(cancel);
    m_inUnload = false;
    if (cancel)
        return false;
    if (m_unloaded) // a handler ended the program meanwhile
        return true;
    m_unloaded = true;
    hide();
    FormRegistry::instance().unloaded(this);
    deleteLater();
    return true;
}

bool Form::mayLeave(Leaving how)
{
    takeInOpenCells();
    if (m_unloaded || answeredInWayOut().contains(this) || !hasUnstoredTyping())
        return true;
    const Running leaving(m_leavingRuns);
    if (how == Leaving::StoreUnasked) {
        // Nobody is there to answer a refusal; the program ends all the same.
        UnattendedStore::run(*this);
    } else {
        bringToFront();
        const dialogs::ShownOver over(this);
        const int answer =
            dialogs::MsgBox(storeQuestion(), dialogs::vbYesNoCancel | dialogs::vbQuestion, storeQuestionTitle());
        if (answer == dialogs::vbNo) {
            dropTyping();
        } else if (answer != dialogs::vbYes) {
            focusTheTyping();
            return false;
        } else if (!storeBackAtTheTyping([this] { return storeTyping(); })) {
            return false;
        }
    }
    if (leavingDepth > 0)
        answeredInWayOut().append(this);
    return true;
}

void Form::bringToFront()
{
    if (isHidden()) {
        showForm();
        return;
    }
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        raise();
        activateWindow();
    }
    FormRegistry::instance().activate(this);
}

void Form::focusTheTyping()
{
    // The next key goes on with the typing, not to the button or list line whose click asked. The focus comes back
    // as with the window's activation once the question is gone: the caret and selection stay as they were.
    const auto isThere = [](const QWidget* box) { return box && box->isVisible() && box->isEnabled(); };
    // The last box in was a grid's cell, closed with the typing taken into its grid when the focus left it.
    if (m_lastCellGrid && (m_boxesFocused.empty() || !isThere(m_boxesFocused.back()))) {
        openTheLastCell();
        return;
    }
    // The box last typed in, else the box last in.
    const auto typedIn =
        std::find_if(m_boxesFocused.crbegin(), m_boxesFocused.crend(),
                     [&isThere](const QPointer<QWidget>& box) { return isThere(box) && isTypedIn(box); });
    QWidget* box = typedIn != m_boxesFocused.crend() ? typedIn->data()
                   : m_boxesFocused.empty()          ? nullptr
                                                     : m_boxesFocused.back().data();
    if (isThere(box) && focusWidget() != box)
        box->setFocus(Qt::ActiveWindowFocusReason);
}

void Form::openTheLastCell()
{
    // The cell opens again with the caret where it stood, so that the next key adds to what was typed rather than
    // replacing it.
    if (!m_lastCell.isValid() || !m_lastCellGrid->isEnabled())
        return;
    const int caret = m_lastCellCaret;
    m_lastCellGrid->setFocus(Qt::ActiveWindowFocusReason);
    m_lastCellGrid->setCurrentIndex(m_lastCell);
    m_lastCellGrid->edit(m_lastCell);
    if (auto* cell = qobject_cast<QLineEdit*>(m_lastCellGrid->indexWidget(m_lastCell))) {
        cell->deselect();
        cell->setCursorPosition(caret < 0 ? int(cell->text().size()) : caret);
    }
}

void Form::takeInOpenCells()
{
    // The cell closes into its grid as when the focus leaves it; where its caret stood is kept to open it again.
    for (QAbstractItemView* grid : findChildren<QAbstractItemView*>()) {
        QWidget* cell = grid->indexWidget(grid->currentIndex());
        if (!cell)
            continue;
        const auto* line = qobject_cast<const QLineEdit*>(cell);
        const int caret = line ? line->cursorPosition() : -1;
        QMetaObject::invokeMethod(grid, "commitData", Q_ARG(QWidget*, cell));
        QMetaObject::invokeMethod(grid, "closeEditor", Q_ARG(QWidget*, cell),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        m_lastCellCaret = caret;
    }
}

void Form::followCells(QWidget* now)
{
    if (!now || now->window() != this || !gridOfCell(now))
        return;
    m_lastCellCaret = -1;
    const QObjectList& watches = now->children();
    if (std::any_of(watches.cbegin(), watches.cend(),
                    [](const QObject* o) { return dynamic_cast<const CellWatch*>(o); }))
        return;
    // The cell's own Esc would drop its typing unasked.
    new CellWatch(
        now, [this, now] { return isTypedIn(now) && pressCancelButton(); },
        [this](int caret) { m_lastCellCaret = caret; });
}

bool Form::storeBackAtTheTyping(const std::function<bool()>& store)
{
    // A shortcut presses the button without taking the focus from the cell, which has not given its typing yet.
    takeInOpenCells();
    const Carets carets(this);
    const QPointer<QWidget> focusBefore = focusWidget();
    if (store())
        return true;
    // A refusal that put the stored value back leaves no typing, yet the operator goes on in the box he was in, not
    // in the list or button he clicked.
    if (m_unloaded || isHidden())
        return false;
    carets.putBack();
    // A refusal that names the box to type in (a key needs a Key ID) has put the focus there itself.
    if (focusWidget() == focusBefore || !isBox(focusWidget())) {
        focusTheTyping();
        // A box that selects its text whenever it is entered (a cross key's slot) has done so.
        carets.putBack();
    }
    return false;
}

void Form::storesOnPress(QAbstractButton* button, std::function<bool()> store)
{
    m_storeButtons.push_back(button);
    connect(button, &QAbstractButton::clicked, this, [this, store = std::move(store)] { storeBackAtTheTyping(store); });
}

QString Form::shownName() const
{
    // A title that begins with the program's name ("Corvanta II - Pin Sizes") names the window after it.
    const QString title = windowTitle();
    const qsizetype dash = title.lastIndexOf(QLatin1String(" - "));
    return dash < 0 ? title : title.mid(dash + 3);
}

QString Form::storeQuestion() const
{
    return QStringLiteral("Save the changes typed in %1?").arg(shownName());
}

QString Form::storeQuestionTitle() const
{
    return QStringLiteral("Save Changes to Record");
}

void Form::centerOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void Form::closeEvent(QCloseEvent* event)
{
    // The window stays until its handlers agree; unload() hides and destroys it itself.
    event->ignore();
    if (!m_unloaded)
        unload(UnloadMode::FormControlMenu);
}

void Form::setCancelButtons(std::vector<QAbstractButton*> buttons)
{
    m_cancelButtons = std::move(buttons);
}

bool Form::pressCancelButton()
{
    for (QAbstractButton* button : m_cancelButtons) {
        if (button->isVisible() && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // A control that has a use for Esc (an open list, a grid cell being edited) has taken it before it comes here.
    if (isEscAlone(*event) && pressCancelButton())
        return;
    QWidget::keyPressEvent(event);
}

bool Form::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && isVisible() && !m_unloaded)
        takeTheFocusFromTheWindowLeft();
    std::optional<ComingBack> back;
    if (event->type() == QEvent::WindowActivate && isVisible() && !m_unloaded)
        back.emplace(*this);
    // The focus back from another program is no activation of ours (the window stayed the program's active one), yet
    // another installation may have written meanwhile.
    if (event->type() == QEvent::WindowActivate && isVisible() && !m_unloaded &&
        FormRegistry::instance().activeForm() == this)
        showStoredWhenFree();
    if (event->type() == QEvent::WindowActivate && isVisible() && !m_unloaded)
        FormRegistry::instance().activate(this);
    keepTheFocusOverHiddenActivation(*event);
    return QWidget::event(event);
}

bool Form::showStoredIfWritten()
{
    // Reading a large system's lists again takes tens of milliseconds: only when something it read may have moved.
    if (!m_parts.hasMoved())
        return false;
    // A cell open for typing is typing like a box's: in its grid before the rows are read again under it.
    takeInOpenCells();
    // Lists and boxes filled again put their carets after their texts; the next key goes where the operator left off.
    const Carets carets(this);
    if (!(m_isReadInParts ? showWhatIsStored() : m_parts.showAll()))
        return false;
    carets.putBack();
    return true;
}

bool Form::isFreeToShowStored() const
{
    // No step of a question, a store or a move under way finds its rows read again under it, nor a list dropped down
    // or a menu open its lines.
    return !m_unloaded && !m_inUnload && m_leavingRuns == 0 && !QApplication::activeModalWidget() &&
           !QApplication::activePopupWidget() && !dialogs::isBringingInFront() && !dialogs::isBoxOpen();
}

void Form::showStoredOnComingBack()
{
    if (isFreeToShowStored())
        showStoredIfWritten();
    else
        showStoredWhenFree();
}

void Form::showStoredWhenFree()
{
    // Once the event that brought the window back is over; a box still open then gives the focus back when it
    // closes, which brings this here again, and a list dropped down or a menu left open reads as it closes.
    if (m_isShowStoredPending)
        return;
    m_isShowStoredPending = true;
    QTimer::singleShot(0, this, [this] {
        const ComingBack back(*this);
        m_isShowStoredPending = false;
        if (!isVisible() || FormRegistry::instance().activeForm() != this)
            return;
        if (QWidget* popup = QApplication::activePopupWidget(); popup && !QApplication::activeModalWidget())
            new WhenClosed(popup, this, [this] { showStoredWhenFree(); });
        else if (isFreeToShowStored())
            showStoredIfWritten();
    });
}

void Form::showStoredOnReturnToTheProgram()
{
    // The window in front stayed the program's active one while a list or menu of it was open, so no activation
    // comes to it: the program's return is its coming back.
    if (Form* front = FormRegistry::instance().activeForm(); front && front->isVisible() && !front->m_unloaded)
        front->showStoredWhenFree();
}

} // namespace forms
