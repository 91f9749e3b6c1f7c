/*
 * Has the operator leave a shown, active window and come back, either through another form of the
 * program or through a plain widget standing for another program, running the given work while
 * away. After the return it checks that the form registry names the window as the one in use.
 */
#include "support/ComingBack.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

std::string nameOf(Way way)
{
    return way == Way::FromAnotherProgram ? "FromAnotherProgram" : "FromAnotherWindowOfOurs";
}

void comeBackAfter(forms::Form& window, Way way, const std::function<void()>& meanwhile)
{
    ASSERT_TRUE(window.isVisible());
    if (way == Way::FromAnotherWindowOfOurs) {
        // A form that shows nothing stored; showing it makes it the registry's active form, as the
        // next check requires.
        forms::ShowingNothingStored<forms::Form> ours(QStringLiteral("frmOurs"));
        ours.showForm();
        ASSERT_EQ(forms::FormRegistry::instance().activeForm(), &ours);
        meanwhile();
        // Hiding it hands activation back through the program's own path.
        ours.hideForm();
    } else {
        // A plain widget that is not a form, so only the window system sees its activation.
        QWidget anotherProgram;
        anotherProgram.resize(200, 100);
        anotherProgram.show();
        anotherProgram.activateWindow();
        // A failed assertion returns at once, so the work meanwhile never runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&anotherProgram));
        meanwhile();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Read once the activation is over.
        QCoreApplication::sendPostedEvents();
    }
    const forms::Form* inUse = forms::FormRegistry::instance().activeForm();
    // The message names the window expected and the one actually in use, or none.
    EXPECT_EQ(inUse, &window) << "back in " << window.objectName().toStdString() << ", the window in use is "
                              << (inUse ? inUse->objectName().toStdString() : std::string("none"));
}
