/*
 * Drives the key users window through real keystrokes, clicks and scripted message boxes, then
 * checks the key database rows and the list lines. Each test opens the window on the fixture's
 * four-pin system. Some tests write rows straight into the database first, and the window is then
 * expected to show them. A message box is answered by queuing its expected text with
 * dialogs.answerMsgBox before the click that raises it. The tests cover saving, refusing bad
 * input, detecting unsaved typing, New User, the three search modes, deleting and the hand-over
 * from another window.
 */
#include "KeyUsersFixture.h"

#include "platform/dialogs/Dialogs.h"

namespace {

using KeyUserRecords = KeyUsersTest;

// The three line edits are filled with keystrokes through the fixture's type, which clears them
// first, so the window's input filters apply. The department is set as edit text only, without
// choosing an entry of the combo list.
void typeRecord(FrmKeyUsers& w, const QString& id, const QString& first, const QString& last, const QString& department)
{
    KeyUsersTest::type(w.txtUserNumber, id);
    KeyUsersTest::type(w.txtFirstName, first);
    KeyUsersTest::type(w.txtLastName, last);
    w.cmbDepartment->setEditText(department);
}

TEST_F(KeyUserRecords, SaveAddsThenEditsByIdAndAddsEachNewDepartmentOnce)
{
    // The empty department row sits between ADMIN and the rows the saves add, which is why the
    // expected list below has an empty field: "ADMIN||ADMINISTRATION|SALES".
    exec(QStringLiteral("INSERT INTO Department (Department, SystemNumber) VALUES ('ADMIN', ?), ('', ?)"),
         {m_system, m_system});
    FrmKeyUsers& w = open();
    typeRecord(w, QStringLiteral("1234"), QStringLiteral("John"), QStringLiteral("Smith"),
               QStringLiteral("administration"));
    click(w.cmdAddUser);
    typeRecord(w, QStringLiteral("77"), QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ADMIN"));
    click(w.cmdAddUser);
    // Chosen and saved again under its ID: the same row, a new department all the same.
    type(w.txtUserSearch, QString());
    // The search box is emptied first so that 1234 is in the list to be chosen.
    chooseHolder(w, QStringLiteral("1234"));
    // The ID is the same as the chosen record's, so the save must update UserID 1 rather than add
    // a third row; the key user count below stays 2.
    typeRecord(w, QStringLiteral("1234"), QStringLiteral("Johnny"), QStringLiteral("Smith"), QStringLiteral("Sales"));
    click(w.cmdAddUser);

    EXPECT_EQ(count(QStringLiteral("KeyUsers")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT UserID FROM KeyUsers WHERE UserIDNumber = '1234'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT UserID FROM KeyUsers WHERE UserIDNumber = '77'")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Firstname FROM KeyUsers WHERE UserIDNumber = '1234'")).toString(),
              "Johnny");
    // Ordering by rowid shows insertion order. "administration" is stored uppercased, "ADMIN",
    // which already exists, is not added twice, and "Sales" is added as SALES.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(Department, '|') FROM (SELECT Department FROM Department "
                                    "WHERE SystemNumber = ? ORDER BY rowid)"),
                     {m_system})
                  .toString(),
              "ADMIN||ADMINISTRATION|SALES");
    // A save empties the record and lists every key user.
    EXPECT_TRUE(w.txtUserNumber->text().isEmpty());
    // Lines read "ID Last First - DEPT" and come in text order of the ID, so 1234 is listed before
    // 77.
    EXPECT_EQ(lines(w.lstKeyHolders), (QStringList{"1234 Smith Johnny - SALES", "77 Lee Ann - ADMIN"}));
}

// A department of one letter was kept on the key user and never listed, so no window could rename or delete it.
TEST_F(KeyUserRecords, AOneLetterDepartmentIsRefusedAndTheTypingStays)
{
    FrmKeyUsers& w = open();
    // The message quotes the department uppercased, "S", although "s" was typed.
    typeRecord(w, QStringLiteral("1234"), QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("s"));
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("The department \"S\" is too short: a department has at least "
                                                       "2 characters. Type its whole name, or leave the department "
                                                       "empty."));
    click(w.cmdAddUser);
    // No answer is left pending, so the refusal box was shown.
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(count(QStringLiteral("KeyUsers")), 0);
    EXPECT_EQ(count(QStringLiteral("Department")), 0);
    EXPECT_EQ(w.txtUserNumber->text(), "1234");
    EXPECT_EQ(w.txtLastName->text(), "Smith");

    // Only the department is retyped; the ID and names from before are still in their boxes, so
    // this save stores key user 1234.
    w.cmbDepartment->setEditText(QStringLiteral("Security"));
    click(w.cmdAddUser);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Department FROM KeyUsers WHERE UserIDNumber = '1234'")).toString(),
              "SECURITY");
    EXPECT_EQ(scalar(QStringLiteral("SELECT Department FROM Department WHERE SystemNumber = ?"), {m_system}).toString(),
              "SECURITY");
}

TEST_F(KeyUserRecords, AnIdIsRequiredOnBothPathsAndKeepsNoBlank)
{
    FrmKeyUsers& w = open();
    type(w.txtFirstName, QStringLiteral("Ann"));
    // One answer is queued for each path: a mouse click, then Return on the focused button. Each
    // path must raise the message.
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("All Users require an ID Number or Label!"));
    click(w.cmdAddUser);
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("All Users require an ID Number or Label!"));
    w.cmdAddUser->setFocus();
    QTest::keyClick(w.cmdAddUser, Qt::Key_Return);
    EXPECT_EQ(count(QStringLiteral("KeyUsers")), 0);

    type(w.txtUserNumber, QStringLiteral("AB C"));
    // Typing a blank is refused keystroke by keystroke, so "AB C" becomes "ABC".
    EXPECT_EQ(w.txtUserNumber->text(), "ABC");
    // A pasted ID keeps its inner text, but not blanks around it.
    w.txtUserNumber->setText(QStringLiteral("  X9 "));
    w.cmdAddUser->setFocus();
    QTest::keyClick(w.cmdAddUser, Qt::Key_Return);
    EXPECT_EQ(scalar(QStringLiteral("SELECT UserIDNumber FROM KeyUsers")).toString(), "X9");
}

// What the store would store as shown is no typing: blanks around a text, a department in another case.
TEST_F(KeyUserRecords, TypingIsWhatTheStoreWouldStoreOtherwise)
{
    addKeyUser(1, QStringLiteral("55"), QStringLiteral("LEE"), QStringLiteral("ANN"), QStringLiteral("SALES"));
    FrmKeyUsers& w = open();
    chooseHolder(w, QStringLiteral("55"));
    // "LEE " and " sales" match the stored LEE and SALES once trimmed and uppercased, so they do
    // not count as unsaved typing.
    type(w.txtLastName, QStringLiteral("LEE "));
    w.cmbDepartment->setEditText(QStringLiteral(" sales"));
    EXPECT_FALSE(w.hasUnstoredTyping());
    // "Lee" differs from LEE only in case. The last name is compared with case, unlike the
    // department, so this does count as typing.
    type(w.txtLastName, QStringLiteral("Lee"));
    EXPECT_TRUE(w.hasUnstoredTyping());
    click(w.cmdAddUser);
    // The last name is stored as typed, while the department remains uppercase.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Lastname || '/' || Department FROM KeyUsers")).toString(), "Lee/SALES");
}

// New User keeps the phones and the Employee box as part of the empty form: nothing typed yet, and the next new
// key user is saved with them.
TEST_F(KeyUserRecords, NewUserKeepsThePhonesAndTheEmployeeBoxForTheNextKeyUser)
{
    exec(QStringLiteral("INSERT INTO KeyUsers (UserID, UserIDNumber, Lastname, WorkPhone, Extention, HomePhone, "
                        "Employee, SystemNumber) VALUES (1, '55', 'LEE', '555-1', '12', '555-2', 1, ?)"),
         {m_system});
    FrmKeyUsers& w = open();
    chooseHolder(w, QStringLiteral("55"));
    // New User empties the names but keeps WorkPhone, Extention, HomePhone and Employee from the
    // record shown before.
    click(w.cmdNewUser);
    EXPECT_EQ(w.txtLastName->text(), QString());
    // "555-1" + "12" + "555-2" run together.
    EXPECT_EQ(w.txtWorkPhone->text() + w.txtWorkExtention->text() + w.txtHomePhone->text(), "555-112555-2");
    EXPECT_TRUE(w.ckEmployee->isChecked());
    EXPECT_FALSE(w.hasUnstoredTyping());

    typeRecord(w, QStringLiteral("56"), QStringLiteral("Bo"), QStringLiteral("Lee"), QString());
    click(w.cmdAddUser);
    // The trailing 1 is the Employee flag appended to the three phone values.
    EXPECT_EQ(scalar(QStringLiteral("SELECT WorkPhone || Extention || HomePhone || Employee FROM KeyUsers WHERE "
                                    "UserIDNumber = '56'"))
                  .toString(),
              "555-112555-21");
    // A save keeps the Employee box alone.
    EXPECT_EQ(w.txtWorkPhone->text(), QString());
    EXPECT_TRUE(w.ckEmployee->isChecked());
    EXPECT_FALSE(w.hasUnstoredTyping());
}

TEST_F(KeyUserRecords, ListModesSearchTheirFieldAndWriteTheirLines)
{
    addKeyUser(1, QStringLiteral("9"), QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("SALES"));
    addKeyUser(2, QStringLiteral("10"), QStringLiteral("SMALL"), QStringLiteral("Ann"));
    addKeyUser(3, QStringLiteral("11"), QStringLiteral("Jones"), QStringLiteral("Sam"));
    FrmKeyUsers& w = open();
    EXPECT_EQ(lines(w.lstKeyHolders), (QStringList{"10 SMALL Ann - ", "11 Jones Sam - ", "9 Smith John - SALES"}));
    // In ID mode "1" matches IDs 10 and 11 but not 9.
    type(w.txtUserSearch, QStringLiteral("1"));
    EXPECT_EQ(w.lstKeyHolders->count(), 2);

    // Each click moves to the next search mode. The button text names that mode, and the search
    // box is emptied.
    click(w.cmdSearch);
    EXPECT_EQ(w.cmdSearch->text(), "by Last Name");
    EXPECT_TRUE(w.txtUserSearch->text().isEmpty());
    // The list keeps the previous form until the search box changes.
    EXPECT_EQ(w.lstKeyHolders->item(0)->text(), "10 SMALL Ann - ");
    type(w.txtUserSearch, QStringLiteral("sm"));
    // In last-name mode the match ignores case (SMALL and Smith), and each line puts the last name
    // in parentheses.
    EXPECT_EQ(lines(w.lstKeyHolders), (QStringList{"10   (SMALL)   Ann - ", "9   (Smith)   John - SALES"}));

    click(w.cmdSearch);
    // In the third mode "s" matches only Sam, so the search is on the first name, and each line
    // puts the first name in parentheses.
    type(w.txtUserSearch, QStringLiteral("s"));
    EXPECT_EQ(lines(w.lstKeyHolders), QStringList{"11 Jones   (Sam)   - "});
    chooseHolder(w, QStringLiteral("11"));
    EXPECT_EQ(w.txtLastName->text(), "Jones");
    // txtUserID shows the internal UserID (3), not the typed ID 11.
    EXPECT_EQ(w.txtUserID->text(), "3");
}

TEST_F(KeyUserRecords, DeleteAsksChecksUnitsAndNeedsItsPermission)
{
    addKeyUser(1, QStringLiteral("1234"), QStringLiteral("Smith"), QStringLiteral("John"));
    addKeyUser(2, QStringLiteral("55"), QStringLiteral("Lee"), QStringLiteral("Ann"));
    // Unit 1 of A1 is assigned to 1234, which is the reason its deletion is refused below.
    addAssignment(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("1234"), 1);
    FrmKeyUsers& w = open();
    // Nothing selected: nothing asked, nothing deleted.
    click(w.cmdDeleteUser);

    // A user who holds keys is refused before anything is asked, with what to do instead.
    chooseHolder(w, QStringLiteral("1234"));
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("User has keys, can't be deleted! Return the user's units or "
                                                       "delete them first."));
    click(w.cmdDeleteUser);
    // Only the refusal was shown; no yes/no question came before it.
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(count(QStringLiteral("KeyUsers")), 2);

    chooseHolder(w, QStringLiteral("55"));
    // Answering No leaves both rows in place.
    dialogs.answerMsgBox(dialogs::vbNo);
    click(w.cmdDeleteUser);
    EXPECT_EQ(count(QStringLiteral("KeyUsers")), 2);

    ps().permAddEditKeyUsers = false;
    // With the permission off, neither the mouse click nor the direct click() shows a box, since
    // none is queued.
    click(w.cmdDeleteUser);
    w.cmdDeleteUser->click(); // disabled since load, and refused by the handler too
    ps().permAddEditKeyUsers = true;
    // Only after Yes is key user 55 deleted, and the list is refreshed to the one left.
    dialogs.answerMsgBox(dialogs::vbYes);
    click(w.cmdDeleteUser);
    EXPECT_EQ(count(QStringLiteral("KeyUsers")), 1);
    EXPECT_EQ(lines(w.lstKeyHolders), QStringList{"1234 Smith John - "});
}

TEST_F(KeyUserRecords, KeyHolderHandOverLoadsTheUserWithThatId)
{
    addKeyUser(1, QStringLiteral("12"), QStringLiteral("Twelve"), QStringLiteral("A"));
    // IDs 12, 1 and 10 all begin with "1", so the hand-over must load the exact ID 1 (One, B).
    addKeyUser(2, QStringLiteral("1"), QStringLiteral("One"), QStringLiteral("B"));
    addKeyUser(3, QStringLiteral("10"), QStringLiteral("Ten"), QStringLiteral("C"));
    // The date goes into the KeyUsersID column and is shown as 03/14/2025 in the key's line.
    addAssignment(QStringLiteral("A1"), QStringLiteral("4"), QStringLiteral("1"), 1, 20250314);
    nav().showKeyUser(QStringLiteral("1"));
    FrmKeyUsers& w = frmKeyUsers();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.lstKeyHolders->count(), 3);
    EXPECT_EQ(w.txtLastName->text(), "One");
    click(w.cmdShowKeys);
    EXPECT_TRUE(w.lstUserList->isVisible());
    EXPECT_EQ(w.lblUserList->text(), "Keys Issued to B One");
    EXPECT_EQ(lines(w.lstUserList), QStringList{"A1            4   - 03/14/2025 "});
    // Its line makes that key current.
    clickListItem(w.lstUserList->item(0));
    // The current Key ID is padded to 12 characters, as Patterns labels are stored.
    EXPECT_EQ(w.currentKeyId(), "A1          ");
    EXPECT_FALSE(w.lstUserList->isVisible());
}

} // namespace
