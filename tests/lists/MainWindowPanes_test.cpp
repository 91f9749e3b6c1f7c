// The main window's panes of the key shown keep their lines while the key is shown: coming back to the window lists
// them again only when what they were listed from moved.
#include "WindowsFixture.h"

#include "keyusers/FrmFindKey.h"
#include "keyusers/FrmKeyUsers.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/ListPanes.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/PageView.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QStringList linesOf(const QListWidget* list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

// A key handed by Find, its doors listed: Key Users opened and closed with nothing written leaves the list as it was.
TEST_F(LeavingTest, TheDoorsListedOfAKeyFindHandedStayAfterAWindowThatWroteNothing)
{
    FrmMain& main = frmMain();
    main.pageView().SelectCell(1);
    main.menus().action(QStringLiteral("mnuCurrent"))->trigger();
    FrmFindKey& find = frmFindKey();
    ASSERT_TRUE(find.isVisible());
    find.txtLabel->setText(QStringLiteral("K1"));
    QTest::mouseClick(find.cmdFindLable, Qt::LeftButton);
    ASSERT_TRUE(main.isVisible());
    ASSERT_EQ(main.pageView().selectedCell(), 0);

    QTest::mouseClick(main.listPanes().cmdListDoors, Qt::LeftButton);
    const QStringList listed = linesOf(main.listPanes().lstActiveDoors);
    ASSERT_TRUE(listed.join(u'\n').contains(QStringLiteral("D1"))) << listed.join(u'\n').toStdString();

    main.menus().action(QStringLiteral("mnuAssignUsers"))->trigger();
    ASSERT_TRUE(frmKeyUsers().isVisible());
    QTest::mouseClick(frmKeyUsers().cmdDone, Qt::LeftButton);
    ASSERT_TRUE(main.isVisible());
    EXPECT_EQ(linesOf(main.listPanes().lstActiveDoors), listed);
}

} // namespace
