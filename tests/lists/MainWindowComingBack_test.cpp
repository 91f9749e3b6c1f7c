// The main window coming back: its panes of the key shown keep their lines while the key is shown, listed again only
// when what they were listed from moved; read again for the pinning chart over it, it stays hidden.
#include "WindowsFixture.h"

#include "common/ProgramState.h"
#include "keysystem/FrmPinningChart.h"
#include "keysystem/PinningChartForm.h"
#include "keyusers/FrmFindKey.h"
#include "keyusers/FrmKeyUsers.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/ListPanes.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/PageView.h"
#include "support/ComingBack.h"
#include "support/OtherInstallation.h"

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

// The chart opened by the Pinning button reads its key through the main window behind it: the key's description written
// elsewhere, the chart coming back shows it, and the main window stays hidden behind it.
TEST_F(LeavingTest, TheChartComingBackReadsItsKeyAndTheMainWindowStaysHidden)
{
    FrmMain& main = frmMain();
    ps().permReadPrintPinning = true;
    QTest::mouseClick(main.cmdPinning, Qt::LeftButton);
    PinningChartForm& chart = frmPinningChart();
    ASSERT_TRUE(chart.isVisible());
    ASSERT_FALSE(main.isVisible());
    EXPECT_EQ(chart.lblDescription->text().trimmed(), QStringLiteral("Spare key"));

    comeBackAfter(chart, Way::FromAnotherProgram, [this] {
        OtherInstallation(ps().keyDbPath)
            .exec(QStringLiteral("UPDATE Patterns SET Description = 'Plant room' WHERE SystemNumber = %1 AND "
                                 "PageNumber = 1 AND Position = 0")
                      .arg(m_system));
    });
    EXPECT_EQ(chart.lblDescription->text().trimmed(), QStringLiteral("Plant room"));
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(chart.isVisible());
}

} // namespace
