// What a store writes is what the operator typed over what the window showed: a field another program stored
// meanwhile, and the operator left alone, keeps that program's value; and the values written are those on the
// screen.
#include "EveryWindow.h"

#include "common/GuardedWrite.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "doors/FrmDoors.h"
#include "keysystem/FrmManufacturer.h"
#include "keysystem/PinSizes.h"
#include "keyusers/FrmKeyUsers.h"
#include "mainwindow/FrmMain.h"
#include "maps/FrmMap.h"
#include "maps/FrmMapLegend.h"
#include "maps/MapViewBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmCompanyInfo.h"
#include "shell/FrmPermissions.h"
#include "support/Clicks.h"
#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"
#include "support/WindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

class StoredAsTypedTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_NE(m_system = openSystem(typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630"))), 0);
        ps().isFirstRun = false;
        showMainWindow();
    }

    void TearDown() override
    {
        forms::FormRegistry::instance().reset();
        WindowTest::TearDown();
    }

    void store(const QString& sql) const { ASSERT_TRUE(fixture::write(*ps().keyDb, ofSystem(sql))); }
    void elsewhere(const QString& sql) const { OtherInstallation(ps().keyDbPath).exec(ofSystem(sql)); }
    QString read(const QString& sql) const { return ps().keyDb->scalar(ofSystem(sql))->toString(); }
    // The statement with the open system's number for %1, where it has one.
    QString ofSystem(const QString& sql) const { return sql.contains(QStringLiteral("%1")) ? sql.arg(m_system) : sql; }

    SystemNumber m_system = 0;
};

// Types over what the box holds, as an operator retypes it; a check box is clicked.
void typeOver(QWidget* box, const QString& text)
{
    if (auto* check = qobject_cast<QCheckBox*>(box)) {
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
        return;
    }
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// A window whose boxes its binding ties to the fields of a stored row: the row, how the window comes to show it,
// the box the operator types in, and a field of the same row another program changes meanwhile.
struct StoreCase
{
    const char* window;
    QString row; // stores the row (%1: the system)
    std::function<QWidget*()> open;
    QString changeElsewhere;
    QString readChanged; // what the changed field holds, read after
    QString changedTo;
    QString readTyped; // what the typed field holds, read after
    QString typed;
    // Where the first save is refused, the change elsewhere shown under the typing for the next save to store: the
    // answers to the refusal and to what the window asks after it.
    std::vector<int> answersToTheRefusal;
    // How the operator types it in a control other than a box; typeOver where none.
    std::function<void(QWidget*, const QString&)> typeIn = {};
};

void PrintTo(const StoreCase& c, std::ostream* os)
{
    *os << c.window;
}

// The door D1 of the row stored, placed on a map of a small picture (which shows whole), opened as the door register's
// map button does.
FrmMap& openDoorOnMap()
{
    ProgramState& s = ps();
    QImage picture(200, 150, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString path = QFileInfo(s.keyDbPath).absolutePath() + QStringLiteral("/hall.bmp");
    EXPECT_TRUE(picture.save(path, "BMP"));
    EXPECT_TRUE(fixture::write(*s.mapDb,
                               QStringLiteral("INSERT INTO Map (MapName, MapPath, SystemNumber) VALUES ('Hall', ?, ?)"),
                               {path, s.currentMapFileID}));
    s.currentMapID = s.mapDb->scalar(QStringLiteral("SELECT MAX(MapID) FROM Map"))->toInt();
    s.mapDoorID = s.currentSystemID * 10000.0 + 1;
    s.mapDoorLabel = QStringLiteral("D1");
    EXPECT_TRUE(fixture::write(*s.keyDb, QStringLiteral("UPDATE Doors SET LinkMapID = ? WHERE DoorID = ?"),
                               {s.currentMapID, s.mapDoorID}));
    nav().open(navigation::Window::DoorMap);
    return frmMap();
}

const QString doorOnAMap = QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, SystemNumber, Sing1, Coordx, CoordY) "
                                          "VALUES (%1 * 10000 + 1, 'D1', %1, 16776960, 10, 10)");

const std::vector<StoreCase>& storeCases()
{
    const QString cell = QStringLiteral(" FROM Patterns WHERE SystemNumber = %1 AND PageNumber = 1 AND Position = 0");
    const QString inCell = cell.section(QStringLiteral(" FROM Patterns"), 1);
    static const std::vector<StoreCase> cases{
        {"Main",
         QStringLiteral("UPDATE Patterns SET Label = 'K1          ', KeyWay = 'KW1', Description = 'Spare key'") +
             inCell,
         [] { return static_cast<QWidget*>(frmMain().txtDescription); },
         QStringLiteral("UPDATE Patterns SET KeyWay = 'KW9'") + inCell,
         QStringLiteral("SELECT TRIM(KeyWay)") + cell,
         QStringLiteral("KW9"),
         QStringLiteral("SELECT TRIM(Description)") + cell,
         QStringLiteral("Typed here"),
         {dialogs::vbOK}},
        {"Doors",
         QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, DoorDescription, DoorLocation, SystemNumber) VALUES "
                        "(%1 * 10000 + 1, 'D1', 'Front', 'North wing', %1)"),
         [] {
             FrmDoors& doors = frmDoors();
             doors.showForm();
             typeInto(doors.cmbDoorLabel, QStringLiteral("D1"));
             return static_cast<QWidget*>(doors.txtDoorDescription);
         },
         QStringLiteral("UPDATE Doors SET DoorLocation = 'South wing' WHERE SystemNumber = %1"),
         QStringLiteral("SELECT DoorLocation FROM Doors WHERE SystemNumber = %1"),
         QStringLiteral("South wing"),
         QStringLiteral("SELECT DoorDescription FROM Doors WHERE SystemNumber = %1"),
         QStringLiteral("Typed here"),
         {dialogs::vbOK}},
        {"KeyUsers",
         QStringLiteral("INSERT INTO KeyUsers (UserID, UserIDNumber, Firstname, Lastname, Title, Status, Employee, "
                        "SystemNumber) VALUES (1, '1234', 'John', 'Smith', 'Clerk', 'Active', 1, %1)"),
         [] {
             FrmKeyUsers& users = frmKeyUsers();
             users.showForm();
             clickListItem(users.lstKeyHolders->findItems(QStringLiteral("1234 "), Qt::MatchStartsWith).value(0));
             return static_cast<QWidget*>(users.txtTitle);
         },
         QStringLiteral("UPDATE KeyUsers SET Status = 'Away' WHERE SystemNumber = %1"),
         QStringLiteral("SELECT TRIM(Status) FROM KeyUsers WHERE SystemNumber = %1"),
         QStringLiteral("Away"),
         QStringLiteral("SELECT TRIM(Title) FROM KeyUsers WHERE SystemNumber = %1"),
         QStringLiteral("Typed here"),
         {dialogs::vbOK}},
        {"Permissions",
         QStringLiteral("INSERT INTO ProgramUsers (ProgramUserID, UserName, Password, RunReports) VALUES (2, "
                        "'Clerk', '', 1)"),
         [] {
             FrmPermissions& permissions = frmPermissions();
             permissions.showForm();
             chooseComboLine(permissions.cmbUser, permissions.cmbUser->findText(QStringLiteral("Clerk")));
             return static_cast<QWidget*>(permissions.ckCS);
         },
         QStringLiteral("UPDATE ProgramUsers SET IssueKeys = 1 WHERE UserName = 'Clerk'"),
         QStringLiteral("SELECT IssueKeys FROM ProgramUsers WHERE UserName = 'Clerk'"),
         QStringLiteral("1"),
         QStringLiteral("SELECT CreateSystem FROM ProgramUsers WHERE UserName = 'Clerk'"),
         QStringLiteral("1"),
         {dialogs::vbOK}},
        {"CompanyInfo",
         QStringLiteral("INSERT INTO CompanyInfo (CompanyName, CompanyAddress, CompanySlogan) VALUES ('Acme', '1 "
                        "Main St', 'Keys kept')"),
         [] {
             FrmCompanyInfo& company = frmCompanyInfo();
             company.showForm();
             return static_cast<QWidget*>(company.txtCompanyName);
         },
         QStringLiteral("UPDATE CompanyInfo SET CompanySlogan = 'Kept elsewhere'"),
         QStringLiteral("SELECT CompanySlogan FROM CompanyInfo"),
         QStringLiteral("Kept elsewhere"),
         QStringLiteral("SELECT CompanyName FROM CompanyInfo"),
         QStringLiteral("Typed here"),
         {dialogs::vbOK, dialogs::vbNo}},
        {"Manufacturer",
         QStringLiteral("INSERT INTO Manufacturer (Name, Bottom1, Bottom5) VALUES ('ACME', '.11', '.15')"),
         [] {
             ps().currentLockBrand = QStringLiteral("ACME");
             FrmManufacturer& pins = frmManufacturer();
             pins.showForm();
             return static_cast<QWidget*>(pins.txtBottom[1]);
         },
         QStringLiteral("UPDATE Manufacturer SET Bottom5 = '.155'"),
         QStringLiteral("SELECT Bottom5 FROM Manufacturer"),
         QStringLiteral(".155"),
         QStringLiteral("SELECT Bottom1 FROM Manufacturer"),
         QStringLiteral(".112"),
         {}},
        {"MapLegend",
         QStringLiteral("INSERT INTO Activity (SystemNumber, Form, Value1) VALUES (%1, 'Exits', 'Locked')"),
         [] {
             FrmMapLegend& legend = frmMapLegend();
             legend.showForm();
             return static_cast<QWidget*>(legend.txtLegend[0]);
         },
         QStringLiteral("UPDATE Activity SET Value1 = 'Alarmed' WHERE SystemNumber = %1"),
         QStringLiteral("SELECT Value1 FROM Activity WHERE SystemNumber = %1"),
         QStringLiteral("Alarmed"),
         QStringLiteral("SELECT Form FROM Activity WHERE SystemNumber = %1"),
         QStringLiteral("Typed here"),
         {}},
        {"Map",
         doorOnAMap,
         [] { return static_cast<QWidget*>(openDoorOnMap().picMap); },
         QStringLiteral("UPDATE Doors SET Sing1 = 255 WHERE SystemNumber = %1"),
         QStringLiteral("SELECT Sing1 FROM Doors WHERE SystemNumber = %1"),
         QStringLiteral("255"),
         QStringLiteral("SELECT Coordx FROM Doors WHERE SystemNumber = %1"),
         QStringLiteral("40"),
         {},
         // The door moved by a click at that x on the map.
         [](QWidget* map, const QString& x) { QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(x.toInt(), 30)); }},
    };
    return cases;
}

// Windows whose binding holds no field of a stored row that another program could change under the typing: a new
// key system made from the boxes, a name typed to rename, cross keys each stored as a row of its own, and settings
// and map files kept in a file of the installation.
const std::set<std::string>& bindingsOfNoSharedRow()
{
    static const std::set<std::string> windows{"CreateFile",   "Departments", "EditHardware", "CrossKeyed",
                                               "CrossKeyedIC", "Network",     "MapFiles"};
    return windows;
}

// Every store a window's changed-fields binding feeds is in the table: a window added later with a binding fails
// here until its case is written.
TEST_F(StoredAsTypedTest, EveryWindowWithABindingIsInTheTable)
{
    std::set<std::string> cased;
    for (const StoreCase& c : storeCases())
        cased.insert(c.window);
    std::set<std::string> bound;
    for (const WindowCase& walk : everyWindow()) {
        forms::Form& window = walk.window();
        if (!std::as_const(window).binding().shown().isEmpty())
            bound.insert(walk.name);
        window.unload(forms::UnloadMode::AppEnding);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (const std::string& name : bound)
        EXPECT_TRUE(cased.count(name) || bindingsOfNoSharedRow().count(name)) << name << " is in no case";
    for (const std::string& name : cased)
        EXPECT_TRUE(bound.count(name)) << name << " has no binding";
}

class StoredAsTyped : public StoredAsTypedTest, public ::testing::WithParamInterface<StoreCase>
{
};

// Another connection changes a field the operator did not type; the operator types another and saves (Yes to the
// question of a way out, the store every Save button runs): the other field keeps the other connection's value.
TEST_P(StoredAsTyped, AFieldChangedElsewhereAndNotTypedKeepsTheChange)
{
    const StoreCase& c = GetParam();
    store(c.row);
    QWidget* box = c.open();
    ASSERT_NE(box, nullptr);
    if (c.typeIn)
        c.typeIn(box, c.typed);
    else
        typeOver(box, c.typed);
    elsewhere(c.changeElsewhere);
    forms::Form& window = *static_cast<forms::Form*>(box->window());
    ASSERT_TRUE(window.hasUnstoredTyping());
    if (!c.answersToTheRefusal.empty()) {
        dialogs.answerMsgBox(dialogs::vbYes);
        for (const int answer : c.answersToTheRefusal)
            dialogs.answerMsgBox(answer);
        const qsizetype asked = dialogs.shown().size();
        EXPECT_FALSE(window.mayLeave());
        ASSERT_GT(dialogs.shown().size(), asked + 1);
        EXPECT_TRUE(dialogs.shown().at(asked + 1).text.contains(QStringLiteral("was changed after it was shown here")));
        EXPECT_EQ(read(c.readChanged), c.changedTo);
    }
    dialogs.answerMsgBox(dialogs::vbYes);
    EXPECT_TRUE(window.mayLeave());
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(read(c.readChanged), c.changedTo);
    EXPECT_EQ(read(c.readTyped), c.typed);
}

// The legend's Save writes the captions typed: a caption another program stored meanwhile in a box left alone stays,
// and shows once saved; a caption typed that was changed there too is refused with the change shown around the
// typing, which the next save stores over it.
TEST_F(StoredAsTypedTest, TheLegendWritesTheCaptionsTypedOnly)
{
    const QString caption = QStringLiteral("SELECT %2 FROM Activity WHERE SystemNumber = %1");
    FrmMapLegend& legend = frmMapLegend();
    legend.showForm();
    ASSERT_EQ(legend.txtLegend[3]->text(), QStringLiteral(" "));
    typeOver(legend.txtLegend[0], QStringLiteral("Exits"));
    elsewhere(QStringLiteral("UPDATE Activity SET Value3 = 'Fire doors' WHERE SystemNumber = %1"));
    QTest::mouseClick(legend.cmdSave, Qt::LeftButton);
    EXPECT_EQ(read(caption.arg(m_system).arg(QStringLiteral("Form"))), QStringLiteral("Exits"));
    EXPECT_EQ(read(caption.arg(m_system).arg(QStringLiteral("Value3"))), QStringLiteral("Fire doors"));
    EXPECT_EQ(legend.txtLegend[3]->text(), QStringLiteral("Fire doors"));
    EXPECT_FALSE(legend.hasUnstoredTyping());

    typeOver(legend.txtLegend[0], QStringLiteral("Way out"));
    elsewhere(QStringLiteral("UPDATE Activity SET Form = 'Exit doors', Value5 = 'Roof' WHERE SystemNumber = %1"));
    dialogs.answerMsgBox(dialogs::vbOK, changedKeepingTypingText(RowKind::Legend));
    QTest::mouseClick(legend.cmdSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(read(caption.arg(m_system).arg(QStringLiteral("Form"))), QStringLiteral("Exit doors"));
    EXPECT_EQ(legend.txtLegend[0]->text(), QStringLiteral("Way out"));
    EXPECT_EQ(legend.txtLegend[5]->text(), QStringLiteral("Roof"));
    QTest::mouseClick(legend.cmdSave, Qt::LeftButton);
    EXPECT_EQ(read(caption.arg(m_system).arg(QStringLiteral("Form"))), QStringLiteral("Way out"));
    EXPECT_EQ(read(caption.arg(m_system).arg(QStringLiteral("Value5"))), QStringLiteral("Roof"));
}

// Save to Door writes the fields of the place the operator changed: a marker colour another program stored meanwhile
// stays, and shows once saved; a colour picked here that was changed there too is refused with the change shown
// under the typing, which the next save stores over it.
TEST_F(StoredAsTypedTest, TheDoorMapWritesTheFieldsChangedOnly)
{
    const QString door = QStringLiteral("SELECT %2 FROM Doors WHERE SystemNumber = %1");
    store(doorOnAMap);
    FrmMap& map = openDoorOnMap();
    QTest::mouseClick(map.picMap, Qt::LeftButton, {}, QPoint(40, 30));
    elsewhere(QStringLiteral("UPDATE Doors SET Sing1 = 255 WHERE SystemNumber = %1"));
    QTest::mouseClick(map.cmdSave, Qt::LeftButton);
    EXPECT_EQ(read(door.arg(m_system).arg(QStringLiteral("Coordx"))), QStringLiteral("40"));
    EXPECT_EQ(read(door.arg(m_system).arg(QStringLiteral("Sing1"))), QStringLiteral("255"));
    EXPECT_EQ(map.doorPlace().pen, 255);
    EXPECT_FALSE(map.hasUnstoredTyping());

    QTest::mouseClick(map.picColor[2], Qt::LeftButton);
    elsewhere(QStringLiteral("UPDATE Doors SET Sing1 = 65280 WHERE SystemNumber = %1"));
    dialogs.answerMsgBox(dialogs::vbOK, changedKeepingTypingText(RowKind::Door));
    QTest::mouseClick(map.cmdSave, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(read(door.arg(m_system).arg(QStringLiteral("Sing1"))), QStringLiteral("65280"));
    EXPECT_EQ(map.doorPlace().pen, 0xFF0000);
    QTest::mouseClick(map.cmdSave, Qt::LeftButton);
    EXPECT_EQ(read(door.arg(m_system).arg(QStringLiteral("Sing1"))), QString::number(0xFF0000));
    EXPECT_EQ(read(door.arg(m_system).arg(QStringLiteral("Coordx"))), QStringLiteral("40"));
}

class NewBrandTest : public StoredAsTypedTest
{
protected:
    void SetUp() override
    {
        StoredAsTypedTest::SetUp();
        store(QStringLiteral("INSERT INTO Manufacturer (Name, Bottom0, Bottom1, Top1) VALUES ('Acme', '.1', '.12', "
                             "'.2')"));
        ps().currentLockBrand = QStringLiteral("Acme");
    }

    FrmManufacturer& typeNewBrand()
    {
        FrmManufacturer& pins = frmManufacturer();
        pins.showForm();
        pins.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&pins));
        EXPECT_EQ(pins.txtBottom[0]->text(), QStringLiteral(".1"));
        typeInto(pins.cmbLockBrand, QStringLiteral("Zed"));
        return pins;
    }

    PinLengths zed() const { return LookUpPinSizes(*ps().keyDb, QStringLiteral("Zed")); }
};

// A new brand by Tab and Yes lands in the first length with its text selected, also once the window has shown
// again what the question's Yes stored (a row of blanks): the length typed replaces it whole.
TEST_F(NewBrandTest, TheLengthTypedAfterYesReplacesTheBlank)
{
    FrmManufacturer& pins = typeNewBrand();
    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("\"Zed\" is a new lock brand. Add it?"));
    QTest::keyClick(pins.cmbLockBrand, Qt::Key_Tab);
    ASSERT_EQ(dialogs.pending(), 0);
    // Coming back from the question shows what the Yes stored.
    pins.showStoredIfWritten();
    ASSERT_EQ(QApplication::focusWidget(), pins.txtBottom[0]);
    QTest::keyClicks(pins.txtBottom[0], QStringLiteral(".115"));
    QTest::mouseClick(pins.cmdRecord, Qt::LeftButton);
    EXPECT_EQ(zed().bottom[0], QStringLiteral(".115"));
    EXPECT_EQ(zed().bottom[1], QStringLiteral(".12"));
}

// A new brand typed over a stored brand's lengths and stored without Tab (the close box and Yes, a click on Save
// and Yes to adding it): the lengths on the screen when Yes was answered are the new brand's.
TEST_F(NewBrandTest, TheLengthsShownAtYesAreTheNewBrands)
{
    const struct
    {
        const char* way;
        QString question;
        std::function<void(FrmManufacturer&)> store;
    } ways[] = {
        {"close box", QStringLiteral("Save the changes typed in Pin Sizes?"), [](FrmManufacturer& w) { w.close(); }},
        {"Save", QStringLiteral("\"Zed\" is a new lock brand. Add it?"),
         [](FrmManufacturer& w) { QTest::mouseClick(w.cmdRecord, Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        forms::FormRegistry::instance().reset();
        store(QStringLiteral("DELETE FROM Manufacturer WHERE Name = 'Zed'"));
        ps().currentLockBrand = QStringLiteral("Acme");
        FrmManufacturer& pins = typeNewBrand();
        dialogs.answerMsgBox(dialogs::vbYes, way.question);
        way.store(pins);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(zed().bottom[0], QStringLiteral(".1"));
        EXPECT_EQ(zed().bottom[1], QStringLiteral(".12"));
        EXPECT_EQ(zed().top[1], QStringLiteral(".2"));
        EXPECT_EQ(LookUpPinSizes(*ps().keyDb, QStringLiteral("Acme")).bottom[0], QStringLiteral(".1"));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStore, StoredAsTyped, ::testing::ValuesIn(storeCases()),
                         [](const ::testing::TestParamInfo<StoreCase>& info) { return info.param.window; });

} // namespace
