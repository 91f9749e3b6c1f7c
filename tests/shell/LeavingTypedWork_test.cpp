/*
 * Tries every way out of four shell windows holding typed, unstored work against each answer to
 * the leave question. The key system is North, with a SALES department and a company row added in
 * SetUp. openAndType shows a window and types into it, optionally typing what its store refuses.
 * The test then queues scripted answers in the order the window asks, leaves through leaveBy, and
 * checks with isStored whether the typing reached the database or the network settings. It also
 * checks whether the window stayed. cases() builds the parameter list, and PrintTo turns each case
 * into its test name.
 */
#include "common/ProgramState.h"
#include "platform/forms/FormRegistry.h"
#include "shell/CompanyData.h"
#include "shell/FrmCompanyInfo.h"
#include "shell/FrmDepartments.h"
#include "shell/FrmNetwork.h"
#include "shell/FrmPermissions.h"
#include "shell/NetworkSettings.h"
#include "support/Clicks.h"
#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"
#include "support/WaysOut.h"
#include "support/WindowTest.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

// Every way out of a shell window with typed boxes asks about typing it has not stored: Cancel stays with the
// typing, Yes stores it and goes, No goes without storing it. A Yes the store refuses stays with the typing, still
// counted, so that the next way out asks again.
namespace {

// The order must match the windows and questions arrays, which are indexed by int(Window).
enum class Window
{
    Permissions,
    Departments,
    Network,
    CompanyInfo,
};

struct Case
{
    Window window;
    WayOut way;
    int answer;
    bool refused = false; // what is typed cannot be stored
};

// gtest uses this both to print a failing case and, below, to build each test's name, so the text
// has to differ for every case that cases() makes.
void PrintTo(const Case& c, std::ostream* os)
{
    static const char* windows[] = {"Permissions", "Departments", "Network", "CompanyInfo"};
    *os << windows[int(c.window)] << wayOutName(c.way)
        << (c.answer == dialogs::vbYes  ? (c.refused ? "YesRefused" : "Yes")
            : c.answer == dialogs::vbNo ? "No"
                                        : "Cancel");
}

class LeavingTypedWork : public WindowTest, public ::testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The main window the system windows go back to.
        const int system =
            openGeneratedSystem(folder, typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630")));
        fixture::addDepartment(*ps().keyDb, SystemNumber(system), QStringLiteral("SALES"));
        // With this row present, storing Company Info changes an existing row, which is what the
        // refusing trigger below blocks.
        fixture::write(*ps().keyDb, QStringLiteral("INSERT INTO CompanyInfo (CompanyName) VALUES ('Acme')"));
        ps().isFirstRun = false;
        ps().isCompanyInfoFromMain = true;
    }

    // Shows the window and types into it, what its store refuses when refused; returns the box typed into last.
    static QLineEdit* openAndType(Window window, bool refused)
    {
        switch (window) {
        case Window::Permissions: {
            FrmPermissions& w = frmPermissions();
            w.showForm();
            typeInto(w.cmbUser, QStringLiteral("Clerk"));
            QTest::mouseClick(w.ckRR, Qt::LeftButton, {}, QPoint(6, w.ckRR->height() / 2));
            // The confirm box is typed before the password box, so the password box is the one
            // typed into last and returned. When refused, the two passwords differ by one letter.
            typeInto(w.txtConfirmPassword, refused ? QStringLiteral("abce") : QStringLiteral("abcd"));
            typeInto(w.txtPassword, QStringLiteral("abcd"));
            return w.txtPassword;
        }
        case Window::Departments: {
            FrmDepartments& w = frmDepartments();
            w.showForm();
            clickListItem(w.lstDepartment->findItems(QStringLiteral("SALES"), Qt::MatchExactly).value(0));
            QTest::mouseClick(w.cmdRename, Qt::LeftButton);
            typeInto(w.txtRename, refused ? QStringLiteral("R") : QStringLiteral("Retail"));
            return w.txtRename;
        }
        case Window::Network: {
            FrmNetwork& w = frmNetwork();
            w.showForm();
            if (refused) {
                // When refused, the network option is chosen and given a path that the store
                // refuses.
                QTest::mouseClick(w.optNetwork, Qt::LeftButton, {}, QPoint(6, w.optNetwork->height() / 2));
                typeInto(w.txtNetPath, QStringLiteral("/nowhere/KeySystem.cv2"));
            }
            typeInto(w.txtTable, QStringLiteral("Staff"));
            return w.txtTable;
        }
        case Window::CompanyInfo: {
            if (refused)
                fixture::write(*ps().keyDb, QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON CompanyInfo BEGIN "
                                                           "SELECT RAISE(ABORT, 'disk full'); END"));
            FrmCompanyInfo& w = frmCompanyInfo();
            w.showForm();
            typeInto(w.txtCompanyName, QStringLiteral("Acme Locks"));
            return w.txtCompanyName;
        }
        }
        // Reached only if window holds none of the four values.
        return nullptr;
    }

    static bool isStored(Window window)
    {
        switch (window) {
        case Window::Permissions:
            // Each check asks for the value only a stored Yes could leave: a Clerk row, a RETAIL
            // department, Staff as the personnel table, or Acme Locks as the company name.
            return ps().keyDb->scalar(QStringLiteral("SELECT COUNT(*) FROM ProgramUsers WHERE UserName = 'Clerk'"))
                       ->toInt() == 1;
        case Window::Departments:
            return ps().keyDb->scalar(QStringLiteral("SELECT COUNT(*) FROM Department WHERE Department = 'RETAIL'"))
                       ->toInt() == 1;
        case Window::Network:
            // Settings that cannot be read become a default-built NetworkSettings rather than a
            // failure.
            return readNetworkSettings().value_or(NetworkSettings{}).personnelTable == QStringLiteral("Staff");
        case Window::CompanyInfo: {
            std::optional<CompanyData> company;
            return readCompanyData(&company) && company && company->name == QStringLiteral("Acme Locks");
        }
        }
        return false;
    }

    static QAbstractButton* exitButton(Window window)
    {
        switch (window) {
        case Window::Permissions:
            return frmPermissions().cmdExit;
        case Window::Departments:
            return frmDepartments().cmdExit;
        case Window::Network:
            return frmNetwork().cmdExit;
        case Window::CompanyInfo:
            // Company Info has no exit button. cases() pairs it only with the close box, so
            // leaveBy is handed nullptr there.
            break;
        }
        return nullptr;
    }
};

TEST_P(LeavingTypedWork, AsksAndStaysStoresOrDrops)
{
    const Case c = GetParam();
    QLineEdit* box = openAndType(c.window, c.refused);
    // A QPointer, since leaving may delete the window; every later use checks it first.
    const QPointer<QWidget> window(box->window());
    const QString typed = box->text();
    // User Permissions says what Yes does with the user typed, Edit Departments with the name a rename can take.
    static const char* questions[] = {"Add the new user Clerk?", "Rename SALES to RETAIL in Edit Departments?",
                                      "Save the changes typed in Network Access?",
                                      "Save the changes typed in Your Company Info?"};
    // The single letter typed when refused is not taken as a rename, so Edit Departments asks its
    // general save question instead.
    const QString question = c.window == Window::Departments && c.refused
                                 ? QStringLiteral("Save the changes typed in Edit Departments?")
                                 : QString::fromLatin1(questions[int(c.window)]);
    // Answers are used in the order queued: the leave question, then for a refusal the OK to the
    // reason, then Company Info's offer to close without storing.
    dialogs.answerMsgBox(c.answer, question);
    if (c.refused) {
        // Why nothing was stored; Company Info then offers to close without storing, which No declines.
        dialogs.answerMsgBox(dialogs::vbOK);
        if (c.window == Window::CompanyInfo)
            dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("The company information has not been stored. "
                                                               "Close the window without storing it?"));
    }
    // The network settings take effect at the next start, and the window says so once it has gone.
    if (c.window == Window::Network && c.answer == dialogs::vbYes && !c.refused)
        dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("You will need to restart Corvanta II now."));

    leaveBy(c.way, *window, box, exitButton(c.window));

    EXPECT_EQ(dialogs.pending(), 0);
    // The first question must have been shown in front of the window being left. If that window
    // was deleted, only an empty name matches.
    EXPECT_EQ(dialogs.shown().value(0).inFront, window ? window->objectName() : QString()) << "asked in front";
    // Stored exactly when the answer was Yes and the store did not refuse.
    EXPECT_EQ(isStored(c.window), c.answer == dialogs::vbYes && !c.refused);
    if (c.answer == dialogs::vbCancel || c.refused) {
        ASSERT_TRUE(window && window->isVisible());
        EXPECT_EQ(box->text(), typed);
        // Still counted: the next way out asks again.
        dialogs.answerMsgBox(dialogs::vbCancel, question);
        leaveBy(c.way, *window, box, exitButton(c.window));
        EXPECT_EQ(dialogs.pending(), 0);
        ASSERT_TRUE(window && window->isVisible());
        EXPECT_EQ(box->text(), typed);
    } else {
        // The window may be hidden or deleted; either way the main window is back.
        EXPECT_TRUE(!window || !window->isVisible());
        EXPECT_TRUE(mainWindowShown());
    }
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    // For each answer from leavingAnswers, every window with an exit button gets every way out,
    // and Company Info gets only the close box.
    for (const LeavingAnswer& leaving : leavingAnswers()) {
        for (const Window window : {Window::Permissions, Window::Departments, Window::Network})
            for (const WayOut way : everyWayOut)
                all.push_back({window, way, leaving.answer});
        // Company Info has no button that only closes it.
        all.push_back({Window::CompanyInfo, WayOut::CloseBox, leaving.answer});
    }
    // The refused cases use Yes only, by button for three windows and by close box for Company
    // Info.
    for (const Window window : {Window::Permissions, Window::Departments, Window::Network})
        all.push_back({window, WayOut::Button, dialogs::vbYes, true});
    all.push_back({Window::CompanyInfo, WayOut::CloseBox, dialogs::vbYes, true});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTypedWork, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

} // namespace
