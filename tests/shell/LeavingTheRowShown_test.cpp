#include "common/ProgramState.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/MainMenus.h"
#include "platform/forms/FormRegistry.h"
#include "shell/Departments.h"
#include "shell/FrmDepartments.h"
#include "shell/FrmOpenFile.h"
#include "support/Clicks.h"
#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"
#include "support/WindowTest.h"

#include <QTest>
#include <gtest/gtest.h>

// A move that replaces what a window shows, inside it or by leaving the key system it belongs to, asks about the
// typing first: Cancel (Esc or the question's close box) stays with the typing, still counted, so that the next way
// out asks again; No drops it and moves; Yes stores it and moves; a Yes the store refuses stays as Cancel does.
namespace {

using dialogs::vbCancel;
using dialogs::vbNo;
using dialogs::vbOK;
using dialogs::vbYes;

enum class Answer
{
    Cancel,
    No,
    Yes,
    YesRefused,
};

const char* answerName(Answer answer)
{
    static const char* names[] = {"Cancel", "No", "Yes", "YesRefused"};
    return names[int(answer)];
}

int buttonOf(Answer answer)
{
    return answer == Answer::Cancel ? vbCancel : answer == Answer::No ? vbNo : vbYes;
}

bool isLoaded(const char* window)
{
    return forms::FormRegistry::instance().isLoaded(QString::fromLatin1(window));
}

// Two key systems with a department SALES each: North open in the main window, South to be opened next.
class SystemSwitch : public WindowTest, public ::testing::WithParamInterface<Answer>
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        south = openGeneratedSystem(folder, typedKeySystem(QStringLiteral("South"), 4, QStringLiteral("9630")));
        north = openGeneratedSystem(folder, typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630")));
        for (const int system : {south, north})
            fixture::addDepartment(*ps().keyDb, SystemNumber(system), QStringLiteral("SALES"));
        showMainWindow();
    }

    QStringList departments(int system) const
    {
        QStringList names = fixture::columnTexts(*ps().keyDb, "Department", "Department", system);
        names.sort();
        return names;
    }

    int south = 0;
    int north = 0;
};

// A rename typed in Edit Departments when another key system is opened: the window is asked before the system goes
// and closes with it, so that no Save made there afterwards renames the department of that name in the next system.
TEST_P(SystemSwitch, ARenameTypedInEditDepartmentsIsAskedForAndNeverStoredIntoTheNextSystem)
{
    const Answer answer = GetParam();
    FrmDepartments& window = frmDepartments();
    window.showForm();
    clickListItem(window.lstDepartment->findItems(QStringLiteral("SALES"), Qt::MatchExactly).value(0));
    QTest::mouseClick(window.cmdRename, Qt::LeftButton);
    const QString typed = answer == Answer::YesRefused ? QStringLiteral("R") : QStringLiteral("Retail");
    typeInto(window.txtRename, typed);

    const QString question = answer == Answer::YesRefused
                                 ? QStringLiteral("Save the changes typed in Edit Departments?")
                                 : QStringLiteral("Rename SALES to RETAIL in Edit Departments?");
    dialogs.answerMsgBox(buttonOf(answer), question);
    if (answer == Answer::YesRefused)
        dialogs.answerMsgBox(vbOK, refusedNewName(typed));
    frmMain().menus().action(QStringLiteral("mnuFileOpen"))->trigger();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.shown().value(0).inFront, QStringLiteral("frmDepartments")) << "asked in front";

    const bool stays = answer == Answer::Cancel || answer == Answer::YesRefused;
    if (stays) {
        ASSERT_TRUE(isLoaded("frmDepartments"));
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.txtRename->text(), typed);
        EXPECT_TRUE(mainWindowShown()) << "North stays open";
        EXPECT_FALSE(isLoaded("frmOpenFile"));
        // Still counted: the next way out asks again.
        dialogs.answerMsgBox(vbCancel, question);
        QTest::mouseClick(window.cmdExit, Qt::LeftButton);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.txtRename->text(), typed);
    } else {
        // The chooser opens South, as the operator goes on.
        ASSERT_TRUE(isLoaded("frmOpenFile"));
        FrmOpenFile& chooser = frmOpenFile();
        chooser.lstSystemFiles->setCurrentItem(
            chooser.lstSystemFiles->findItems(QStringLiteral("South"), Qt::MatchExactly).value(0));
        QTest::mouseClick(chooser.cmdOpen, Qt::LeftButton);
        ASSERT_EQ(ps().currentSystemID, south);
        // A rename window that outlived North would store its typing into South.
        if (isLoaded("frmDepartments")) {
            ADD_FAILURE() << "Edit Departments outlived its key system";
            QTest::mouseClick(frmDepartments().cmdSave, Qt::LeftButton);
        }
    }
    EXPECT_EQ(departments(south), QStringList{QStringLiteral("SALES")});
    EXPECT_EQ(departments(north),
              QStringList{answer == Answer::Yes ? QStringLiteral("RETAIL") : QStringLiteral("SALES")});
}

INSTANTIATE_TEST_SUITE_P(Answers, SystemSwitch,
                         ::testing::Values(Answer::Cancel, Answer::No, Answer::Yes, Answer::YesRefused),
                         [](const ::testing::TestParamInfo<Answer>& info) { return answerName(info.param); });

} // namespace
