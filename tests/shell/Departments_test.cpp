/*
 * Tests the rules for department names (NormalizeDepartment, departmentKey, isSameDepartment,
 * AddDepartmentIfNew) and the Edit Departments window, FrmDepartments. The fixture opens the
 * program-folder databases, sets program state (open system 3, permission to alter keys) and adds
 * departments, patterns and key users to systems 3 and 8, along with the shared cellDepartment
 * array. Each case drives the window through frmDepartments() with simulated clicks and keys,
 * while ScriptedDialogs supplies queued message box answers and records the boxes shown. Results
 * are read back per system from the Department, Patterns and KeyUsers columns, showing that a
 * rename or delete reaches only the rows of the open system that name the same department.
 */
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "mainwindow/FrmMain.h"
#include "platform/db/WritePath.h"
#include "platform/forms/FormRegistry.h"
#include "platform/vb/VbText.h"
#include "shell/Departments.h"
#include "shell/FrmDepartments.h"
#include "support/KeySystemFixture.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString pad(const QString& text)
{
    // Pads text on the right to 34 characters, the width the stored names are compared at; for
    // example pad("SALES") is SALES followed by 29 blanks.
    return vb::padRight(text, 34);
}

TEST(DepartmentNames, NormalFormAndKey)
{
    // Forty letters, six past the 34 a department keeps.
    const QString forty = QString(40, QLatin1Char('a'));
    // Normalizing upper-cases a name and cuts it to 34 characters.
    EXPECT_EQ(NormalizeDepartment("Sales dept"), "SALES DEPT");
    EXPECT_EQ(NormalizeDepartment(forty), QString(34, QLatin1Char('A')));
    // The key ignores case and trailing blanks, but a prefix is not the same key (SAL vs SALES).
    // Two names that agree in their first 34 characters share one key.
    EXPECT_EQ(departmentKey("Sales"), departmentKey("SALES   "));
    EXPECT_NE(departmentKey("SAL"), departmentKey("SALES"));
    EXPECT_EQ(departmentKey(forty), departmentKey(forty.left(34) + "zz"));

    const struct
    {
        QString stored;
        QString name;
        bool same;
    } cases[] = {
        {"SALES", "SALES", true}, {pad("SALES"), "Sales", true},  {"sales", "SALES", true},
        {"SAL", "SALES", false},  {"SALES DEPT", "SALES", false}, {"", "", false},
        {pad(""), "", false},     {" SALES", " SALES", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSameDepartment(c.stored, c.name), c.same)
            << "'" << c.stored.toStdString() << "' / '" << c.name.toStdString() << "'";
}

// System 3 is open with departments SALES, SAL and SALES DEPT; system 8 has a SALES of its own.
class DepartmentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString failure;
        ASSERT_TRUE(folder.openDatabases(&failure)) << failure.toStdString();
        ps().appTitle = QStringLiteral("Corvanta II for Test");
        // Rename and delete are allowed unless a case clears this permission.
        ps().permAlterKeyInformation = true;
        ps().currentSystemID = 3;
        // System 8 holds a SALES of its own, so the cases can show that it is never touched by
        // work in system 3.
        fixture::addKeySystem(keyDb(), 3, "Plant");
        fixture::addKeySystem(keyDb(), 8, "Office");
        // position numbers the patterns of system 3 in the order they are listed in
        // patternDepartments.
        int position = 0;
        for (const char* name : {"SALES", "SAL", "SALES DEPT"})
            fixture::addDepartment(keyDb(), 3, name);
        fixture::addDepartment(keyDb(), 8, "SALES");
        for (const QString& d : patternDepartments)
            fixture::addPattern(keyDb(), 3, position++, d);
        fixture::addPattern(keyDb(), 8, 0, "SALES");
        for (int user = 0; user < keyUserDepartments.size(); ++user)
            fixture::addKeyUser(keyDb(), 3, user, keyUserDepartments[user]);
        fixture::addKeyUser(keyDb(), 8, 99, "SALES");
        // Every cell starts as a padded blank. Cells 0 to 3 then name SALES, SAL, SALES DEPT and a
        // lower-case Sales.
        ps().cellDepartment.fill(pad(""));
        ps().cellDepartment[0] = pad("SALES");
        ps().cellDepartment[1] = pad("SAL");
        ps().cellDepartment[2] = pad("SALES DEPT");
        ps().cellDepartment[3] = pad("Sales");
    }
    const db::Database& keyDb() const { return *ps().keyDb; }
    QStringList departments(int system = 3) const
    {
        // Department rows are sorted so the check ignores row order; the pattern and key user
        // columns are compared in the order columnTexts returns them.
        QStringList names = fixture::columnTexts(keyDb(), "Department", "Department", system);
        names.sort();
        return names;
    }
    QStringList patterns(int system = 3) const
    {
        return fixture::columnTexts(keyDb(), "Patterns", "Department", system);
    }
    QStringList keyUsers(int system = 3) const
    {
        return fixture::columnTexts(keyDb(), "KeyUsers", "Department", system);
    }
    // The window, shown over the (absent) main window as the Edit menu shows it.
    static FrmDepartments& window()
    {
        FrmDepartments& departments = frmDepartments();
        // showForm is called on every use, so any helper can reach the window whether or not a
        // case has shown it yet.
        departments.showForm();
        return departments;
    }
    QStringList listed() const
    {
        QStringList names;
        for (int row = 0; row < window().lstDepartment->count(); ++row)
            names.append(window().lstDepartment->item(row)->text());
        return names;
    }
    void select(const QString& name)
    {
        // The name must match exactly one list item.
        const auto found = window().lstDepartment->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // The item is made both selected and current before a button is clicked.
        found.first()->setSelected(true);
        window().lstDepartment->setCurrentItem(found.first());
    }
    void rename(const QString& from, const QString& to)
    {
        select(from);
        // A rename goes through the window's own path: Rename opens the box, the text is set, and
        // Save applies it.
        QTest::mouseClick(window().cmdRename, Qt::LeftButton);
        window().txtRename->setText(to);
        QTest::mouseClick(window().cmdSave, Qt::LeftButton);
    }

    // Patterns cover an exact match, a padded match, a prefix, a longer name, a padded blank,
    // blanks and an empty field; only the first two name SALES.
    const QStringList patternDepartments{"SALES", pad("SALES"), "SAL", "SALES DEPT", pad(""), "       ", ""};
    const QStringList keyUserDepartments{"SALES", "SAL", "SALES DEPT", ""};
    ProgramFolder folder;
    ScriptedDialogs dialogs;
};

TEST_F(DepartmentsTest, ListsTheOpenSystemsDepartmentsSortedWithoutDoubleBlankNames)
{
    // A name with leading blanks is stored but not listed; ADMIN sorts first.
    fixture::addDepartment(keyDb(), 3, "  HIDDEN");
    fixture::addDepartment(keyDb(), 3, "ADMIN");
    EXPECT_EQ(listed(), (QStringList{"ADMIN", "SAL", "SALES", "SALES DEPT"}));
    // The window opens with nothing selected.
    EXPECT_TRUE(window().lstDepartment->selectedItems().isEmpty());
}

TEST_F(DepartmentsTest, RenameMatchesTheDepartmentNotItsBeginnings)
{
    rename("SALES", "Retail");

    EXPECT_EQ(departments(), (QStringList{"RETAIL", "SAL", "SALES DEPT"}));
    EXPECT_EQ(patterns(), (QStringList{"RETAIL", "RETAIL", "SAL", "SALES DEPT", pad(""), "       ", ""}));
    EXPECT_EQ(keyUsers(), (QStringList{"RETAIL", "SAL", "SALES DEPT", ""}));
    // The table stores RETAIL, but the cells keep the case as typed, padded to 34.
    EXPECT_EQ(ps().cellDepartment[0], pad("Retail"));
    EXPECT_EQ(ps().cellDepartment[1], pad("SAL"));
    EXPECT_EQ(ps().cellDepartment[2], pad("SALES DEPT"));
    // The cell written as Sales names the same department, so it is renamed too.
    EXPECT_EQ(ps().cellDepartment[3], pad("Retail")) << "a cell in other case names the same department";
    EXPECT_EQ(ps().cellDepartment[4], pad(""));
    // System 8's SALES rows are left unchanged.
    EXPECT_EQ(departments(8), QStringList{"SALES"});
    EXPECT_EQ(patterns(8), QStringList{"SALES"});
    EXPECT_EQ(keyUsers(8), QStringList{"SALES"});

    EXPECT_EQ(listed(), (QStringList{"RETAIL", "SAL", "SALES DEPT"}));
    // After saving, the list returns, the box is hidden and no message is shown.
    EXPECT_TRUE(window().lstDepartment->isVisible());
    EXPECT_FALSE(window().txtRename->isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(DepartmentsTest, ANewNameTypedOrPastedIsStoredOnOneLineAndReturnSavesIt)
{
    select("SALES");
    QTest::mouseClick(window().cmdRename, Qt::LeftButton);
    QTest::keyClicks(window().txtRename, "Finance");
    // Shift+Return saves the rename just as a plain Return does.
    QTest::keyClick(window().txtRename, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(departments(), (QStringList{"FINANCE", "SAL", "SALES DEPT"}));
    EXPECT_EQ(keyUsers(), (QStringList{"FINANCE", "SAL", "SALES DEPT", ""}));
    EXPECT_FALSE(window().txtRename->isVisible()) << "Shift+Return saved the rename, as Return does";

    select("SAL");
    QTest::mouseClick(window().cmdRename, Qt::LeftButton);
    // The pasted line breaks become one blank and the trailing break is dropped: "North\nwing\r\n"
    // is stored as NORTH WING.
    QApplication::clipboard()->setText("North\nwing\r\n");
    QTest::keyClick(window().txtRename, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(window().txtRename, Qt::Key_Return);
    EXPECT_EQ(departments(), (QStringList{"FINANCE", "NORTH WING", "SALES DEPT"}));
    EXPECT_EQ(keyUsers(), (QStringList{"FINANCE", "NORTH WING", "SALES DEPT", ""}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(DepartmentsTest, RenameShowsTheNewNameInTheMainWindowBehind)
{
    // The main window needs the map database and a current map to open.
    ps().mapDb = db::Database::open(folder.file("MapSystem.pvx"));
    ps().currentMapFileID = "3";
    nav().openMainWindow();
    ASSERT_TRUE(forms::FormRegistry::instance().isLoaded("frmMain"));
    rename("SALES", "Retail");
    // The main window's department box shows the new name in the case it was typed.
    EXPECT_EQ(frmMain().cmbDepartment->currentText(), "Retail");
}

TEST_F(DepartmentsTest, RenameOntoAnExistingOrSameNameKeepsOneRow)
{
    const struct
    {
        QString from;
        QString to;
        QStringList expected;
    } cases[] = {
        {"SALES", "Sales", {"SAL", "SALES", "SALES DEPT"}},
        {"SALES", "sal", {"SAL", "SALES DEPT"}},
    };
    for (const auto& c : cases) {
        rename(c.from, c.to);
        EXPECT_EQ(departments(), c.expected) << c.to.toStdString();
        EXPECT_EQ(listed(), c.expected);
    }
    // Patterns 0 and 1 (plain and padded SALES) both end as SAL after the merge, beside the SAL
    // already in pattern 2.
    EXPECT_EQ(patterns().mid(0, 4), (QStringList{"SAL", "SAL", "SAL", "SALES DEPT"}));
}

TEST_F(DepartmentsTest, EmptyNewNameIsRefused)
{
    // Two OK answers are queued, one for each refused save: the empty name and the name of blanks.
    dialogs.answerMsgBox(dialogs::vbOK).answerMsgBox(dialogs::vbOK);
    rename("SALES", QString());
    EXPECT_TRUE(window().txtRename->isVisible()) << "the rename stays open for a name";
    window().txtRename->setText("   ");
    QTest::mouseClick(window().cmdSave, Qt::LeftButton);
    EXPECT_TRUE(window().txtRename->isVisible());
    // Exactly one message per refused save.
    EXPECT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(departments(), (QStringList{"SAL", "SALES", "SALES DEPT"}));
    EXPECT_EQ(patterns().first(), "SALES");
    EXPECT_EQ(ps().cellDepartment[0], pad("SALES"));
}

// One letter is no department: the add rule refuses it, and so does a rename, saying what a rename needs (a rename
// cannot leave the department empty, as the add rule's refusal offers). The name typed stays in the rename box and
// is still typing the next way out asks about.
TEST_F(DepartmentsTest, RenameToOneLetterIsRefusedAsTheAddRuleRefusesIt)
{
    dialogs.answerMsgBox(dialogs::vbOK, "The department \"x\" is too short: a department has at least 2 characters. "
                                        "Type the whole new name of the department.");
    // With the blank trimmed, "x " is one letter and is refused with the add rule's message.
    rename("SALES", "x ");
    EXPECT_TRUE(window().txtRename->isVisible());
    EXPECT_EQ(window().txtRename->text(), "x ");
    EXPECT_EQ(departments(), (QStringList{"SAL", "SALES", "SALES DEPT"}));
    EXPECT_EQ(patterns().first(), "SALES");
    EXPECT_EQ(keyUsers().first(), "SALES");
    EXPECT_EQ(ps().cellDepartment[0], pad("SALES"));

    // Cancel on the leaving question keeps the window open and the typed text in the box; no
    // pending answers shows the question was asked.
    dialogs.answerMsgBox(dialogs::vbCancel, "Save the changes typed in Edit Departments?");
    QTest::mouseClick(window().cmdExit, Qt::LeftButton);
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().txtRename->text(), "x ");
    EXPECT_EQ(dialogs.pending(), 0);
}

// The way out asks about a rename typed by saying what Yes does, in which window; a name no rename can take is
// asked about as typing in the window.
TEST_F(DepartmentsTest, TheLeavingQuestionNamesTheRenameYesMakes)
{
    const struct
    {
        QString typed;
        QString question;
    } cases[] = {
        {"Finance ", "Rename SALES to FINANCE in Edit Departments?"},
        {"x", "Save the changes typed in Edit Departments?"},
        {"", "Save the changes typed in Edit Departments?"},
    };
    ps().mapDb = db::Database::open(folder.file("MapSystem.pvx")); // for the main window it returns to
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        select("SALES");
        QTest::mouseClick(window().cmdRename, Qt::LeftButton);
        window().txtRename->setText(c.typed);
        // No leaves without renaming, and the window is unloaded.
        dialogs.answerMsgBox(dialogs::vbNo, c.question);
        QTest::mouseClick(window().cmdExit, Qt::LeftButton);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmDepartments"));
    }
    EXPECT_EQ(departments(), (QStringList{"SAL", "SALES", "SALES DEPT"}));
}

TEST_F(DepartmentsTest, DeleteClearsPatternsKeyUsersAndCellsOfThatDepartmentOnly)
{
    select("SALES");
    // Yes confirms the delete.
    dialogs.answerMsgBox(dialogs::vbYes, "Are you sure you want to delete SALES?");
    QTest::mouseClick(window().cmdDelete, Qt::LeftButton);

    EXPECT_EQ(departments(), (QStringList{"SAL", "SALES DEPT"}));
    // Patterns that named SALES, plain or padded, become a padded blank, while key users become an
    // empty string; other departments keep their rows.
    EXPECT_EQ(patterns(), (QStringList{pad(""), pad(""), "SAL", "SALES DEPT", pad(""), "       ", ""}));
    EXPECT_EQ(keyUsers(), (QStringList{"", "SAL", "SALES DEPT", ""}));
    EXPECT_EQ(ps().cellDepartment[0], pad(""));
    EXPECT_EQ(ps().cellDepartment[1], pad("SAL"));
    // The lower-case Sales cell is cleared with the rest.
    EXPECT_EQ(ps().cellDepartment[3], pad(""));
    EXPECT_EQ(departments(8), QStringList{"SALES"});
    EXPECT_EQ(patterns(8), QStringList{"SALES"});
    EXPECT_EQ(listed(), (QStringList{"SAL", "SALES DEPT"}));
}

TEST_F(DepartmentsTest, RefusedOrUnselectedRenameAndDeleteChangeNothing)
{
    const auto unchanged = [&](const char* what) {
        EXPECT_EQ(departments(), (QStringList{"SAL", "SALES", "SALES DEPT"})) << what;
        EXPECT_EQ(patterns().first(), "SALES") << what;
        EXPECT_EQ(keyUsers().first(), "SALES") << what;
    };
    window();
    QTest::mouseClick(window().cmdRename, Qt::LeftButton);
    QTest::mouseClick(window().cmdDelete, Qt::LeftButton);
    // With nothing selected, Rename does not open the box and Delete changes nothing.
    EXPECT_TRUE(window().lstDepartment->isVisible()) << "no selection: no rename";
    unchanged("nothing selected");

    select("SALES");
    // Answering No to the delete question keeps the department.
    dialogs.answerMsgBox(dialogs::vbNo);
    QTest::mouseClick(window().cmdDelete, Qt::LeftButton);
    unchanged("answered No");

    // Without the permission, the Delete and Rename buttons leave the list as it is.
    ps().permAlterKeyInformation = false;
    QTest::mouseClick(window().cmdDelete, Qt::LeftButton);
    QTest::mouseClick(window().cmdRename, Qt::LeftButton);
    EXPECT_TRUE(window().lstDepartment->isVisible());
    // Layout is forced so visualItemRect gives the item's real place before it is clicked.
    window().lstDepartment->doItemsLayout();
    const QRect cell = window().lstDepartment->visualItemRect(window().lstDepartment->currentItem());
    QTest::mouseClick(window().lstDepartment->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(window().lstDepartment->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(window().txtRename->isVisible()) << "a double click opens the rename box anyway";
    window().txtRename->setText("Retail");
    QTest::mouseClick(window().cmdSave, Qt::LeftButton);
    // The save is refused and the box stays open.
    EXPECT_TRUE(window().txtRename->isVisible());
    unchanged("no permission");
    EXPECT_EQ(dialogs.shown().size(), 1);

    // The main window that Exit returns to needs the map database.
    ps().mapDb = db::Database::open(folder.file("MapSystem.pvx")); // for the main window it returns to
    QTest::mouseClick(window().cmdExit, Qt::LeftButton);
    EXPECT_FALSE(forms::FormRegistry::instance().isLoaded("frmDepartments")) << "Exit works without the permission";
}

TEST_F(DepartmentsTest, AddDepartmentIfNewAddsOnlyNewKeysAndRefusesOneLetter)
{
    // The department recordset of the open system is reopened first, so the added row is expected
    // to appear in rsDepartment, as checked at the end.
    ASSERT_TRUE(reopenDepartments(*activeSystem()));
    const QString forty = QStringLiteral("Facilities and grounds maintenance dept.");
    const struct
    {
        QString text;
        QStringList added;
        bool refused = false;
    } cases[] = {
        {"Sales", {}},
        {"sales   ", {}},
        // One letter would be kept where it was typed and never listed, so nothing could rename or delete it.
        {"X", {}, true},
        {"y  ", {}, true},
        {QString(34, ' '), {}},
        {" Leading blank", {}},
        {"", {}},
        {"New dept", {"NEW DEPT"}},
        {forty, {forty.toUpper().left(34)}},
        {forty.left(34) + "other", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QStringList before = departments();
        QString error;
        // db::write runs the lambda and puts the refusal reason into error.
        const bool added = db::write(
            *ps().keyDb,
            [&](QString* reason) { return AddDepartmentIfNew(*ps().keyDb, ps().currentSystemID, c.text, reason); },
            &error);
        EXPECT_EQ(added, !c.refused) << error.toStdString();
        if (c.refused) {
            // A refusal's text is exactly the add rule's too-short message for the typed text.
            EXPECT_EQ(error, tooShortDepartmentText(c.text));
        }
        QStringList expected = before + c.added;
        expected.sort();
        EXPECT_EQ(departments(), expected);
    }
    int listedInShared = 0;
    db::Recordset& rs = ps().rsDepartment;
    // rsDepartment is walked from the first row; NEW DEPT must appear exactly once.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        listedInShared += rs.text("Department") == "NEW DEPT";
    EXPECT_EQ(listedInShared, 1) << "the added row is in rsDepartment, which the department boxes are filled from";
    EXPECT_EQ(departments(8), QStringList{"SALES"});
}

TEST_F(DepartmentsTest, TheListShowsANameOfThirtyFourCharactersWhole)
{
    // 34 W characters, among the widest characters for their count.
    const QString widest(34, u'W');
    fixture::addDepartment(keyDb(), 3, widest);
    FrmDepartments& shown = window();
    // Pending events are processed so the list's layout is settled before it is measured.
    QCoreApplication::processEvents();
    const QListWidget* list = shown.lstDepartment;
    const QRect line = list->visualItemRect(list->findItems(widest, Qt::MatchExactly).value(0));
    // The text plus an 8-pixel margin fits the item's line, the line ends inside the viewport, and
    // no horizontal scroll bar is needed.
    EXPECT_LE(list->fontMetrics().horizontalAdvance(widest) + 8, line.width());
    EXPECT_LE(line.right(), list->viewport()->rect().right());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

} // namespace
