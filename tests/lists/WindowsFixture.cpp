/*
 * Helpers for tests that walk every window: a fixture that opens a generated key system, stores
 * one row for each window that displays one and shows the main window, plus functions that pick a
 * stored row in a given window, reopen a case's window from scratch and run the inactivity log-off
 * to its end. SetUp stores the rows before the main window is shown, so windows opened later find
 * them. TearDown resets the form registry before the base teardown, so no form is carried into the
 * next test.
 */
#include "WindowsFixture.h"

#include "common/ProgramState.h"
#include "doors/FrmDoors.h"
#include "keyusers/FrmKeyUsers.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmDepartments.h"
#include "shell/FrmLogoff.h"
#include "shell/FrmPermissions.h"
#include "support/Clicks.h"
#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

bool clicked(QListWidget* list, const QString& text)
{
    // findItems returns matches in list order and value(0) yields null when there are none, so the
    // first line that begins with the text is taken.
    QListWidgetItem* item = list->findItems(text, Qt::MatchStartsWith).value(0);
    if (!item) {
        // ADD_FAILURE records a non-fatal failure, so the caller still gets false and decides
        // whether to go on.
        ADD_FAILURE() << "no line " << text.toStdString() << " in " << list->objectName().toStdString();
        return false;
    }
    clickListItem(item);
    return true;
}

// Each branch casts to the concrete form without a check, so the window passed must be of the type
// its name selects.
bool showStoredRow(const std::string& name, forms::Form& window)
{
    if (name == "Doors") {
        // The Doors window is brought to its row by typing the label into the combo box; "D1" is
        // the door label storeRowsToShow inserts.
        typeInto(static_cast<FrmDoors&>(window).cmbDoorLabel, QStringLiteral("D1"));
        return true;
    }
    if (name == "KeyUsers") {
        auto& users = static_cast<FrmKeyUsers&>(window);
        // The trailing blank keeps "1234 " from matching a line for a longer number such as 12345.
        return clicked(users.lstKeyHolders, QStringLiteral("1234 "));
    }
    if (name == "Permissions") {
        auto& permissions = static_cast<FrmPermissions&>(window);
        // "Clerk" is the program user storeRowsToShow inserts.
        chooseComboLine(permissions.cmbUser, permissions.cmbUser->findText(QStringLiteral("Clerk")));
        return true;
    }
    if (name == "Departments") {
        auto& departments = static_cast<FrmDepartments&>(window);
        // If the department is not found, the function returns before the click, so Rename is
        // never pressed with no department selected.
        if (!clicked(departments.lstDepartment, QStringLiteral("SALES")))
            return false;
        QTest::mouseClick(departments.cmdRename, Qt::LeftButton);
        return true;
    }
    // Any other window name gives false.
    return false;
}

forms::Form& freshWindow(const WindowCase& walked)
{
    // Any instance the registry still holds is unloaded first; otherwise the window shown below
    // would not be a fresh one.
    if (forms::Form* loaded = forms::FormRegistry::instance().find(walked.window().objectName()))
        loaded->unload(forms::UnloadMode::AppEnding);
    // Deferred deletions posted so far are carried out now, before the window is obtained again
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forms::Form& window = walked.window();
    window.showForm();
    return window;
}

void runTheLogOff()
{
    ps().isAutoLogoffOn = true;
    FrmLogoff& warning = frmLogoff();
    warning.showForm();
    // The timer is stopped so that only the loop's direct calls to the handler count down.
    warning.Timer1->stop();
    // The loop stops as soon as the registry reports the application ended; the cap of 200 ticks
    // keeps a log-off that never ends from hanging the test.
    for (int step = 0; step < 200 && !forms::FormRegistry::instance().hasEnded(); ++step)
        warning.Timer1_Timer();
}

void LeavingTest::SetUp()
{
    WindowTest::SetUp();
    // The assignment sits inside the assertion, so m_system is set for the statements below, and a
    // zero result aborts SetUp.
    ASSERT_NE(m_system = openSystem(typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630"))), 0);
    // The selected key has a Key ID and every detail, so every detail box of the main window holds something a
    // save stores.
    ASSERT_TRUE(fixture::write(*ps().keyDb,
                               QStringLiteral("UPDATE Patterns SET Label = 'K1          ', KeyWay = 'KW1', "
                                              "Department = 'SALES', Description = 'Spare key' WHERE "
                                              "SystemNumber = ? AND PageNumber = 1 AND Position = 0"),
                               {m_system}));
    // The rows must be stored before the main window is shown so that it and the windows opened
    // from it read them.
    storeRowsToShow();
    showMainWindow();
}

void LeavingTest::TearDown()
{
    // The registry is reset before the base class tears down, so no loaded form outlives the
    // test's database.
    forms::FormRegistry::instance().reset();
    WindowTest::TearDown();
}

// Rows for the windows that show one, each field with a value of its own: a door, a key user, a program user, a
// department, the company, the lengths of the system's lock brand, the map legend, a returned and a lost unit.
void LeavingTest::storeRowsToShow()
{
    // Only statements containing '%' go through arg. The CompanyInfo, Manufacturer and
    // ProgramUsers rows have no placeholder and are not tied to the system. For system 3, "%1 *
    // 10000 + 1" becomes DoorID 30001.
    const QString system = QString::number(m_system);
    for (const QString& sql :
         {QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, DoorDescription, DoorLocation, CutsLabel, Text1, "
                         "Text2, Sing2, Long1, Crosskeyed, LinkMapID, SystemNumber) VALUES (%1 * 10000 + 1, 'D1', "
                         "'Front', 'North wing', 'K1          ', 'Lever', 'Brass', 1, 20240105, 0, 1, %1)"),
          QStringLiteral("INSERT INTO KeyUsers (UserID, UserIDNumber, Firstname, Lastname, Title, Status, "
                         "Department, WorkPhone, Extention, HomePhone, Employee, SystemNumber) VALUES (1, '1234', "
                         "'John', 'Smith', 'Clerk', 'Active', 'SALES', '555', '12', '556', 1, %1)"),
          QStringLiteral("INSERT INTO Department (Department, SystemNumber) VALUES ('SALES', %1)"),
          QStringLiteral("INSERT INTO CompanyInfo (CompanyName, CompanyAddress, CompanySlogan, CompanyMemo, "
                         "KeyPolicy1, KeyPolicy2, CompanyLogo) VALUES ('Acme', '1 Main St', 'Keys kept', 'Memo', "
                         "'Sign for ', 'every key', '/nowhere/logo.bmp')"),
          QStringLiteral("INSERT INTO Manufacturer (Name, Bottom0, Bottom1, Bottom2, Bottom3, Bottom4, Bottom5, "
                         "Bottom6, Bottom7, Bottom8, Bottom9, Top0, Top1, Top2, Top3, Top4, Top5, Top6, Top7, Top8, "
                         "Top9) VALUES ('ACME', '.10', '.11', '.12', '.13', '.14', '.15', '.16', '.17', '.18', "
                         "'.19', '.20', '.21', '.22', '.23', '.24', '.25', '.26', '.27', '.28', '.29')"),
          QStringLiteral("INSERT INTO Activity (SystemNumber, Form, Value1, Value2, Value3, Value4, Value5, "
                         "Value6, LoggedUser) VALUES (%1, 'Exits', 'Locked', 'Alarmed', 'Open', 'Fire', 'Roof', "
                         "'Yard', 'Spare')"),
          QStringLiteral("INSERT INTO ProgramUsers (ProgramUserID, UserName, Password, RunReports) VALUES (2, "
                         "'Clerk', '', 1)"),
          QStringLiteral("INSERT INTO ReturnKey (Date, Time, KeyID, UnitID, UserName, UserDepartment, Report, "
                         "LoggedUser, SystemNumber) VALUES ('2024-01-05T00:00:00', '1899-12-30T10:00:00', "
                         "'K1', '1', 'SMITH JOHN', 'SALES', 'Back', 'admin', %1)"),
          QStringLiteral("INSERT INTO LostKeys (Date, Time, KeyID, UnitID, UserName, UserDepartment, Report, "
                         "LoggedUser, SystemNumber) VALUES ('2024-01-05T00:00:00', '1899-12-30T10:00:00', "
                         "'K1', '2', 'SMITH JOHN', 'SALES', 'Gone', 'admin', %1)")})
        ASSERT_TRUE(fixture::write(*ps().keyDb, sql.contains(u'%') ? sql.arg(system) : sql));
    ps().isFirstRun = false;
}
