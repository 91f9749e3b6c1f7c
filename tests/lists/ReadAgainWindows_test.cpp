// Every window shows what the files hold when the operator comes back to it after another installation or program
// wrote them, as if it were opened afresh; a window that shows nothing read from a file says so.
#include "EveryWindow.h"
#include "WindowsFixture.h"

#include "common/ProgramState.h"
#include "keysystem/FrmManufacturer.h"
#include "keysystem/PinningChartForm.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/MainMenus.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmPermissions.h"
#include "support/ComingBack.h"
#include "support/OtherInstallation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The lines of a list or grid, their cells side by side.
QString linesOf(const QAbstractItemView& view)
{
    const QAbstractItemModel* model = view.model();
    // The disk's folders are no file of ours, and come in while the tree reads them.
    if (!model || qobject_cast<const QFileSystemModel*>(model))
        return QString();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        lines << cells.join(u'|');
    }
    return lines.join(u'\n');
}

bool isInsideOf(const QWidget* widget, const char* className)
{
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (up->inherits(className))
            return true;
    return false;
}

// What the window shows, control by control in the order the window made them: the texts of the boxes, lists,
// combo boxes (their lines too), grids and labels, and the check marks; of the controls hidden too (a list the window
// shows again once a part of it closes).
QStringList shownTexts(const forms::Form& window)
{
    QStringList texts;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (isInsideOf(control, "QAbstractItemView") || isInsideOf(control, "QComboBox") ||
            isInsideOf(control, "QAbstractSpinBox"))
            continue;
        const QString name = control->objectName() + QStringLiteral(": ");
        if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
            QStringList lines;
            for (int i = 0; i < combo->count(); ++i)
                lines << combo->itemText(i);
            texts << name + combo->currentText() + QStringLiteral(" of ") + lines.join(u'|');
        } else if (const auto* line = qobject_cast<const QLineEdit*>(control)) {
            texts << name + line->text();
        } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control)) {
            texts << name + memo->toPlainText();
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(control)) {
            texts << name + linesOf(*view);
        } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
            texts << name + label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control);
                   button && button->isCheckable()) {
            texts << name + (button->isChecked() ? QStringLiteral("checked") : QStringLiteral("not checked"));
        }
    }
    return texts;
}

// The rows of every kind a window shows, changed by another installation: a key's description, a department, the
// door shown and its hardware, a door more, the key user shown, a program user, the company, the lock brand's lengths
// and a brand more, the legend, a returned and a lost unit, a key user and a system more; the map folder in the
// settings file;
// a map in the system's map file.
void writeWhatEveryWindowShows(SystemNumber system)
{
    const OtherInstallation keyFile(ps().keyDbPath);
    for (const char* sql :
         {"UPDATE Patterns SET Description = 'Spare two' WHERE SystemNumber = ? AND PageNumber = 1 AND Position = 0",
          "INSERT INTO Department (Department, SystemNumber) VALUES ('STORES', ?)",
          "UPDATE Doors SET DoorDescription = 'Rear', Text1 = 'Hinge' WHERE SystemNumber = ?",
          "INSERT INTO Doors (DoorID, DoorLabel, DoorDescription, CutsLabel, SystemNumber) SELECT SystemID * 10000 + "
          "2, "
          "'D2', 'Side', 'K1          ', SystemID FROM KeySystem WHERE SystemID = ?",
          "UPDATE KeyUsers SET Title = 'Boss' WHERE SystemNumber = ?",
          "INSERT INTO KeyUsers (UserID, UserIDNumber, Firstname, Lastname, Department, SystemNumber) VALUES (2, "
          "'5678', 'Ann', 'Lee', 'SALES', ?)",
          "INSERT INTO ProgramUsers (ProgramUserID, UserName, Password) SELECT 3, 'Auditor', '' WHERE ? IS NOT NULL",
          "UPDATE CompanyInfo SET CompanySlogan = 'Keys counted' WHERE ? IS NOT NULL",
          "UPDATE Manufacturer SET Bottom0 = '.30', Top0 = '.40' WHERE Name = 'ACME' AND ? IS NOT NULL",
          "INSERT INTO Manufacturer (Name) SELECT 'BOLT' WHERE ? IS NOT NULL",
          "UPDATE Activity SET Value1 = 'Bolted' WHERE SystemNumber = ?",
          "INSERT INTO ReturnKey (Date, Time, KeyID, UnitID, UserName, UserDepartment, Report, LoggedUser, "
          "SystemNumber) VALUES ('2024-02-06T00:00:00', '1899-12-30T11:00:00', 'K1', '3', 'LEE ANN', 'SALES', "
          "'Back too', 'admin', ?)",
          "INSERT INTO LostKeys (Date, Time, KeyID, UnitID, UserName, UserDepartment, Report, LoggedUser, "
          "SystemNumber) VALUES ('2024-02-06T00:00:00', '1899-12-30T11:00:00', 'K1', '4', 'LEE ANN', 'SALES', "
          "'Gone too', 'admin', ?)",
          "INSERT INTO KeySystem (SystemID, SystemName) VALUES (? + 1, 'South')"})
        keyFile.exec(QString::fromLatin1(sql), {system});
    OtherInstallation(ps().settingsDb->path())
        .exec(QStringLiteral("UPDATE SystemInfo SET NetworkPath = '/elsewhere/maps' WHERE rowid = (SELECT MAX(rowid) "
                             "FROM SystemInfo)"));
    OtherInstallation(ps().mapDb->path())
        .exec(QStringLiteral("INSERT INTO Map (MapName, SystemNumber) VALUES ('Annex', ?)"), {ps().currentMapFileID});
}

// The window afresh, showing what it shows of the files: the stored row picked where it has rows to pick; a pinning
// chart shows the key handed to it (the main window's key when the test began), with its brand's lengths as stored.
forms::Form& openShowingRows(const WindowCase& walked, const PinningChartInput& handedKey)
{
    forms::Form* opened = &freshWindow(walked);
    if (forms::FormRegistry::instance().hasEnded()) {
        // A window of the run ends the program as it closes: it opens afresh on the program started again.
        forms::FormRegistry::instance().reset();
        opened = &walked.window();
        opened->showForm();
    }
    forms::Form& window = *opened;
    showStoredRow(walked.name, window);
    if (auto* chart = dynamic_cast<PinningChartForm*>(&window))
        chart->showChart(*ps().keyDb, handedKey);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    return window;
}

class ReadAgainWindows : public LeavingTest, public ::testing::WithParamInterface<std::tuple<WindowCase, Way>>
{
};

// Brought back after the write, from another window of ours or from another program, the window shows what the same
// window opened afresh shows; a window showing stored rows shows them changed, and one that declares it shows nothing
// stored shows what it showed.
TEST_P(ReadAgainWindows, TheWindowBroughtBackShowsWhatItShowsOpenedAfresh)
{
    const auto& [walked, way] = GetParam();
    const PinningChartInput handedKey = frmMain().selectedKeyChart();
    forms::Form& window = openShowingRows(walked, handedKey);
    const bool showsStored = window.showsStored();
    const QStringList before = shownTexts(window);
    const qsizetype messages = dialogs.shown().size();
    comeBackAfter(window, way, [this] { writeWhatEveryWindowShows(m_system); });
    const QStringList after = shownTexts(window);
    EXPECT_EQ(dialogs.shown().size(), messages) << dialogs.shown().last().text.toStdString();

    const QStringList afresh = shownTexts(openShowingRows(walked, handedKey));
    EXPECT_EQ(after.join(u'\n').toStdString(), afresh.join(u'\n').toStdString());
    if (showsStored)
        EXPECT_NE(before, after) << "the window shows none of the rows written";
    else
        EXPECT_EQ(before, after) << "a window that shows rows of the files declares it shows nothing stored";
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ReadAgainWindows,
                         ::testing::Combine(::testing::ValuesIn(everyWindow()),
                                            ::testing::Values(Way::FromAnotherWindowOfOurs, Way::FromAnotherProgram)),
                         [](const auto& info) {
                             return windowCaseName(std::get<0>(info.param)) + "_" + nameOf(std::get<1>(info.param));
                         });

class ReadAgain : public LeavingTest, public ::testing::WithParamInterface<Way>
{
};

// A write by another program moves no caret: the name box of User Permissions, "Clerk" with the caret after "Cl",
// brought back, then "x", holds "Clxerk".
TEST_P(ReadAgain, TheCaretStaysWhereItWas)
{
    FrmPermissions& w = frmPermissions();
    w.showForm();
    ASSERT_TRUE(showStoredRow("Permissions", w));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit* name = w.cmbUser->lineEdit();
    name->setFocus();
    name->setCursorPosition(2);
    comeBackAfter(w, GetParam(), [this] { writeWhatEveryWindowShows(m_system); });
    ASSERT_NE(w.cmbUser->findText(QStringLiteral("Auditor")), -1) << "not read again";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    EXPECT_EQ(name->text(), QStringLiteral("Clxerk"));
}

INSTANTIATE_TEST_SUITE_P(Ways, ReadAgain, ::testing::Values(Way::FromAnotherWindowOfOurs, Way::FromAnotherProgram),
                         [](const auto& info) { return nameOf(info.param); });

// A window left with a list of it dropped down or a menu of it open.
struct OpenPopup
{
    const char* what;
    std::function<forms::Form&()> open;
    std::function<void()> dropDown;
    std::function<void()> closeUp;
    std::function<bool()> isRead;
};

void PrintTo(const OpenPopup& c, std::ostream* os)
{
    *os << c.what;
}

const OpenPopup kOpenPopups[] = {
    {"PinSizesBrandList",
     []() -> forms::Form& {
         frmManufacturer().showForm();
         return frmManufacturer();
     },
     [] { frmManufacturer().cmbLockBrand->showPopup(); }, [] { frmManufacturer().cmbLockBrand->hidePopup(); },
     [] { return frmManufacturer().cmbLockBrand->findText(QStringLiteral("BOLT")) != -1; }},
    {"MainWindowDepartmentList", []() -> forms::Form& { return frmMain(); },
     [] { frmMain().cmbDepartment->showPopup(); }, [] { frmMain().cmbDepartment->hidePopup(); },
     [] { return frmMain().cmbDepartment->findText(QStringLiteral("STORES")) != -1; }},
    {"MainWindowFileMenu", []() -> forms::Form& { return frmMain(); },
     [] { frmMain().menus().menu(QStringLiteral("mnuFile"))->popup(frmMain().mapToGlobal(QPoint(10, 10))); },
     [] { frmMain().menus().menu(QStringLiteral("mnuFile"))->hide(); },
     [] { return frmMain().cmbDepartment->findText(QStringLiteral("STORES")) != -1; }},
};

class ReadAgainAfterAPopup : public LeavingTest, public ::testing::WithParamInterface<OpenPopup>
{
};

// The operator leaves the program while a list of the window is dropped down or a menu of it is open: the window
// stayed the program's active one, so nothing activates it when the operator comes back. The return reads all the
// same, once the list or menu is closed, not under it.
TEST_P(ReadAgainAfterAPopup, TheReturnReadsOnceTheListOrMenuCloses)
{
    const OpenPopup& c = GetParam();
    forms::Form& window = c.open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    c.dropDown();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    writeWhatEveryWindowShows(m_system);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(c.isRead()) << "read under the open list or menu";
    c.closeUp();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(c.isRead());
}

INSTANTIATE_TEST_SUITE_P(Popups, ReadAgainAfterAPopup, ::testing::ValuesIn(kOpenPopups),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
