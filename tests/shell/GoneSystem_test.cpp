// A save refused because another installation deleted the open key system, in each window that writes:
// the system's windows close, the chooser comes back and the program runs on, whatever windows of the run
// (the logon window, hidden since the logon, and the chooser) are still loaded underneath.
#include "common/GuardedWrite.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "doors/FrmDoors.h"
#include "keyusers/FrmKeyUsers.h"
#include "mainwindow/FrmMain.h"
#include "maps/FrmMapLegend.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmDepartments.h"
#include "shell/FrmLogon.h"
#include "shell/FrmOpenFile.h"
#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"
#include "support/WindowTest.h"

#include <QListWidget>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct RefusedSave
{
    const char* window;
    // Opens the window over the main window and types what is to be saved.
    std::function<void(FrmMain&)> edit;
    // Saves, as the operator does.
    std::function<void(FrmMain&)> save;
    // The way out asks whether to save first, and the operator says Yes.
    bool asksFirst = false;
};

void PrintTo(const RefusedSave& save, std::ostream* os)
{
    *os << save.window;
}

void typeInto(QWidget* box, const QString& text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}

const RefusedSave kRefusedSaves[] = {
    {"door register",
     [](FrmMain&) {
         nav().open(navigation::Window::Doors);
         typeInto(frmDoors().cmbDoorLabel, QStringLiteral("B2"));
     },
     [](FrmMain&) { QTest::mouseClick(frmDoors().cmdSave, Qt::LeftButton); }},
    {"key users window",
     [](FrmMain&) {
         nav().open(navigation::Window::KeyUsers);
         typeInto(frmKeyUsers().txtUserNumber, QStringLiteral("77"));
         typeInto(frmKeyUsers().txtLastName, QStringLiteral("Lee"));
     },
     [](FrmMain&) { QTest::mouseClick(frmKeyUsers().cmdAddUser, Qt::LeftButton); }},
    {"departments window",
     [](FrmMain&) {
         fixture::addDepartment(*ps().keyDb, ps().currentSystemID, QStringLiteral("SALES"));
         nav().open(navigation::Window::Departments);
         FrmDepartments& w = frmDepartments();
         w.lstDepartment->setCurrentItem(
             w.lstDepartment->findItems(QStringLiteral("SALES"), Qt::MatchExactly).value(0));
         QTest::mouseClick(w.cmdRename, Qt::LeftButton);
         w.txtRename->setText(QStringLiteral("SHOP"));
     },
     [](FrmMain&) { QTest::mouseClick(frmDepartments().cmdSave, Qt::LeftButton); }},
    {"map legend",
     [](FrmMain&) {
         nav().open(navigation::Window::MapLegend);
         typeInto(frmMapLegend().txtLegend[0], QStringLiteral("Fire doors"));
     },
     [](FrmMain&) { QTest::mouseClick(frmMapLegend().cmdSave, Qt::LeftButton); }},
    // The key save comes first when Ctrl+F7 leaves the key for the key users window: refused, nothing opens. A key
    // given its first Key ID is stored without the question.
    {"main window key save, then Ctrl+F7", [](FrmMain& main) { typeInto(main.txtKeyID, QStringLiteral("AB")); },
     [](FrmMain& main) { QTest::keyClick(main.txtKeyID, Qt::Key_F7, Qt::ControlModifier); }, false},
};

class GoneSystem : public WindowTest, public ::testing::WithParamInterface<std::tuple<RefusedSave, bool>>
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_system = openSystem(typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630")));
        ASSERT_NE(m_system, 0);
        fixture::addKeySystem(*ps().keyDb, SystemNumber(m_system + 1), QStringLiteral("South"));
        // As after every logon: the logon window stays loaded, hidden, for the rest of the run.
        frmLogon().hideForm();
    }

    SystemNumber m_system = 0;
};

TEST_P(GoneSystem, ARefusedSaveReturnsToTheChooserAndTheProgramRunsOn)
{
    const auto& [refused, chooserUnderneath] = GetParam();
    FrmMain& main = showMainWindow();
    if (chooserUnderneath) {
        frmOpenFile().hideForm();
        main.showForm();
    }
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    refused.edit(main);
    OtherInstallation(ps().keyDbPath).deleteSystem(m_system);

    if (refused.asksFirst)
        dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Are you sure you want to save changes to this record?"));
    dialogs.answerMsgBox(dialogs::vbOK, goneSystemText());
    refused.save(main);
    QCoreApplication::processEvents();

    const forms::FormRegistry& forms = forms::FormRegistry::instance();
    EXPECT_FALSE(forms.hasEnded());
    EXPECT_EQ(dialogs.pending(), 0);
    ASSERT_TRUE(forms.isLoaded(QStringLiteral("frmOpenFile")));
    EXPECT_TRUE(frmOpenFile().isVisible());
    ASSERT_EQ(frmOpenFile().lstSystemFiles->count(), 1);
    EXPECT_EQ(frmOpenFile().lstSystemFiles->item(0)->text(), QStringLiteral("South"));
    EXPECT_TRUE(forms.isLoaded(QStringLiteral("frmLogon")));
    for (const char* gone : {"frmMain", "frmDoors", "frmKeyUsers", "frmDepartments", "frmMapLegend"})
        EXPECT_FALSE(forms.isLoaded(QString::fromLatin1(gone))) << gone;
    EXPECT_EQ(ps().currentSystemID, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EachWindowThatWrites, GoneSystem, ::testing::Combine(::testing::ValuesIn(kRefusedSaves), ::testing::Bool()),
    [](const ::testing::TestParamInfo<GoneSystem::ParamType>& info) {
        QString name = QString::fromLatin1(std::get<0>(info.param).window);
        name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
        return (name + (std::get<1>(info.param) ? "_ChooserUnderneath" : "_NoChooser")).toStdString();
    });

} // namespace
