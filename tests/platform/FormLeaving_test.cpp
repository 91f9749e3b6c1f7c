// The form base's one leaving rule, on a window whose typing and store the test sets.
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormSlot.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TypingForm : public forms::ShowingNothingStored<forms::Form>
{
public:
    explicit TypingForm(const QString& name = QStringLiteral("frmTyping")) : ShowingNothingStored(name)
    {
        setWindowTitle(name);
    }

    bool isTyped = true;
    bool storeWorks = true;
    int stores = 0;
    int drops = 0;

    bool hasUnstoredTyping() const override { return isTyped; }

protected:
    bool storeTyping() override
    {
        ++stores;
        // A refused store says why, as a window's save does.
        if (!storeWorks)
            dialogs::MsgBox(QStringLiteral("Nothing was stored."));
        isTyped = !storeWorks;
        return storeWorks;
    }
    void dropTyping() override
    {
        ++drops;
        isTyped = false;
    }
};

forms::FormSlot<TypingForm> frmTyping;

// A second window, behind or over the first.
class OtherForm : public TypingForm
{
public:
    OtherForm() : TypingForm(QStringLiteral("frmOther")) {}
};
forms::FormSlot<OtherForm> frmOther;

class FormLeaving : public ::testing::Test
{
protected:
    void TearDown() override { forms::FormRegistry::instance().reset(); }

    ScriptedDialogs dialogs;
};

TEST_F(FormLeaving, TheAnswerDecidesAndARefusedStoreKeepsTheWindow)
{
    const struct
    {
        const char* what;
        int answer;
        bool storeWorks;
        bool leaves;
        int stores;
        int drops;
    } cases[] = {
        {"Cancel", dialogs::vbCancel, true, false, 0, 0},
        {"No", dialogs::vbNo, true, true, 0, 1},
        {"Yes", dialogs::vbYes, true, true, 1, 0},
        {"Yes, refused", dialogs::vbYes, false, false, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TypingForm& w = frmTyping();
        w.storeWorks = c.storeWorks;
        w.showForm();
        dialogs.answerMsgBox(c.answer, QStringLiteral("Save the changes typed in frmTyping?"));
        if (!c.storeWorks)
            dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("Nothing was stored."));
        w.close();
        EXPECT_EQ(dialogs.shown().at(dialogs.shown().size() - (c.storeWorks ? 1 : 2)).buttons, dialogs::vbYesNoCancel);
        EXPECT_EQ(w.isUnloaded(), c.leaves);
        EXPECT_EQ(w.stores, c.stores);
        EXPECT_EQ(w.drops, c.drops);
        if (!w.isUnloaded())
            w.unload(forms::UnloadMode::AppEnding);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Nobody answers at the log-off: the typing is stored, a refusal shows no box, and the window goes all the same.
TEST_F(FormLeaving, UnaskedTheStoreIsMadeAndARefusalNeitherAsksNorKeeps)
{
    TypingForm& w = frmTyping();
    w.storeWorks = false;
    w.showForm();
    EXPECT_TRUE(forms::FormRegistry::instance().mayEndProgram(forms::Leaving::StoreUnasked));
    EXPECT_EQ(w.stores, 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The program's end asks every window; Cancel in one keeps the program and that window's typing.
TEST_F(FormLeaving, TheProgramsEndAsksAndCancelKeepsItRunning)
{
    TypingForm& w = frmTyping();
    w.showForm();
    dialogs.answerMsgBox(dialogs::vbCancel);
    EXPECT_FALSE(forms::FormRegistry::instance().mayEndProgram(forms::Leaving::Ask));
    EXPECT_TRUE(w.hasUnstoredTyping());
    EXPECT_EQ(w.drops, 0);
}

// Several windows asked at the program's end: each is in front while it is asked, and the question names it. A way
// out that asks before it unloads asks once.
TEST_F(FormLeaving, EachWindowIsAskedInFrontNamedAndOncePerWayOut)
{
    TypingForm& first = frmTyping();
    first.showForm();
    OtherForm& second = frmOther();
    second.showForm();
    first.showForm();
    second.hideForm();
    dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("Save the changes typed in frmTyping?"))
        .answerMsgBox(dialogs::vbNo, QStringLiteral("Save the changes typed in frmOther?"));
    EXPECT_TRUE(forms::FormRegistry::instance().mayEndProgram(forms::Leaving::Ask));
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(0).inFront, QStringLiteral("frmTyping"));
    EXPECT_EQ(dialogs.shown().at(1).inFront, QStringLiteral("frmOther"));
    EXPECT_EQ(dialogs.shown().at(0).over, QStringLiteral("frmTyping"));
    EXPECT_EQ(dialogs.shown().at(1).over, QStringLiteral("frmOther"));

    first.isTyped = true;
    dialogs.answerMsgBox(dialogs::vbYes);
    {
        const forms::LeavingScope wayOut;
        ASSERT_TRUE(first.mayLeave());
        // A store that leaves the typing counted (the window's own business) is not asked about again.
        first.isTyped = true;
        EXPECT_TRUE(first.unload());
    }
    EXPECT_EQ(dialogs.shown().size(), 3);
}

// What a store says on its refusal is shown over the window asked about as well, whichever window was active.
TEST_F(FormLeaving, TheQuestionAndTheRefusalAreShownOverTheWindowTheyAreAbout)
{
    TypingForm& behind = frmTyping();
    behind.storeWorks = false;
    behind.showForm();
    frmOther().isTyped = false;
    frmOther().showForm();
    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Save the changes typed in frmTyping?"))
        .answerMsgBox(dialogs::vbOK, QStringLiteral("Nothing was stored."));
    EXPECT_FALSE(forms::FormRegistry::instance().mayEndProgram(forms::Leaving::Ask));
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(0).over, QStringLiteral("frmTyping"));
    EXPECT_EQ(dialogs.shown().at(1).over, QStringLiteral("frmTyping"));
}

// A click on a button or a list line that asks takes the focus from the box typed in; after Cancel the next key goes
// on with the typing where the caret was.
TEST_F(FormLeaving, CancelGivesTheFocusBackToTheBoxTypedIn)
{
    TypingForm& w = frmTyping();
    w.resize(300, 200);
    auto* box = new QLineEdit(&w);
    box->setGeometry(10, 10, 120, 24);
    auto* button = new QPushButton(QStringLiteral("Next"), &w);
    button->setGeometry(150, 10, 80, 24);
    auto* list = new QListWidget(&w);
    list->setGeometry(10, 50, 200, 100);
    list->addItems({QStringLiteral("One"), QStringLiteral("Two")});
    QObject::connect(button, &QPushButton::clicked, &w, [&w] { w.mayLeave(); });
    QObject::connect(list, &QListWidget::currentRowChanged, &w, [&w] { w.mayLeave(); });
    w.showForm();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const struct
    {
        const char* what;
        QWidget* control;
        QPoint at;
    } clicks[] = {
        {"a button", button, button->rect().center()},
        {"a list line", list->viewport(), list->visualItemRect(list->item(1)).center()},
    };
    // A box passed through after the typing (or a pick put in by the program) is not where the next key goes.
    auto* passed = new QLineEdit(&w);
    passed->setGeometry(10, 160, 120, 24);
    passed->show();
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.what);
        box->clear();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        QTest::keyClicks(box, QStringLiteral("Retail"));
        box->setCursorPosition(3);
        QTest::mouseClick(passed, Qt::LeftButton);
        passed->setText(QStringLiteral("picked"));
        dialogs.answerMsgBox(dialogs::vbCancel);
        QTest::mouseClick(click.control, Qt::LeftButton, {}, click.at);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(box->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        EXPECT_EQ(box->text(), QStringLiteral("Retxail"));
    }
}

// Another key system: every window of the open one is asked, and all stay when one is told to stay; else all close
// but the window of the run.
TEST_F(FormLeaving, AnotherKeySystemClosesEveryWindowOfTheOpenOneAfterAsking)
{
    TypingForm& system = frmTyping();
    system.showForm();
    OtherForm& run = frmOther();
    run.setOfTheRun();
    run.showForm();
    auto& registry = forms::FormRegistry::instance();

    dialogs.answerMsgBox(dialogs::vbCancel, QStringLiteral("Save the changes typed in frmTyping?"));
    EXPECT_FALSE(registry.leaveKeySystem());
    EXPECT_FALSE(system.isUnloaded());
    EXPECT_TRUE(system.hasUnstoredTyping());

    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Save the changes typed in frmTyping?"));
    EXPECT_TRUE(registry.leaveKeySystem());
    EXPECT_EQ(system.stores, 1);
    EXPECT_TRUE(system.isUnloaded());
    EXPECT_FALSE(run.isUnloaded());
}

} // namespace
