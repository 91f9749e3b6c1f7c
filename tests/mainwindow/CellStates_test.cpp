/*
 * Tests how main-window page cells are classified and drawn. MarkCellRelations gives every cell a
 * relation to the selected cell. CompleteCellStates turns that relation, the cell's Key ID and the
 * not-recommended findings into a picture. The icons are checked at the sizes of both views, along
 * with the conditions for the not-recommended warning and its silencing question. Small set
 * helpers let each expected marking be compared with the actual one by a single set equality. The
 * warning tests clear the session's warning flags before and after, because those flags persist
 * between calls.
 */
#include "mainwindow/CellStates.h"

#include "common/ProgramState.h"
#include "mainwindow/CellIcons.h"
#include "platform/forms/Twips.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Only the first kPageCellCount slots are inspected; any slots past that count in the array are
// ignored.
std::set<int> cellsMarked(const std::array<qint16, kPageCellSlots>& states, qint16 relation)
{
    std::set<int> cells;
    for (int cell = 0; cell < kPageCellCount; ++cell) {
        if (states[cell] == relation) {
            cells.insert(cell);
        }
    }
    return cells;
}

// Inclusive at both ends: range(4, 79, 5) gives {4, 9, …, 79}, 16 cells.
std::set<int> range(int first, int last, int step = 1)
{
    std::set<int> cells;
    for (int cell = first; cell <= last; cell += step) {
        cells.insert(cell);
    }
    return cells;
}

std::set<int> unite(std::initializer_list<std::set<int>> parts)
{
    std::set<int> all;
    for (const auto& part : parts) {
        all.insert(part.begin(), part.end());
    }
    return all;
}

// Expected sets for one selected cell; every cell named in none of them, other than the selection,
// must end as kUnselected.
struct RelationCase
{
    int selected;
    std::set<int> subKeys;
    std::set<int> preMasters;
    std::set<int> subMasters;
};

class Relations : public ::testing::TestWithParam<RelationCase>
{
};

TEST_P(Relations, MarksEveryCellOnceByItsRelationToTheSelection)
{
    const RelationCase c = GetParam();
    std::array<qint16, kPageCellSlots> states{};
    // Filling with 99 means any cell MarkCellRelations leaves untouched falls in none of the sets,
    // and the count check below then fails.
    states.fill(99);
    MarkCellRelations(c.selected, states);
    EXPECT_EQ(cellsMarked(states, kSelected), std::set<int>{c.selected});
    EXPECT_EQ(cellsMarked(states, kActiveSubKey), c.subKeys);
    EXPECT_EQ(cellsMarked(states, kActivePreMaster), c.preMasters);
    EXPECT_EQ(cellsMarked(states, kActiveSubMaster), c.subMasters);
    // For selected cell 37 there are 1 + 0 + 9 + 0 = 10 marked cells (4 listed plus the 5 above
    // the page), so kPageCellCount − 10 must be unselected.
    const size_t marked = 1 + c.subKeys.size() + c.preMasters.size() + c.subMasters.size();
    EXPECT_EQ(cellsMarked(states, kUnselected).size(), kPageCellCount - marked);
}

const std::set<int> kAboveThePage = range(104, 108);
// Cells 0–79 with index mod 5 not equal to 4: 64 cells. Cells 4, 9, …, 79 are left out, and they
// appear as sub masters when a cell of 104–108 is selected.
const std::set<int> kChangeKeys = [] {
    std::set<int> cells;
    for (int cell = 0; cell < 80; ++cell) {
        if (cell % 5 != 4) {
            cells.insert(cell);
        }
    }
    return cells;
}();

// Among cells 104 to 108, those after the selected one are expected as pre masters. Those before
// it join 80–103 and every fifth cell from 4 to 79 as sub masters. Selecting 106 gives pre masters
// 107 and 108 and sub masters 104 and 105; selecting 108 leaves no pre master.
INSTANTIATE_TEST_SUITE_P(
    SelectedCells, Relations,
    ::testing::Values(
        // change key 37: column 1, block 3, row 2
        RelationCase{37, {}, unite({{39, 97, 99, 101}, kAboveThePage}), {}},
        RelationCase{64, range(60, 63), unite({{84, 103}, kAboveThePage}), {}},
        RelationCase{93, {13, 33, 53, 73}, unite({{94}, kAboveThePage}), {}},
        RelationCase{89, unite({range(5, 8), range(25, 28), range(45, 48), range(65, 68)}), kAboveThePage,
                     unite({{9, 29, 49, 69}, range(85, 88)})},
        RelationCase{
            102, unite({range(40, 43), range(45, 48), range(50, 53), range(55, 58)}), kAboveThePage, {44, 49, 54, 59}},
        RelationCase{106, kChangeKeys, {107, 108}, unite({range(4, 79, 5), range(80, 103), {104, 105}})},
        RelationCase{104, kChangeKeys, range(105, 108), unite({range(4, 79, 5), range(80, 103)})},
        RelationCase{108, kChangeKeys, {}, unite({range(4, 79, 5), range(80, 107)})}));

// Only the given cell is filled with a tag and label; every other cell keeps the model's defaults,
// which is what lets cell 0 be checked as blank in every case.
PageModel modelWith(int cell, const QString& tag, const QString& label)
{
    PageModel model;
    model.cellTag[cell] = tag;
    model.cellIsEmpty[cell] = false;
    model.setCellLabel(cell, label);
    return model;
}

// The picture a filled cell shows follows from its place relative to the selection, its Key ID and the
// not-recommended findings on its key; the findings add up, and only the page's masters are held to the safety
// factor.
TEST(CellPicture, ShowsTheRelationTheKeyIdAndTheNotRecommendedFindings)
{
    struct Case
    {
        const char* name;
        int cell;
        const char* tag;
        const char* label;
        CellRelation relation;
        CellIcon icon;
    };
    const Case cases[] = {
        {"change key without ID, selected", 12, "1357913 ", "", kSelected, CellIcon::ActiveKey},
        {"key with all cuts 0, unrelated", 5, "0000000 ", "", kUnselected, CellIcon::InactiveKey},
        {"label beginning with a blank is no ID", 12, "1357913 ", " X", kUnselected, CellIcon::InactiveKey},
        {"labelled sub key", 12, "1357913 ", "A", kActiveSubKey, CellIcon::UsedSubKey},
        {"labelled sub master", 9, "1357913 ", "A", kActiveSubMaster, CellIcon::UsedSubMaster},
        {"labelled change key with the marker, unrelated", 12, "135791*", "DOOR", kUnselected,
         CellIcon::NRUsedInactiveKey},
        {"change key far over the factor", 12, "1711111 ", "", kUnselected, CellIcon::InactiveKey},
        // safety factor 4: 1-7 and 7-1 are two offending pairs, 1-6 one
        {"page master, one pair over the factor, selected", 104, "1111116 ", "", kSelected, CellIcon::NRActiveKey},
        {"page master, two pairs over the factor", 104, "1711111 ", "", kActivePreMaster, CellIcon::NRPreKey},
        {"labelled page master within the factor", 104, "1511111 ", "PM", kActivePreMaster, CellIcon::UsedPreKey},
        {"labelled page master, marked and two pairs over", 104, "1711111*", "PM", kActivePreMaster,
         CellIcon::NRUsedPreKey},
    };
    for (const Case& c : cases) {
        PageModel model = modelWith(c.cell, QString::fromLatin1(c.tag), QString::fromLatin1(c.label));
        model.cellStates[c.cell] = c.relation;
        // The safety factor is 4 here, so "1511111 ", whose largest step 1‑5 is exactly 4, stays
        // within it, while "1711111 " has two steps of 6.
        CompleteCellStates(model, 7, 4);
        EXPECT_EQ(cellIconOf(model.cellStates[c.cell]), c.icon) << c.name;
        // None of the cases fills cell 0, so it must stay blank whatever the filled cell becomes.
        EXPECT_EQ(cellIconOf(model.cellStates[0]), CellIcon::BlankKey) << c.name << ": an unfilled cell is blank";
    }
}

TEST(CellIcons, DrawnAtTheSizesOfBothViews)
{
    // Every picture fills the place the page view gives it, and the large view's is never the smaller.
    for (int i = 0; i < kCellIconCount; ++i) {
        const CellIcon icon = CellIcon(i);
        for (int view : {0, 1}) {
            const QSize twips = cellIconTwips(icon, view);
            // forms::px converts the twip size to pixels; each pixmap must have exactly the
            // converted size for each view.
            EXPECT_EQ(cellIconPixmap(icon, view).size(), QSize(forms::px(twips.width()), forms::px(twips.height())))
                << i << " " << view;
        }
        EXPECT_GE(cellIconTwips(icon, 1).width(), cellIconTwips(icon, 0).width()) << i;
        EXPECT_GE(cellIconTwips(icon, 1).height(), cellIconTwips(icon, 0).height()) << i;
    }
    // Each state shows a picture of its own.
    for (int a = 0; a < kCellIconCount; ++a) {
        for (int b = a + 1; b < kCellIconCount; ++b) {
            // Only icons of the same large-view size are compared, since pixmaps of different
            // sizes cannot be confused on screen.
            if (cellIconTwips(CellIcon(a), 1) == cellIconTwips(CellIcon(b), 1)) {
                EXPECT_NE(cellIconPixmap(CellIcon(a), 1).toImage(), cellIconPixmap(CellIcon(b), 1).toImage())
                    << a << " " << b;
            }
        }
    }
}

TEST(NotRecommendedWarning, DueOnlyForAMarkedKeyWithoutIdAfterThePointerEntered)
{
    const SafetyWarningFlags on;
    SafetyWarningFlags off;
    off.isSafetyWarningOff = true;
    const QString marked = QStringLiteral("1357*");
    // A null label or one starting with two blanks counts as no ID. The pattern must end with the
    // '*' marker, the pointer must have entered, and the flags must not turn the warning off;
    // removing any one condition makes it not due.
    EXPECT_TRUE(isNotRecommendedWarningDue(QString(), marked, 4, true, on));
    EXPECT_TRUE(isNotRecommendedWarningDue(QStringLiteral("  X"), marked, 4, true, on));
    EXPECT_FALSE(isNotRecommendedWarningDue(QStringLiteral(" X"), marked, 4, true, on)) << "one blank is an ID";
    EXPECT_FALSE(isNotRecommendedWarningDue(QStringLiteral("FRONT"), marked, 4, true, on));
    EXPECT_FALSE(isNotRecommendedWarningDue(QString(), QStringLiteral("1357 "), 4, true, on));
    EXPECT_FALSE(isNotRecommendedWarningDue(QString(), marked, 4, false, on));
    EXPECT_FALSE(isNotRecommendedWarningDue(QString(), marked, 4, true, off));
}

TEST(NotRecommendedWarning, NoSilencesTheQuestionAndYesSilencesTheWarning)
{
    resetProgramState();
    ps().appTitle = QStringLiteral("Corvanta II for Test");
    safetyWarningFlags() = {};
    const QString warning = QStringLiteral("This Pattern is Not Recomended for use due to Safety Factor Limitation!");
    const QString question = QStringLiteral("Silence this warning during this session?");
    {
        ScriptedDialogs dialogs;
        // First round: OK on the warning, then No on the question; both dialogs must appear, the
        // second as a Yes/No box with its own title.
        dialogs.answerMsgBox(dialogs::vbOK, warning).answerMsgBox(dialogs::vbNo, question);
        WarnNotRecommended(QString(), u"1357*", 4, true);
        ASSERT_EQ(dialogs.shown().size(), 2);
        EXPECT_EQ(dialogs.shown()[0].title, ps().appTitle);
        EXPECT_EQ(dialogs.shown()[1].title, QStringLiteral("Turn off Warning"));
        EXPECT_EQ(dialogs.shown()[1].buttons, dialogs::vbYesNo);
    }
    {
        // After No, only the warning is shown for the same pattern: the question is not asked
        // again in the session.
        ScriptedDialogs dialogs;
        dialogs.answerMsgBox(dialogs::vbOK, warning);
        WarnNotRecommended(QString(), u"1357*", 4, true);
        EXPECT_EQ(dialogs.shown().size(), 1);
    }
    safetyWarningFlags() = {};
    {
        ScriptedDialogs dialogs;
        // With the flags cleared again, Yes on the question silences the warning itself.
        dialogs.answerMsgBox(dialogs::vbOK, warning).answerMsgBox(dialogs::vbYes, question);
        WarnNotRecommended(QString(), u"1357*", 4, true);
    }
    {
        ScriptedDialogs dialogs;
        // No answers are scripted, so no dialog may appear at all.
        WarnNotRecommended(QString(), u"1357*", 4, true);
        EXPECT_TRUE(dialogs.shown().isEmpty());
    }
    // The flags are cleared again so the silenced state does not leak into later tests.
    safetyWarningFlags() = {};
}

} // namespace
