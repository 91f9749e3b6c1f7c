/*
 * Tests that the main window refuses to change or clear a Key ID while doors, cross-keyed
 * cylinders or issued units still use it. The fixture opens a generated system, types C5 as the ID
 * of cell 1 and moves to cell 2, which stores C5 padded to twelve characters. Each table case
 * writes the rows of one use, with %1 replaced by the system number, then retypes cell 1's ID as
 * one edit. It scripts the dialogs that kind of refusal raises and leaves the cell again. It then
 * checks the stored label, the AllKeys registration, the selection and the text box. A second test
 * has another installation add a cross-key while the save question is open.
 */
#include "mainwindow/FrmMain.h"

#include "common/ProgramState.h"
#include "keysystem/CreateKeySystem.h"
#include "mainwindow/PageView.h"
#include "platform/clock/Clock.h"
#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"
#include "support/OtherInstallation.h"
#include "support/WindowTest.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace {

const QString kSaveQuestion = QStringLiteral("Are you sure you want to save changes to this record?");
const QString kDoorsAssigned =
    QStringLiteral("There are Doors Assigned to C5 - Delete all Assignments before renaming!");
const QString kUnitsIssued =
    QStringLiteral("There are Key Units Issued for C5 - Delete all Key Units before renaming!");

// Which dialogs leaving the cell should raise: see the switch in the table test.
enum class Refusal
{
    None,
    Doors,
    Units,
};

// Rows naming C5 or not, as other installations and programs leave them; %1 is the open system's number.
struct Use
{
    const char* name;
    std::vector<const char*> rows;
    Refusal refusal;
};

struct Edit
{
    const char* name;
    QString typed;
    QString stored;
};

// Googletest finds PrintTo by argument lookup and uses it to print a parameter, so failures show
// the case name instead of raw struct bytes.
void PrintTo(const Use& use, std::ostream* os)
{
    *os << use.name;
}

void PrintTo(const Edit& edit, std::ostream* os)
{
    *os << edit.name;
}

// These cases expect matching to ignore letter case and trailing blanks but not a longer ID
// ("C5A", "C55" leave C5 free). For a door, only its last CrossKeyed row counts. Rows of a door
// missing from Doors, or of another system, never pin the ID.
const Use kUses[] = {
    {"DoorKeyedToIt",
     {"INSERT INTO Doors (DoorID, DoorLabel, CutsLabel, SystemNumber) VALUES (%1 * 10000 + 1, 'D1', 'C5          ', "
      "%1)"},
     Refusal::Doors},
    {"CrossKeyInTheSecondSlot",
     {"INSERT INTO Doors (DoorID, DoorLabel, CutsLabel, SystemNumber, Crosskeyed) "
      "VALUES (%1 * 10000 + 1, 'D1', 'B2          ', %1, 1)",
      "INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1, KeyID2) VALUES (%1, %1 * 10000 + 1, 'B2          ', "
      "'C5          ')"},
     Refusal::Doors},
    // Another program's row: unpadded, in lower case, in the last slot of a door no longer ticked cross-keyed, whose
    // page still names it.
    {"CrossKeyInTheLastSlotInAnotherCase",
     {"INSERT INTO Doors (DoorID, DoorLabel, CutsLabel, SystemNumber, Crosskeyed) "
      "VALUES (%1 * 10000 + 1, 'D1', 'B2          ', %1, 0)",
      "INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1, KeyID6) VALUES (%1, %1 * 10000 + 1, 'B2', 'c5')"},
     Refusal::Doors},
    {"CrossKeyPaddedPastItsField",
     {"INSERT INTO Doors (DoorID, DoorLabel, CutsLabel, SystemNumber, Crosskeyed) "
      "VALUES (%1 * 10000 + 1, 'D1', 'B2          ', %1, 1)",
      "INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1, KeyID3) VALUES (%1, %1 * 10000 + 1, 'B2', "
      "'C5                  ')"},
     Refusal::Doors},
    // A door's cross-key page shows its last row: that row names the cylinder's keys, an earlier one none.
    {"CrossKeyInTheLastOfTwoRows",
     {"INSERT INTO Doors (DoorID, DoorLabel, CutsLabel, SystemNumber, Crosskeyed) "
      "VALUES (%1 * 10000 + 1, 'D1', 'B2          ', %1, 1)",
      "INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1, KeyID2) VALUES (%1, %1 * 10000 + 1, 'B2', 'C55')",
      "INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1, KeyID2) VALUES (%1, %1 * 10000 + 1, 'B2', 'C5')"},
     Refusal::Doors},
    {"CrossKeyInAnEarlierRowOfTheDoor",
     {"INSERT INTO Doors (DoorID, DoorLabel, CutsLabel, SystemNumber, Crosskeyed) "
      "VALUES (%1 * 10000 + 1, 'D1', 'B2          ', %1, 1)",
      "INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1, KeyID2) VALUES (%1, %1 * 10000 + 1, 'B2', 'C5')",
      "INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1, KeyID2) VALUES (%1, %1 * 10000 + 1, 'B2', 'C55')"},
     Refusal::None},
    {"UnitIssued",
     {"INSERT INTO KeyUnit (UnitIDNumber, UnitID, KeyID, SystemNumber) VALUES (1, '1', 'C5          ', %1)"},
     Refusal::Units},
    {"UnitIssuedUnderAnotherCase",
     {"INSERT INTO KeyUnit (UnitIDNumber, UnitID, KeyID, SystemNumber) VALUES (1, '1', 'c5', %1)"},
     Refusal::Units},
    {"DoorKeyedToAnIdItBegins",
     {"INSERT INTO Doors (DoorID, DoorLabel, CutsLabel, SystemNumber) VALUES (%1 * 10000 + 1, 'D1', 'C5A', %1)"},
     Refusal::None},
    {"AnotherKeyCrossKeyed",
     {"INSERT INTO Doors (DoorID, DoorLabel, CutsLabel, SystemNumber, Crosskeyed) "
      "VALUES (%1 * 10000 + 1, 'D1', 'B2          ', %1, 1)",
      "INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1, KeyID2) VALUES (%1, %1 * 10000 + 1, 'B2          ', "
      "'C55         ')"},
     Refusal::None},
    // No cylinder is pinned from the row of a door gone, nor from another system's.
    {"CrossKeyOfADeletedDoor",
     {"INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1, KeyID2) VALUES (%1, %1 * 10000 + 9, 'B2          ', "
      "'C5          ')"},
     Refusal::None},
    // The system still holds a door, cross-keyed to other keys: the row of the door gone names C5 all the same.
    {"CrossKeyOfADeletedDoorBesideALiveOne",
     {"INSERT INTO Doors (DoorID, DoorLabel, CutsLabel, SystemNumber, Crosskeyed) "
      "VALUES (%1 * 10000 + 1, 'D1', 'B2          ', %1, 1)",
      "INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1, KeyID2) VALUES (%1, %1 * 10000 + 1, 'B2', 'C55')",
      "INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1, KeyID2) VALUES (%1, %1 * 10000 + 9, 'b2', 'c5')"},
     Refusal::None},
    {"CrossKeyOfAnotherSystem",
     {"INSERT INTO Doors (DoorID, DoorLabel, CutsLabel, SystemNumber, Crosskeyed) "
      "VALUES ((%1 + 1) * 10000 + 1, 'D1', 'B2          ', %1 + 1, 1)",
      "INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1, KeyID2) VALUES (%1 + 1, (%1 + 1) * 10000 + 1, 'B2         "
      " ', "
      "'C5          ')"},
     Refusal::None},
};

// Typing two blanks clears the ID; the cleared label is expected as 19 blanks, while a typed ID is
// padded to 12 characters.
const Edit kEdits[] = {
    {"Changed", QStringLiteral("X9"), QStringLiteral("X9          ")},
    {"Cleared", QStringLiteral("  "), QString(19, u' ')},
};

class KeyIdInUse : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_system = openSystem(typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630")));
        ASSERT_NE(m_system, 0);
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        FrmMain& w = showMainWindow();
        // Typing in cell 1 and then selecting cell 2 is what stores C5; the assertion confirms it
        // was stored padded before any test runs.
        w.pageView().SelectCell(1);
        typeKeyId(w, QStringLiteral("C5"));
        w.pageView().SelectCell(2);
        ASSERT_EQ(label(), QStringLiteral("C5          "));
    }

    void typeKeyId(FrmMain& w, const QString& text)
    {
        // Select-all and Delete empty the box first; keyClicks then types character by character,
        // as a user would.
        w.txtKeyID->selectAll();
        QTest::keyClick(w.txtKeyID, Qt::Key_Delete);
        QTest::keyClicks(w.txtKeyID, text);
    }
    // C5's pattern on page 1 as stored.
    QString label() const
    {
        return ps()
            .keyDb
            ->scalar(QStringLiteral("SELECT Label FROM Patterns WHERE SystemNumber = ? AND PageNumber = 1 AND "
                                    "Position = 1"),
                     {m_system})
            ->toString();
    }
    QString registered() const
    {
        // group_concat joins every KeyID registered for the system with '|'; expecting exactly "C5
        // " means no second ID was registered beside it.
        return ps()
            .keyDb
            ->scalar(QStringLiteral("SELECT group_concat(KeyID, '|') FROM AllKeys WHERE SystemNumber = ?"), {m_system})
            ->toString();
    }

    SystemNumber m_system = 0;
};

class KeyIdInUseTable : public KeyIdInUse, public ::testing::WithParamInterface<std::tuple<Use, Edit>>
{
};

// A Key ID a door is keyed to, a cross-keyed cylinder is pinned for or a unit is issued under is neither changed nor
// removed: the refusal names it, C5 stays stored and shown, and the key stays selected. Rows that name another key,
// or belong to no door of the system, leave it free.
TEST_P(KeyIdInUseTable, ChangingOrClearingTheKeyId)
{
    const auto& [use, edit] = GetParam();
    for (const char* row : use.rows)
        ASSERT_TRUE(fixture::write(*ps().keyDb, QString::fromLatin1(row).arg(m_system)));
    FrmMain& w = frmMain();
    // SetUp left cell 2 selected, so cell 1 is selected again before editing.
    w.pageView().SelectCell(1);
    typeKeyId(w, edit.typed);
    // A door use asks the save question first and refuses after Yes; an issued unit is refused
    // with no question; a free ID only asks the question.
    switch (use.refusal) {
    case Refusal::Units:
        dialogs.answerMsgBox(dialogs::vbOK, kUnitsIssued);
        break;
    case Refusal::Doors:
        dialogs.answerMsgBox(dialogs::vbYes, kSaveQuestion).answerMsgBox(dialogs::vbOK, kDoorsAssigned);
        break;
    case Refusal::None:
        dialogs.answerMsgBox(dialogs::vbYes, kSaveQuestion);
        break;
    }
    // Leaving cell 1 triggers the check. No pending answers means every scripted dialog was
    // actually shown.
    w.pageView().SelectCell(2);
    EXPECT_EQ(dialogs.pending(), 0);
    if (use.refusal == Refusal::None) {
        // With no refusal, the edit is stored and the selection moves on to cell 2.
        EXPECT_EQ(label(), edit.stored);
        EXPECT_EQ(w.pageView().selectedCell(), 2);
        return;
    }
    // On refusal, the stored label and the registration keep C5, the selection stays on cell 1,
    // and the box shows C5 without its padding.
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Access Error"));
    EXPECT_EQ(label(), QStringLiteral("C5          "));
    EXPECT_EQ(registered(), QStringLiteral("C5          "));
    EXPECT_EQ(w.pageView().selectedCell(), 1);
    EXPECT_EQ(w.txtKeyID->text(), QStringLiteral("C5"));
}

INSTANTIATE_TEST_SUITE_P(Rows, KeyIdInUseTable,
                         ::testing::Combine(::testing::ValuesIn(kUses), ::testing::ValuesIn(kEdits)),
                         [](const ::testing::TestParamInfo<std::tuple<Use, Edit>>& info) {
                             // The test name joins the two case names, e.g. "UnitIssuedCleared".
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// Another installation cross-keys a door to C5 while the operator is asked whether to change C5: the write reads the
// door's cross keys as they are then, and refuses.
TEST_F(KeyIdInUse, ACrossKeyStoredElsewhereWhileTheChangeIsAskedRefusesIt)
{
    // A second connection to the same database file, writing independently of the window.
    OtherInstallation other(ps().keyDbPath);
    FrmMain& w = frmMain();
    w.pageView().SelectCell(1);
    for (const Edit& edit : kEdits) {
        SCOPED_TRACE(edit.name);
        typeKeyId(w, edit.typed);
        // The rows are inserted while the save question is shown, after any check made before
        // asking; the refusal proves the write reads the cross keys again at that point.
        dialogs
            .duringNext([&] {
                other.exec(QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, CutsLabel, SystemNumber, Crosskeyed) "
                                          "VALUES (?, 'D1', 'B2          ', ?, 1)"),
                           {m_system * 10000 + 1, m_system});
                other.exec(QStringLiteral("INSERT INTO CrossKeyed (SystemNumber, DoorID, KeyID1, KeyID2) "
                                          "VALUES (?, ?, 'B2          ', 'C5          ')"),
                           {m_system, m_system * 10000 + 1});
            })
            .answerMsgBox(dialogs::vbYes, kSaveQuestion)
            .answerMsgBox(dialogs::vbOK, kDoorsAssigned);
        // mayLeaveKey is called directly rather than selecting another cell; false means leaving
        // was refused.
        EXPECT_FALSE(w.mayLeaveKey());
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(label(), QStringLiteral("C5          "));
        EXPECT_EQ(registered(), QStringLiteral("C5          "));
        EXPECT_EQ(w.txtKeyID->text(), QStringLiteral("C5"));
        // Both rows are removed so the next edit starts with C5 free and inserts them again during
        // its own question.
        other.exec(QStringLiteral("DELETE FROM Doors"));
        other.exec(QStringLiteral("DELETE FROM CrossKeyed"));
    }
}

} // namespace
