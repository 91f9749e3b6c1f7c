// The keyboard in every window: access letters, Tab, Return, and the main window's Ctrl keys.
#include "EveryWindow.h"

#include "charts/FrmPrintPinning.h"
#include "common/ProgramState.h"
#include "common/SystemRecordsets.h"
#include "doors/FrmDoors.h"
#include "doors/FrmEditHardware.h"
#include "keysystem/FrmCreateFile.h"
#include "keysystem/FrmManufacturer.h"
#include "keyusers/FrmFindKey.h"
#include "keyusers/FrmKeyUsers.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/MainMenus.h"
#include "maps/FrmMap.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmCompanyInfo.h"
#include "shell/FrmLicense.h"
#include "support/GeneratedSystem.h"
#include "support/WindowTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace {

// Each test starts from a key system opened and the main window shown. TearDown resets the
// registry, so each test, and each window case, loads its windows afresh.
class WindowKeysTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_NE(m_system = openSystem(typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630"))), 0);
        showMainWindow();
    }

    void TearDown() override
    {
        forms::FormRegistry::instance().reset();
        WindowTest::TearDown();
    }

    // Asks the window system to activate the window and waits until it reports the window active.
    // A failed ASSERT returns only from this helper, not from the test that called it.
    static void activate(QWidget& window)
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    SystemNumber m_system = 0;
};

class WindowAccessKeys : public WindowKeysTest, public ::testing::WithParamInterface<WindowCase>
{
};

// The letter after a single "&", if there is one.
QChar accessLetter(const QString& caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toUpper();
        ++i;
    }
    return {};
}

// Every access letter of the window's controls, with the caption that claims it; `claim` is told of each in turn.
void forEachAccessLetter(QWidget& window, const std::function<void(QChar, const QString&)>& claim)
{
    // Only a caption that actually carries a letter is passed on to `claim`.
    const auto take = [&claim](const QString& caption) {
        const QChar letter = accessLetter(caption);
        if (!letter.isNull())
            claim(letter, caption);
    };
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        take(button->text());
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        take(group->title());
    // A label's letter only counts when the label has a buddy, since only then does the letter
    // lead anywhere.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy())
            take(label->text());
    }
    // Only the menu bar's top-level menus are looked at, not the items inside the menus.
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>()) {
        for (const QAction* menu : bar->actions())
            take(menu->text());
    }
}

TEST_P(WindowAccessKeys, NoTwoControlsOfAWindowShareALetter)
{
    forms::Form& window = GetParam().window();
    window.showForm();
    // The first caption to claim a letter keeps it. A later caption with the same letter makes
    // emplace fail, and both captions are named in the failure.
    std::map<QChar, QString> taken;
    forEachAccessLetter(window, [&taken](QChar letter, const QString& caption) {
        const auto [at, isNew] = taken.emplace(letter, caption);
        EXPECT_TRUE(isNew) << caption.toStdString() << " and " << at->second.toStdString();
    });
}

// Only what may run over several lines has a box of several lines: a key's description, a system's notes, the key
// policy and the licence text. Every other box is one line, and no way of putting text in it leaves a line break
// there; nor does an Alt chord that no control of the window claims type its letter.
TEST_P(WindowAccessKeys, NoLineBreakAndNoUnclaimedAltChordGetsIntoAOneLineBox)
{
    // The entries are lambdas, so each widget is looked up only when a several-line box is found
    // and checked against it.
    const std::map<std::string, std::function<QWidget*()>> severalLines{
        {"Main", [] { return frmMain().txtDescription; }},
        {"CreateFile", [] { return frmCreateFile().txtNotes; }},
        {"CompanyInfo", [] { return frmCompanyInfo().txtKeyPolicy; }},
        {"License", [] { return frmLicense().txtLicense; }},
    };
    forms::Form& window = GetParam().window();
    window.showForm();
    activate(window);
    // Every QPlainTextEdit in the window must be the one box listed for this window case. Any such
    // box in a window not listed fails the test.
    for (const QPlainTextEdit* box : window.findChildren<QPlainTextEdit*>()) {
        const auto several = severalLines.find(GetParam().name);
        EXPECT_TRUE(several != severalLines.end() && several->second() == box)
            << "a box of several lines: " << box->objectName().toStdString();
    }

    std::set<QChar> claimed;
    forEachAccessLetter(window, [&claimed](QChar letter, const QString&) { claimed.insert(letter); });
    // The first letter from A upward that no control claims. Letter key codes equal the upper-case
    // character codes. With A, B and D claimed, this gives C.
    int unclaimed = Qt::Key_A;
    while (claimed.count(QChar(unclaimed)))
        ++unclaimed;
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        // Hidden, disabled and read-only boxes are passed by, since the operator cannot type in
        // them.
        if (!box->isVisible() || !box->isEnabled() || box->isReadOnly())
            continue;
        SCOPED_TRACE(box->objectName().toStdString() + " " + box->parentWidget()->objectName().toStdString());
        box->clear();
        // The pasted text holds CRLF and bare LF breaks, at its start, in its middle and at its
        // end. After the paste, none of them may remain in the box.
        QApplication::clipboard()->setText(QStringLiteral("\r\n1\n2\r\n"));
        box->paste();
        EXPECT_FALSE(box->text().contains(u'\r') || box->text().contains(u'\n'));
        const QString pasted = box->text();
        // Alt with the unclaimed letter must leave the text exactly as the paste left it.
        QTest::keyClick(box, Qt::Key(unclaimed), Qt::AltModifier);
        EXPECT_EQ(box->text(), pasted) << "after Alt+" << char(unclaimed);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowAccessKeys, ::testing::ValuesIn(everyWindow()),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return windowCaseName(info.param); });

// Where Tab leads, a combo box standing for the line it edits.
QWidget* tabStop()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && qobject_cast<QComboBox*>(focus->parentWidget()))
        return focus->parentWidget();
    return focus;
}

TEST_F(WindowKeysTest, TabWalksTheBoxesAsTheyStandAndThenTheButtons)
{
    struct Case
    {
        const char* window;
        std::function<forms::Form&()> open;
        // The first stops of the walk, from the first; disabled controls are passed by.
        std::function<std::vector<QWidget*>()> stops;
    };
    // Each case lists the window's stops in their Tab order. The door register's list ends with
    // cmbDoorLabel again, so the walk has to wrap round from the last button to the first box.
    const std::vector<Case> cases{
        {"door register", []() -> forms::Form& { return frmDoors(); },
         [] {
             FrmDoors& w = frmDoors();
             return std::vector<QWidget*>{
                 w.cmbDoorLabel,     w.txtDoorLocation, w.txtDoorDescription, w.cmbHardware, w.txtNumberofHardware,
                 w.txtHardwareSpecs, w.ckKeyed,         w.cmdAttachMap,       w.cmdDelete,   w.cmdSave,
                 w.txtSearchKey,     w.lstKeyIDs,       w.txtSearchDoor,      w.lstAllDoors, w.lstKeyedDoors,
                 w.cmdHelp,          w.cmdAssignTo,     w.cmdRemoveFrom,      w.cmdDone,     w.cmbDoorLabel};
         }},
        {"key users", []() -> forms::Form& { return frmKeyUsers(); },
         [] {
             FrmKeyUsers& w = frmKeyUsers();
             return std::vector<QWidget*>{w.txtUserNumber,    w.txtFirstName, w.txtLastName,   w.ckEmployee,
                                          w.txtTitle,         w.txtStatus,    w.cmbDepartment, w.txtWorkPhone,
                                          w.txtWorkExtention, w.txtHomePhone, w.cmdAddUser};
         }},
        {"find", []() -> forms::Form& { return frmFindKey(); },
         [] {
             FrmFindKey& w = frmFindKey();
             return std::vector<QWidget*>{w.txtLabel,      w.txtCuts,         w.txtSerial,   w.txtKeyUnit,
                                          w.txtDescSearch, w.lstDescriptions, w.cmdFindLable};
         }},
        {"pin sizes, bottom column first", []() -> forms::Form& { return frmManufacturer(); },
         [] {
             // All the bottom boxes come first, then the top boxes from index 1 to 9 (index 0 is
             // not a stop), and then the three buttons.
             FrmManufacturer& w = frmManufacturer();
             std::vector<QWidget*> stops{w.cmbLockBrand};
             for (QLineEdit* box : w.txtBottom)
                 stops.push_back(box);
             for (int k = 1; k < 10; ++k)
                 stops.push_back(w.txtTop[k]);
             for (QWidget* button : {w.Command1, w.cmdHelp, w.cmdRecord})
                 stops.push_back(button);
             return stops;
         }},
        {"pinning charts", []() -> forms::Form& { return frmPrintPinning(); },
         [] {
             FrmPrintPinning& w = frmPrintPinning();
             return std::vector<QWidget*>{w.picker->txtSearch, w.picker->lstAllKeys, w.picker->lstPrintKeys,
                                          w.picker->cmdAddAll, w.picker->cmdAddTo,   w.cmdHelp,
                                          w.cmdCancel};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        forms::Form& window = c.open();
        window.showForm();
        activate(window);
        const std::vector<QWidget*> expected = c.stops();
        // The walk starts with the focus on the first stop. Each Tab then adds one stop, so a list
        // of n stops takes n − 1 Tabs.
        expected.front()->setFocus();
        std::vector<QWidget*> walked{tabStop()};
        while (walked.size() < expected.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked.push_back(tabStop());
        }
        // The stops are compared place by place, and each mismatch names the widget reached and
        // the one expected.
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(walked[i], expected[i]) << "stop " << i << ": " << walked[i]->objectName().toStdString()
                                              << " instead of " << expected[i]->objectName().toStdString();
        // The window is hidden so that it does not stay over the next case's window.
        window.hideForm();
    }
}

TEST_F(WindowKeysTest, ReturnOnAFocusedButtonPressesIt)
{
    struct Case
    {
        const char* window;
        std::function<forms::Form&()> open;
        std::function<QAbstractButton*()> closer;
    };
    // For each window, the button that only closes it. Return pressed on that button, once it has
    // the focus, must unload the window.
    const std::vector<Case> cases{
        {"door map", []() -> forms::Form& { return frmMap(); }, [] { return frmMap().cmdDone; }},
        {"door register", []() -> forms::Form& { return frmDoors(); }, [] { return frmDoors().cmdDone; }},
        {"key users", []() -> forms::Form& { return frmKeyUsers(); }, [] { return frmKeyUsers().cmdDone; }},
        {"find", []() -> forms::Form& { return frmFindKey(); }, [] { return frmFindKey().cmdExit; }},
        {"hardware", []() -> forms::Form& { return frmEditHardware(); }, [] { return frmEditHardware().cmdExit; }},
        {"pinning charts", []() -> forms::Form& { return frmPrintPinning(); },
         [] { return frmPrintPinning().cmdCancel; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        forms::Form& window = c.open();
        window.showForm();
        activate(window);
        QAbstractButton* button = c.closer();
        button->setFocus();
        // Return goes to the button only if it really holds the focus. Otherwise the key would
        // test another widget.
        ASSERT_EQ(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_TRUE(window.isUnloaded());
        // Events left over from the unload are handled before the next window is opened.
        QCoreApplication::processEvents();
    }
}

// Esc presses the window's Done, Exit or Cancel where that only closes it (in the exit window: Cancel; in Create
// Master Key: Cancel, which asks first about a design typed); where the button does more (ends the program, leaves
// work undone) or there is none, Esc does nothing.
TEST_P(WindowAccessKeys, EscClosesAWindowWhoseCloseButtonOnlyCloses)
{
    // These are the windows where Esc does nothing. Every other window case must be hidden after
    // Esc.
    const std::set<std::string> stays{"First", "CompanyInfo", "Logon", "OpenFile", "Drive", "Main"};
    const bool closes = !stays.count(GetParam().name);
    forms::Form& window = GetParam().window();
    window.showForm();
    activate(window);
    QWidget* focus = QApplication::focusWidget();
    // Esc goes to the focused box when it belongs to this window, and otherwise to the window
    // itself.
    QTest::keyClick(focus && focus->window() == &window ? focus : &window, Qt::Key_Escape);
    EXPECT_EQ(window.isVisible(), !closes);
    // Closing the exit window with Esc must leave the main window on screen.
    if (closes && GetParam().name == std::string("Exit")) {
        EXPECT_TRUE(frmMain().isVisible());
    }
}

TEST_F(WindowKeysTest, CtrlCAndCtrlVInTheKeyIdBoxOpenTheirPrintoutsAndChangeNoKeyId)
{
    FrmMain& main = frmMain();
    main.showForm();
    activate(main);
    const QString shown = main.txtKeyID->text();
    QApplication::clipboard()->setText(QStringLiteral("PASTED"));
    main.txtKeyID->setFocus();
    main.txtKeyID->selectAll();

    // The Masters Pages question is answered No and the print dialog is cancelled. A pending count
    // of zero then shows that Ctrl+C opened both. The clipboard still holding "PASTED" shows that
    // Ctrl+C did not copy the selected key ID.
    dialogs.answerMsgBox(dialogs::vbNo, QStringLiteral("Would you like to print the Masters Pages? Y/N"))
        .answerPrint(std::nullopt);
    QTest::keyClick(main.txtKeyID, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("PASTED"));

    activate(main);
    main.txtKeyID->setFocus();
    // Ctrl+V must open the frmUKDoorsList window and leave the key ID box as it was.
    QTest::keyClick(main.txtKeyID, Qt::Key_V, Qt::ControlModifier);
    QWidget* unkeyed = forms::FormRegistry::instance().find(QStringLiteral("frmUKDoorsList"));
    ASSERT_TRUE(unkeyed);
    EXPECT_TRUE(unkeyed->isVisible());
    EXPECT_EQ(main.txtKeyID->text(), shown);

    // Nothing of the clipboard reached the key, in the box or stored.
    main.showForm();
    // Showing the main window again must not bring the clipboard's text into the box.
    EXPECT_EQ(main.txtKeyID->text(), shown);
    // No pattern of this system may have been stored with a label that starts with the clipboard's
    // text.
    EXPECT_EQ(ps().keyDb
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM Patterns WHERE SystemNumber = ? AND Label LIKE "
                                          "'PASTED%'"),
                           {m_system})
                  ->toInt(),
              0);
}

} // namespace
