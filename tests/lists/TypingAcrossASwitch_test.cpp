// The operator leaves a window in the middle of typing (another window of ours, another program, the help) and comes
// back: the next key goes on with the typing where the caret stood, in every window, box and grid cell.
#include "EveryWindow.h"

#include "common/ProgramState.h"
#include "keyusers/FrmHistoryGrid.h"
#include "mainwindow/FrmMain.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmLogoff.h"
#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"
#include "support/WindowTest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class SwitchTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_NE(m_system = openSystem(typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630"))), 0);
        // A row in each grid, so that each has cells to type in.
        for (const char* table : {"ReturnKey", "LostKeys"})
            ASSERT_TRUE(fixture::write(
                *ps().keyDb,
                QStringLiteral("INSERT INTO %1 (Date, Time, KeyID, UnitID, UserName, UserDepartment, Report, "
                               "LoggedUser, SystemNumber) VALUES ('2024-01-05T00:00:00', '1899-12-30T10:00:00', "
                               "'K1', '1', 'SMITH JOHN', 'SALES', 'Back', 'admin', ?)")
                    .arg(QLatin1String(table)),
                {m_system}));
        ps().isFirstRun = false;
        showMainWindow();
    }

    void TearDown() override
    {
        forms::FormRegistry::instance().reset();
        WindowTest::TearDown();
    }

    SystemNumber m_system = 0;
};

// The window system's own events waiting (a window shown asks to be activated) are taken now, not at some later
// moment of the test.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A place the operator types in: a box, or a grid's cell, which opens to be typed in.
struct TypingPlace
{
    QWidget* box = nullptr;
    QAbstractItemView* grid = nullptr;
    QModelIndex cell;
};

// Every box of the window that takes typing now, and every cell of a grid's first row that opens for typing.
std::vector<TypingPlace> typingPlaces(forms::Form& window)
{
    std::vector<TypingPlace> places;
    const auto isOpen = [&window](const QWidget* box) {
        return box->isVisible() && box->isEnabled() && box->window() == &window &&
               !qobject_cast<QAbstractItemView*>(box->parentWidget() ? box->parentWidget()->parentWidget() : nullptr);
    };
    for (QLineEdit* line : window.findChildren<QLineEdit*>())
        if (isOpen(line) && !line->isReadOnly())
            places.push_back({line, nullptr, {}});
    for (QPlainTextEdit* memo : window.findChildren<QPlainTextEdit*>())
        if (isOpen(memo) && !memo->isReadOnly())
            places.push_back({memo, nullptr, {}});
    for (QTextEdit* memo : window.findChildren<QTextEdit*>())
        if (isOpen(memo) && !memo->isReadOnly())
            places.push_back({memo, nullptr, {}});
    for (QAbstractItemView* grid : window.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = grid->model();
        if (!isOpen(grid) || !model || model->rowCount() == 0 ||
            grid->editTriggers() == QAbstractItemView::NoEditTriggers)
            continue;
        for (int column = 0; column < model->columnCount(); ++column)
            // A text cell: a date opens no line to type in.
            if ((model->index(0, column).flags() & Qt::ItemIsEditable) &&
                model->index(0, column).data(Qt::EditRole).metaType().id() == QMetaType::QString)
                places.push_back({nullptr, grid, model->index(0, column)});
    }
    return places;
}

std::string describe(const TypingPlace& place)
{
    if (place.grid)
        return "cell " + std::to_string(place.cell.column()) + " of " + place.grid->objectName().toStdString();
    const QWidget* box = place.box;
    const QWidget* named = box->objectName().isEmpty() && box->parentWidget() ? box->parentWidget() : box;
    return named->objectName().toStdString() + " (" + box->metaObject()->className() + ")";
}

// The text of what is typed in, and where its caret and selection stand.
struct Caret
{
    QString text;
    int position = 0;
    bool isSelecting = false;
};

Caret caretOf(const QWidget* typedIn)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(typedIn))
        return {line->text(), line->cursorPosition(), line->hasSelectedText()};
    const QTextCursor cursor = qobject_cast<const QPlainTextEdit*>(typedIn)
                                   ? static_cast<const QPlainTextEdit*>(typedIn)->textCursor()
                                   : static_cast<const QTextEdit*>(typedIn)->textCursor();
    return {cursor.document()->toPlainText(), cursor.position(), cursor.hasSelection()};
}

// The widget the keys go into: a box (a combo box's line), or the open cell's editor.
QWidget* typedInOf(const TypingPlace& place)
{
    if (!place.grid)
        return place.box;
    return place.grid->indexWidget(place.cell);
}

// Enters the place as the operator does and types two characters the place takes, the caret put back between them.
// False when the place takes none of them.
bool typeWithTheCaretInTheMiddle(const TypingPlace& place)
{
    if (place.grid) {
        place.grid->setFocus(Qt::MouseFocusReason);
        place.grid->setCurrentIndex(place.cell);
        place.grid->edit(place.cell);
    } else {
        place.box->setFocus(Qt::TabFocusReason);
    }
    QWidget* typedIn = typedInOf(place);
    if (!typedIn || QApplication::focusWidget() !=
                        (qobject_cast<QComboBox*>(typedIn->parentWidget()) ? typedIn->parentWidget() : typedIn))
        return false;
    for (const QString& typed : {QStringLiteral("47"), QStringLiteral("AB")}) {
        const Caret before = caretOf(typedIn);
        if (auto* line = qobject_cast<QLineEdit*>(typedIn))
            line->selectAll();
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        const Caret after = caretOf(typedIn);
        if (after.text.compare(typed, Qt::CaseInsensitive) == 0 && after.position == 2) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
            return true;
        }
    }
    return false;
}

enum class Way
{
    AnotherWindowOfOurs,
    // A window of ours the window system activates (not the program), whose activation puts the focus in a box of its
    // own, as the main window's does: that box takes the focus ahead of the window system's own change of focus.
    OursTakingTheFocusAsActivated,
    AnotherProgram
};

const char* nameOf(Way way)
{
    switch (way) {
    case Way::AnotherWindowOfOurs:
        return "another window of ours";
    case Way::OursTakingTheFocusAsActivated:
        return "a window of ours taking the focus as it is activated";
    case Way::AnotherProgram:
        break;
    }
    return "another program";
}

class TakingTheFocusAsActivated : public forms::ShowingNothingStored<forms::Form>
{
public:
    TakingTheFocusAsActivated() : ShowingNothingStored(QStringLiteral("frmTakingTheFocus")), m_box(new QLineEdit(this))
    {
    }

protected:
    void Form_Activate() override { m_box->setFocus(); }

private:
    QLineEdit* m_box;
};

// Takes the window out of use and brings it back, as the window system does: the activation moves, with its events
// and the focus changes that come with it. Another program (or the help) leaves the program's own active window as
// it was.
void leaveAndComeBack(forms::Form& window, Way way)
{
    if (way == Way::AnotherWindowOfOurs) {
        forms::ShowingNothingStored<forms::Form> ours(QStringLiteral("frmOurs"));
        ours.showForm();
        settle();
        QApplication::setActiveWindow(&ours);
        ASSERT_EQ(forms::FormRegistry::instance().activeForm(), &ours);
        QApplication::setActiveWindow(&window);
        ASSERT_EQ(forms::FormRegistry::instance().activeForm(), &window);
    } else if (way == Way::OursTakingTheFocusAsActivated) {
        TakingTheFocusAsActivated ours;
        ours.show();
        settle();
        QApplication::setActiveWindow(&ours);
        ASSERT_EQ(forms::FormRegistry::instance().activeForm(), &ours);
        QApplication::setActiveWindow(&window);
        ASSERT_EQ(forms::FormRegistry::instance().activeForm(), &window);
    } else {
        QApplication::setActiveWindow(nullptr);
        ASSERT_EQ(forms::FormRegistry::instance().activeForm(), &window);
        QApplication::setActiveWindow(&window);
    }
    settle();
}

// One letter typed after coming back lands at the caret and replaces nothing.
void expectTheLetterAtTheCaret(QWidget* typedIn, const Caret& left)
{
    ASSERT_NE(QApplication::focusWidget(), nullptr) << "no focus";
    EXPECT_FALSE(caretOf(typedIn).isSelecting) << "text selected";
    const QString letter = left.text.mid(left.position - 1, 1);
    QTest::keyClicks(QApplication::focusWidget(), letter);
    EXPECT_EQ(caretOf(typedIn).text, left.text.left(left.position) + letter + left.text.mid(left.position));
}

class TypingAcrossASwitch : public SwitchTest, public ::testing::WithParamInterface<WindowCase>
{
protected:
    forms::Form& fresh()
    {
        if (forms::Form* loaded = forms::FormRegistry::instance().find(GetParam().window().objectName()))
            loaded->unload(forms::UnloadMode::AppEnding);
        // Leaving the logon window ends the program.
        if (forms::FormRegistry::instance().hasEnded())
            forms::FormRegistry::instance().reset();
        settle();
        forms::Form& window = GetParam().window();
        window.showForm();
        settle();
        QApplication::setActiveWindow(&window);
        return window;
    }
};

TEST_P(TypingAcrossASwitch, TheNextLetterGoesOnWhereTheCaretWas)
{
    const size_t count = typingPlaces(fresh()).size();
    if (count == 0)
        GTEST_SKIP() << "nothing to type in";
    for (const Way way : {Way::AnotherWindowOfOurs, Way::OursTakingTheFocusAsActivated, Way::AnotherProgram}) {
        SCOPED_TRACE(nameOf(way));
        for (size_t i = 0; i < count; ++i) {
            forms::Form& window = fresh();
            const std::vector<TypingPlace> places = typingPlaces(window);
            ASSERT_EQ(places.size(), count);
            const TypingPlace& place = places[i];
            SCOPED_TRACE(describe(place));
            // A box that holds one character has no middle.
            if (!typeWithTheCaretInTheMiddle(place))
                continue;
            QWidget* typedIn = typedInOf(place);
            const Caret left = caretOf(typedIn);
            leaveAndComeBack(window, way);
            ASSERT_EQ(typedInOf(place), typedIn) << (place.grid ? "the cell came back closed" : "another box");
            EXPECT_EQ(caretOf(typedIn).position, left.position);
            expectTheLetterAtTheCaret(typedIn, left);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, TypingAcrossASwitch, ::testing::ValuesIn(everyWindow()),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return windowCaseName(info.param); });

// The inactivity warning cancelled by a mouse move while a grid hides the main window: the main window comes back on
// screen behind the grid, and the grid, still in use, takes the next letter into its open cell.
TEST_F(SwitchTest, TheLogOffCancelledLeavesTheWindowInUseActive)
{
    FrmMain& main = frmMain();
    main.hideForm();
    FrmHistoryGrid& grid = frmDBLostKeys();
    grid.showForm();
    settle();
    QApplication::setActiveWindow(&grid);
    const TypingPlace cell{nullptr, grid.grdDataGrid, grid.grdDataGrid->model()->index(0, 4)};
    ASSERT_TRUE(typeWithTheCaretInTheMiddle(cell));
    QWidget* typedIn = typedInOf(cell);
    const Caret left = caretOf(typedIn);

    FrmLogoff::setCancelPause(0);
    FrmLogoff& warning = frmLogoff();
    warning.showForm();
    warning.Timer1->stop();
    settle();
    QApplication::setActiveWindow(&warning);
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), warning.mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&warning, &move);
    // The window system's answers to the moves asked of it (the warning gone, the main window shown).
    settle();

    EXPECT_TRUE(main.isVisible()) << "the main window stays hidden";
    // Shown so that the window manager does not give it the focus, it takes the focus again once on screen.
    EXPECT_FALSE(main.windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_EQ(forms::FormRegistry::instance().activeForm(), &grid);
    EXPECT_EQ(QApplication::activeWindow(), &grid);
    ASSERT_EQ(typedInOf(cell), typedIn) << "the cell came back closed";
    expectTheLetterAtTheCaret(typedIn, left);
}

// The window system may activate a window a moment after the program hid it (the question over it closing as it
// went), and Qt then gives the focus to the window's first box: shown again, the window has the focus in the box the
// operator left, the next letter at its caret.
TEST_F(SwitchTest, AWindowActivatedAfterItWasHiddenKeepsTheBoxLeft)
{
    FrmMain& main = frmMain();
    settle();
    QApplication::setActiveWindow(&main);
    main.txtKeyID->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(main.txtKeyID, QStringLiteral("A1Z"));
    QTest::keyClick(main.txtKeyID, Qt::Key_Left);
    ASSERT_EQ(QApplication::focusWidget(), main.txtKeyID);

    main.hideForm();
    QApplication::setActiveWindow(&main);
    QApplication::setActiveWindow(nullptr);
    settle();
    main.showForm();
    settle();
    QApplication::setActiveWindow(&main);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), main.txtKeyID);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Q"));
    EXPECT_EQ(main.txtKeyID->text(), "A1QZ");
}

} // namespace
