/*
 * Tests the units side of the Key Users window: listing unit IDs in order, issuing units to a
 * chosen key one at a time or as a range, and assigning, returning, losing and deleting them. Each
 * test seeds the fixture's database with units, key users and assignments, then opens the window
 * and drives its boxes, lists and buttons. It checks both the lines shown and the rows stored.
 * Answers to message boxes and note prompts are queued on the fixture's dialogs object before the
 * click that shows them. A parameterized suite repeats the key's steps with the Key ID stored in
 * another case or padding.
 */
#include "KeyUsersFixture.h"

#include "keyusers/KeyUnits.h"
#include "platform/dialogs/Dialogs.h"

namespace {

using KeyUnits = KeyUsersTest;

// Marked IDs are placed by the number before their marker, so "3***Returned!" sits between 2 and
// 9.
TEST(UnitOrder, NumbersByValueThenText)
{
    QStringList ids{"10", "9", "B", "2", "A", "12***LOST!", "0", "3***Returned!"};
    sortUnitIds(ids);
    // "10" after "9" shows the numbers go by value, not text; "0" comes ahead of the letters, and
    // the letters come ahead of the other numbers.
    EXPECT_EQ(ids, (QStringList{"0", "A", "B", "2", "3***Returned!", "9", "10", "12***LOST!"}));
    // Stripping the marker leaves the bare number that the unit was issued as.
    EXPECT_EQ(unmarkedUnitId(QStringLiteral("7***Returned!")), "7");
    EXPECT_TRUE(isLostUnitId(QStringLiteral("7***LOST!")));
}

TEST_F(KeyUnits, IssueNumbersUnitsPerSystemAndSkipsWhatTheKeyHas)
{
    // A10 begins like A1 but is another key, so its unit 6 must not count as one of A1's.
    addUnit(100001, QStringLiteral("A10"), QStringLiteral("6"));
    addUnit(100002, QStringLiteral("A1"), QStringLiteral("6"));
    // Besides 6, A1 holds a returned 9 and a lost 12, and each marked unit leaves its number free
    // to issue again.
    addUnit(100003, QStringLiteral("A1"), QStringLiteral("9***Returned!"));
    addUnit(100004, QStringLiteral("A1"), QStringLiteral("12***LOST!"));
    addKeyUser(1, QStringLiteral("1234"), QStringLiteral("SMITH"), QStringLiteral("JOHN"));
    FrmKeyUsers& w = open();
    chooseKey(w, QStringLiteral("A1"));
    // The Key ID is padded to twelve characters before the dash, the width leftJustified(12) gives
    // it elsewhere in this file.
    EXPECT_EQ(w.lblKeyUnit->text(), "A1          -");
    EXPECT_EQ(w.lblLastUnit->text(), "Last Issued 12***LOST!");

    type(w.txtUnitID, QStringLiteral("5"));
    type(w.txtLastUnitID, QStringLiteral("10"));
    // The range 5 to 10 has six numbers; only the unmarked 6 is held already, so five are issued:
    // 5, 7, 8, 9 and 10.
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("5 units of the range were issued. 1 unit of the range was "
                                                       "issued already for this key and not issued again (6)."));
    click(w.cmdIssueKey);
    // 6 is the key's; the returned 9 is issued again beside it; A10's unit 6 is another key's.
    EXPECT_EQ(lines(w.lstUnitID), (QStringList{"5", "6", "7", "8", "9", "9***Returned!", "10", "12***LOST!"}));
    // The five new rows take the five numbers after the highest seeded one, 100004.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(UnitIDNumber) FROM (SELECT UnitIDNumber FROM KeyUnit WHERE "
                                    "UnitID IN ('5','7','8','9','10') ORDER BY UnitIDNumber)"))
                  .toString(),
              "100005,100006,100007,100008,100009");
    // After a range, the stored last-issued ID is the range's last number.
    EXPECT_EQ(ps().lastIssuedUnitID, "10");

    // A single unit: the lost 12 can be issued again, the new 9 not, and is refused without a message.
    type(w.txtLastUnitID, QString());
    // 12 is issued beside the lost 12, 9 is refused because an unmarked 9 now exists, and the
    // letter A is issued as a single unit; no answer is queued for any of them.
    for (const QString& unitId : {QStringLiteral("12"), QStringLiteral("9"), QStringLiteral("A")}) {
        type(w.txtUnitID, unitId);
        click(w.cmdIssueKey);
    }
    EXPECT_EQ(lines(w.lstUnitID),
              (QStringList{"A", "5", "6", "7", "8", "9", "9***Returned!", "10", "12", "12***LOST!"}));
    // The refused 9 leaves lastIssuedUnitID at the last unit actually issued.
    EXPECT_EQ(ps().lastIssuedUnitID, "A");

    // The returned 9 is not assigned while the new 9 stands for its ID.
    chooseHolder(w, QStringLiteral("1234"));
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("Unit 9 has been issued again for this key. Assign the new "
                                                       "unit 9, or delete it before assigning the returned one."));
    // The marked line is picked by its "9***" text; assigning it is refused with the queued
    // message and adds no assignment row.
    doubleClickListItem(line(w.lstUnitID, QStringLiteral("9***")));
    EXPECT_EQ(count(QStringLiteral("UsertoUnit")), 0);
    // The unmarked 9 is assigned to holder 1234 and shown as unit, ID, last and first name.
    doubleClickListItem(line(w.lstUnitID, QStringLiteral("9")));
    EXPECT_EQ(lines(w.lstKeyUsers), QStringList{"9 - 1234 SMITH JOHN"});
}

// A range the key has already, wholly or but for a few numbers, is said in a few lines: how many, the first of
// them, and whether nothing or the rest was issued.
TEST_F(KeyUnits, ARangeIssuedAlreadyIsCountedAndSaysWhetherTheRestWasIssued)
{
    // Seeds units 1 to 10000 for A1, numbered 100001 to 110000, with the Key ID padded as the
    // window stores it.
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                        "INSERT INTO KeyUnit (UnitIDNumber, UnitID, KeyID, SystemNumber) "
                        "SELECT 100000 + i, CAST(i AS TEXT), ?, ? FROM n"),
         {QStringLiteral("A1").leftJustified(12), m_system});
    struct Case
    {
        QString first, last, message;
        int units;
    };
    // 1 to 10000 is all held, so the count stays 10000; 0 to 9999 has only 0 free, giving 10001.
    // The message lists ten held numbers and counts the rest: 9999 less 10 leaves 9989.
    const QList<Case> cases{
        {"1", "10000",
         "Nothing was issued: 10000 units of the range were issued already for this key (1, 2, 3, 4, 5, 6, 7, 8, 9, "
         "10 and 9990 more).",
         10000},
        {"0", "9999",
         "1 unit of the range was issued. 9999 units of the range were issued already for this key and not issued "
         "again (1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 9989 more).",
         10001},
    };
    FrmKeyUsers& w = open();
    chooseKey(w, QStringLiteral("A1"));
    for (const Case& c : cases) {
        type(w.txtUnitID, c.first);
        type(w.txtLastUnitID, c.last);
        dialogs.answerMsgBox(dialogs::vbOK, c.message);
        click(w.cmdIssueKey);
        // The range's first number is streamed into a failure so the two cases can be told apart.
        EXPECT_EQ(count(QStringLiteral("KeyUnit")), c.units) << c.first.toStdString();
    }
}

TEST_F(KeyUnits, BadIssuesAreRefusedBeforeAnythingIsAdded)
{
    struct Case
    {
        QString first, last, message;
    };
    // The cases are an empty box, a range beginning with a letter, a last number below the first,
    // a negative last number, and 20000 numbers where 10000 is the most.
    const QList<Case> cases{
        {QString(), QString(), "Type the Unit ID to issue."},
        {"A1", "9", "A range of units begins with a number in the Unit ID box."},
        {"9", "5", "A range of units runs from 0 to 99999999, and its last number is not below its first."},
        {"5", "-3", "A range of units runs from 0 to 99999999, and its last number is not below its first."},
        {"1", "20000", "At most 10000 units can be issued at once."},
    };
    FrmKeyUsers& w = open();
    // With no key chosen, Issue is refused with this message whatever the Unit ID box holds.
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("You Must Select a Key ID First!"));
    type(w.txtUnitID, QStringLiteral("1"));
    click(w.cmdIssueKey);
    chooseKey(w, QStringLiteral("A1"));
    for (const Case& c : cases) {
        type(w.txtUnitID, c.first);
        type(w.txtLastUnitID, c.last);
        dialogs.answerMsgBox(dialogs::vbOK, c.message);
        click(w.cmdIssueKey);
    }
    // Every refusal happened before any unit row was written.
    EXPECT_EQ(count(QStringLiteral("KeyUnit")), 0);

    // A range beyond 32767 counts on.
    type(w.txtUnitID, QStringLiteral("32766"));
    // 32767 is the largest 16-bit signed value; the range runs past it without wrapping.
    type(w.txtLastUnitID, QStringLiteral("32769"));
    click(w.cmdIssueKey);
    EXPECT_EQ(lines(w.lstUnitID), (QStringList{"32766", "32767", "32768", "32769"}));
}

// The boxes of an issue for A1 are not an issue for the key chosen next: one click on Issue makes no unit of it.
TEST_F(KeyUnits, AnotherKeyIdEmptiesTheUnitBoxes)
{
    FrmKeyUsers& w = open();
    chooseKey(w, QStringLiteral("A1"));
    type(w.txtUnitID, QStringLiteral("1"));
    type(w.txtLastUnitID, QStringLiteral("20"));
    click(w.cmdIssueKey);
    // The rest of the test relies on these 20 rows, so a failure here stops it.
    ASSERT_EQ(count(QStringLiteral("KeyUnit")), 20);

    // Choosing B2 empties both boxes, so the next Issue finds no Unit ID and adds nothing to B2.
    chooseKey(w, QStringLiteral("B2"));
    EXPECT_EQ(w.txtUnitID->text(), QString());
    EXPECT_EQ(w.txtLastUnitID->text(), QString());
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("Type the Unit ID to issue."));
    click(w.cmdIssueKey);
    EXPECT_EQ(count(QStringLiteral("KeyUnit")), 20);
}

TEST_F(KeyUnits, TheReturnAndLossQuestionsNameTheKeyTheUnitAndTheKeyUser)
{
    addKeyUser(1, QStringLiteral("1234"), QStringLiteral("SMITH"), QStringLiteral("JOHN"));
    addKeyUser(2, QStringLiteral("55"), QStringLiteral("LEE"), QStringLiteral("ANN"));
    addAssignment(QStringLiteral("A1"), QStringLiteral("7"), QStringLiteral("1234"), 1);
    addAssignment(QStringLiteral("A1"), QStringLiteral("8"), QStringLiteral("55"), 2);
    FrmKeyUsers& w = open();
    chooseKey(w, QStringLiteral("A1"));
    // The member pointer lets each case click its own button on w.
    const struct
    {
        QString line;
        QPushButton* FrmKeyUsers::*button;
        QString question;
    } cases[] = {
        {"7 - ", &FrmKeyUsers::cmdRemove, "Return unit 7 of Key ID A1 from key user 1234 SMITH JOHN."},
        {"8 - ", &FrmKeyUsers::cmdLost, "Record unit 8 of Key ID A1, held by key user 55 LEE ANN, as lost."},
    };
    for (const auto& c : cases) {
        clickListItem(line(w.lstKeyUsers, c.line));
        // The note prompt is answered with no value, so neither the return nor the loss goes
        // ahead, as the final count shows.
        dialogs.answerInput(std::nullopt);
        click(w.*c.button);
        // The prompt's text is the case's question, a blank line, then the request for a note.
        EXPECT_EQ(dialogs.shown().last().text, c.question + QStringLiteral("\n\nEnter Note or Report Number"));
    }
    EXPECT_EQ(count(QStringLiteral("UsertoUnit")), 2);
}

TEST_F(KeyUnits, AssignReturnLoseAndDeleteThroughTheWindow)
{
    addKeyUser(5, QStringLiteral("1234"), QStringLiteral("SMITH"), QStringLiteral("JOHN"), QStringLiteral("SALES"));
    addUnit(100001, QStringLiteral("A1"), QStringLiteral("7"));
    addUnit(100002, QStringLiteral("A1"), QStringLiteral("8"));
    // An assignment of key A10 that must survive the deletion of A1's unit 7.
    addAssignment(QStringLiteral("A10"), QStringLiteral("1"), QStringLiteral("1234"), 6);
    FrmKeyUsers& w = open();
    chooseKey(w, QStringLiteral("A1"));
    chooseHolder(w, QStringLiteral("1234"));
    // Double-clicking assigns unit 7 to the chosen holder, moving it from the unit list to the key
    // users list.
    doubleClickListItem(line(w.lstUnitID, QStringLiteral("7")));
    EXPECT_EQ(lines(w.lstKeyUsers), QStringList{"7 - 1234 SMITH JOHN"});
    EXPECT_EQ(lines(w.lstUnitID), QStringList{"8"});
    // The holder's UserID 5 is stored as a real and read back as 5.0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT UTUID || '/' || KeyUsersID || '/' || UserIDDouble FROM UsertoUnit WHERE "
                                    "UnitID = '7'"))
                  .toString(),
              "7/20250314/5.0");

    // Returned: the assignment goes, the history keeps who and why, the unit is listed with its marker.
    clickListItem(line(w.lstKeyUsers, QStringLiteral("7 - ")));
    // A single space counts as a note and is stored as the Report.
    dialogs.answerInput(QStringLiteral(" "));
    click(w.cmdRemove);
    EXPECT_EQ(w.lstKeyUsers->count(), 0);
    EXPECT_EQ(lines(w.lstUnitID), (QStringList{"7***Returned!", "8"}));
    // The history keeps the padded Key ID, the unit without marker, the name as last and first,
    // the department, the logged user and the note.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Date || '|' || Time || '|' || KeyID || '|' || UnitID || '|' || UserName || "
                                    "'|' || UserDepartment || '|' || LoggedUser || '|' || Report FROM ReturnKey WHERE "
                                    "SystemNumber = ?"),
                     {m_system})
                  .toString(),
              "2025-03-14 00:00:00|1899-12-30 09:30:15|A1          |7|SMITH, JOHN|SALES|Administrator| ");

    // Assigned again it loses the marker; then lost, it cannot be assigned, only deleted. The return refilled
    // the key users, so the holder is chosen again.
    chooseHolder(w, QStringLiteral("1234"));
    // Assigning the returned 7 again strips the marker from its KeyUnit row.
    doubleClickListItem(line(w.lstUnitID, QStringLiteral("7***")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT UnitID FROM KeyUnit WHERE UnitIDNumber = 100001")).toString(), "7");
    clickListItem(line(w.lstKeyUsers, QStringLiteral("7 - ")));
    dialogs.answerInput(QStringLiteral("Report 42 filed with the police of the city, who will call back tomorrow"));
    click(w.cmdLost);
    // The stored Report keeps only the first 50 characters of the note.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Report FROM LostKeys")).toString(),
              QStringLiteral("Report 42 filed with the police of the city, who will call back tomorrow").left(50));
    clickListItem(line(w.lstUnitID, QStringLiteral("7***LOST!")));
    // A lost unit cannot be assigned; the message points to deleting and reissuing it.
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("Key recorded as Lost - Delete Unit ID and Reissue to Assign"));
    click(w.cmdAssign);
    // The delete question names the unit by its full marked ID.
    dialogs.answerMsgBox(dialogs::vbYes, QStringLiteral("Are you sure you want to delete Unit # 7***LOST!?"));
    click(w.cmdDeleteUnit);
    EXPECT_EQ(lines(w.lstUnitID), QStringList{"8"});
    // Exactly that unit went: no assignment row of another key was touched.
    EXPECT_EQ(count(QStringLiteral("KeyUnit")), 1);
    // The A10 assignment is the one row left.
    EXPECT_EQ(count(QStringLiteral("UsertoUnit")), 1);
    // One return and one loss stay in the history after the unit is deleted.
    EXPECT_EQ(count(QStringLiteral("ReturnKey")) + count(QStringLiteral("LostKeys")), 2);
}

TEST_F(KeyUnits, ReturnOrLossNeedsALineAndANote)
{
    addKeyUser(1, QStringLiteral("1234"), QStringLiteral("SMITH"), QStringLiteral("JOHN"));
    addUnit(100001, QStringLiteral("A1"), QStringLiteral("7"));
    addAssignment(QStringLiteral("A1"), QStringLiteral("7"), QStringLiteral("1234"), 1);
    FrmKeyUsers& w = open();
    chooseKey(w, QStringLiteral("A1"));
    // Lost is refused while no key-user line is chosen.
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("Select a key unit"));
    click(w.cmdLost);
    clickListItem(line(w.lstKeyUsers, QStringLiteral("7 - ")));
    // A cancelled prompt and then an empty note each leave the assignment in place.
    dialogs.answerInput(std::nullopt);
    click(w.cmdRemove);
    dialogs.answerInput(QString());
    click(w.cmdRemove);
    // Searching the Key ID list afresh keeps the current key for the return.
    type(w.txtKeySearch, QStringLiteral("B"));
    // Typing in the Key ID search does not change the key the return is recorded for, as the
    // padded A1 below shows.
    dialogs.answerInput(QStringLiteral("back"));
    click(w.cmdRemove);
    EXPECT_EQ(count(QStringLiteral("UsertoUnit")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KeyID FROM ReturnKey")).toString(), "A1          ");
    EXPECT_EQ(scalar(QStringLiteral("SELECT UnitID FROM KeyUnit")).toString(), "7***Returned!");
}

TEST_F(KeyUnits, AFailedReturnChangesNothingAndSaysWhy)
{
    addKeyUser(1, QStringLiteral("1234"), QStringLiteral("SMITH"), QStringLiteral("JOHN"));
    addUnit(100001, QStringLiteral("A1"), QStringLiteral("7"));
    addAssignment(QStringLiteral("A1"), QStringLiteral("7"), QStringLiteral("1234"), 1);
    FrmKeyUsers& w = open();
    chooseKey(w, QStringLiteral("A1"));
    // Dropping LostKeys after the window opened makes the loss write fail partway.
    exec(QStringLiteral("DROP TABLE LostKeys"));
    clickListItem(line(w.lstKeyUsers, QStringLiteral("7 - ")));
    dialogs.answerInput(QStringLiteral("gone"));
    dialogs.answerMsgBox(dialogs::vbOK);
    click(w.cmdLost);
    // The failure message names the missing table.
    EXPECT_TRUE(dialogs.shown().last().text.contains(QStringLiteral("LostKeys")))
        << dialogs.shown().last().text.toStdString();
    // The assignment, the unit's ID and the list are as before, so the failed loss wrote nothing.
    EXPECT_EQ(count(QStringLiteral("UsertoUnit")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT UnitID FROM KeyUnit")).toString(), "7");
    EXPECT_EQ(lines(w.lstKeyUsers), QStringList{"7 - 1234 SMITH JOHN"});
}

TEST_F(KeyUnits, DamagedAssignmentsAreListedNotDeleted)
{
    addKeyUser(1, QStringLiteral("1234"), QStringLiteral("SMITH"), QStringLiteral("JOHN"));
    // Seeds an assignment with an empty user ID, one to the unknown user 999, and one to a real
    // key user.
    addAssignment(QStringLiteral("A1"), QStringLiteral("3"), QString(), 1);
    addAssignment(QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("999"), 2);
    addAssignment(QStringLiteral("A1"), QStringLiteral("A"), QStringLiteral("1234"), 3);
    FrmKeyUsers& w = open();
    chooseKey(w, QStringLiteral("A1"));
    // The lines follow unit order, A before 2 and 3, and an unknown holder is labelled rather than
    // dropped.
    EXPECT_EQ(lines(w.lstKeyUsers),
              (QStringList{"A - 1234 SMITH JOHN", "2 - 999 (unknown key user)", "3 -  (unknown key user)"}));
    EXPECT_EQ(count(QStringLiteral("UsertoUnit")), 3);
    // Its unit is not on record: the return says so and changes nothing.
    clickListItem(line(w.lstKeyUsers, QStringLiteral("2 - ")));
    dialogs.answerInput(QStringLiteral("x"));
    // Unit 2 has no KeyUnit row, so the return is refused before anything is written.
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("Unit 2 of Key ID A1 is not recorded exactly once, so it "
                                                       "cannot be marked. Nothing was changed."));
    click(w.cmdRemove);
    EXPECT_EQ(count(QStringLiteral("UsertoUnit")), 3);
    EXPECT_EQ(count(QStringLiteral("ReturnKey")), 0);
}

TEST_F(KeyUnits, DeleteUnitTakesOnlyAnUnassignedUnitByItsNumber)
{
    addUnit(100001, QStringLiteral("A1"), QStringLiteral("7***Returned!"));
    addUnit(100002, QStringLiteral("A1"), QStringLiteral("8"));
    addAssignment(QStringLiteral("A1"), QStringLiteral("8"), QStringLiteral("1"), 1);
    UnitDeleteRefusal refusal;
    QString error;
    // deleteUnit returns true for a refusal too; the refusal value says why unit 8 stayed.
    ASSERT_TRUE(deleteUnit(*activeSystem(), 100002, &refusal, &error)) << error.toStdString();
    EXPECT_EQ(refusal, UnitDeleteRefusal::Assigned);
    FrmKeyUsers& w = open();
    chooseKey(w, QStringLiteral("A1"));
    click(w.cmdDeleteUnit); // no line selected: nothing asked
    EXPECT_EQ(count(QStringLiteral("KeyUnit")), 2);
    // An unassigned unit is deleted by its number even though its ID carries the Returned marker.
    ASSERT_TRUE(deleteUnit(*activeSystem(), 100001, &refusal, &error));
    EXPECT_EQ(refusal, UnitDeleteRefusal::None);
    EXPECT_EQ(count(QStringLiteral("KeyUnit")), 1);
    // Deleting unit 7 leaves unit 8's assignment untouched.
    EXPECT_EQ(count(QStringLiteral("UsertoUnit")), 1);
}

// Another program may have stored the Key ID of a unit or an assignment in another letter case or padded otherwise:
// they are the key's all the same, at every step of the units side.
class KeyUnitsStoredOtherwise : public KeyUnits, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(KeyUnitsStoredOtherwise, AreTheKeysUnitsAndAssignments)
{
    // The stored spelling of the Key ID comes from the suite's parameter.
    const QString stored = QString::fromLatin1(GetParam());
    addKeyUser(1, QStringLiteral("1234"), QStringLiteral("SMITH"), QStringLiteral("JOHN"));
    // Both units and the assignment of 8 are stored under that spelling, not the window's padded
    // A1.
    for (const auto& [number, unitId] : {std::pair{100001, "7"}, std::pair{100002, "8"}})
        exec(QStringLiteral("INSERT INTO KeyUnit (UnitIDNumber, UnitID, KeyID, SystemNumber) VALUES (?, ?, ?, ?)"),
             {number, QString::fromLatin1(unitId), stored, m_system});
    exec(QStringLiteral("INSERT INTO UsertoUnit (KeyID, UnitID, UserID, UTUID, SystemNumber, KeyUsersID) VALUES (?, "
                        "'8', '1234', 1, ?, 20250101)"),
         {stored, m_system});
    FrmKeyUsers& w = open();
    chooseKey(w, QStringLiteral("A1"));
    ASSERT_EQ(lines(w.lstUnitID), QStringList{"7"});
    ASSERT_EQ(lines(w.lstKeyUsers), QStringList{"8 - 1234 SMITH JOHN"});

    // Unit 7 is the key's already, and unit 8 is assigned.
    type(w.txtUnitID, QStringLiteral("7"));
    // Unit 7 is recognized as the key's already, so no row is added.
    click(w.cmdIssueKey);
    EXPECT_EQ(count(QStringLiteral("KeyUnit")), 2);
    UnitDeleteRefusal refusal;
    QString error;
    ASSERT_TRUE(deleteUnit(*activeSystem(), 100002, &refusal, &error)) << error.toStdString();
    // Unit 8 counts as assigned though its assignment's Key ID is spelled otherwise.
    EXPECT_EQ(refusal, UnitDeleteRefusal::Assigned);

    chooseHolder(w, QStringLiteral("1234"));
    doubleClickListItem(line(w.lstUnitID, QStringLiteral("7")));
    EXPECT_EQ(count(QStringLiteral("UsertoUnit")), 2);
    clickListItem(line(w.lstKeyUsers, QStringLiteral("8 - ")));
    dialogs.answerInput(QStringLiteral("back"));
    click(w.cmdRemove);
    EXPECT_EQ(lines(w.lstKeyUsers), QStringList{"7 - 1234 SMITH JOHN"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT UnitID FROM KeyUnit WHERE UnitIDNumber = 100002")).toString(),
              "8***Returned!");
    // Every queued dialog answer was used, and no dialog waited for one.
    EXPECT_EQ(dialogs.pending(), 0);
}

// Lower case, lower case padded to twelve characters, and upper case unpadded.
INSTANTIATE_TEST_SUITE_P(KeyIds, KeyUnitsStoredOtherwise, ::testing::Values("a1", "a1          ", "A1"));

} // namespace
