/*
 * These tests drive the find-key window, which is opened from the main window through navigation,
 * by typing into its boxes and clicking its buttons. Each test then checks where the search led:
 * the page and position kept in ps(), the key users window, or the door register. The fixture's
 * exec and scalar calls seed and read rows for m_system. Every message a search is expected to
 * show is queued with dialogs.answerMsgBox before the click that raises it, and a search that
 * misses leaves the window open.
 */
#include "KeyUsersFixture.h"

#include "common/TextScrambler.h"
#include "doors/FrmDoors.h"
#include "keyusers/FrmFindKey.h"
#include "mainwindow/FrmMain.h"
#include "platform/dialogs/Dialogs.h"

namespace {

class FindWindow : public KeyUsersTest
{
protected:
    // Reads the stored Cuts of one pattern of the system, decodes them in place with DecodeText
    // and keeps the first four characters, so tests can type a real key's cuts.
    QString cutsAt(int page, int position)
    {
        QString cuts = scalar(QStringLiteral("SELECT Cuts FROM Patterns WHERE SystemNumber = ? AND PageNumber = ? AND "
                                             "Position = ?"),
                              {m_system, page, position})
                           .toString();
        DecodeText(cuts);
        return cuts.left(4);
    }
    void addDoor(int doorId, const QString& label, const QString& location, const QString& keyId)
    {
        // The key ID is padded to 12 characters, so "A1" is stored as "A1" followed by ten blanks;
        // the unpadded 'a1' door inserted further down checks that a key stored without this
        // padding is still matched.
        exec(QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, DoorLocation, DoorDescription, CutsLabel, "
                            "SystemNumber) VALUES (?, ?, ?, ?, ?, ?)"),
             {doorId, label, location, QStringLiteral("Desc ") + label, keyId.leftJustified(12), m_system});
    }
    // Opened from the main window, which hides behind it.
    FrmFindKey& find()
    {
        // The main window is hidden before the find-key window opens.
        showMainWindow().hideForm();
        nav().open(navigation::Window::FindKey);
        return frmFindKey();
    }
};

TEST_F(FindWindow, KeySearchesHandTheKeyToTheMainWindow)
{
    FrmFindKey& w = find();
    const QString cuts = cutsAt(2, 7);
    // A fifth character after the four cuts still finds the pattern at page 2, position 7, and
    // Enter hands it over as the button would.
    type(w.txtCuts, cuts + QStringLiteral("9"));
    QTest::keyClick(w.txtCuts, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ps().currentPage, 2);
    EXPECT_EQ(ps().currentPosition, 7);

    struct Case
    {
        QLineEdit* box;
        QPushButton* go;
        QString typed;
        QString message;
    };
    // Each miss gives its box a value with no match: three of the four cuts, an empty label, "A",
    // or a serial that is not there. The box's own button must then show the matching message and
    // keep the window open.
    const QList<Case> misses{
        {w.txtCuts, w.cmdFindCuts, cuts.left(3), "Those cuts do not exist in this system."},
        {w.txtLabel, w.cmdFindLable, QString(), "That Key ID does not exist in this system."},
        {w.txtLabel, w.cmdFindLable, QStringLiteral("A"), "That Key ID does not exist in this system."},
        {w.txtSerial, w.cmdFindSerial, QStringLiteral("0042"), "That Serial Number does not exist in this system."},
    };
    for (const Case& c : misses) {
        // A miss leaves the window shown, but it is shown again anyway so every case starts from
        // the same state.
        w.showForm();
        type(c.box, c.typed);
        dialogs.answerMsgBox(dialogs::vbOK, c.message);
        click(c.go);
        EXPECT_TRUE(w.isVisible());
    }
    // The label is typed in lower case and still leads to page 1, position 2.
    type(w.txtLabel, QStringLiteral("a12"));
    click(w.cmdFindLable);
    EXPECT_EQ(ps().currentPosition, 2);
    EXPECT_EQ(ps().currentPage, 1);
}

TEST_F(FindWindow, AHigherMasterTellsItsPagesFromItsOwnCuts)
{
    // The highest page number of the system goes into the master-key message, which names pages 1
    // through this page.
    const int lastPage =
        scalar(QStringLiteral("SELECT MAX(PageNumber) FROM Patterns WHERE SystemNumber = ?"), {m_system}).toInt();
    label(104, QStringLiteral("PM"), QStringLiteral("Door"));
    FrmFindKey& w = find();
    // A description line still selected does not lend its cuts to the master.
    type(w.txtDescSearch, QStringLiteral("door"));
    clickListItem(line(w.lstDescriptions, QStringLiteral("Door")));
    const QString grandMaster = QStringLiteral("9630");
    type(w.txtCuts, grandMaster);
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("This key is a Master Key and can be found on Pages 1 to ") +
                                            QString::number(lastPage));
    click(w.cmdFindCuts);
    EXPECT_EQ(ps().currentPosition, 105);

    // Without this permission the window, once unloaded and built anew, disables the cuts button.
    // Enter in the cuts box then hands nothing over and the window stays.
    ps().permReadPrintPinning = false;
    frmFindKey().unload();
    FrmFindKey& again = find();
    EXPECT_FALSE(again.cmdFindCuts->isEnabled());
    type(again.txtCuts, cutsAt(1, 0));
    QTest::keyClick(again.txtCuts, Qt::Key_Return);
    EXPECT_TRUE(again.isVisible());
}

TEST_F(FindWindow, DescriptionWordsAndTheGoButton)
{
    label(5, QStringLiteral("C1"), QStringLiteral("red door"));
    label(6, QStringLiteral("C2"), QStringLiteral("Blue DOOR"));
    FrmFindKey& w = find();
    type(w.txtDescSearch, QStringLiteral("red yard"));
    // A line is listed when it matches any typed word, with letter case ignored, and the list is
    // sorted without regard to case. "red" finds "red door" and "yard" finds "Yard".
    EXPECT_EQ(lines(w.lstDescriptions), (QStringList{"red door", "Yard"}));
    type(w.txtDescSearch, QStringLiteral("door"));
    EXPECT_EQ(lines(w.lstDescriptions), (QStringList{"Blue DOOR", "Front  door", "red door"}));
    // Go without a chosen line shows the first pattern.
    ps().currentPage = 3;
    ps().currentPosition = 7;
    click(w.Command1);
    EXPECT_EQ(ps().currentPage, 1);
    EXPECT_EQ(ps().currentPosition, 0);
    EXPECT_FALSE(w.isVisible());
    find();
    // A double-click on a description hands over its pattern straight away; position 6 is where
    // "Blue DOOR" was labelled.
    doubleClickListItem(line(w.lstDescriptions, QStringLiteral("Blue")));
    EXPECT_EQ(ps().currentPosition, 6);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(FindWindow, UnitsAndKeyUsersLeadToTheKeyUsersWindow)
{
    addKeyUser(1, QStringLiteral("1234"), QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("SALES"));
    // The unit ID holds the "***Returned!" marker. The tooltip shows it in full as the highest
    // unit found.
    addUnit(100001, QStringLiteral("A10"), QStringLiteral("12***Returned!"));
    addUnit(100002, QStringLiteral("A12"), QStringLiteral("9"));
    addUnit(100003, QStringLiteral("B2"), QStringLiteral("9"));
    addUnit(100004, QStringLiteral("A1"), QStringLiteral("3"));
    addAssignment(QStringLiteral("A1"), QStringLiteral("3"), QStringLiteral("1234"), 1);
    exec(QStringLiteral("INSERT INTO Department (Department, SystemNumber) VALUES ('SALES', ?)"), {m_system});
    FrmFindKey& w = find();
    EXPECT_EQ(w.txtKeyUnit->toolTip(), "Highest Unit Found 12***Returned!");

    // Enter in the box searches as Go does.
    type(w.txtKeyUnit, QStringLiteral("9"));
    QTest::keyClick(w.txtKeyUnit, Qt::Key_Return);
    // Unit "9" belongs to two keys, so both are listed, padded to 12 characters, and the window
    // stays open for a choice.
    EXPECT_EQ(lines(w.lstKeyID), (QStringList{"A12         ", "B2          "}));
    EXPECT_TRUE(w.isVisible());

    // A unit ID no unit has is said, and no empty list is left over the descriptions.
    type(w.txtKeyUnit, QStringLiteral("77"));
    dialogs.answerMsgBox(dialogs::vbOK, QStringLiteral("No unit with the Unit ID \"77\" exists in this system."));
    click(w.Command2);
    EXPECT_FALSE(w.lstKeyID->isVisible());
    EXPECT_TRUE(w.isVisible());

    // The marker is no part of the search, but shows; one key hands over at once.
    type(w.txtKeyUnit, QStringLiteral("12"));
    click(w.Command2);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(frmKeyUsers().isVisible());
    EXPECT_EQ(frmKeyUsers().currentKeyId(), "A10         ");
    EXPECT_EQ(lines(frmKeyUsers().lstUnitID), QStringList{"12***Returned!"});

    w.showForm();
    // This path checks the key user search: "sm" finds Smith, choosing him lists his key, and
    // choosing SALES lists each assigned key with its user.
    click(w.cmdSearch);
    type(w.txtUserSearch, QStringLiteral("sm"));
    EXPECT_EQ(lines(w.lstUserList), QStringList{"1234 - Smith John SALES"});
    clickListItem(w.lstUserList->item(0));
    EXPECT_EQ(lines(w.lstKeys), QStringList{"A1            3"});
    clickListItem(line(w.lstDepartment, QStringLiteral("SALES")));
    EXPECT_EQ(w.lblListLabel->text(), "Keys Assigned to SALES");
    EXPECT_EQ(lines(w.lstKeys), QStringList{"A1            3 - 1234 Smith John"});
    clickListItem(w.lstKeys->item(0));
    EXPECT_EQ(frmKeyUsers().currentKeyId(), "A1          ");
    EXPECT_EQ(frmKeyUsers().txtKeySearch->text(), "A1");
}

// A department an older file stored in another case or with trailing blanks is the same department, as everywhere.
TEST_F(FindWindow, ADepartmentListsItsKeyUsersHoweverTheirDepartmentIsStored)
{
    addKeyUser(1, QStringLiteral("1234"), QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("SALES"));
    // Jones's department is "Sales   " in another case with trailing blanks and still belongs to
    // SALES. SALESMEN is another department, so key A3 must not be listed.
    addKeyUser(2, QStringLiteral("5678"), QStringLiteral("Jones"), QStringLiteral("Ann"), QStringLiteral("Sales   "));
    addKeyUser(3, QStringLiteral("9012"), QStringLiteral("Brown"), QStringLiteral("Ed"), QStringLiteral("SALESMEN"));
    addAssignment(QStringLiteral("A1"), QStringLiteral("3"), QStringLiteral("1234"), 1);
    addAssignment(QStringLiteral("A2"), QStringLiteral("4"), QStringLiteral("5678"), 2);
    addAssignment(QStringLiteral("A3"), QStringLiteral("5"), QStringLiteral("9012"), 3);
    exec(QStringLiteral("INSERT INTO Department (Department, SystemNumber) VALUES ('SALES', ?)"), {m_system});
    FrmFindKey& w = find();
    clickListItem(line(w.lstDepartment, QStringLiteral("SALES")));
    EXPECT_EQ(lines(w.lstKeys), (QStringList{"A1            3 - 1234 Smith John", "A2            4 - 5678 Jones Ann"}));
}

TEST_F(FindWindow, DoorListsAndTheHandOverByDoorId)
{
    // The first pattern of page 1 is put in SALES, padded to 34 characters; doors cut to its key
    // A1 are then listed under that department.
    exec(
        QStringLiteral("UPDATE Patterns SET Department = ? WHERE SystemNumber = ? AND PageNumber = 1 AND Position = 0"),
        {QStringLiteral("SALES").leftJustified(34), m_system});
    // The doubled quote stores O'BRIEN, a department without doors that still gets its own line.
    exec(QStringLiteral("INSERT INTO Department (Department, SystemNumber) VALUES ('SALES', ?), ('O''BRIEN', ?)"),
         {m_system, m_system});
    addDoor(10001, QStringLiteral("101"), QStringLiteral("Lobby"), QStringLiteral("A1"));
    addDoor(10002, QStringLiteral("102"), QStringLiteral("Hall"), QString());
    addDoor(10003, QStringLiteral("201"), QStringLiteral("lobby east"), QStringLiteral("B2"));
    // Another program stored this door's key in another letter case and without its padding: it names A1 all the same.
    exec(QStringLiteral("INSERT INTO Doors (DoorID, DoorLabel, DoorLocation, DoorDescription, CutsLabel, SystemNumber) "
                        "VALUES (10004, '301', 'Cellar', 'Desc 301', 'a1', ?)"),
         {m_system});
    FrmFindKey& w = find();
    EXPECT_EQ(lines(w.lstDoors), (QStringList{"101", "102", "201", "301"}));
    // Door labels are matched from their start, so "1" lists 101 and 102 but not 201 or 301.
    type(w.txtDoorSearch, QStringLiteral("1"));
    EXPECT_EQ(lines(w.lstDoors), (QStringList{"101", "102"}));
    // One click on the door-list button moves the search to locations. Each line then shows the
    // location, two blanks and the label, and the match ignores case.
    click(w.cmdDoorList);
    type(w.txtDoorSearch, QStringLiteral("lob"));
    EXPECT_EQ(lines(w.lstDoors), (QStringList{"Lobby  101", "lobby east  201"}));
    clickListItem(line(w.lstDoors, QStringLiteral("Lobby")));
    // Choosing a door puts its key ID into the label box without padding and keeps the door label
    // in ps().
    EXPECT_EQ(w.txtLabel->text(), "A1");
    EXPECT_EQ(ps().selectedDoorLabel, "101");

    click(w.cmdDoorList);
    click(w.cmdDoorList);
    // Two more clicks bring up the list of doors by department. Each department line is followed
    // by its doors, indented by two blanks; 101 and 301 are listed under SALES because their keys
    // name A1.
    EXPECT_TRUE(w.lstDDoors->isVisible());
    // A department name with an apostrophe is a value like any other.
    EXPECT_EQ(lines(w.lstDDoors), (QStringList{"SALES", "  101  Desc 101", "  301  Desc 301", "O'BRIEN"}));
    doubleClickListItem(w.lstDDoors->item(0)); // a department line hands nothing over
    EXPECT_TRUE(w.isVisible());
    // A door line opens the door register on that door and closes the find-key window.
    doubleClickListItem(w.lstDDoors->item(1));
    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(isDoorRegisterLoaded());
    EXPECT_EQ(frmDoors().cmbDoorLabel->currentText(), "101");
}

} // namespace
