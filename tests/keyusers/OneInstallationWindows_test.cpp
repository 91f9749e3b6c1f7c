#include "KeyUsersFixture.h"

#include "doors/FrmDoors.h"
#include "doors/FrmEditHardware.h"
#include "mainwindow/FrmMain.h"
#include "shell/FrmDepartments.h"
#include "support/OtherInstallation.h"

#include <QComboBox>

namespace {

// Windows of one installation open side by side: what one of them stores, another shows when the operator
// brings it forward again, with what was typed there and not yet saved; so its next save stores.
class OneInstallationWindows : public KeyUsersTest
{
protected:
    void SetUp() override
    {
        KeyUsersTest::SetUp();
        exec(QStringLiteral("INSERT INTO Department (Department, SystemNumber) VALUES ('SALES', ?)"), {m_system});
        addKeyUser(1, QStringLiteral("1234"), QStringLiteral("SMITH"), QStringLiteral("JOHN"), QStringLiteral("SALES"));
        exec(QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, Text1, SystemNumber) VALUES (?, 'D1', 'Lever', ?)"),
             {doorId(), m_system});
        showMainWindow();
    }

    qint32 doorId() const { return qint32(m_system) * 10000 + 1; }

    // The operator clicks on a window that is open behind another.
    static void bringForward(QWidget& window)
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST_F(OneInstallationWindows, ARenameInDepartmentsOrHardwareReachesKeyUsersAndTheRegisterAndTheirSavesStore)
{
    FrmKeyUsers& users = open();
    users.showForm();
    chooseHolder(users, QStringLiteral("1234"));
    type(users.txtTitle, QStringLiteral("Foreman"));

    FrmDoors& doors = frmDoors();
    doors.showForm();
    QTest::keyClicks(doors.cmbDoorLabel, QStringLiteral("D1"));
    ASSERT_EQ(doors.shownDoorId(), doorId());
    type(doors.txtDoorLocation, QStringLiteral("East wing"));

    FrmDepartments& departments = frmDepartments();
    departments.showForm();
    clickListItem(departments.lstDepartment->findItems(QStringLiteral("SALES"), Qt::MatchExactly).value(0));
    QTest::mouseClick(departments.cmdRename, Qt::LeftButton);
    departments.txtRename->selectAll();
    QTest::keyClicks(departments.txtRename, QStringLiteral("RETAIL"));
    QTest::mouseClick(departments.cmdSave, Qt::LeftButton);
    QTest::mouseClick(departments.cmdExit, Qt::LeftButton);

    FrmEditHardware& hardware = frmEditHardware();
    hardware.showForm();
    clickListItem(hardware.cmbHardware->findItems(QStringLiteral("Lever"), Qt::MatchExactly).value(0));
    type(hardware.txtChangeTo, QStringLiteral("Lever set"));
    QTest::mouseClick(hardware.cmdSave, Qt::LeftButton);
    QTest::mouseClick(hardware.cmdExit, Qt::LeftButton);
    ASSERT_EQ(scalar(QStringLiteral("SELECT Department FROM KeyUsers WHERE UserIDNumber = '1234'")).toString(),
              QStringLiteral("RETAIL"));
    ASSERT_EQ(scalar(QStringLiteral("SELECT Text1 FROM Doors WHERE DoorID = ?"), {doorId()}).toString(),
              QStringLiteral("Lever set"));

    // No message is expected: a refusal would be a box the scripted dialogs were not told of.
    bringForward(users);
    EXPECT_EQ(users.cmbDepartment->currentText(), QStringLiteral("RETAIL"));
    EXPECT_EQ(users.txtTitle->text(), QStringLiteral("Foreman"));
    EXPECT_TRUE(lines(users.lstKeyHolders).contains(QStringLiteral("1234 SMITH JOHN - RETAIL")));
    click(users.cmdAddUser);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Title || '/' || Department FROM KeyUsers WHERE UserIDNumber = '1234'"))
                  .toString(),
              QStringLiteral("Foreman/RETAIL"));

    bringForward(doors);
    EXPECT_EQ(doors.cmbHardware->currentText(), QStringLiteral("Lever set"));
    EXPECT_EQ(doors.txtDoorLocation->text(), QStringLiteral("East wing"));
    click(doors.cmdSave);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Text1 || '/' || DoorLocation FROM Doors WHERE DoorID = ?"), {doorId()})
                  .toString(),
              QStringLiteral("Lever set/East wing"));
    EXPECT_EQ(dialogs.pending(), 0);
}

// Key Users reads again on being brought forward only when something was stored since it read; a key user that
// another installation changed in the meantime, with nothing stored here, is such a change and is shown.
TEST_F(OneInstallationWindows, KeyUsersBroughtForwardShowsAKeyUserAnotherInstallationChanged)
{
    FrmKeyUsers& users = open();
    users.showForm();
    ASSERT_TRUE(lines(users.lstKeyHolders).contains(QStringLiteral("1234 SMITH JOHN - SALES")));

    OtherInstallation(ps().keyDbPath)
        .exec(QStringLiteral("UPDATE KeyUsers SET Lastname = 'JONES' WHERE UserIDNumber = '1234'"));
    bringForward(frmMain());
    bringForward(users);
    EXPECT_TRUE(lines(users.lstKeyHolders).contains(QStringLiteral("1234 JONES JOHN - SALES")));
}

} // namespace
