// Every question before a deletion has No as the button Enter presses, in each window that deletes a row.
#include "MapTest.h"

#include "common/ProgramState.h"
#include "doors/FrmDoors.h"
#include "keyusers/FrmHistoryGrid.h"
#include "keyusers/FrmKeyUsers.h"
#include "maps/FrmMap.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/FrmDepartments.h"
#include "shell/FrmPermissions.h"
#include "support/Clicks.h"
#include "support/KeySystemFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fixture that lends MapTest's helpers to the deletion cases below; the using-declarations put
// those helpers under public access so the lambdas in the case table, which get only a reference
// to the fixture, can call them.
class DestructiveQuestionsTest : public MapTest
{
public:
    using MapTest::addDoor;
    using MapTest::addMap;
    using MapTest::bitmap;
    using MapTest::kSystem;
    using MapTest::openDoorMap;

    // Runs one write on the key database and fails with the database's error text when the write
    // is refused; the ASSERT leaves only this helper, so the calling setup carries on.
    static void exec(const QString& sql, const QVariantList& params = {})
    {
        QString error;
        ASSERT_TRUE(fixture::write(*ps().keyDb, sql, params, &error)) << error.toStdString();
    }
    // Clicks the first line whose text starts with the given prefix, so "A1 " picks a line that
    // goes on after the label; when no line matches it records a non-fatal failure and clicks
    // nothing.
    static void clickLine(QListWidget* list, const QString& start)
    {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().startsWith(start))
                return clickListItem(list->item(i));
        }
        ADD_FAILURE() << "no line beginning " << start.toStdString() << " in " << list->objectName().toStdString();
    }
    // The key users window on Key ID A1, holding user 55 and unit 7 of A1.
    static FrmKeyUsers& keyUsersWithUserAndUnit()
    {
        // The label keeps its trailing spaces, and the unit row below repeats the same padded
        // value as its KeyID, so both rows refer to the same key.
        exec(QStringLiteral("INSERT INTO Patterns (SystemNumber, PageNumber, Position, Label, Description) "
                            "VALUES (?, 1, 0, 'A1          ', 'Office')"),
             {kSystem});
        exec(QStringLiteral("INSERT INTO KeyUsers (UserID, UserIDNumber, Lastname, Firstname, SystemNumber) "
                            "VALUES (1, '55', 'Lee', 'Ann', ?)"),
             {kSystem});
        exec(QStringLiteral("INSERT INTO KeyUnit (UnitIDNumber, UnitID, KeyID, SystemNumber) "
                            "VALUES (100001, '7', 'A1          ', ?)"),
             {kSystem});
        // Searching narrows lstKeyIDs before the click; the cases then expect user 55 and unit 7
        // in the window's lists.
        FrmKeyUsers& w = frmKeyUsers();
        w.showForm();
        typeInto(w.txtKeySearch, QStringLiteral("A1"));
        clickLine(w.lstKeyIDs, QStringLiteral("A1 "));
        return w;
    }
};

// One deletion to check, run as its own test.
struct DestructiveQuestion
{
    // Used as the test's name suffix and by PrintTo, so it must be unique in the table and fit a
    // gtest name.
    const char* name;
    // Before each question of the deletion, the answer that brings up the next one (the last is No).
    std::vector<int> answers;
    // Makes the row, shows it in its window and presses the delete button.
    std::function<void(DestructiveQuestionsTest&)> askToDelete;
};

// Lets gtest print a case by its name; without it gtest would dump the struct's raw bytes, since
// the std::function member has no printer.
void PrintTo(const DestructiveQuestion& c, std::ostream* os)
{
    *os << c.name;
}

class DestructiveQuestions : public DestructiveQuestionsTest, public ::testing::WithParamInterface<DestructiveQuestion>
{
};

TEST_P(DestructiveQuestions, EnterAnswersNo)
{
    // Turns on all four permissions set here, so a window that checks one of them still reaches
    // its question.
    ps().permAddEditProgramUsers = ps().permAddEditKeyUsers = ps().permAlterKeyInformation = ps().permIssueKeys = true;
    // Answers are queued before the click because each question is modal and can only be answered
    // from the script.
    for (int answer : GetParam().answers)
        dialogs.answerMsgBox(answer);
    GetParam().askToDelete(*this);
    // Nothing left queued proves every scripted answer met a question.
    ASSERT_EQ(dialogs.pending(), 0);
    // Equal counts prove no message beyond the expected questions was shown.
    ASSERT_EQ(dialogs.shown().size(), GetParam().answers.size());
    // Every question in the deletion is checked, not only the first: each must offer Yes and No
    // with 1 as its default button.
    for (const ScriptedDialogs::Shown& question : dialogs.shown()) {
        EXPECT_EQ(question.buttons, dialogs::vbYesNo) << question.text.toStdString();
        EXPECT_EQ(question.defaultButton, 1) << question.text.toStdString();
    }
}

const DestructiveQuestion kQuestions[] = {
    {"ProgramUser",
     {dialogs::vbNo},
     [](DestructiveQuestionsTest&) {
         FrmPermissions& w = frmPermissions();
         w.showForm();
         QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
     }},
    {"Department",
     {dialogs::vbNo},
     [](DestructiveQuestionsTest& t) {
         t.exec(QStringLiteral("INSERT INTO Department (Department, SystemNumber) VALUES ('SALES', ?)"),
                {DestructiveQuestionsTest::kSystem});
         FrmDepartments& w = frmDepartments();
         w.showForm();
         // findItems returns an empty list when SALES is missing, and value(0) then gives null,
         // leaving no row selected.
         w.lstDepartment->setCurrentItem(
             w.lstDepartment->findItems(QStringLiteral("SALES"), Qt::MatchExactly).value(0));
         QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
     }},
    {"KeyUser",
     {dialogs::vbNo},
     [](DestructiveQuestionsTest& t) {
         FrmKeyUsers& w = t.keyUsersWithUserAndUnit();
         // The trailing space keeps the prefix to user number 55 itself, not a number that only
         // starts with 55.
         t.clickLine(w.lstKeyHolders, QStringLiteral("55 "));
         QTest::mouseClick(w.cmdDeleteUser, Qt::LeftButton);
     }},
    {"Unit",
     {dialogs::vbNo},
     [](DestructiveQuestionsTest& t) {
         FrmKeyUsers& w = t.keyUsersWithUserAndUnit();
         t.clickLine(w.lstUnitID, QStringLiteral("7"));
         QTest::mouseClick(w.cmdDeleteUnit, Qt::LeftButton);
     }},
    {"Door",
     {dialogs::vbNo},
     [](DestructiveQuestionsTest& t) {
         t.addDoor(QStringLiteral("D1"));
         FrmDoors& w = frmDoors();
         w.showForm();
         // Typing the label into the combo box picks door D1 before Delete is pressed.
         typeInto(w.cmbDoorLabel, QStringLiteral("D1"));
         QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
     }},
    {"Map",
     {dialogs::vbYes, dialogs::vbNo},
     [](DestructiveQuestionsTest& t) {
         const qint32 map = t.addMap(QStringLiteral("Ground"), t.bitmap(QStringLiteral("ground.bmp"), 50, 40));
         // A door placed at 10,10 on the new map opens the door map on it, where cmdDeleteMap acts
         // on that map.
         FrmMap& w = t.openDoorMap(t.addDoor(QStringLiteral("D1"), QStringLiteral("        "), map, 10, 10));
         QTest::mouseClick(w.cmdDeleteMap, Qt::LeftButton);
     }},
    {"ReturnedKey",
     {dialogs::vbNo},
     [](DestructiveQuestionsTest& t) {
         t.exec(QStringLiteral("INSERT INTO ReturnKey (Date, Time, KeyID, UnitID, UserName, SystemNumber) VALUES "
                               "('2025-01-05 00:00:00', '1899-12-30 10:00:00', 'A1          ', '7', 'LEE, ANN', ?)"),
                {DestructiveQuestionsTest::kSystem});
         FrmHistoryGrid& w = frmDBReturnKey();
         w.showForm();
         // Selects the one ReturnKey row so Delete has a row to ask about.
         w.grdDataGrid->setCurrentIndex(w.grdDataGrid->model()->index(0, 0));
         QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
     }},
};

// Each table entry becomes EveryDeletion/DestructiveQuestions.EnterAnswersNo/<name>, named by the
// lambda from the entry's name.
INSTANTIATE_TEST_SUITE_P(EveryDeletion, DestructiveQuestions, ::testing::ValuesIn(kQuestions),
                         [](const ::testing::TestParamInfo<DestructiveQuestion>& info) { return info.param.name; });

} // namespace
