// Every window of the program, from the highest rung that sees them all: F1 and its Help button reach the
// window's own section of the help page.
#include "EveryWindow.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/help/Help.h"
#include "support/GeneratedSystem.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each window case gets its own run with the help installed, a key system open and the main window
// shown. TearDown resets the form registry, so the next case starts with no window of this one
// still loaded.
class WindowHelp : public WindowTest, public ::testing::WithParamInterface<WindowCase>
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The help is installed before any window is shown, so that F1 and the Help buttons have
        // it to go to.
        Help::install(*qApp);
        ASSERT_NE(openSystem(typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630"))), 0);
        showMainWindow();
    }

    void TearDown() override
    {
        forms::FormRegistry::instance().reset();
        WindowTest::TearDown();
    }
};

// The whole help page resource is read and searched for the attribute id="name". For a window
// named frmMain, that is id="frmMain". A page that fails to open counts as having no section.
bool pageHasSection(const QString& name)
{
    QFile page(Help::pageResource);
    return page.open(QIODevice::ReadOnly) &&
           QString::fromUtf8(page.readAll()).contains(QStringLiteral("id=\"%1\"").arg(name));
}

// A button counts as the Help button when its caption, with every '&' taken out, is exactly
// "Help", as "&Help" is. The first such button found is returned, or null when there is none.
QPushButton* helpButton(QWidget& window)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Help"))
            return button;
    }
    return nullptr;
}

TEST_P(WindowHelp, F1AndTheHelpButtonShowTheWindowsOwnSection)
{
    forms::Form& window = GetParam().window();
    window.showForm();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.isVisible());
    const QString name = window.objectName();
    EXPECT_TRUE(pageHasSection(name)) << name.toStdString();

    // F1 goes to the box that has the focus, or to the window itself when nothing in it has the
    // focus.
    QWidget* focus = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(focus, Qt::Key_F1);
    // F1 accounts for one page shown. A visible Help button is clicked and adds a second one,
    // while a hidden button is left alone.
    int expected = 1;
    if (QPushButton* help = helpButton(window); help && help->isVisible()) {
        QTest::mouseClick(help, Qt::LeftButton);
        ++expected;
    }
    // Each page shown must open at the window's own section, named by its objectName.
    ASSERT_EQ(helpShown.size(), expected);
    for (const QUrl& url : helpShown)
        EXPECT_EQ(url.fragment(), name);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowHelp, ::testing::ValuesIn(everyWindow()),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return windowCaseName(info.param); });

} // namespace
