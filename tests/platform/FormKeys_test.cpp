/*
 * Tests the keyboard rules every form keeps: the Tab order, Return, Alt chords and Esc.
 * LaidOutForm builds one window whose controls are created in a different order from the one they
 * stand in on screen. Because of that, a Tab order that follows creation fails the first test. The
 * fixture fetches that window from the laidOut slot and shows and activates it before any keys are
 * sent. After each test it resets the form registry.
 */
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormSlot.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A small form laid out as the program's windows are: a box with a button beside it, a box under them, a
// column of two boxes beside a list, a rule, a group of two boxes and a row of buttons. The controls are
// made out of their order on the form.
class LaidOutForm : public forms::ShowingNothingStored<forms::Form>
{
public:
    // The creation order here is deliberately not the order on screen, so the Tab order must come
    // from where each control stands.
    LaidOutForm() : ShowingNothingStored(QStringLiteral("frmLaidOut"))
    {
        resize(forms::px(9000), forms::px(9000));
        done = forms::button(this, QStringLiteral("done"), QStringLiteral("&Done"), {6000, 8000, 1200, 375});
        attach = forms::button(this, QStringLiteral("attach"), QStringLiteral("&Attach"), {4000, 300, 1500, 375});
        list = forms::list(this, QStringLiteral("list"), {3000, 2000, 2000, 2000});
        name = forms::textBox(this, QStringLiteral("name"), 0, {300, 300, 3000, 315});
        column2 = forms::textBox(this, QStringLiteral("column2"), 0, {300, 2800, 2000, 315});
        place = forms::textBox(this, QStringLiteral("place"), 0, {300, 900, 6000, 315});
        column1 = forms::textBox(this, QStringLiteral("column1"), 0, {300, 2000, 2000, 315});
        keyed = forms::control(new QCheckBox(QStringLiteral("Keyed"), this), QStringLiteral("keyed"),
                               {300, 1400, 2000, 255});
        save = forms::button(this, QStringLiteral("save"), QStringLiteral("&Save"), {4000, 1400, 1200, 375});
        auto* rule = forms::control(new QFrame(this), QStringLiteral("rule"), {0, 4500, 9000, 30});
        rule->setFrameShape(QFrame::HLine);
        auto* group = forms::control(new QGroupBox(QStringLiteral("Group"), this), QStringLiteral("group"),
                                     {300, 5000, 6000, 2000});
        inGroup2 = forms::textBox(group, QStringLiteral("inGroup2"), 0, {3000, 500, 2000, 315});
        inGroup1 = forms::textBox(group, QStringLiteral("inGroup1"), 0, {300, 500, 2000, 315});
        below = forms::textBox(this, QStringLiteral("below"), 0, {300, 7400, 3000, 315});
        help = forms::button(this, QStringLiteral("help"), QStringLiteral("&Help"), {300, 8000, 1200, 375});
        hiddenNew = forms::button(this, QStringLiteral("hiddenNew"), QStringLiteral("&New"), {1600, 8000, 1200, 375});
        // Kept hidden so that its &New caption and its place in the cancel list can be checked as
        // ignored while it is off screen.
        hiddenNew->hide();
        // doneClicks is the one observable effect the tests count, so every key that should or
        // should not press Done is checked through it.
        connect(done, &QPushButton::clicked, this, [this] { ++doneClicks; });
    }

    QPushButton* done;
    QPushButton* attach;
    QListWidget* list;
    QLineEdit* name;
    QLineEdit* column1;
    QLineEdit* column2;
    QLineEdit* place;
    QCheckBox* keyed;
    QPushButton* save;
    QLineEdit* inGroup1;
    QLineEdit* inGroup2;
    QLineEdit* below;
    QPushButton* help;
    QPushButton* hiddenNew;
    int doneClicks = 0;
};

// Each test reaches the window only through laidOut(), so the fixture's TearDown reset is what
// separates one test's window from the next.
forms::FormSlot<LaidOutForm> laidOut;

class FormKeysTest : public ::testing::Test
{
protected:
    void TearDown() override { forms::FormRegistry::instance().reset(); }

    LaidOutForm& shown()
    {
        // showForm and activateWindow are followed by a wait, because key clicks sent before the
        // window is active may not reach its focused control.
        LaidOutForm& form = laidOut();
        form.showForm();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        return form;
    }
};

TEST_F(FormKeysTest, TabGoesThroughTheBoxesOfASectionAsTheyStandAndThenItsButtons)
{
    LaidOutForm& w = shown();
    // The boxes of the upper section come first, top to bottom (name, place, keyed, column1,
    // column2, then the list), then that section's buttons attach and save. The group's two boxes
    // and below follow, then the bottom row without the hidden New. The order wraps back to name.
    const std::vector<QWidget*> expected{w.name, w.place,    w.keyed,    w.column1, w.column2, w.list, w.attach,
                                         w.save, w.inGroup1, w.inGroup2, w.below,   w.help,    w.done, w.name};
    w.name->setFocus();
    for (std::size_t i = 1; i < expected.size(); ++i) {
        // Each Tab goes to whatever holds the focus now, so one wrong step shows up at the place
        // where it went wrong.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected[i])
            << "after " << expected[i - 1]->objectName().toStdString() << " came "
            << QApplication::focusWidget()->objectName().toStdString();
    }
}

TEST_F(FormKeysTest, ReturnPressesTheFocusedButtonOnly)
{
    LaidOutForm& w = shown();
    w.name->setFocus();
    // There is no default button, so Return in a text box presses nothing.
    QTest::keyClick(w.name, Qt::Key_Return);
    EXPECT_EQ(w.doneClicks, 0);
    w.done->setFocus();
    QTest::keyClick(w.done, Qt::Key_Return);
    // Keypad Enter counts the same as Return, so the two presses together make two clicks.
    QTest::keyClick(w.done, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(w.doneClicks, 2);
    w.done->setEnabled(false);
    // Sent to the window with Done disabled, Return presses nothing.
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(w.doneClicks, 2);
}

TEST_F(FormKeysTest, AnAltChordNoControlClaimsTypesNothing)
{
    LaidOutForm& w = shown();
    w.name->setText(QStringLiteral("100"));
    w.name->setFocus();
    w.name->end(false);
    QTest::keyClick(w.name, Qt::Key_N, Qt::AltModifier); // the caption of a hidden button
    QTest::keyClick(w.name, Qt::Key_Q, Qt::AltModifier); // no caption at all
    QTest::keyClick(w.name, Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.name->text(), QStringLiteral("100"));
    // A claimed chord does what its control does, and types nothing either.
    QTest::keyClick(w.name, Qt::Key_D, Qt::AltModifier);
    // qWaitFor keeps the event loop running until the count reaches 1.
    EXPECT_TRUE(QTest::qWaitFor([&w] { return w.doneClicks == 1; }));
    EXPECT_EQ(w.name->text(), QStringLiteral("100"));
    w.name->setFocus();
    w.name->end(false);
    // Ordinary typing still reaches the box after the chords, at the end of its text.
    QTest::keyClicks(w.name, QStringLiteral("2"));
    EXPECT_EQ(w.name->text(), QStringLiteral("1002"));
}

TEST_F(FormKeysTest, EscPressesTheCancelButtonWhileItIsOnScreen)
{
    LaidOutForm& w = shown();
    w.name->setFocus();
    QTest::keyClick(w.name, Qt::Key_Escape);
    EXPECT_EQ(w.doneClicks, 0) << "a window without a cancel button";

    // hiddenNew is listed first but hidden, so Esc falls to Done. Each of the four focused
    // controls gives one click, four in all.
    w.setCancelButtons({w.hiddenNew, w.done});
    for (QWidget* focus : std::initializer_list<QWidget*>{w.name, w.list, w.keyed, w.save}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
    }
    EXPECT_EQ(w.doneClicks, 4);
    // A disabled cancel button takes no Esc, so the count stays at 4.
    w.done->setEnabled(false);
    QTest::keyClick(w.name, Qt::Key_Escape);
    EXPECT_EQ(w.doneClicks, 4);
}

} // namespace
