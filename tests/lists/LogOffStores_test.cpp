// The inactivity log-off stores what the windows hold typed with nobody there to answer; it never stores over what
// another installation changed in a field typed, nor makes anew a row another deleted, and says at the next log on
// what it could not store.
#include "EveryWindow.h"
#include "WindowsFixture.h"

#include "common/AppSettings.h"
#include "common/ProgramState.h"
#include "doors/FrmDoors.h"
#include "keysystem/FrmManufacturer.h"
#include "keyusers/FrmKeyUsers.h"
#include "mainwindow/FrmMain.h"
#include "maps/FrmMapLegend.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmCompanyInfo.h"
#include "shell/FrmPermissions.h"
#include "support/OtherInstallation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window the log-off stores in, showing a stored row: the box typed in, and the row's typed field and another field
// as stored, "typed|other" (%1 in the statements: the system's number).
struct LogOffWindow
{
    const char* name;
    std::function<QWidget*(forms::Form&)> box;
    QString typed;
    QString readBack;
    QString original;
    QString otherChange; // another installation changes the field not typed ...
    QString otherValue;  // ... to this
    QString typedChange; // another installation changes the field typed ...
    QString typedValue;  // ... to this
    QString deletion;    // another installation deletes the row
    // A box typed with what its store refuses (bad input), or none.
    std::function<QWidget*(forms::Form&)> badBox = nullptr;
    QString badInput = {};
    // The row read back once deleted: none, or the blank row a window reads into being (the legend is never without
    // its row), but never the typing.
    QString readAfterDeletion = {};
};

void PrintTo(const LogOffWindow& c, std::ostream* os)
{
    *os << c.name;
}

const std::vector<LogOffWindow>& logOffWindows()
{
    const QString pattern = QStringLiteral(" WHERE SystemNumber = %1 AND PageNumber = 1 AND Position = 0");
    static const std::vector<LogOffWindow> windows{
        {"Main", [](forms::Form& w) -> QWidget* { return static_cast<FrmMain&>(w).txtDescription; },
         QStringLiteral("Side door"),
         QStringLiteral("SELECT TRIM(Description) || '|' || TRIM(KeyWay) FROM Patterns") + pattern,
         QStringLiteral("Spare key|KW1"), QStringLiteral("UPDATE Patterns SET KeyWay = 'KW9'") + pattern,
         QStringLiteral("KW9"), QStringLiteral("UPDATE Patterns SET Description = 'Their key'") + pattern,
         QStringLiteral("Their key"), QStringLiteral("DELETE FROM Patterns") + pattern},
        {"Doors", [](forms::Form& w) -> QWidget* { return static_cast<FrmDoors&>(w).txtDoorDescription; },
         QStringLiteral("Side entrance"),
         QStringLiteral("SELECT DoorDescription || '|' || DoorLocation FROM Doors WHERE SystemNumber = %1"),
         QStringLiteral("Front|North wing"),
         QStringLiteral("UPDATE Doors SET DoorLocation = 'South wing' WHERE SystemNumber = %1"),
         QStringLiteral("South wing"),
         QStringLiteral("UPDATE Doors SET DoorDescription = 'Rear' WHERE SystemNumber = %1"), QStringLiteral("Rear"),
         QStringLiteral("DELETE FROM Doors WHERE SystemNumber = %1")},
        {"KeyUsers", [](forms::Form& w) -> QWidget* { return static_cast<FrmKeyUsers&>(w).txtTitle; },
         QStringLiteral("Manager"),
         QStringLiteral("SELECT Title || '|' || Status FROM KeyUsers WHERE SystemNumber = %1"),
         QStringLiteral("Clerk|Active"), QStringLiteral("UPDATE KeyUsers SET Status = 'Away' WHERE SystemNumber = %1"),
         QStringLiteral("Away"), QStringLiteral("UPDATE KeyUsers SET Title = 'Boss' WHERE SystemNumber = %1"),
         QStringLiteral("Boss"), QStringLiteral("DELETE FROM KeyUsers WHERE SystemNumber = %1"),
         [](forms::Form& w) -> QWidget* { return static_cast<FrmKeyUsers&>(w).txtUserNumber; }, QString()},
        {"Permissions", [](forms::Form& w) -> QWidget* { return static_cast<FrmPermissions&>(w).cmbUser; },
         QStringLiteral("Porter"),
         QStringLiteral("SELECT UserName || '|' || (IssueKeys <> 0) FROM ProgramUsers WHERE ProgramUserID = 2"),
         QStringLiteral("Clerk|0"), QStringLiteral("UPDATE ProgramUsers SET IssueKeys = 1 WHERE ProgramUserID = 2"),
         QStringLiteral("1"), QStringLiteral("UPDATE ProgramUsers SET UserName = 'Auditor' WHERE ProgramUserID = 2"),
         QStringLiteral("Auditor"), QStringLiteral("DELETE FROM ProgramUsers WHERE ProgramUserID = 2"),
         [](forms::Form& w) -> QWidget* { return static_cast<FrmPermissions&>(w).txtPassword; },
         QStringLiteral("unmatched")},
        {"CompanyInfo", [](forms::Form& w) -> QWidget* { return static_cast<FrmCompanyInfo&>(w).txtCompanySlogan; },
         QStringLiteral("Keys counted"), QStringLiteral("SELECT CompanySlogan || '|' || CompanyMemo FROM CompanyInfo"),
         QStringLiteral("Keys kept|Memo"), QStringLiteral("UPDATE CompanyInfo SET CompanyMemo = 'Memo of B'"),
         QStringLiteral("Memo of B"), QStringLiteral("UPDATE CompanyInfo SET CompanySlogan = 'Keys of B'"),
         QStringLiteral("Keys of B"), QStringLiteral("DELETE FROM CompanyInfo")},
        {"MapLegend", [](forms::Form& w) -> QWidget* { return static_cast<FrmMapLegend&>(w).txtLegend[1]; },
         QStringLiteral("Chained"),
         QStringLiteral("SELECT Value1 || '|' || Value2 FROM Activity WHERE SystemNumber = %1"),
         QStringLiteral("Locked|Alarmed"),
         QStringLiteral("UPDATE Activity SET Value2 = 'Barred' WHERE SystemNumber = %1"), QStringLiteral("Barred"),
         QStringLiteral("UPDATE Activity SET Value1 = 'Bolted' WHERE SystemNumber = %1"), QStringLiteral("Bolted"),
         QStringLiteral("DELETE FROM Activity WHERE SystemNumber = %1"), nullptr, QString(), QStringLiteral(" | ")},
        {"Manufacturer", [](forms::Form& w) -> QWidget* { return static_cast<FrmManufacturer&>(w).txtBottom[0]; },
         QStringLiteral(".31"),
         QStringLiteral("SELECT Bottom0 || '|' || Bottom1 FROM Manufacturer WHERE Name = 'ACME'"),
         QStringLiteral(".10|.11"), QStringLiteral("UPDATE Manufacturer SET Bottom1 = '.41' WHERE Name = 'ACME'"),
         QStringLiteral(".41"), QStringLiteral("UPDATE Manufacturer SET Bottom0 = '.51' WHERE Name = 'ACME'"),
         QStringLiteral(".51"), QStringLiteral("DELETE FROM Manufacturer WHERE Name = 'ACME'")},
    };
    return windows;
}

// What happened to the row between the typing and the log-off.
enum class Meanwhile
{
    FieldNotTypedChanged,
    TypedFieldChanged,
    RowDeleted,
    BadInput,
};

std::string nameOf(Meanwhile meanwhile)
{
    switch (meanwhile) {
    case Meanwhile::FieldNotTypedChanged:
        return "FieldNotTypedChanged";
    case Meanwhile::TypedFieldChanged:
        return "TypedFieldChanged";
    case Meanwhile::RowDeleted:
        return "RowDeleted";
    case Meanwhile::BadInput:
        return "BadInput";
    }
    return {};
}

class LogOffStores : public LeavingTest, public ::testing::WithParamInterface<std::tuple<LogOffWindow, Meanwhile>>
{
};

void typeOver(QWidget* box, const QString& text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

// The typing is stored over a change of a field not typed, as a second Save would store it; over a change of the field
// typed, a row deleted or input the store refuses, nothing is stored, what the file holds stays, and the operator is
// told at his next log on which typing in which window was not saved.
TEST_P(LogOffStores, OnlyWhatNothingContradictsIsStored)
{
    const auto& [c, meanwhile] = GetParam();
    if (meanwhile == Meanwhile::BadInput && !c.badBox)
        GTEST_SKIP() << "no input the store refuses";
    const auto walked = std::find_if(everyWindow().cbegin(), everyWindow().cend(),
                                     [&c](const WindowCase& window) { return window.name == std::string(c.name); });
    ASSERT_NE(walked, everyWindow().cend());
    forms::Form& window = freshWindow(*walked);
    showStoredRow(c.name, window);
    const QString keyDb = ps().keyDbPath;
    const QString read = c.readBack.arg(m_system);
    ASSERT_EQ(OtherInstallation(keyDb).database().scalar(read).value_or(QVariant()).toString(), c.original);

    typeOver(c.box(window), c.typed);
    if (meanwhile == Meanwhile::BadInput)
        typeOver(c.badBox(window), c.badInput);
    ASSERT_TRUE(window.hasUnstoredTyping());
    const QString name = window.shownName();
    const QString user = ps().currentUserName;
    const QString otherField = c.original.section(u'|', 1);
    QString expected = c.original;
    switch (meanwhile) {
    case Meanwhile::FieldNotTypedChanged:
        OtherInstallation(keyDb).exec(c.otherChange.arg(m_system));
        expected = c.typed + u'|' + c.otherValue;
        break;
    case Meanwhile::TypedFieldChanged:
        OtherInstallation(keyDb).exec(c.typedChange.arg(m_system));
        expected = c.typedValue + u'|' + otherField;
        break;
    case Meanwhile::RowDeleted:
        OtherInstallation(keyDb).exec(c.deletion.arg(m_system));
        expected = c.readAfterDeletion;
        break;
    case Meanwhile::BadInput:
        break;
    }

    runTheLogOff();
    ASSERT_TRUE(forms::FormRegistry::instance().hasEnded());
    const OtherInstallation after(keyDb);
    EXPECT_EQ(after.database().scalar(read).value_or(QVariant()).toString().toStdString(), expected.toStdString());
    const QString told = AppSettings::typingNotSaved(user);
    if (meanwhile == Meanwhile::FieldNotTypedChanged) {
        EXPECT_TRUE(told.isEmpty()) << told.toStdString();
    } else {
        EXPECT_TRUE(told.contains(name)) << told.toStdString();
        EXPECT_TRUE(told.contains(c.typed)) << told.toStdString();
    }
    AppSettings::setTypingNotSaved(user, QString());
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindowItStoresIn, LogOffStores,
    ::testing::Combine(::testing::ValuesIn(logOffWindows()),
                       ::testing::Values(Meanwhile::FieldNotTypedChanged, Meanwhile::TypedFieldChanged,
                                         Meanwhile::RowDeleted, Meanwhile::BadInput)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + nameOf(std::get<1>(info.param)); });

} // namespace
