// Every window shows what the files hold when the operator comes back to it after another installation or program
// wrote them, as if it were opened afresh; a window that shows nothing read from a file says so.
#include "EveryWindow.h"
#include "WindowsFixture.h"

#include "charts/FrmPrintKeyPages.h"
#include "common/ProgramState.h"
#include "common/picker/ReportPickerWindow.h"
#include "doors/FrmCrossKeyed.h"
#include "keysystem/FrmManufacturer.h"
#include "keysystem/PinningChartForm.h"
#include "keyusers/FrmKeyUsers.h"
#include "lists/FrmPrintHardware.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/MainMenus.h"
#include "maps/FrmMap.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmPermissions.h"
#include "support/ComingBack.h"
#include "support/KeySystemFixture.h"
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
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>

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

// What another installation writes to one table of one of the program's files: rows every window that shows the table
// shows changed, and rows added. A key-system statement's '?' is the open system's number, a map file's the system's
// map set.
struct TableWrite
{
    enum class File
    {
        KeySystem,
        Settings,
        Maps,
    };
    File file;
    const char* table;
    std::vector<const char*> statements;
};

using File = TableWrite::File;

const TableWrite kTableWrites[] = {
    {File::KeySystem,
     "KeySystem",
     {"UPDATE KeySystem SET SystemName = 'North Two', Address = '2 Side St', Notes = 'Moved' WHERE SystemID = ?",
      "INSERT INTO KeySystem (SystemID, SystemName) VALUES (? + 1, 'South')"}},
    {File::KeySystem, "KeySystemCounter", {"INSERT INTO KeySystemCounter (Value) SELECT ? + 1"}},
    {File::KeySystem,
     "Patterns",
     {"UPDATE Patterns SET Description = 'Spare two', KeyWay = 'KW2' WHERE SystemNumber = ? AND PageNumber = 1 AND "
      "Position = 0"}},
    {File::KeySystem, "AllKeys", {"UPDATE AllKeys SET KeyWay = 'KW3' WHERE SystemNumber = ?"}},
    {File::KeySystem, "Department", {"INSERT INTO Department (Department, SystemNumber) VALUES ('STORES', ?)"}},
    {File::KeySystem,
     "Doors",
     {"UPDATE Doors SET DoorDescription = 'Rear', DoorLocation = 'South wing', Text1 = 'Hinge' WHERE SystemNumber = ?",
      "INSERT INTO Doors (DoorID, DoorLabel, DoorDescription, CutsLabel, SystemNumber) SELECT SystemID * 10000 + 2, "
      "'D2', 'Side', 'K1          ', SystemID FROM KeySystem WHERE SystemID = ?"}},
    {File::KeySystem,
     "CrossKeyed",
     {"INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1) VALUES (?, ? * 10000 + 1, 'K1          ')"}},
    {File::KeySystem,
     "KeyUsers",
     {"UPDATE KeyUsers SET Title = 'Boss' WHERE SystemNumber = ?",
      "INSERT INTO KeyUsers (UserID, UserIDNumber, Firstname, Lastname, Department, SystemNumber) VALUES (2, '5678', "
      "'Ann', 'Lee', 'SALES', ?)"}},
    {File::KeySystem,
     "KeyUnit",
     {"INSERT INTO KeyUnit (UnitIDNumber, UnitID, KeyID, SystemNumber) VALUES (7, '7', 'K1          ', ?)"}},
    {File::KeySystem,
     "UsertoUnit",
     {"INSERT INTO UsertoUnit (KeyID, UnitID, UserID, SystemNumber, KeyUsersID) VALUES ('K1          ', '7', '1', ?, "
      "20240301)"}},
    {File::KeySystem,
     "ReturnKey",
     {"INSERT INTO ReturnKey (Date, Time, KeyID, UnitID, UserName, UserDepartment, Report, LoggedUser, SystemNumber) "
      "VALUES ('2024-02-06T00:00:00', '1899-12-30T11:00:00', 'K1', '3', 'LEE ANN', 'SALES', 'Back too', 'admin', ?)"}},
    {File::KeySystem,
     "LostKeys",
     {"INSERT INTO LostKeys (Date, Time, KeyID, UnitID, UserName, UserDepartment, Report, LoggedUser, SystemNumber) "
      "VALUES ('2024-02-06T00:00:00', '1899-12-30T11:00:00', 'K1', '4', 'LEE ANN', 'SALES', 'Gone too', 'admin', ?)"}},
    {File::KeySystem, "ReturnKeyCounter", {"INSERT INTO ReturnKeyCounter (Value) SELECT ? + 100"}},
    {File::KeySystem, "LostKeysCounter", {"INSERT INTO LostKeysCounter (Value) SELECT ? + 100"}},
    {File::KeySystem,
     "ProgramUsers",
     {"INSERT INTO ProgramUsers (ProgramUserID, UserName, Password) SELECT 3, 'Auditor', '' WHERE ? IS NOT NULL"}},
    {File::KeySystem,
     "CompanyInfo",
     {"UPDATE CompanyInfo SET CompanyName = 'Acme Two', CompanySlogan = 'Keys counted', KeyPolicy1 = 'Sign twice ', "
      "CompanyAddress = '2 Main St' WHERE ? IS NOT NULL"}},
    {File::KeySystem,
     "Manufacturer",
     {"UPDATE Manufacturer SET Bottom0 = '.30', Top0 = '.40' WHERE Name = 'ACME' AND ? IS NOT NULL",
      "INSERT INTO Manufacturer (Name) SELECT 'BOLT' WHERE ? IS NOT NULL"}},
    {File::KeySystem, "Activity", {"UPDATE Activity SET Value1 = 'Bolted' WHERE SystemNumber = ?"}},
    {File::Settings,
     "SystemInfo",
     {"UPDATE SystemInfo SET NetworkPath = '/elsewhere/maps' WHERE rowid = (SELECT MAX(rowid) FROM SystemInfo)"}},
    {File::Maps, "Map", {"INSERT INTO Map (MapName, SystemNumber) VALUES ('Annex', ?)"}},
    {File::Maps, "MapCounter", {"INSERT INTO MapCounter (Value) SELECT 500 WHERE ? IS NOT NULL"}},
};

// Another installation on each of the program's files, as the open system has them.
class OtherInstallations
{
public:
    OtherInstallations()
        : m_files{std::make_unique<OtherInstallation>(ps().keyDbPath),
                  std::make_unique<OtherInstallation>(ps().settingsDb->path()),
                  std::make_unique<OtherInstallation>(ps().mapDb->path())}
    {
    }

    const OtherInstallation& of(File file) const { return *m_files.at(std::size_t(file)); }

    // Writes the table as one save of the other installation.
    void write(const TableWrite& table, SystemNumber system) const
    {
        const QVariant number = table.file == File::Maps ? QVariant(ps().currentMapFileID) : QVariant(system);
        QStringList statements;
        for (const char* sql : table.statements) {
            QString statement = QString::fromLatin1(sql);
            statement.replace(u'?', number.toString().prepend(u'\'').append(u'\''));
            statements << statement;
        }
        of(table.file).execTogether(statements);
    }

    // Every table of the three files: those the writes must cover. Not the key-system file's change counts, which
    // every write moves.
    QStringList tables() const
    {
        QStringList names;
        for (const auto& file : m_files) {
            QString error;
            EXPECT_TRUE(file->database().forEachRow(
                QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' AND "
                               "name <> 'TableChanges'"),
                {},
                [&names](const QVariantList& values) {
                    names << values.at(0).toString();
                    return true;
                },
                &error))
                << error.toStdString();
        }
        return names;
    }

private:
    std::array<std::unique_ptr<OtherInstallation>, 3> m_files;
};

// Every table of the files, each changed as above: what the other tests of this file come back after.
void writeWhatEveryWindowShows(SystemNumber system)
{
    const OtherInstallations others;
    for (const TableWrite& table : kTableWrites)
        others.write(table, system);
}

// The window afresh, showing what it shows of the files: the stored row picked where it has rows to pick; a pinning
// chart shows the key handed to it (the main window's key when the test began), with its brand's lengths as stored.
forms::Form& openShowingRows(const WindowCase& walked, const PinningChartInput& handedKey)
{
    // The door map shows the stored door handed to it.
    ProgramState& s = ps();
    s.mapDoorID = s.currentSystemID * 10000 + 1;
    s.mapDoorLabel = QStringLiteral("D1");
    s.mapDoorKeyID = QStringLiteral("K1");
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
        chart->showChart(*ps().keyDb, [handedKey] { return std::optional(handedKey); });
    // The stored door on the cross-key page, as the door register hands it over.
    if (auto* page = dynamic_cast<CrossKeyPage*>(&window))
        page->showDoor(ps().currentSystemID * 10000 + 1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    return window;
}

// How the operator prints what a window prints, the questions it asks answered.
void print(forms::Form& window, ScriptedDialogs& dialogs)
{
    const auto press = [](QAbstractButton* button) {
        if (button->isVisible() && button->isEnabled())
            QTest::mouseClick(button, Qt::LeftButton);
    };
    if (auto* main = dynamic_cast<FrmMain*>(&window)) {
        // A page printed asks about its pinning charts after.
        dialogs.answerMsgBox(dialogs::vbNo);
        press(main->cmdPrintPage);
    } else if (auto* users = dynamic_cast<FrmKeyUsers*>(&window)) {
        dialogs.answerMsgBox(dialogs::vbYes).answerPrint(dialogs::PrintChoice{});
        press(users->cmdPrintKeySignature);
    } else if (auto* page = dynamic_cast<CrossKeyPage*>(&window)) {
        press(page->cmdPrint);
    } else if (auto* chart = dynamic_cast<PinningChartForm*>(&window)) {
        press(chart->cmdPrint);
    } else if (auto* map = dynamic_cast<FrmMap*>(&window)) {
        if (map->cmdPrintMap->isEnabled())
            dialogs.answerPrint(dialogs::PrintChoice{});
        press(map->cmdPrintMap);
    } else if (auto* report = dynamic_cast<ReportPickerWindow*>(&window)) {
        press(report->picker->cmdAddAll);
        // The key issue chart and the hardware totals ask where to print them.
        if (dynamic_cast<FrmPrintKeyPages*>(report) || dynamic_cast<FrmPrintHardware*>(report))
            dialogs.answerPrint(dialogs::PrintChoice{});
        press(report->cmdPrint);
        // The print list as it was: what the window shows next is what it shows of the files.
        QListWidget* chosen = report->picker->lstPrintKeys;
        while (chosen->count() > 0 && report->picker->cmdRemove->isEnabled()) {
            chosen->item(0)->setSelected(true);
            press(report->picker->cmdRemove);
        }
    }
}

// What the window shows, and what it prints then.
QStringList shownAndPrinted(forms::Form& window, ScriptedDialogs& dialogs, const RecordingPrinter& printer)
{
    QStringList texts = shownTexts(window);
    texts.prepend(QStringLiteral("title: ") + window.windowTitle());
    const qsizetype printed = printer.endedJobs().size();
    print(window, dialogs);
    for (const printer::RecordedJob& job : printer.endedJobs().mid(printed)) {
        for (const printer::RecordedPage& page : job.pages)
            texts << QStringLiteral("printed: ") + page.textLines().join(u'\n');
    }
    return texts;
}

class ReadAgainWindows : public LeavingTest, public ::testing::WithParamInterface<std::tuple<WindowCase, Way>>
{
protected:
    // A unit issued of the key, so that the key issue chart has something to print.
    void SetUp() override
    {
        LeavingTest::SetUp();
        ASSERT_TRUE(fixture::write(*ps().keyDb,
                                   QStringLiteral("INSERT INTO KeyUnit (UnitIDNumber, UnitID, KeyID, SystemNumber) "
                                                  "VALUES (1, '1', 'K1          ', ?)"),
                                   {m_system}));
    }
};

// Another installation writes one table, and the next: brought back after each write, from another window of ours or
// from another program, the window shows and prints what the same window opened afresh shows and prints. So a window
// that shows a table follows a write to it, whichever table it is. A window showing stored rows shows some of them
// changed, and one that declares it shows nothing stored shows what it showed.
TEST_P(ReadAgainWindows, AfterAWriteToOneTableTheWindowShowsAndPrintsWhatItDoesOpenedAfresh)
{
    const auto& [walked, way] = GetParam();
    const PinningChartInput handedKey = frmMain().selectedKeyChart();
    const OtherInstallations others;
    QStringList written;
    for (const TableWrite& table : kTableWrites)
        written << QString::fromLatin1(table.table);
    for (const QString& table : others.tables())
        EXPECT_TRUE(written.contains(table)) << table.toStdString() << " is written by no case here";

    forms::Form* window = &openShowingRows(walked, handedKey);
    const bool showsStored = window->showsStored();
    const QStringList first = shownAndPrinted(*window, dialogs, printer);
    for (const TableWrite& table : kTableWrites) {
        SCOPED_TRACE(table.table);
        const qsizetype messages = dialogs.shown().size();
        comeBackAfter(*window, way, [&] { others.write(table, m_system); });
        EXPECT_EQ(dialogs.shown().size(), messages) << dialogs.shown().last().text.toStdString();
        const QStringList after = shownAndPrinted(*window, dialogs, printer);

        window = &openShowingRows(walked, handedKey);
        const QStringList afresh = shownAndPrinted(*window, dialogs, printer);
        EXPECT_EQ(after.join(u'\n').toStdString(), afresh.join(u'\n').toStdString());
    }
    const QStringList last = shownAndPrinted(*window, dialogs, printer);
    if (showsStored)
        EXPECT_NE(first, last) << "the window shows none of the rows written";
    else
        EXPECT_EQ(first, last) << "a window that shows rows of the files declares it shows nothing stored";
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
