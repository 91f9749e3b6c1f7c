// Every way out of every window keeps what was typed: it is stored, or the operator is asked first.
#include "EveryWindow.h"
#include "WindowsFixture.h"

#include "common/ProgramState.h"
#include "doors/FrmCrossKeyed.h"
#include "doors/FrmDoors.h"
#include "doors/FrmEditHardware.h"
#include "keysystem/FrmCreateFile.h"
#include "keysystem/FrmManufacturer.h"
#include "keyusers/FrmKeyUsers.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/PageView.h"
#include "maps/FrmMapFiles.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmCompanyInfo.h"
#include "shell/FrmDepartments.h"
#include "shell/FrmExit.h"
#include "shell/FrmLogoff.h"
#include "shell/FrmNetwork.h"
#include "shell/FrmPermissions.h"
#include "support/Clicks.h"
#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"
#include "support/WindowTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cxxabi.h>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <typeinfo>

namespace {

// Boxes the operator types into that no window stores: searches, the log-on, what a button acts on at once (the
// units to issue, which systems a rename reaches), what a printout prints as typed (the cross-key chart's door
// texts), and what a report prints (its choices).
const std::map<std::string, std::set<QString>>& boxesNothingStores()
{
    const QString search = QStringLiteral("txtSearch");
    static const std::map<std::string, std::set<QString>> boxes{
        {"Logon", {QStringLiteral("txtUserName"), QStringLiteral("txtPassword")}},
        {"Main", {QStringLiteral("txtSearchDoor"), QStringLiteral("txtSearchUser"), QStringLiteral("txtSearchAll")}},
        {"Doors", {QStringLiteral("txtSearchKey"), QStringLiteral("txtSearchDoor")}},
        {"EditHardware", {QStringLiteral("opSys"), QStringLiteral("opAll")}},
        {"CrossKeyed", {QStringLiteral("txtDoorLocation"), QStringLiteral("txtDoorDescription")}},
        {"CrossKeyedIC", {QStringLiteral("txtDoorLocation"), QStringLiteral("txtDoorDescription")}},
        {"KeyUsers",
         {QStringLiteral("txtKeySearch"), QStringLiteral("txtUnitID"), QStringLiteral("txtLastUnitID"),
          QStringLiteral("txtUserSearch")}},
        {"FindKey",
         {QStringLiteral("txtLabel"), QStringLiteral("txtCuts"), QStringLiteral("txtSerial"),
          QStringLiteral("txtDescSearch"), QStringLiteral("txtKeyUnit"), QStringLiteral("txtUserSearch"),
          QStringLiteral("txtDoorSearch")}},
        {"PrintPinning", {search}},
        {"PrintKeyPages", {search}},
        {"DoorsList", {search}},
        {"UKDoorsList", {search}},
        {"DoorsDepList", {search}},
        {"KeysbyUsers", {search}},
        {"KeysbyDepartment", {search}},
        {"PrintHardware", {search}},
        {"Map", {search}},
    };
    return boxes;
}

bool isNothingStored(const std::string& window, const QWidget* box)
{
    const auto found = boxesNothingStores().find(window);
    if (found == boxesNothingStores().end())
        return false;
    for (const QWidget* w = box; w; w = w->parentWidget())
        if (found->second.count(w->objectName()))
            return true;
    return false;
}

// The controls of the window the operator can change now: boxes typed into, check boxes, an option button not
// chosen yet, and a grid's cells.
std::vector<QWidget*> typingBoxes(forms::Form& window, const std::string& name)
{
    std::vector<QWidget*> boxes;
    const auto take = [&](QWidget* box, bool isReadOnly) {
        if (box->isVisible() && box->isEnabled() && !isReadOnly && box->window() == &window &&
            !isNothingStored(name, box))
            boxes.push_back(box);
    };
    for (QCheckBox* check : window.findChildren<QCheckBox*>())
        take(check, false);
    for (QRadioButton* option : window.findChildren<QRadioButton*>())
        take(option, option->isChecked());
    for (QTableView* grid : window.findChildren<QTableView*>())
        take(grid, !grid->model() || grid->model()->rowCount() == 0);
    for (QLineEdit* line : window.findChildren<QLineEdit*>()) {
        // A combo box's line counts as the combo box.
        if (auto* combo = qobject_cast<QComboBox*>(line->parentWidget()))
            take(combo, line->isReadOnly());
        else
            take(line, line->isReadOnly());
    }
    for (QPlainTextEdit* text : window.findChildren<QPlainTextEdit*>())
        take(text, text->isReadOnly());
    return boxes;
}

QString textOf(const QWidget* box)
{
    if (const auto* grid = qobject_cast<const QTableView*>(box))
        return grid->model()->index(0, 4).data(Qt::EditRole).toString();
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    return qobject_cast<const QPlainTextEdit*>(box)->toPlainText();
}

// Types over what the box holds, as an operator retypes a box, something other than it held; clicks a check box or
// an option button; types into a grid's cell.
void retype(QWidget* box)
{
    if (auto* button = qobject_cast<QAbstractButton*>(box)) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        return;
    }
    if (auto* grid = qobject_cast<QTableView*>(box)) {
        // A text column of the first row: the entry number before it is the database's.
        const QModelIndex cell = grid->model()->index(0, 4);
        grid->model()->setData(cell, textOf(box) == QLatin1String("7") ? QStringLiteral("6") : QStringLiteral("7"));
        return;
    }
    const QString typed = textOf(box) == QLatin1String("7") ? QStringLiteral("6") : QStringLiteral("7");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, typed);
}

std::string describe(const QWidget* box)
{
    const QString name =
        box->objectName().isEmpty() ? QString::fromLatin1(box->metaObject()->className()) : box->objectName();
    return (name + QStringLiteral(" in ") + box->parentWidget()->objectName()).toStdString();
}

bool isGone(const forms::Form& window)
{
    return window.isUnloaded() || window.isHidden();
}

QAbstractButton* leavingButton(forms::Form& window)
{
    for (const char* name : {"cmdDone", "cmdExit", "cmdCancel", "CancelButton", "cmdClose", "cmdOK"}) {
        if (auto* button = window.findChild<QAbstractButton*>(QLatin1String(name)))
            if (button->isVisible() && button->isEnabled())
                return button;
    }
    return nullptr;
}

QString unqualified(const QString& name)
{
    return name.section(QStringLiteral("::"), -1);
}

// The class of the window as built, without its namespaces (two windows share a class name nowhere).
std::string classOf(const forms::Form& window)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(window).name(), nullptr, nullptr, &status), std::free);
    return unqualified(QString::fromLatin1(status == 0 ? name.get() : typeid(window).name())).toStdString();
}

// The window classes as the program's sources declare them: every class a window slot makes, the one way the
// program makes a window, and every class derived from the form base that is neither one of those nor a base of
// one (a window made some other way).
struct WindowClasses
{
    std::set<std::string> made;
    std::set<std::string> madeOtherwise;
};

WindowClasses windowClassesOfTheSources()
{
    static const QRegularExpression slot(QStringLiteral(R"(forms::FormSlot<(\w+)>)"));
    static const QRegularExpression templateBrackets(QStringLiteral("[<>]"));
    static const QRegularExpression declared(QStringLiteral(R"(\bclass\s+(\w+)(?:\s+final)?\s*:([^{;]*)\{)"));
    WindowClasses classes;
    std::map<std::string, std::vector<std::string>> bases;
    QDirIterator files(QStringLiteral(CORVANTA_SOURCE_DIR "/src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& made : slot.globalMatch(text))
            classes.made.insert(made.captured(1).toStdString());
        // A base made from a template names both: ShowingNothingStored<ActivityForm>.
        for (const QRegularExpressionMatch& derived : declared.globalMatch(text))
            for (const QString& base : derived.captured(2).split(u','))
                for (const QString& name : base.trimmed().section(u' ', -1).split(templateBrackets, Qt::SkipEmptyParts))
                    bases[derived.captured(1).toStdString()].push_back(unqualified(name).toStdString());
    }
    const std::function<void(const std::string&, std::set<std::string>&)> collectBases =
        [&](const std::string& name, std::set<std::string>& found) {
            const auto derived = bases.find(name);
            if (derived == bases.end())
                return;
            for (const std::string& base : derived->second)
                if (found.insert(base).second)
                    collectBases(base, found);
        };
    std::set<std::string> basesOfMade;
    for (const std::string& made : classes.made)
        collectBases(made, basesOfMade);
    for (const auto& [name, unused] : bases) {
        std::set<std::string> ancestors;
        collectBases(name, ancestors);
        if (ancestors.count("Form") && !classes.made.count(name) && !basesOfMade.count(name))
            classes.madeOtherwise.insert(name);
    }
    return classes;
}

class LeavingWindows : public LeavingTest, public ::testing::WithParamInterface<WindowCase>
{
protected:
    forms::Form& fresh() { return freshWindow(GetParam()); }
};

// Each control changed on its own, on the window as it opens and with a stored row shown: a window whose binding
// leaves out a field of its row fails here.
TEST_P(LeavingWindows, EveryBoxTypedIntoIsTypingToStore)
{
    const std::string name = GetParam().name;
    for (const bool withRow : {false, true}) {
        SCOPED_TRACE(withRow ? "a stored row shown" : "as it opens");
        const auto opened = [&]() -> forms::Form& {
            forms::Form& window = fresh();
            if (withRow)
                showStoredRow(name, window);
            return window;
        };
        if (withRow && !showStoredRow(name, fresh()))
            continue;
        const size_t count = typingBoxes(opened(), name).size();
        for (size_t i = 0; i < count; ++i) {
            forms::Form& window = opened();
            ASSERT_FALSE(window.hasUnstoredTyping()) << "the row shown counts as typing";
            const std::vector<QWidget*> boxes = typingBoxes(window, name);
            ASSERT_EQ(boxes.size(), count);
            SCOPED_TRACE(describe(boxes[i]));
            retype(boxes[i]);
            EXPECT_TRUE(window.hasUnstoredTyping()) << "typing into this box is lost by every way out";
        }
    }
}

TEST_P(LeavingWindows, EveryWayOutAsksAndCancelKeepsTheTyping)
{
    const std::string name = GetParam().name;
    forms::Form& window = fresh();
    const std::vector<QWidget*> boxes = typingBoxes(window, name);
    if (boxes.empty())
        GTEST_SKIP() << "nothing to type into";
    retype(boxes.front());
    // A box whose typing goes unnoticed fails the test above.
    if (!window.hasUnstoredTyping())
        GTEST_SKIP();
    // The close box comes last: every window asks there, so no answer is left over for the No below.
    const struct Way
    {
        const char* name;
        std::function<void(forms::Form&)> leave;
    } ways[]{
        {"Esc",
         [](forms::Form& w) {
             QWidget* focus = QApplication::focusWidget();
             QTest::keyClick(focus && focus->window() == &w ? focus : &w, Qt::Key_Escape);
         }},
        {"Done, Exit or Cancel",
         [](forms::Form& w) {
             if (QAbstractButton* button = leavingButton(w))
                 QTest::mouseClick(button, Qt::LeftButton);
         }},
        {"the program's end", [](forms::Form&) { releaseDatabasesAndEnd(); }},
        {"close box", [](forms::Form& w) { w.close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A way the window does not have (no Esc button, say) leaves the answer for the next way.
        if (dialogs.pending() == 0)
            dialogs.answerMsgBox(dialogs::vbCancel);
        way.leave(window);
        EXPECT_FALSE(isGone(window)) << "left with the typing";
        EXPECT_FALSE(forms::FormRegistry::instance().hasEnded());
        EXPECT_TRUE(window.hasUnstoredTyping());
        if (dialogs.pending() == 0) {
            EXPECT_EQ(dialogs.shown().last().buttons, dialogs::vbYesNoCancel);
        }
    }
    dialogs.answerMsgBox(dialogs::vbNo);
    window.close();
    EXPECT_TRUE(isGone(window));
}

// At the log-off nobody is there to answer: what every open window holds typed is stored as Yes would, a store
// that cannot be made asks nothing, and the program ends.
TEST_F(LeavingTest, TheLogOffStoresWhatTheOpenWindowsHoldTypedAndEnds)
{
    FrmMain& main = frmMain();
    main.pageView().SelectCell(1);
    typeInto(main.txtKeyID, QStringLiteral("K7"));
    FrmKeyUsers& users = frmKeyUsers();
    users.showForm();
    typeInto(users.txtUserNumber, QStringLiteral("U7"));
    typeInto(users.txtLastName, QStringLiteral("Lee"));
    // A door typed without its label cannot be stored; nobody is there to read why, and the log-off goes on.
    FrmDoors& doors = frmDoors();
    doors.showForm();
    typeInto(doors.txtDoorDescription, QStringLiteral("Side entrance"));
    const QString keyDb = ps().keyDb->path();
    runTheLogOff();
    ASSERT_TRUE(forms::FormRegistry::instance().hasEnded());
    EXPECT_TRUE(dialogs.shown().isEmpty());

    const OtherInstallation after(keyDb);
    EXPECT_EQ(after.database()
                  .scalar(QStringLiteral("SELECT TRIM(Label) FROM Patterns WHERE SystemNumber = ? AND PageNumber = 1 "
                                         "AND Position = 1"),
                          {m_system})
                  ->toString(),
              QStringLiteral("K7"));
    EXPECT_EQ(after.database()
                  .scalar(QStringLiteral("SELECT TRIM(LastName) FROM KeyUsers WHERE SystemNumber = ? AND "
                                         "TRIM(UserIDNumber) = 'U7'"),
                          {m_system})
                  ->toString(),
              QStringLiteral("Lee"));
}

// Typing in two windows behind the main window: the program's end and another key system ask each, in front and by
// its name; Cancel in one keeps every window of the system with its typing, No in both closes them before the
// chooser comes.
TEST_F(LeavingTest, TypingBehindTheMainWindowIsAskedAboutWindowByWindow)
{
    const auto typeInBoth = [] {
        FrmDepartments& departments = frmDepartments();
        departments.showForm();
        clicked(departments.lstDepartment, QStringLiteral("SALES"));
        QTest::mouseClick(departments.cmdRename, Qt::LeftButton);
        typeInto(departments.txtRename, QStringLiteral("Retail"));
        FrmKeyUsers& users = frmKeyUsers();
        users.showForm();
        typeInto(users.txtLastName, QStringLiteral("Lee"));
        frmMain().showForm();
    };
    const QString aboutUsers = QStringLiteral("Save the changes typed in Key Users?");
    const QString aboutDepartments = QStringLiteral("Rename SALES to RETAIL in Edit Departments?");
    typeInBoth();
    dialogs.answerMsgBox(dialogs::vbNo, aboutUsers).answerMsgBox(dialogs::vbCancel, aboutDepartments);
    EXPECT_FALSE(forms::FormRegistry::instance().mayEndProgram(forms::Leaving::Ask));
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(0).inFront, QStringLiteral("frmKeyUsers"));
    EXPECT_EQ(dialogs.shown().at(1).inFront, QStringLiteral("frmDepartments"));
    EXPECT_EQ(dialogs.shown().at(0).over, QStringLiteral("frmKeyUsers"));
    EXPECT_EQ(dialogs.shown().at(1).over, QStringLiteral("frmDepartments"));
    EXPECT_TRUE(frmDepartments().hasUnstoredTyping());

    frmMain().showForm();
    dialogs.answerMsgBox(dialogs::vbCancel, aboutDepartments);
    frmMain().menus().action(QStringLiteral("mnuFileOpen"))->trigger();
    EXPECT_EQ(dialogs.shown().last().over, QStringLiteral("frmDepartments"));
    EXPECT_TRUE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmDepartments")));
    EXPECT_TRUE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmMain")));
    EXPECT_EQ(frmDepartments().txtRename->text(), QStringLiteral("Retail"));

    typeInBoth();
    dialogs.answerMsgBox(dialogs::vbNo, aboutUsers).answerMsgBox(dialogs::vbNo, aboutDepartments);
    frmMain().menus().action(QStringLiteral("mnuFileOpen"))->trigger();
    for (const char* window : {"frmDepartments", "frmKeyUsers", "frmMain"})
        EXPECT_FALSE(forms::FormRegistry::instance().isLoaded(QLatin1String(window))) << window;
    EXPECT_TRUE(forms::FormRegistry::instance().isLoaded(QStringLiteral("frmOpenFile")));
    EXPECT_EQ(fixture::countRows(*ps().keyDb, QStringLiteral("Department"), m_system), 1);
}

// What each window that shows a stored row shows of it, box by box as its binding holds it: the rows LeavingTest
// stores, and the settings and the system's map file stored by the test below.
std::map<std::string, forms::FieldValues> rowsAsShown(SystemNumber system)
{
    const auto field = [](const char* name, const QVariant& value) {
        return std::pair(QString::fromLatin1(name), value);
    };
    const auto text = [&field](const char* name, const char* value) { return field(name, QString::fromLatin1(value)); };
    forms::FieldValues lengths{text("Name", "ACME")};
    for (int k = 0; k < 10; ++k) {
        lengths.insert(QStringLiteral("Bottom%1").arg(k), QStringLiteral(".1%1").arg(k));
        lengths.insert(QStringLiteral("Top%1").arg(k), QStringLiteral(".2%1").arg(k));
    }
    const int unticked = Qt::Unchecked;
    return {
        {"Main",
         {text("Label", "K1"), text("KeyWay", "KW1"), text("Department", "SALES"), text("Description", "Spare key")}},
        {"Doors",
         {text("DoorLabel", "D1"), field("DoorID", QString::number(system * 10000 + 1)),
          text("DoorLocation", "North wing"), text("DoorDescription", "Front"), text("Text1", "Lever"),
          text("Text2", "Brass"), field("Sing2", true), text("Long1", "Keyed - 01/05/2024"), field("Crosskeyed", false),
          text("CutsLabel", "K1"), text("LinkMapID", "View &Map")}},
        {"KeyUsers",
         {text("UserIDNumber", "1234"), text("UserID", "1"), text("Firstname", "John"), text("Lastname", "Smith"),
          text("Title", "Clerk"), text("Status", "Active"), text("Department", "SALES"), text("WorkPhone", "555"),
          text("Extention", "12"), text("HomePhone", "556"), field("Employee", true)}},
        {"Permissions",
         {text("UserName", "Clerk"), text("Password", ""), text("ConfirmPassword", ""), field("CreateSystem", unticked),
          field("ReadPrintPinning", unticked), field("IssueKeys", unticked), field("AddEditProgramUsers", unticked),
          field("AddEditKeyUsers", unticked), field("AlterKeyInformation", unticked),
          field("RunReports", int(Qt::Checked))}},
        {"Departments", {text("Department", "SALES")}},
        {"CompanyInfo",
         {text("CompanyName", "Acme"), text("CompanyAddress", "1 Main St"), text("CompanySlogan", "Keys kept"),
          text("CompanyMemo", "Memo"), text("KeyPolicy", "Sign for every key"),
          text("CompanyLogo", "/nowhere/logo.bmp")}},
        {"Manufacturer", lengths},
        {"Network",
         {field("NetworkPath", ps().keyDb->path()), text("PersonelFile", "/nowhere/staff.mdb"),
          text("PersonelTable", "Staff"), field("Networked", 0), field("personel", 1),
          text("MapFolder", "/nowhere/maps")}},
        {"MapFiles", {text("MapFile", "/nowhere/Site.pvx"), field("MapFileID", QString::number(system))}},
        {"MapLegend",
         {text("Form", "Exits"), text("Value1", "Locked"), text("Value2", "Alarmed"), text("Value3", "Open"),
          text("Value4", "Fire"), text("Value5", "Roof"), text("Value6", "Yard"), text("LoggedUser", "Spare")}},
    };
}

std::string describe(const forms::FieldValues& row)
{
    QStringList fields;
    for (auto field = row.cbegin(); field != row.cend(); ++field)
        fields.append(field.key() + QStringLiteral("=") + field.value().toString());
    return fields.join(QStringLiteral(", ")).toStdString();
}

// Every box bound to a field of the row shows the value stored in that field: a field name mistyped in a window's
// binding or in the code that makes the row it shows leaves its box empty or showing another field's value.
TEST_F(LeavingTest, EveryBoundBoxShowsTheStoredRow)
{
    // The settings and the system's map file, which no other test here wants changed.
    ASSERT_TRUE(fixture::write(
        *ps().settingsDb, QStringLiteral("UPDATE SystemInfo SET PersonelFile = '/nowhere/staff.mdb', PersonelTable "
                                         "= 'Staff', personel = 1 WHERE rowid = (SELECT MIN(rowid) FROM "
                                         "SystemInfo)")));
    ASSERT_TRUE(fixture::write(*ps().settingsDb,
                               QStringLiteral("UPDATE SystemInfo SET NetworkPath = '/nowhere/maps' WHERE rowid = "
                                              "(SELECT MAX(rowid) FROM SystemInfo)")));
    ASSERT_TRUE(fixture::write(*ps().keyDb,
                               QStringLiteral("UPDATE KeySystem SET MapFile = '/nowhere/Site.pvx' WHERE SystemID = ?"),
                               {m_system}));
    for (const auto& [name, stored] : rowsAsShown(m_system)) {
        SCOPED_TRACE(name);
        const auto walked = std::find_if(everyWindow().cbegin(), everyWindow().cend(),
                                         [&name = name](const WindowCase& window) { return window.name == name; });
        ASSERT_NE(walked, everyWindow().cend());
        forms::Form& window = freshWindow(*walked);
        showStoredRow(name, window);
        EXPECT_EQ(describe(std::as_const(window).binding().shown()), describe(stored));
    }
}

// A store of a window refused, as the operator meets it: the row shown, a letter typed at a caret in the middle of a
// box, another installation's write meanwhile (or none: the value typed is refused), the store pressed, OK.
struct Refusal
{
    const char* name;
    std::function<QWidget*(forms::Form&)> open; // shows the row; gives the box to type in
    int caret;                                  // where the caret is put before the typing
    QString typed;                              // what is typed there
    QString elsewhere; // what another installation writes meanwhile (%1: the system's number), or nothing
    QString says;      // a part of the refusal's message
    // The box the refusal names, where the next letter goes; none: the box typed in, at its caret.
    std::function<QWidget*(forms::Form&)> named = {};
    // What is pressed, when not the window's own store button (the main window stores on a move).
    std::function<QWidget*(forms::Form&)> press = {};
    // The row is gone, and with it what was typed over it (the window shows the rows there are, or closes), which the
    // refusal says: there is no caret to go back to.
    bool isRowGone = false;
};

// The stores of a window and the refusals they have among changed elsewhere, deleted elsewhere and a value refused.
struct StoreCase
{
    std::vector<QString> buttons; // the buttons that store, by caption (by tip where they show a picture)
    QStringList tables;           // where nothing may be stored by a refusal
    bool inSettings = false;      // the tables are the settings', not the key system's
    std::vector<Refusal> refusals;
};

template <typename Window, typename Box> std::function<QWidget*(forms::Form&)> boxOf(Box* Window::*box)
{
    return [box](forms::Form& window) -> QWidget* { return static_cast<Window&>(window).*box; };
}

const QString changed = QStringLiteral("was changed after it was shown here");

// Every window that stores what was typed, by the window's test name; a window not named here stores nothing.
std::map<std::string, StoreCase> storeCases()
{
    const QString wherePattern = QStringLiteral(" WHERE SystemNumber = %1 AND PageNumber = 1 AND Position = 0");
    const auto keyUser = [](forms::Form& window) -> QWidget* {
        auto& users = static_cast<FrmKeyUsers&>(window);
        clicked(users.lstKeyHolders, QStringLiteral("1234 "));
        return users.txtTitle;
    };
    const auto programUser = [](forms::Form& window) -> QWidget* {
        auto& permissions = static_cast<FrmPermissions&>(window);
        chooseComboLine(permissions.cmbUser, permissions.cmbUser->findText(QStringLiteral("Clerk")));
        return permissions.cmbUser;
    };
    const auto crossKeys = [](forms::Form& window) -> QWidget* {
        auto& page = static_cast<CrossKeyPage&>(window);
        const SystemNumber system = ps().currentSystemID;
        page.showDoor(system * 10000 + 1);
        typeInto(page.txtKeyID[0], QStringLiteral("K1"));
        return page.txtKeyID[0];
    };
    const auto keyIdThenDepartment = [](forms::Form&) -> QWidget* {
        typeInto(frmMain().txtKeyID, QStringLiteral("KX"));
        return frmMain().cmbDepartment;
    };
    const StoreCase crossKeyed{
        {QStringLiteral("Save")},
        {QStringLiteral("Doors")},
        false,
        {{"a Key ID no key has", crossKeys, 1, QStringLiteral("X"), QString(), QStringLiteral("KX1"), {}, {}, false},
         {"door deleted elsewhere",
          crossKeys,
          1,
          QString(),
          QStringLiteral("DELETE FROM Doors WHERE SystemNumber = %1"),
          QStringLiteral("deleted after it was shown"),
          {},
          {},
          true}}};
    return {
        {"CompanyInfo",
         {{QStringLiteral("Save Info")},
          {QStringLiteral("CompanyInfo")},
          false,
          {{"changed elsewhere", boxOf(&FrmCompanyInfo::txtCompanyAddress), 2, QStringLiteral("X"),
            QStringLiteral("UPDATE CompanyInfo SET CompanySlogan = 'Kept well'"), changed}}}},
        {"Network",
         {{QStringLiteral("Save")},
          {QStringLiteral("SystemInfo")},
          true,
          {{"a map folder that is not there", boxOf(&FrmNetwork::txtMapPath), 1, QStringLiteral("X"), QString(),
            QStringLiteral("cannot be used as the map folder")}}}},
        {"EditHardware",
         {{QStringLiteral("Save")},
          {QStringLiteral("Doors")},
          false,
          {{"renamed elsewhere",
            [](forms::Form& window) -> QWidget* {
                auto& hardware = static_cast<FrmEditHardware&>(window);
                clicked(hardware.cmbHardware, QStringLiteral("Lever"));
                return hardware.txtChangeTo;
            },
            2, QStringLiteral("X"), QStringLiteral("UPDATE Doors SET Text1 = 'Lever set' WHERE Text1 = 'Lever'"),
            changed}}}},
        {"CrossKeyed", crossKeyed},
        {"CrossKeyedIC", crossKeyed},
        {"Departments",
         {{QStringLiteral("Save")},
          {QStringLiteral("Department"), QStringLiteral("KeyUsers")},
          false,
          {{"deleted elsewhere",
            [](forms::Form& window) -> QWidget* {
                showStoredRow("Departments", window);
                return static_cast<FrmDepartments&>(window).txtRename;
            },
            2, QStringLiteral("X"), QStringLiteral("DELETE FROM Department WHERE SystemNumber = %1"),
            QStringLiteral("renamed or deleted after it was shown")},
           {"a name of one letter",
            [](forms::Form& window) -> QWidget* {
                showStoredRow("Departments", window);
                auto& departments = static_cast<FrmDepartments&>(window);
                typeInto(departments.txtRename, QStringLiteral("N"));
                return departments.txtRename;
            },
            0, QStringLiteral(" "), QString(), QStringLiteral("cannot be empty or begin with a blank")}}}},
        // A legend stored elsewhere meanwhile is stored over; nothing refuses it.
        {"MapLegend", {{QStringLiteral("Save")}, {}, false, {}}},
        {"MapFiles",
         {{QStringLiteral("Save")},
          {QStringLiteral("KeySystem")},
          false,
          {{"a number that is no number", boxOf(&FrmMapFiles::txtMapFileID), 0, QStringLiteral("X"), QString(),
            QStringLiteral("is not a system number")}}}},
        {"Permissions",
         {{QStringLiteral("Save")},
          {QStringLiteral("ProgramUsers")},
          false,
          {{"changed elsewhere", programUser, 2, QStringLiteral("X"),
            QStringLiteral("UPDATE ProgramUsers SET IssueKeys = 1 WHERE UserName = 'Clerk'"), changed},
           {"deleted elsewhere",
            programUser,
            2,
            QStringLiteral("X"),
            QStringLiteral("DELETE FROM ProgramUsers WHERE UserName = 'Clerk'"),
            QStringLiteral("deleted after it was shown"),
            {},
            {},
            true},
           {"a name another account has", programUser, 2, QStringLiteral("X"),
            QStringLiteral("INSERT INTO ProgramUsers (ProgramUserID, UserName, Password) VALUES (3, 'ClXerk', '')"),
            QStringLiteral("Unique User Name")}}}},
        {"Main",
         {{},
          {QStringLiteral("Patterns")},
          false,
          {{"changed elsewhere",
            boxOf(&FrmMain::txtDescription),
            5,
            QStringLiteral("X"),
            QStringLiteral("UPDATE Patterns SET KeyWay = 'KW9'") + wherePattern,
            changed,
            {},
            [](forms::Form&) -> QWidget* { return frmMain().pageView().ChgKey[1]; }},
           {"a Key ID another key has",
            [](forms::Form&) -> QWidget* {
                frmMain().pageView().SelectCell(1);
                typeInto(frmMain().txtKeyID, QStringLiteral("K2"));
                return frmMain().txtKeyID;
            },
            1, QStringLiteral("X"),
            QStringLiteral("INSERT INTO AllKeys (SystemNumber, PageNumber, Position, KeyID, Cuts) SELECT SystemNumber, "
                           "PageNumber, Position, 'KX2         ', Cuts FROM Patterns WHERE SystemNumber = %1 AND "
                           "PageNumber = 1 AND Position = 2"),
            QStringLiteral("That Key Label is unavailable"), boxOf(&FrmMain::txtKeyID),
            [](forms::Form&) -> QWidget* { return frmMain().pageView().ChgKey[0]; }},
           // A new Key ID typed, then the department: the rename is refused, its old Key ID put back, and the
           // refusal names the Key ID box. The key selected as the page showed is stored unasked on leaving it,
           // which its door refuses; a unit issued refuses before anything is asked or stored.
           {"a rename of a key a door is keyed to", keyIdThenDepartment, 2, QStringLiteral("X"), QString(),
            QStringLiteral("There are Doors Assigned to K1"), boxOf(&FrmMain::txtKeyID),
            [](forms::Form&) -> QWidget* { return frmMain().pageView().ChgKey[1]; }},
           {"a rename of a key a unit is issued of", keyIdThenDepartment, 2, QStringLiteral("X"),
            QStringLiteral("INSERT INTO KeyUnit (UnitIDNumber, UnitID, KeyID, SystemNumber) VALUES (1, '1', "
                           "'K1          ', %1)"),
            QStringLiteral("There are Key Units Issued for K1"), boxOf(&FrmMain::txtKeyID),
            [](forms::Form&) -> QWidget* { return frmMain().pageView().ChgKey[1]; }}}}},
        {"Doors",
         {{QStringLiteral("Save")},
          {QStringLiteral("Doors")},
          false,
          {{"changed elsewhere",
            [](forms::Form& window) -> QWidget* {
                showStoredRow("Doors", window);
                return static_cast<FrmDoors&>(window).txtDoorDescription;
            },
            4, QStringLiteral("X"),
            QStringLiteral("UPDATE Doors SET DoorLocation = 'South wing' WHERE SystemNumber = %1"), changed},
           {"deleted elsewhere",
            [](forms::Form& window) -> QWidget* {
                showStoredRow("Doors", window);
                return static_cast<FrmDoors&>(window).txtDoorDescription;
            },
            4, QStringLiteral("X"), QStringLiteral("DELETE FROM Doors WHERE SystemNumber = %1"),
            QStringLiteral("deleted after it was shown")}}}},
        {"KeyUsers",
         {{QStringLiteral("Save User")},
          {QStringLiteral("KeyUsers")},
          false,
          {{"changed elsewhere", keyUser, 2, QStringLiteral("X"),
            QStringLiteral("UPDATE KeyUsers SET Status = 'Away' WHERE SystemNumber = %1"), changed},
           {"deleted elsewhere", keyUser, 2, QStringLiteral("X"),
            QStringLiteral("DELETE FROM KeyUsers WHERE SystemNumber = %1"),
            QStringLiteral("deleted after it was shown")},
           {"a User ID another key user has",
            [keyUser](forms::Form& window) -> QWidget* {
                keyUser(window);
                return static_cast<FrmKeyUsers&>(window).txtUserNumber;
            },
            2, QStringLiteral("X"),
            QStringLiteral("INSERT INTO KeyUsers (UserID, UserIDNumber, Lastname, SystemNumber) VALUES (2, '12X34', "
                           "'Lee', %1)"),
            QStringLiteral("belongs to a key user stored already")}}}},
        {"CreateFile",
         {{QStringLiteral("Create")},
          {QStringLiteral("KeySystem")},
          false,
          {{"a Control Key shorter than the Master Key",
            [](forms::Form& window) -> QWidget* {
                auto& create = static_cast<FrmCreateFile&>(window);
                typeInto(create.txtSystemName, QStringLiteral("South"));
                typeInto(create.txtMasterKey, QStringLiteral("246802"));
                QTest::mouseClick(create.opType[2], Qt::LeftButton, {}, QPoint(6, create.opType[2]->height() / 2));
                typeInto(create.txtControlKey, QStringLiteral("1357"));
                return create.txtControlKey;
            },
            2, QStringLiteral("9"), QString(), QStringLiteral("Control Key must be the same length")},
           {"a Control Key of too few cuts for Random Master",
            [](forms::Form& window) -> QWidget* {
                auto& create = static_cast<FrmCreateFile&>(window);
                QTest::mouseClick(create.opType[2], Qt::LeftButton, {}, QPoint(6, create.opType[2]->height() / 2));
                typeInto(create.txtControlKey, QStringLiteral("1357"));
                return create.txtControlKey;
            },
            2,
            QStringLiteral("9"),
            QString(),
            QStringLiteral("cuts for your Control Key"),
            {},
            boxOf(&FrmCreateFile::cmdRandomMaster)}}}},
        {"Manufacturer",
         {{QStringLiteral("Save")},
          {QStringLiteral("Manufacturer")},
          false,
          {{"deleted elsewhere",
            [](forms::Form& window) -> QWidget* {
                auto& brands = static_cast<FrmManufacturer&>(window);
                typeInto(brands.txtBottom[0], QStringLiteral(".1"));
                return brands.txtBottom[0];
            },
            1, QStringLiteral("2"), QStringLiteral("DELETE FROM Manufacturer WHERE Name = 'ACME'"),
            QStringLiteral("is no longer stored")}}}},
        {"ReturnedKeys", {{QStringLiteral("Update")}, {QStringLiteral("ReturnKey")}, false, {}}},
        {"LostKeys", {{QStringLiteral("Update")}, {QStringLiteral("LostKeys")}, false, {}}},
        {"Map",
         {{QStringLiteral("Save to Door"), QStringLiteral("Save the target to the current door.")}, {}, false, {}}},
    };
}

QString captionOf(const QAbstractButton* button)
{
    const QString caption = button->text().remove(u'&');
    return caption.isEmpty() ? button->toolTip() : caption;
}

std::string namesOf(const std::vector<QAbstractButton*>& buttons)
{
    std::string names;
    for (const QAbstractButton* button : buttons)
        names += (names.empty() ? "" : ", ") + captionOf(button).toStdString();
    return names;
}

class SavingWindows : public LeavingTest, public ::testing::WithParamInterface<WindowCase>
{
};

// A window's stores go through the form base's one store path; a window that stores nothing has no button that
// looks as if it saved.
TEST_P(SavingWindows, EveryStoreButtonIsOnTheOneStorePath)
{
    const std::map<std::string, StoreCase> cases = storeCases();
    const auto found = cases.find(GetParam().name);
    forms::Form& window = freshWindow(GetParam());
    std::string expected;
    for (const QString& name : found == cases.end() ? std::vector<QString>() : found->second.buttons)
        expected += (expected.empty() ? "" : ", ") + name.toStdString();
    EXPECT_EQ(namesOf(window.storeButtons()), expected);
    static const QRegularExpression saving(QStringLiteral("^(Save|Update)"));
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const bool isStore = std::find(window.storeButtons().cbegin(), window.storeButtons().cend(), button) !=
                             window.storeButtons().cend();
        if (!isStore && saving.match(captionOf(button)).hasMatch())
            ADD_FAILURE() << button->text().toStdString() << " saves beside the one store path";
    }
}

// One refusal of one window's store, met by a click on what stores or by its shortcut.
struct RefusalCase
{
    std::string name;
    WindowCase window;
    StoreCase store;
    Refusal refusal;
    bool byShortcut;
};

inline void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

// Every refusal of every window's stores, by both ways of pressing, from the windows of the program.
std::vector<RefusalCase> everyRefusal()
{
    std::vector<RefusalCase> refusals;
    const std::map<std::string, StoreCase> cases = storeCases();
    for (const WindowCase& window : everyWindow()) {
        const auto found = cases.find(window.name);
        if (found == cases.end())
            continue;
        for (const Refusal& refusal : found->second.refusals) {
            for (const bool byShortcut : {false, true}) {
                std::string name =
                    std::string(window.name) + "_" + refusal.name + (byShortcut ? "_shortcut" : "_click");
                std::replace_if(
                    name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                refusals.push_back({name, window, found->second, refusal, byShortcut});
            }
        }
    }
    return refusals;
}

class RefusedStores : public LeavingTest, public ::testing::WithParamInterface<RefusalCase>
{
};

// A store refused, by a click on its button (which takes the focus) or by its shortcut: after OK the operator is back
// in the box typed in (or the box the refusal names), the caret where it stood, whatever the press, the message and
// the row shown again did with the focus and the caret. The next letter goes there, and nothing is stored.
TEST_P(RefusedStores, TheNextLetterGoesWhereTheCaretWas)
{
    const RefusalCase& c = GetParam();
    const auto caretAfter = [](QWidget* box, int position) {
        // Clicked into, as the operator does, then the caret placed.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        // A box that selects its text when clicked into does so once the click is handled.
        QCoreApplication::processEvents();
        if (auto* combo = qobject_cast<QComboBox*>(box))
            box = combo->lineEdit();
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            line->deselect();
            line->setCursorPosition(position);
        } else {
            auto* memo = static_cast<QPlainTextEdit*>(box);
            QTextCursor cursor = memo->textCursor();
            cursor.setPosition(position);
            memo->setTextCursor(cursor);
        }
    };
    const auto textOfBox = [](const QWidget* box) {
        if (const auto* combo = qobject_cast<const QComboBox*>(box))
            return combo->currentText();
        if (const auto* line = qobject_cast<const QLineEdit*>(box))
            return line->text();
        return static_cast<const QPlainTextEdit*>(box)->toPlainText();
    };
    const QString path = c.store.inSettings ? ps().settingsDb->path() : ps().keyDbPath;
    forms::Form& window = freshWindow(c.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget* box = c.refusal.open(window);
    ASSERT_NE(box, nullptr);
    QWidget* pressed = c.refusal.press ? c.refusal.press(window) : window.storeButtons().front();
    auto* button = qobject_cast<QAbstractButton*>(pressed);
    if (c.byShortcut && (!button || button->shortcut().isEmpty()))
        GTEST_SKIP() << "no shortcut";
    caretAfter(box, c.refusal.caret);
    const QString before = textOfBox(box);
    QTest::keyClicks(box, c.refusal.typed);
    if (!c.refusal.elsewhere.isEmpty())
        OtherInstallation(path).exec(c.refusal.elsewhere.contains(u'%') ? c.refusal.elsewhere.arg(m_system)
                                                                        : c.refusal.elsewhere);
    const QString stored = OtherInstallation(path).contents(c.store.tables);
    dialogs.answerMsgBox(dialogs::vbOK);
    if (c.byShortcut) {
        QTest::keySequence(QApplication::focusWidget(), button->shortcut());
        // A button's shortcut clicks it a moment later, as it shows the button pressed.
        EXPECT_TRUE(QTest::qWaitFor([this] { return dialogs.pending() == 0; }));
    } else {
        // The click takes the focus before it presses.
        if (pressed->focusPolicy() & Qt::ClickFocus)
            pressed->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(pressed, Qt::LeftButton);
    }
    ASSERT_EQ(dialogs.pending(), 0) << "no refusal";
    ASSERT_TRUE(dialogs.shown().last().text.contains(c.refusal.says)) << dialogs.shown().last().text.toStdString();
    if (c.refusal.isRowGone) {
        EXPECT_EQ(OtherInstallation(path).contents(c.store.tables), stored);
        return;
    }
    QWidget* there = c.refusal.named ? c.refusal.named(window) : box;
    ASSERT_EQ(QApplication::focusWidget(), there)
        << (QApplication::focusWidget() ? describe(QApplication::focusWidget()) : std::string("no box"));
    QTest::keyClicks(there, QStringLiteral("Y"));
    if (c.refusal.named)
        EXPECT_TRUE(textOfBox(there).contains(u'Y'));
    else
        EXPECT_EQ(textOfBox(box), QString(before).insert(c.refusal.caret, c.refusal.typed + QStringLiteral("Y")));
    EXPECT_EQ(OtherInstallation(path).contents(c.store.tables), stored);
}

INSTANTIATE_TEST_SUITE_P(EveryStore, RefusedStores, ::testing::ValuesIn(everyRefusal()),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(EveryWindow, SavingWindows, ::testing::ValuesIn(everyWindow()),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return windowCaseName(info.param); });

std::set<std::string> without(const std::set<std::string>& all, const std::set<std::string>& left)
{
    std::set<std::string> rest;
    std::set_difference(all.cbegin(), all.cend(), left.cbegin(), left.cend(), std::inserter(rest, rest.end()));
    return rest;
}

std::string joined(const std::set<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The walk goes through every window the program can make, so a window added to the program is walked too. The
// start window is left out: its load starts the program and unloads the window again, nothing to walk.
TEST_F(LeavingTest, TheWalkGoesThroughEveryWindowOfTheProgram)
{
    const WindowClasses sources = windowClassesOfTheSources();
    EXPECT_EQ(joined(sources.madeOtherwise), "") << "windows no window slot makes";
    std::set<std::string> windows = sources.made;
    windows.erase("FrmStart");
    ASSERT_FALSE(windows.empty()) << "no window found in " << CORVANTA_SOURCE_DIR;
    std::set<std::string> walked;
    for (const WindowCase& walk : everyWindow()) {
        forms::Form& window = walk.window();
        walked.insert(classOf(window));
        window.unload(forms::UnloadMode::AppEnding);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(joined(without(windows, walked)), "") << "windows the walk leaves out";
    EXPECT_EQ(joined(without(walked, windows)), "") << "walked windows the program does not make";
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, LeavingWindows, ::testing::ValuesIn(everyWindow()),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return windowCaseName(info.param); });

} // namespace
