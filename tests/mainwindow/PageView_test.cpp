/*
 * Drives PageView, the widget that shows a PageModel's cells as ChgKey buttons, against a
 * seven-pin key system stored in fresh databases. FakeHost stands in for the key editor. It
 * records each call PageView makes and answers the leaving rule through onLeave, so tests can
 * check the order of calls and what happens when the operator stays. The fixture sets the shared
 * values in ps(), loads page 1 and selects cell 0. Each test then checks one of: geometry in twips
 * at both zoom sizes, selection, master levels, paging, warnings or drawn pixels.
 */
#include "mainwindow/PageView.h"

#include "common/ProgramState.h"
#include "common/SystemRecordsets.h"
#include "common/TextScrambler.h"
#include "keysystem/KeyGenerator.h"
#include "mainwindow/CellIcons.h"
#include "mainwindow/CellStates.h"
#include "mainwindow/MasterPanel.h"
#include "platform/forms/Twips.h"
#include "platform/vb/VbText.h"
#include "support/KeySystemFixture.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

// From PageModel_test.cpp: a key system stored as the create window stores it.
std::optional<int> storeTestKeySystem(const db::Database& keyDb, const KeySystemParams& params);
KeySystemParams testSystemParams(int pins, int maximum, const char* grandMaster);

namespace {

// The key editor's side of a selection, kept as simple as the main window's contract allows.
class FakeHost : public PageViewHost
{
public:
    // Keeps a reference to the fixture's model, which must outlive the host.
    explicit FakeHost(PageModel& model) : m_model(model) {}

    // Records the question and leaves unless onLeave is set and answers false.
    bool mayLeaveKey() override
    {
        calls << QStringLiteral("leave");
        return !onLeave || onLeave();
    }
    // Records whether the cell is shown afresh or again with its typing kept. It puts the cell's
    // trimmed label into the ID box and clears isPageJustLoaded.
    void showCellDetails(int p, bool keepTyping) override
    {
        calls << (keepTyping ? QStringLiteral("again %1") : QStringLiteral("details %1")).arg(p);
        keyId = vb::rtrim(m_model.cellLabel[p]);
        m_model.isPageJustLoaded = false;
    }
    void focusKeyEditor(bool) override { calls << QStringLiteral("focus"); }
    QString keyIdBoxText() const override { return keyId; }
    void selectKeywayText() override { calls << QStringLiteral("keyway"); }
    // Matches params.safetyFactor in the fixture, so marked keys are judged with the factor the
    // system was stored with.
    int safetyFactor() const override { return 2; }
    void pageLoaded() override { calls << QStringLiteral("loaded"); }

    // Every call in order, as short texts such as leave, loaded or details 21; SetUp clears them.
    QStringList calls;
    QString keyId;
    // The answer of the leaving rule: the operator leaves the key unless it says otherwise.
    std::function<bool()> onLeave;

private:
    PageModel& m_model;
};

class PageViewTest : public ::testing::Test
{
protected:
    PageViewTest()
    {
        // Seven pins with three depths a chamber: pages with gaps, and with safety factor 2 marked keys.
        params = testSystemParams(7, 5, "1313131");
        params.safetyFactor = 2;
        // A fatal assertion cannot stop a test from a constructor, so the outcome is kept in
        // opened and asserted in SetUp.
        opened = folder.openDatabases() && storeTestKeySystem(*ps().keyDb, params) == 1;
        // The view's loads take no arguments, so system, pin count and page are set here in ps()
        // to match the stored system.
        ps().currentSystemID = 1;
        ps().pinCount = 7;
        ps().currentPage = 1;
        ps().permReadPrintPinning = true;
        ps().appTitle = QStringLiteral("Corvanta II for Test");
        // The warning flags are global; clearing them here and in the destructor keeps one test's
        // warnings from hiding another's.
        safetyWarningFlags() = {};
        window.resize(forms::px(8700), forms::px(6900));
        view.setGrandMaster(params.grandMaster);
        // The scroll bar offers 16 pages, a value set here rather than read from the database.
        view.setLastPage(16);
    }
    ~PageViewTest() override { safetyWarningFlags() = {}; }

    void SetUp() override
    {
        ASSERT_TRUE(opened);
        // Clears the cells before the first load, shows the levels for 7 pins and selects cell 0.
        // The calls this setup makes are then dropped, so each test sees only its own.
        view.ClearPageCells();
        ASSERT_TRUE(view.LoadPage());
        view.ShowMasterLevels(7);
        view.SelectCell(0);
        window.show();
        host.calls.clear();
    }

    // The first change key of the page carrying the not-recommended marker.
    int markedCell() const
    {
        // Searches cells 0 to 79 only. The marker is a trailing * on the tag, and -1 means the
        // page has no such cell.
        for (int cell = 0; cell < 80; ++cell) {
            if (!model.isCellEmpty(cell) && model.cellTag[cell].endsWith(u'*')) {
                return cell;
            }
        }
        return -1;
    }

    void movePointerOverFrame()
    {
        // A synthetic move with no button pressed is enough for the view to count the pointer as
        // having entered the page view.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.frmPage, &move);
    }

    ProgramFolder folder;
    KeySystemParams params;
    bool opened = false;
    // Members are built in order: model before host and view, which hold references to it, and
    // window before view, its parent.
    QWidget window;
    PageModel model;
    FakeHost host{model};
    PageView view{model, host, &window};
};

QRect twipsRect(int left, int top, int width, int height)
{
    // Converts each field of a rectangle from twips to pixels, the same conversion used to place
    // the widgets.
    return {forms::px(left), forms::px(top), forms::px(width), forms::px(height)};
}

TEST_F(PageViewTest, CellsTakeTheirPlacesAtBothSizes)
{
    struct Case
    {
        int cell;
        QPoint normal; // left, top in twips
        QPoint large;
    };
    // Each cell's top-left corner in twips at normal and at large size; cells measure 220 by 100
    // twips at normal size and 450 by 210 at large.
    const Case cases[] = {
        {0, {358, 780}, {586, 1480}},     {37, {718, 2780}, {1306, 5480}}, {64, {1438, 1200}, {2746, 2340}},
        {79, {1438, 3000}, {2746, 5940}}, {84, {60, 840}, {60, 1600}},     {93, {1798, 2280}, {3466, 4480}},
        {99, {60, 2640}, {60, 5200}},     {101, {720, 650}, {1300, 1100}}, {103, {1440, 650}, {2750, 1100}},
        {104, {100, 660}, {100, 1100}},   {105, {100, 550}, {100, 880}},   {108, {100, 220}, {100, 220}},
    };
    EXPECT_EQ(view.frmPage->geometry(), twipsRect(3480, 2040, 2175, 3255));
    for (const Case& c : cases) {
        EXPECT_EQ(view.ChgKey[c.cell]->geometry(), twipsRect(c.normal.x(), c.normal.y(), 220, 100)) << c.cell;
    }
    // Picture1_Click switches to the large view: the frame grows from 2175 by 3255 twips to 4350
    // by 6510 and moves up to top 20.
    view.Picture1_Click();
    EXPECT_EQ(view.frmPage->geometry(), twipsRect(3480, 20, 4350, 6510));
    for (const Case& c : cases) {
        EXPECT_EQ(view.ChgKey[c.cell]->geometry(), twipsRect(c.large.x(), c.large.y(), 450, 210)) << c.cell;
    }
}

TEST_F(PageViewTest, ZoomIconsToggleTheSizeAndKeepTheSelection)
{
    view.SelectCell(21);
    QTest::mouseClick(view.Picture1[0], Qt::LeftButton);
    EXPECT_EQ(view.pageZoom(), 1);
    EXPECT_TRUE(view.Picture1[0]->isHidden());
    EXPECT_FALSE(view.Picture1[1]->isHidden());
    EXPECT_EQ(view.Picture1[0]->geometry(), twipsRect(1900, 120, 260, 300));
    EXPECT_EQ(view.selectedCell(), 21);
    // The selection state is the last decimal digit of cellStates, hence the % 10.
    EXPECT_EQ(model.cellStates[21] % 10, kSelected);
    // Icons are shared pixmaps, so the test compares addresses with the icon for the cell's state
    // at zoom 1.
    EXPECT_EQ(view.ChgKey[21]->picture(), &cellIconPixmap(cellIconOf(model.cellStates[21]), 1));

    QTest::mouseClick(view.Picture1[1], Qt::LeftButton);
    EXPECT_EQ(view.pageZoom(), 0);
    EXPECT_FALSE(view.Picture1[0]->isHidden());
    EXPECT_TRUE(view.Picture1[1]->isHidden());
    EXPECT_EQ(view.Picture1[1]->geometry(), twipsRect(4080, 120, 260, 300));
    EXPECT_EQ(view.selectedCell(), 21);
    EXPECT_EQ(ps().currentPosition, 21);
    EXPECT_EQ(view.ChgKey[21]->picture(), &cellIconPixmap(cellIconOf(model.cellStates[21]), 0));
    EXPECT_EQ(view.frmPage->geometry(), twipsRect(3480, 2040, 2175, 3255));
}

TEST_F(PageViewTest, SelectionLeavesTheKeyThenShowsTheChosenOneAndPaintsEveryCell)
{
    host.keyId = QStringLiteral("LEFT1");
    QString shownWhileLeaving;
    // Records what the ID box held at the moment the leaving rule was asked.
    host.onLeave = [&] {
        shownWhileLeaving = host.keyId;
        return true;
    };
    QTest::mouseClick(view.ChgKey[21], Qt::LeftButton);
    EXPECT_EQ(shownWhileLeaving, "LEFT1") << "the key left passes the leaving rule before the chosen one replaces it";
    EXPECT_EQ(host.keyId, vb::rtrim(model.cellLabel[21]));
    EXPECT_EQ(ps().currentPosition, 21);
    EXPECT_EQ(model.cellStates[21] % 10, kSelected);
    // After a selection every cell is repainted from its state at zoom 0, and only filled cells
    // take clicks.
    for (int cell = 0; cell < kPageCellCount; ++cell) {
        EXPECT_EQ(view.ChgKey[cell]->picture(), &cellIconPixmap(cellIconOf(model.cellStates[cell]), 0)) << cell;
        EXPECT_EQ(view.ChgKey[cell]->isEnabled(), !model.isCellEmpty(cell)) << cell;
    }
    // An empty cell shows the blank picture and takes no click.
    ASSERT_TRUE(model.isCellEmpty(2));
    EXPECT_EQ(model.cellStates[2], kEmptyCellState);
    // A click on the disabled empty cell leaves the selection on 21.
    QTest::mouseClick(view.ChgKey[2], Qt::LeftButton);
    EXPECT_EQ(view.selectedCell(), 21);
}

TEST_F(PageViewTest, AKeyTheOperatorStaysWithStaysSelectedAndTheSameKeyKeepsItsTyping)
{
    view.SelectCell(21);
    // The operator stays, so the click on cell 0 asks only the leaving rule and changes nothing.
    host.onLeave = [] { return false; };
    host.calls.clear();
    QTest::mouseClick(view.ChgKey[0], Qt::LeftButton);
    EXPECT_EQ(view.selectedCell(), 21);
    EXPECT_EQ(ps().currentPosition, 21);
    EXPECT_EQ(model.cellStates[0] % 10, kUnselected);
    EXPECT_EQ(host.calls, QStringList{"leave"});

    // The same key again (a click on it, the other size) is not left: it is shown with its typing kept.
    host.calls.clear();
    QTest::mouseClick(view.ChgKey[21], Qt::LeftButton);
    QTest::mouseClick(view.Picture1[0], Qt::LeftButton);
    EXPECT_FALSE(host.calls.contains(QStringLiteral("leave")));
    EXPECT_EQ(host.calls.count(QStringLiteral("again 21")), 2);
}

TEST_F(PageViewTest, AKeyWithAllCutsZeroCanBeSelected)
{
    QString zeros = QStringLiteral("0000000  1");
    EncodeText(zeros);
    // Cuts are never rewritten, so the key takes the place of the page's row as a row of its own.
    ASSERT_TRUE(
        fixture::write(*ps().keyDb, QStringLiteral("DELETE FROM Patterns WHERE PageNumber = 1 AND Position = 1")));
    ASSERT_TRUE(fixture::write(*ps().keyDb,
                               QStringLiteral("INSERT INTO Patterns (SystemNumber, PageNumber, Position, Master, "
                                              "Cuts, Serial, Label) VALUES (1, 1, 1, 0, ?, 2, ?)"),
                               {zeros, QString(20, u' ')}));
    ASSERT_TRUE(view.LoadPage());
    // Moving the selection to cell 0 makes the click on cell 1 a real change of key.
    view.SelectCell(0);
    ASSERT_EQ(model.cellTag[1], QStringLiteral("0000000 "));
    EXPECT_TRUE(view.ChgKey[1]->isEnabled());
    QTest::mouseClick(view.ChgKey[1], Qt::LeftButton);
    EXPECT_EQ(view.selectedCell(), 1);
    EXPECT_EQ(model.cellStates[1], kSelected);
}

TEST_F(PageViewTest, MasterPanelShowsTheLevelsOfTheSelection)
{
    for (int cell = 0; cell < kPageCellCount; ++cell) {
        // Every cell gets ID Cn and description Dn, so each text in the panel names the cell it
        // came from.
        model.setCellLabel(cell, QStringLiteral("C%1").arg(cell));
        model.setCellDescription(cell, QStringLiteral("D%1").arg(cell));
    }
    const QString na = QStringLiteral("N/A");
    const QString all = QStringLiteral("All for this Page");
    const auto id = [](int cell) { return QStringLiteral("C%1").arg(cell).leftJustified(20); };
    struct Case
    {
        int selected;
        std::array<QString, 4> ids; // block, line, area, column
        std::optional<MasterPanel::Level> red;
    };
    // For each selection: the IDs for block, line, area and column, and the level whose caption
    // turns red. A selected master marks its own level. A selection from 104 on shows All for this
    // Page at every level and marks Group.
    const Case cases[] = {
        {37, {id(39), id(97), id(99), id(101)}, std::nullopt}, {64, {id(64), na, id(84), id(103)}, MasterPanel::Block},
        {93, {na, id(93), id(94), na}, MasterPanel::Line},     {89, {na, na, id(89), na}, MasterPanel::Area},
        {102, {na, na, na, id(102)}, MasterPanel::Column},     {106, {all, all, all, all}, MasterPanel::Group},
    };
    MasterPanel& panel = *view.masterPanel;
    const QColor heading = panel.lblPageMaster->palette().color(QPalette::Highlight);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        view.SelectCell(c.selected);
        for (int level = MasterPanel::Block; level <= MasterPanel::Column; ++level) {
            EXPECT_EQ(panel.idLabel(MasterPanel::Level(level))->text(), c.ids[level]) << level;
            const QString description = panel.descriptionLabel(MasterPanel::Level(level))->text();
            if (c.ids[level] == na || c.ids[level] == all) {
                EXPECT_EQ(description, na);
            } else {
                // The description follows from the ID: C39, padded to 20, gives D39.
                EXPECT_EQ(vb::rtrim(description), QStringLiteral("D") + vb::rtrim(c.ids[level]).mid(1));
            }
        }
        for (int level = MasterPanel::Page; level <= MasterPanel::Grand; ++level) {
            // The page level and the levels above it always show cells 104 onward, whatever is
            // selected.
            EXPECT_EQ(panel.idLabel(MasterPanel::Level(level))->text(), id(104 + level - MasterPanel::Page));
        }
        for (int level = 0; level < MasterPanel::kLevelCount; ++level) {
            QLabel* caption = panel.caption(MasterPanel::Level(level));
            const bool red = c.red && *c.red == level;
            EXPECT_EQ(caption->font().bold(), red) << level;
            // Only the marked level's caption is bold and red; the others keep the highlight
            // colour read from the Page Master label.
            EXPECT_EQ(caption->palette().color(QPalette::WindowText), red ? QColor(Qt::red) : heading) << level;
        }
    }
}

TEST(MasterLevels, SlotsFitTheNumberOfPins)
{
    struct Case
    {
        int pins;
        std::array<const char*, 4> captions; // base, group, system, grand; null = hidden
    };
    // With 4 pins only the first slot shows, captioned Grand Master. Each extra pin adds a slot,
    // and the grand master moves to the last slot shown.
    const Case cases[] = {
        {4, {"Grand Master", nullptr, nullptr, nullptr}},
        {5, {"Base Master", "Grand Master", nullptr, nullptr}},
        {6, {"Base Master", "Group Master", "Grand Master", nullptr}},
        {7, {"Base Master", "Group Master", "System Master", "Grand Master"}},
    };
    for (const Case& c : cases) {
        QWidget window;
        MasterPanel panel(&window);
        panel.ShowMasterLevels(c.pins);
        // The Page Master caption shows at every pin count.
        EXPECT_FALSE(panel.lblPageMaster->isHidden());
        EXPECT_EQ(panel.lblPageMaster->text(), QStringLiteral("Page Master"));
        for (int slot = 0; slot < 4; ++slot) {
            const auto level = MasterPanel::Level(MasterPanel::Base + slot);
            const bool shown = c.captions[slot] != nullptr;
            EXPECT_EQ(panel.caption(level)->isHidden(), !shown) << c.pins << " " << slot;
            EXPECT_EQ(panel.idLabel(level)->isHidden(), !shown) << c.pins << " " << slot;
            EXPECT_EQ(panel.descriptionLabel(level)->isHidden(), !shown) << c.pins << " " << slot;
            if (shown) {
                EXPECT_EQ(panel.caption(level)->text(), QString::fromLatin1(c.captions[slot])) << c.pins;
            }
        }
    }
}

TEST_F(PageViewTest, PageChangeLoadsThePageAndSelectsTheSameCellAgain)
{
    view.SelectCell(21);
    // Emptying cell 5 on page 1 first lets the test see that cell enabled again on page 2.
    ASSERT_TRUE(
        fixture::write(*ps().keyDb, QStringLiteral("DELETE FROM Patterns WHERE PageNumber = 1 AND Position = 5")));
    ASSERT_TRUE(view.LoadPage());
    view.SelectCell(21);
    ASSERT_FALSE(view.ChgKey[5]->isEnabled());
    host.calls.clear();

    // The page change asks to leave the key, loads page 2 and then shows cell 21 again with fresh
    // details.
    view.setPage(2);
    EXPECT_EQ(ps().currentPage, 2);
    EXPECT_EQ(view.lblCurrentPage->text(), QStringLiteral("2"));
    EXPECT_EQ(view.selectedCell(), 21);
    EXPECT_TRUE(view.scrlPage->isEnabled());
    EXPECT_EQ(host.calls.mid(0, 2), (QStringList{"leave", "loaded"}));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("details 21")));
    EXPECT_TRUE(view.ChgKey[5]->isEnabled()) << "a cell empty on the last page takes clicks on this one";
    // The shared query is left in serial order after the change.
    EXPECT_EQ(ps().sqlPatterns, patternsInSerialOrder(1));
}

TEST_F(PageViewTest, DraggingMovesOnlyTheLabelUntilReleased)
{
    // While the slider is held down only the page label follows it; releasing it loads the page.
    view.scrlPage->setSliderDown(true);
    view.scrlPage->setSliderPosition(3);
    EXPECT_EQ(view.lblCurrentPage->text(), QStringLiteral("3"));
    EXPECT_EQ(ps().currentPage, 1);
    EXPECT_FALSE(host.calls.contains(QStringLiteral("loaded")));
    view.scrlPage->setSliderDown(false);
    EXPECT_EQ(ps().currentPage, 3);
}

TEST_F(PageViewTest, APageChangeTheOperatorStaysFromKeepsTheOldPage)
{
    host.onLeave = [] { return false; };
    // A refused leave puts the scroll bar and the label back on page 1 and loads nothing.
    view.setPage(4);
    EXPECT_EQ(ps().currentPage, 1);
    EXPECT_EQ(view.scrlPage->value(), 1);
    EXPECT_EQ(view.lblCurrentPage->text(), QStringLiteral("1"));
    EXPECT_FALSE(host.calls.contains(QStringLiteral("loaded")));
}

TEST_F(PageViewTest, WarningWaitsForThePointerToEnterThePageView)
{
    // Before the pointer has entered the view, selecting a marked key shows no dialog.
    const int cell = markedCell();
    ASSERT_GE(cell, 0);
    {
        ScriptedDialogs dialogs;
        view.SelectCell(cell);
        EXPECT_TRUE(dialogs.shown().isEmpty());
    }
    movePointerOverFrame();
    ASSERT_TRUE(view.isPageViewEntered());
    {
        ScriptedDialogs dialogs;
        // Once the pointer is inside, a click on the marked key asks two questions, answered OK
        // and then No.
        dialogs.answerMsgBox(dialogs::vbOK).answerMsgBox(dialogs::vbNo);
        QTest::mouseClick(view.ChgKey[cell], Qt::LeftButton);
    }
    // A page change resets the entered state, so the warning waits for the pointer again.
    view.setPage(2);
    EXPECT_FALSE(view.isPageViewEntered());
    {
        ScriptedDialogs dialogs;
        view.SelectCell(markedCell());
        EXPECT_TRUE(dialogs.shown().isEmpty());
    }
    // A key with an ID gives no warning.
    movePointerOverFrame();
    // A label gives the marked key an ID, after which selecting it warns no more.
    model.setCellLabel(markedCell(), QStringLiteral("FRONT"));
    {
        ScriptedDialogs dialogs;
        view.SelectCell(markedCell());
        EXPECT_TRUE(dialogs.shown().isEmpty());
    }
}

TEST_F(PageViewTest, LegendButtonTogglesTheLegendOnly)
{
    // The legend is shown and hidden again without touching the selection or the zoom.
    view.SelectCell(21);
    // The button stands in the window's row of buttons, below the Page View.
    EXPECT_EQ(view.cmdLegend->geometry(), twipsRect(3960, 6120, 975, 375));
    EXPECT_TRUE(view.frmLegend->isHidden());
    QTest::mouseClick(view.cmdLegend, Qt::LeftButton);
    EXPECT_FALSE(view.frmLegend->isHidden());
    QTest::mouseClick(view.cmdLegend, Qt::LeftButton);
    EXPECT_TRUE(view.frmLegend->isHidden());
    EXPECT_EQ(view.selectedCell(), 21);
    EXPECT_EQ(view.pageZoom(), 0);
}

// The blue pixels of a cell as it shows on the screen.
int bluePixels(QWidget* cell)
{
    // Grabs the widget as drawn and counts strongly blue pixels: blue above 180, with red and
    // green both below 90.
    const QImage image = cell->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.blue() > 180 && c.red() < 90 && c.green() < 90 ? 1 : 0;
        }
    return count;
}

TEST_F(PageViewTest, ANotRecommendedCellShowsItsBlueLineAtBothSizes)
{
    const int marked = markedCell();
    ASSERT_GE(marked, 0);
    int plain = 0;
    // plain is the first filled cell that is not the marked one and carries no marker.
    while (plain == marked || model.isCellEmpty(plain) || model.cellTag[plain].endsWith(u'*'))
        ++plain;
    // Selects a cell other than plain, so plain is drawn unselected.
    view.SelectCell(plain == 0 ? 1 : 0);
    for (int zoom = 0; zoom < 2; ++zoom) {
        SCOPED_TRACE(zoom);
        // The marked cell shows at least 5 blue pixels at normal size and at least 10 at large,
        // the plain cell none; the second toggle returns to normal size.
        EXPECT_GE(bluePixels(view.ChgKey[marked]), zoom == 0 ? 5 : 10);
        EXPECT_EQ(bluePixels(view.ChgKey[plain]), 0);
        view.Picture1_Click();
    }
}

// The row of the frame's top border line, as drawn without the cells: the first row that differs from the
// frame's face, right of the caption.
int topBorderRow(QWidget* frame)
{
    // Renders only the frame's own background, without its children, so a cell cannot be mistaken
    // for the border.
    QImage image(frame->size(), QImage::Format_RGB32);
    frame->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    // Samples one column three quarters across, right of the caption, and takes the face colour
    // from 8 pixels above the bottom. The first row whose lightness differs by more than 10 is the
    // border, and -1 means none.
    const int x = image.width() * 3 / 4;
    const int face = QColor(image.pixel(x, image.height() - 8)).lightness();
    for (int y = 0; y < image.height(); ++y)
        if (std::abs(QColor(image.pixel(x, y)).lightness() - face) > 10)
            return y;
    return -1;
}

TEST_F(PageViewTest, EveryCellLiesInsideTheFrameBelowItsBorder)
{
    for (int zoom = 0; zoom < 2; ++zoom) {
        SCOPED_TRACE(zoom);
        const int border = topBorderRow(view.frmPage);
        ASSERT_GE(border, 0);
        for (int cell = 0; cell < kPageCellCount; ++cell) {
            // Every cell must start below the border row and lie wholly inside the frame, at both
            // sizes.
            EXPECT_GT(view.ChgKey[cell]->geometry().top(), border) << cell;
            EXPECT_TRUE(view.frmPage->rect().contains(view.ChgKey[cell]->geometry())) << cell;
        }
        view.Picture1_Click();
    }
}

TEST_F(PageViewTest, TheLargeViewLeavesThePageBarAndTheButtonsUsable)
{
    // An extra button, placed in twips in the window's row of buttons.
    auto* exitButton = new QPushButton(QStringLiteral("Exit"), &window);
    forms::place(exitButton, 6840, 6120, 975, 375);
    exitButton->show();
    // addToButtonRow hands the button to the view, whose large size must keep it usable.
    view.addToButtonRow(exitButton);
    view.Picture1_Click();
    ASSERT_EQ(view.pageZoom(), 1);
    const std::vector<QWidget*> controls{view.scrlPage,   view.lblPageCaption, view.lblCurrentPage, view.lblOfCaption,
                                         view.lblMaxPage, view.cmdLegend,      exitButton};
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString() + " " + control->metaObject()->className());
        // Seen at its centre, above the view, and covering no cell.
        QWidget* seen = window.childAt(control->geometry().center());
        EXPECT_TRUE(seen == control || control->isAncestorOf(seen));
        // Cell geometry is in frame coordinates; translating it by the frame's position compares
        // it with the controls in window coordinates.
        for (PageCell* cell : view.ChgKey)
            EXPECT_FALSE(cell->geometry().translated(view.frmPage->pos()).intersects(control->geometry()))
                << cell->index();
    }
    // The page bar pages and the legend shows, at the large size.
    QTest::mouseClick(view.scrlPage, Qt::LeftButton, {}, QPoint(view.scrlPage->width() - 4, 4));
    EXPECT_EQ(ps().currentPage, 2);
    EXPECT_EQ(view.lblCurrentPage->text(), QStringLiteral("2"));
    QTest::mouseClick(view.cmdLegend, Qt::LeftButton);
    EXPECT_TRUE(view.frmLegend->isVisible());

    // Back at the normal size everything stands at its place below the view.
    view.Picture1_Click();
    // Back at normal size, the bar, the page count label and the Exit button return to their
    // places in twips.
    EXPECT_EQ(view.scrlPage->geometry(), twipsRect(3600, 5400, 1935, 255));
    EXPECT_EQ(view.lblMaxPage->geometry(), twipsRect(4725, 5700, 375, 255));
    EXPECT_EQ(exitButton->geometry(), twipsRect(6840, 6120, 975, 375));
}

} // namespace
