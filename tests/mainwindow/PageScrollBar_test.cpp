// The page scroll bar pressed with typing on the key shown: one press asks once, whatever the bar's repeat.
#include "mainwindow/FrmMain.h"

#include "common/ProgramState.h"
#include "keysystem/CreateKeySystem.h"
#include "mainwindow/PageView.h"
#include "support/GeneratedSystem.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTest.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PageScrollBarTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_NE(openSystem(typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630"))), 0);
    }
};

TEST_F(PageScrollBarTest, APressOnTheArrowAsksOnceAndCancelStaysOnThePageWithTheTyping)
{
    FrmMain& w = frmMain();
    w.showForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QScrollBar* bar = w.pageView().scrlPage;
    ASSERT_GT(bar->maximum(), 2);
    w.txtKeyway->setFocus();
    QTest::keyClicks(w.txtKeyway, QStringLiteral("K9"));
    ASSERT_TRUE(w.hasUnstoredTyping());
    const QString typed = w.txtKeyway->text();

    // The operator reads the question a while, the mouse button still held on the arrow.
    dialogs.duringNext([] { QTest::qWait(700); }).answerMsgBox(dialogs::vbCancel);
    const QPoint arrow(bar->width() - 4, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, arrow);
    QTest::qWait(200);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, arrow);
    QTest::qWait(100);

    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(ps().currentPage, 1);
    EXPECT_EQ(w.txtKeyway->text(), typed);
    EXPECT_TRUE(w.hasUnstoredTyping());
}

} // namespace
