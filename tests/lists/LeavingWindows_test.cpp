// Every way out of every window keeps what was typed: it is stored, or the operator is asked first.
#include "EveryWindow.h"
#include "WindowsFixture.h"

#include "common/ProgramState.h"
#include "doors/FrmDoors.h"
#include "keyusers/FrmKeyUsers.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/MainMenus.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmDepartments.h"
#include "shell/FrmExit.h"
#include "shell/FrmLogoff.h"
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
    ps().isAutoLogoffOn = true;
    FrmLogoff& warning = frmLogoff();
    warning.showForm();
    warning.Timer1->stop();
    for (int step = 0; step < 200 && !forms::FormRegistry::instance().hasEnded(); ++step)
        warning.Timer1_Timer();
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

// A save refused with the typing kept (the row changed elsewhere): after OK the operator is back in the box typed in,
// the caret where it stood, whatever the click that saved and the row shown again did with the focus and the caret.
// The next letter goes where the caret was, and nothing is stored under another row.
TEST_F(LeavingTest, AfterARefusalThatKeepsTheTypingTheNextLetterGoesWhereTheCaretWas)
{
    // The box is typed in at the caret, placed after its first letters.
    const auto caretAfter = [](QWidget* box, int position) {
        box->setFocus(Qt::MouseFocusReason);
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            line->setCursorPosition(position);
        } else {
            auto* memo = static_cast<QPlainTextEdit*>(box);
            QTextCursor cursor = memo->textCursor();
            cursor.setPosition(position);
            memo->setTextCursor(cursor);
        }
    };
    const auto textOfBox = [](const QWidget* box) {
        if (const auto* line = qobject_cast<const QLineEdit*>(box))
            return line->text();
        return static_cast<const QPlainTextEdit*>(box)->toPlainText();
    };
    const auto pressAs = [](QAbstractButton* button) {
        // The click takes the focus before it presses.
        button->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    const QString wherePattern = QStringLiteral(" WHERE SystemNumber = ? AND PageNumber = 1 AND Position = 0");
    const struct
    {
        const char* name;
        std::function<QWidget*()> open; // shows the row, gives the box to type in
        int caret;                      // where the caret is put before the typing
        QString changeElsewhere;
        std::function<void()> save;
        QString stored;   // what the row typed over holds, read after
        QString rowCount; // how many rows its table holds, read after
        QString typed;    // the box's text after the refusal and one more letter
    } cases[] = {
        {"main window", [] { return static_cast<QWidget*>(frmMain().txtDescription); }, 5,
         QStringLiteral("UPDATE Patterns SET KeyWay = 'KW9'") + wherePattern,
         [] { frmMain().pageView().SelectCell(1); }, QStringLiteral("SELECT Description FROM Patterns") + wherePattern,
         QStringLiteral("SELECT COUNT(*) FROM Patterns WHERE SystemNumber = ? AND Description = 'Spare key'"),
         QStringLiteral("SpareXY key")},
        {"door register",
         [] {
             FrmDoors& doors = frmDoors();
             doors.showForm();
             typeInto(doors.cmbDoorLabel, QStringLiteral("D1"));
             return static_cast<QWidget*>(doors.txtDoorDescription);
         },
         4, QStringLiteral("UPDATE Doors SET DoorLocation = 'South wing' WHERE SystemNumber = ?"),
         [&pressAs] { pressAs(frmDoors().cmdSave); },
         QStringLiteral("SELECT DoorDescription FROM Doors WHERE SystemNumber = ?"),
         QStringLiteral("SELECT COUNT(*) FROM Doors WHERE SystemNumber = ?"), QStringLiteral("FronXYt")},
        {"Key Users",
         [] {
             FrmKeyUsers& users = frmKeyUsers();
             users.showForm();
             clicked(users.lstKeyHolders, QStringLiteral("1234 "));
             return static_cast<QWidget*>(users.txtTitle);
         },
         2, QStringLiteral("UPDATE KeyUsers SET Status = 'Away' WHERE SystemNumber = ?"),
         [&pressAs] { pressAs(frmKeyUsers().cmdAddUser); },
         QStringLiteral("SELECT Title FROM KeyUsers WHERE SystemNumber = ?"),
         QStringLiteral("SELECT COUNT(*) FROM KeyUsers WHERE SystemNumber = ?"), QStringLiteral("ClXYerk")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* box = c.open();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
        const QString storedBefore = ps().keyDb->scalar(c.stored, {m_system})->toString();
        const int rowsBefore = ps().keyDb->scalar(c.rowCount, {m_system})->toInt();
        caretAfter(box, c.caret);
        QTest::keyClicks(box, QStringLiteral("X"));
        OtherInstallation(ps().keyDbPath).exec(c.changeElsewhere, {m_system});
        dialogs.answerMsgBox(dialogs::vbOK);
        c.save();
        ASSERT_EQ(dialogs.pending(), 0);
        ASSERT_TRUE(dialogs.shown().last().text.contains(QStringLiteral("was changed after it was shown here")));
        EXPECT_EQ(dialogs.shown().last().title, ps().appTitle);
        EXPECT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Y"));
        EXPECT_EQ(textOfBox(box), c.typed);
        EXPECT_EQ(ps().keyDb->scalar(c.stored, {m_system})->toString(), storedBefore);
        EXPECT_EQ(ps().keyDb->scalar(c.rowCount, {m_system})->toInt(), rowsBefore);
    }
}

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
