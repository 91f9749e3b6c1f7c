/*
 * Tests the lifetime rules of forms. Calling a FormSlot as a function loads its form on first
 * touch and returns that same instance until it is unloaded. The registry reports which forms are
 * loaded and which one is active. The overridden hooks append "name.Event" strings to one shared
 * list, and each test compares that list against an expected order. SetUp empties the list and
 * TearDown resets the registry between tests. Tests that install an end hook or the
 * end-when-no-window flag clear them again before they finish.
 */
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormSlot.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Every form's hooks append here, so one expected list can check the order of events across
// several forms.
QStringList g_events;

// Each subclass passes its name to the base, and objectName() then prefixes every entry this form
// logs.
class TestForm : public forms::ShowingNothingStored<forms::Form>
{
public:
    explicit TestForm(const QString& name) : ShowingNothingStored(name) {}
    // When true, Form_QueryUnload sets cancel, so both unload() and a close request are refused
    // and the form stays loaded.
    bool refuseUnload = false;

protected:
    void Form_Load() override { g_events << objectName() + ".Load"; }
    void Form_Activate() override { g_events << objectName() + ".Activate"; }
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override
    {
        // Only the FormControlMenu mode gets the "(close)" suffix, which lets
        // CloseBoxRunsQueryUnloadWhichMayRefuse tell a close box from a call to unload().
        g_events << objectName() +
                        (mode == forms::UnloadMode::FormControlMenu ? ".QueryUnload(close)" : ".QueryUnload");
        cancel = refuseUnload;
    }
    void Form_Unload(bool&) override { g_events << objectName() + ".Unload"; }
};

// Three distinct types, so each FormSlot below holds its own form instance.
class FormA : public TestForm
{
public:
    FormA() : TestForm(QStringLiteral("frmA")) {}
};
class FormB : public TestForm
{
public:
    FormB() : TestForm(QStringLiteral("frmB")) {}
};
class FormC : public TestForm
{
public:
    FormC() : TestForm(QStringLiteral("frmC")) {}
};

// Global slots that outlive every test; the registry reset in TearDown is what lets each test load
// them afresh.
forms::FormSlot<FormA> frmA;
forms::FormSlot<FormB> frmB;
forms::FormSlot<FormC> frmC;

class FormsTest : public ::testing::Test
{
protected:
    void SetUp() override { g_events.clear(); }
    void TearDown() override { forms::FormRegistry::instance().reset(); }
};

TEST_F(FormsTest, FirstTouchLoadsOnceAndUnloadMakesTheNextTouchLoadAgain)
{
    FormA& first = frmA();
    EXPECT_EQ(&first, &frmA());
    EXPECT_EQ(g_events, QStringList{"frmA.Load"});
    EXPECT_TRUE(forms::FormRegistry::instance().isLoaded("frmA"));

    // unload() runs QueryUnload and then Unload, and returns true because nothing refused, so the
    // next touch logs a second Load.
    EXPECT_TRUE(frmA().unload());
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmA"));
    frmA();
    EXPECT_EQ(g_events, (QStringList{"frmA.Load", "frmA.QueryUnload", "frmA.Unload", "frmA.Load"}));
}

TEST_F(FormsTest, HidingOrUnloadingTheActiveWindowActivatesTheOneBeforeIt)
{
    frmA().showForm();
    frmB().showForm();
    frmC().showForm();
    EXPECT_EQ(forms::FormRegistry::instance().activeForm(), &frmC());
    // Cleared after the three shows, so only the activations caused by hiding and unloading are
    // compared.
    g_events.clear();

    // C was the active form; B, shown just before it, becomes active, and A does not activate.
    frmC().hideForm();
    EXPECT_EQ(g_events, QStringList{"frmB.Activate"});
    frmB().unload();
    EXPECT_EQ(g_events, (QStringList{"frmB.Activate", "frmB.QueryUnload", "frmB.Unload", "frmA.Activate"}));
    EXPECT_EQ(forms::FormRegistry::instance().activeForm(), &frmA());
}

TEST_F(FormsTest, ShowingTheActiveWindowAgainDoesNotActivateItTwice)
{
    frmA().showForm();
    frmA().showForm();
    EXPECT_EQ(g_events.count("frmA.Activate"), 1);
}

TEST_F(FormsTest, HiddenWindowKeepsItsStateWhileAnUnloadedOneStartsAfresh)
{
    frmA().setWindowTitle("typed");
    frmA().showForm();
    frmA().hideForm();
    EXPECT_EQ(frmA().windowTitle(), "typed");
    frmA().unload();
    // An unloaded form comes back as a new instance with an empty title, whereas hideForm kept the
    // one typed in.
    EXPECT_EQ(frmA().windowTitle(), "");
}

TEST_F(FormsTest, CloseBoxRunsQueryUnloadWhichMayRefuse)
{
    frmA().showForm();
    frmA().refuseUnload = true;
    // close() goes through QueryUnload in FormControlMenu mode; the refusal keeps the form visible
    // and skips Unload.
    frmA().close();
    EXPECT_TRUE(frmA().isVisible());
    EXPECT_TRUE(g_events.contains("frmA.QueryUnload(close)"));
    EXPECT_FALSE(g_events.contains("frmA.Unload"));

    frmA().refuseUnload = false;
    frmA().close();
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmA"));
}

TEST_F(FormsTest, EndDropsEveryWindowWithoutHandlers)
{
    bool ended = false;
    forms::FormRegistry::instance().setEndHook([&] { ended = true; });
    frmA().showForm();
    frmB().showForm();
    g_events.clear();
    // End drops every form without running QueryUnload or Unload, so the cleared log stays empty;
    // it also calls the hook and marks the registry as ended.
    forms::End();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(g_events.isEmpty());
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmA"));
    EXPECT_TRUE(forms::FormRegistry::instance().hasEnded());
    // Cleared so that a later End cannot call this lambda after the local it captures is gone.
    forms::FormRegistry::instance().setEndHook({});
}

// A window that, like the main window, lets waiting events run inside its load before it shows itself.
class SlowLoadForm : public forms::ShowingNothingStored<forms::Form>
{
public:
    SlowLoadForm() : ShowingNothingStored(QStringLiteral("frmSlow")) {}

protected:
    void Form_Load() override
    {
        // Hiding A first means that no window is on screen while the events below run inside this
        // load.
        frmA().hideForm();
        QCoreApplication::processEvents();
        showForm();
    }
};
forms::FormSlot<SlowLoadForm> frmSlow;

TEST_F(FormsTest, NoWindowOnScreenEndsTheRunButNotWhileAWindowIsLoading)
{
    auto& registry = forms::FormRegistry::instance();
    bool ended = false;
    registry.setEndHook([&] { ended = true; });
    registry.setEndWhenNoWindow(true);

    frmA().showForm();
    // This touch runs Form_Load, which spins the event loop with nothing shown; the run must not
    // end there, because a form is still loading.
    frmSlow();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ended) << "the window being loaded shows itself at the end of its load";

    // Now nothing is visible and nothing is loading, so the next event pass calls the end hook.
    frmSlow().hideForm();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ended);

    registry.setEndWhenNoWindow(false);
    registry.setEndHook({});
}

} // namespace
