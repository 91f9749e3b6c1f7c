/*
 * Moves the door map window between linked maps and scrolls its view at the edges. build makes the
 * arrow pad, the 5 x 5 sibling grid and the parent caption, and wires their clicks to
 * MoveToSibling, PGrid_Click and cmdParentMap_Click. showLinksOf must run before FillSiblingGrid:
 * it stores the parent, above and below IDs and enables the parent button, and FillSiblingGrid
 * reads both. FillSiblingGrid then sets m_siblingGrid and the own cell, which the arrows, the grid
 * clicks and the edge scrolling read. A move that goes on sets ps().currentMapID and asks the
 * window to LoadCurrentMap, so the program state holds the map shown.
 */
#include "maps/MapNavigationPart.h"

#include "common/ProgramState.h"
#include "maps/MapRecords.h"
#include "maps/MapView.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <cmath>

namespace {

// The pen of the child cells: a pale cyan tint on white.
constexpr qint32 kChildCellPen = 33;

// QColor::name gives the #rrggbb form, e.g. qRgb(0, 255, 255) becomes "#00ffff" in the style
// sheet.
QString gridColour(QRgb colour)
{
    return QStringLiteral("background-color: %1; border: 1px solid gray;").arg(QColor(colour).name());
}

// The edge scrolling's push for a mouse position along one axis of the view: faster nearer the edge.
int edgePush(int position, int low1, int low2, int low3, int high1, int high2, int high3)
{
    // The low limits are tested before the high ones, and each side nearest the edge first. With
    // lows 4, 8, 11 and highs 497, 494, 490: position 6 gives -10, position 495 gives 10, and
    // position 200 gives 0.
    if (position < low1)
        return -30;
    if (position < low2)
        return -10;
    if (position < low3)
        return -5;
    if (position > high1)
        return 30;
    if (position > high2)
        return 10;
    if (position > high3)
        return 5;
    return 0;
}

// Consecutive ticks spent pushed past a limit, starting again at 0 after 32000.
void countPush(int& counter, bool pushed)
{
    // Three pushed ticks in a row give 3, and one tick not pushed resets the count to 0. Only
    // unbroken pushing can reach the 36 ticks that EdgeAutoScroll needs.
    counter = pushed && counter < 32000 ? counter + 1 : 0;
}

} // namespace

MapNavigationPart::MapNavigationPart(MapNavigationControls& controls, Window& window) : m_ui(controls), m_window(window)
{
}

void MapNavigationPart::build(QWidget* parent)
{
    // The index is the direction number MoveToSibling takes: 0 left, 1 above, 2 below, 3 right, 4
    // floor above, 5 floor below.
    const char* const tips[6] = {"Map Left", "Map Above", "Map Below", "Map Right", "Floor Above", "Floor Below"};
    const Qt::ArrowType arrows[4] = {Qt::LeftArrow, Qt::UpArrow, Qt::DownArrow, Qt::RightArrow};
    // The pad is a 3 x 3 grid, read row by row: floor above, up, parent / left, save, right / floor below,
    // down, unlink.
    const auto padCell = [](int cell) {
        // Cell 5, for example, is column 2 and row 1, so its left is 120 + 780 = 900 twips and its
        // top is 6480 + 390 = 6870, in a 375-twip square.
        return forms::TwipsRect{120 + (cell % 3) * 390, 6480 + (cell / 3) * 390, 375, 375};
    };
    // These are the pad cells for directions 0 to 5. Left sits in cell 3 (row 1, column 0), and
    // right sits in cell 5 (row 1, column 2).
    const int directionCells[6] = {3, 1, 7, 5, 0, 6};
    for (int i = 0; i < 6; ++i) {
        m_ui.cmdDirection[i] = forms::control(new QToolButton(parent), QStringLiteral("cmdDirection%1").arg(i),
                                              padCell(directionCells[i]), QString::fromLatin1(tips[i]));
        if (i < 4)
            m_ui.cmdDirection[i]->setArrowType(arrows[i]);
        // Every pad button passes mayAsk true. Buttons 4 and 5 take MoveToSibling's floor branch.
        QObject::connect(m_ui.cmdDirection[i], &QToolButton::clicked, parent, [this, i] { MoveToSibling(i, true); });
    }
    m_ui.cmdDirection[4]->setText(QStringLiteral("F\u25B2"));
    m_ui.cmdDirection[5]->setText(QStringLiteral("F\u25BC"));
    // The floor buttons stay disabled until showLinksOf finds a positive above or below ID.
    m_ui.cmdDirection[4]->setEnabled(false);
    m_ui.cmdDirection[5]->setEnabled(false);
    m_ui.cmdParentMap =
        forms::control(new QToolButton(parent), QString(), padCell(2), QStringLiteral("Back to Parent Map"));
    m_ui.cmdParentMap->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogToParent));
    m_ui.cmdParentMap->setEnabled(false);
    QObject::connect(m_ui.cmdParentMap, &QToolButton::clicked, parent, [this] { cmdParentMap_Click(); });
    m_ui.Command3 = forms::control(new QToolButton(parent), QString(), padCell(4),
                                   QStringLiteral("Save the target to the current door."));
    m_ui.Command3->setIcon(parent->style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_ui.cmdRemoveLink =
        forms::control(new QToolButton(parent), QString(), padCell(8), QStringLiteral("Eliminate Link to Parent Map"));
    m_ui.cmdRemoveLink->setIcon(parent->style()->standardIcon(QStyle::SP_DialogDiscardButton));

    m_ui.Frame1 = forms::control(new QGroupBox(parent), QString(), {1320, 6480, 900, 1140},
                                 QStringLiteral("Blue Represents the Launch point from the Parrent Map."));
    // Cell i is column i % 5 and row i / 5, as in FillSiblingGrid and PGrid_Click. For example, i
    // = 7 is column 2, row 1.
    for (int i = 0; i < 25; ++i) {
        m_ui.PGrid[i] = forms::control(new QToolButton(m_ui.Frame1), QStringLiteral("PGrid%1").arg(i + 1),
                                       {60 + (i % 5) * 165, 90 + (i / 5) * 210, 150, 180});
        m_ui.PGrid[i]->setStyleSheet(gridColour(qRgb(255, 255, 255)));
        QObject::connect(m_ui.PGrid[i], &QToolButton::clicked, parent, [this, i] { PGrid_Click(i); });
    }
    m_ui.PGrid[0]->setToolTip(QStringLiteral("Click on Blue to load sibling map."));
    // The frame stays hidden until showLinksOf finds a parent.
    m_ui.Frame1->hide();
    m_ui.lblParent = forms::label(parent, QString(), QStringLiteral("Press F1 for Help"), {120, 7680, 2100, 480},
                                  QStringLiteral("This is the name of the map from which this one was launched."));
    m_ui.lblParent->setWordWrap(true);
}

void MapNavigationPart::showLinksOf(const MapRecord& shown)
{
    // The stored IDs are what cmdParentMap_Click, the floor moves and FillSiblingGrid use later.
    // forgetLinks passes a default record here.
    m_parentMapId = shown.parentId;
    m_aboveMapId = shown.above;
    m_belowMapId = shown.below;
    // The parent button and the grid frame need any nonzero parent, while each floor button needs
    // a positive ID.
    m_ui.cmdParentMap->setEnabled(m_parentMapId != 0);
    m_ui.Frame1->setVisible(m_parentMapId != 0);
    m_ui.cmdDirection[4]->setEnabled(shown.above > 0);
    m_ui.cmdDirection[5]->setEnabled(shown.below > 0);
}

void MapNavigationPart::forgetLinks()
{
    showLinksOf(MapRecord());
    m_ui.lblParent->clear();
}

void MapNavigationPart::DrawChildCells()
{
    // Only maps whose parent is the shown map are drawn. Because parentId must be positive,
    // nothing is drawn when no map is shown (ID 0).
    const qint32 shown = ps().currentMapID;
    for (const MapRecord& map : m_window.mapSet()) {
        if (map.parentId > 0 && map.parentId == shown)
            m_window.mapView().xorCell(map.cellColumn(), map.cellRow(), kChildCellPen);
    }
}

void MapNavigationPart::FillSiblingGrid()
{
    // The grid is cleared first, so siblings of an earlier parent do not stay. The caption stays
    // empty unless the parent is in the map set.
    m_siblingGrid = {};
    m_ui.lblParent->clear();
    for (const MapRecord& map : m_window.mapSet()) {
        if (map.mapId == m_parentMapId && m_parentMapId != 0)
            m_ui.lblParent->setText(QStringLiteral("Parent: ") + map.name());
        if (map.mapId == ps().currentMapID) {
            // Cells beyond the grid are clamped. A map at parentX 720 lands in column 4, and when
            // two siblings share a clamped cell, the later one in the map set takes it.
            m_ownCellColumn = qMin(map.cellColumn(), 4);
            m_ownCellRow = qMin(map.cellRow(), 4);
        }
        if (map.parentId > 0 && map.parentId == m_parentMapId)
            m_siblingGrid[qMin(map.cellColumn(), 4)][qMin(map.cellRow(), 4)] = map.mapId;
    }
    // Without a parent, the grid's colours are left as they were; its frame is hidden then.
    if (!m_ui.cmdParentMap->isEnabled())
        return;
    for (int i = 0; i < 25; ++i) {
        const int column = i % 5;
        const int row = i / 5;
        // Empty cells are white and sibling cells cyan, and the shown map's own cell is painted
        // blue over either.
        QRgb colour = m_siblingGrid[column][row] == 0 ? qRgb(255, 255, 255) : qRgb(0, 255, 255);
        if (column == m_ownCellColumn && row == m_ownCellRow)
            colour = qRgb(0, 0, 255);
        m_ui.PGrid[i]->setStyleSheet(gridColour(colour));
    }
}

// The cells are 100 x 80 in view coordinates, as MapRecord::cellColumn and cellRow count them. A
// click at (250, 130) picks column 2, row 1.
bool MapNavigationPart::drillDown()
{
    ProgramState& s = ps();
    const qint32 shown = s.currentMapID;
    bool hasChildren = false;
    const QPointF mouse = m_window.mouseOnView();
    for (const MapRecord& child : m_window.mapSet()) {
        // With shown at 0, no map counts as a child. hasChildren is set before the cell test, so a
        // click outside every child's cell returns false when the map has children.
        if (child.parentId != shown || shown == 0)
            continue;
        hasChildren = true;
        const int column = int(std::floor(mouse.x() / 100));
        const int row = int(std::floor(mouse.y() / 80));
        if (child.cellColumn() != column || child.cellRow() != row)
            continue;
        // The child is entered at the place the click had in its cell.
        const double percentX = std::nearbyint(mouse.x() - 100 * column);
        // For the click at (250, 130): percentX = 250 - 200 = 50, and percentY = 1.25 * 50 = 62.5,
        // which nearbyint rounds to 62 in the default mode. The bars are then set to 62% and 50%
        // of their maxima.
        const double percentY = std::nearbyint(1.25 * (mouse.y() - 80 * row));
        s.currentMapID = child.mapId;
        m_window.LoadCurrentMap();
        QScrollBar* vertical = m_window.verticalScroll();
        QScrollBar* horizontal = m_window.horizontalScroll();
        vertical->setValue(int(std::floor(percentY * 0.01 * vertical->maximum())));
        horizontal->setValue(int(std::floor(percentX * 0.01 * horizontal->maximum())));
        return true;
    }
    // A click on a map without children ends with the target.
    return !hasChildren;
}

void MapNavigationPart::cmdParentMap_Click()
{
    // At the parent the window has no current door.
    if (!m_window.mayShowDoor(0, true))
        return;
    // mayShowDoor has already asked about leaving, so a refusal changes nothing. The door is
    // dropped before the load because the parent has no current door.
    m_window.dropDoor();
    ProgramState& s = ps();
    s.currentMapID = m_parentMapId;
    m_window.hideAllDoorDots();
    // This maps the click point into the parent, as the own cell's origin plus a fifth of the
    // point. With own cell (2, 1) and a click at (250, 200), the new point is 200 + 50 = 250 and
    // 80 + 40 = 120.
    s.clickViewX = 100 * m_ownCellColumn + s.clickViewX / 5;
    s.clickViewY = 80 * m_ownCellRow + s.clickViewY / 5;
    m_window.LoadCurrentMap();
}

void MapNavigationPart::MoveToSibling(int direction, bool mayAsk)
{
    ProgramState& s = ps();
    // Floor moves skip the grid, mayMoveOn and the click reset; the floor buttons are only enabled
    // for a positive link.
    if (direction == 4 || direction == 5) {
        s.currentMapID = direction == 4 ? m_aboveMapId : m_belowMapId;
        m_window.LoadCurrentMap();
        return;
    }
    // An arrow moves one cell. From own cell (2, 1), direction 0 reaches (1, 1) and direction 2
    // reaches (2, 2).
    int column = m_ownCellColumn;
    int row = m_ownCellRow;
    column += direction == 0 ? -1 : direction == 3 ? 1 : 0;
    row += direction == 1 ? -1 : direction == 2 ? 1 : 0;
    // The bounds are tested before the grid is indexed, and mayMoveOn is asked last. So only a
    // real sibling can lead to a question.
    if (column < 0 || column > 4 || row < 0 || row > 4 || m_siblingGrid[column][row] == 0 ||
        !m_window.mayMoveOn(mayAsk))
        return;
    // The sibling is always loaded, so the shown map, its lists and a save agree on the map.
    m_ownCellColumn = column;
    // The own cell follows the move, so the next arrow counts from the sibling reached.
    m_ownCellRow = row;
    s.currentMapID = m_siblingGrid[column][row];
    // The sibling is entered at its origin rather than at a point carried over from the map left.
    s.clickViewX = 0;
    s.clickViewY = 0;
    loadSibling();
}

// Works like an arrow move, but to any cell, and it may always ask. The blue cell holds the shown
// map's own ID when that map is one of the parent's children, so clicking it loads the same map
// again.
void MapNavigationPart::PGrid_Click(int index)
{
    const int column = index % 5;
    const int row = index / 5;
    if (m_siblingGrid[column][row] == 0 || !m_window.mayMoveOn(true))
        return;
    m_ownCellColumn = column;
    m_ownCellRow = row;
    ps().currentMapID = m_siblingGrid[column][row];
    ps().clickViewX = 0;
    ps().clickViewY = 0;
    loadSibling();
}

// The first door is selected after the load, so it is taken from the map just shown.
void MapNavigationPart::loadSibling()
{
    m_window.LoadCurrentMap();
    m_window.selectFirstDoorIfListed();
}

// Does nothing while the mouse is off the map or no bitmap is loaded.
void MapNavigationPart::EdgeAutoScroll()
{
    if (m_window.isMouseOffMap() || !m_window.mapView().hasBitmap())
        return;
    ProgramState& s = ps();
    QScrollBar* vertical = m_window.verticalScroll();
    QScrollBar* horizontal = m_window.horizontalScroll();
    const QPointF mouse = m_window.mouseOnView();
    const int x = int(std::lround(mouse.x()));
    const int y = int(std::lround(mouse.y()));
    // The view is 500 x 400. A mouse at y = 385 is past 382 but not 387, so viewTop grows by 5
    // this tick.
    s.viewLeft += edgePush(x, 4, 8, 11, 497, 494, 490);
    s.viewTop += edgePush(y, 4, 8, 11, 390, 387, 382);
    // The counters are tested before the clamp. A view already at its limit is pushed past it
    // again on each tick, so its counter climbs while the clamp keeps pulling it back.
    countPush(m_edgePushDown, s.viewTop > vertical->maximum());
    countPush(m_edgePushUp, s.viewTop < 0);
    countPush(m_edgePushLeft, s.viewLeft < 0);
    countPush(m_edgePushRight, s.viewLeft > horizontal->maximum());
    // The clamp keeps viewTop and viewLeft within 0 and the view's maxTop and maxLeft.
    s.viewTop = qMax(0.0, qMin(s.viewTop, double(m_window.mapView().maxTop())));
    s.viewLeft = qMax(0.0, qMin(s.viewLeft, double(m_window.mapView().maxLeft())));
    // These are taken before the move, so the sibling is entered at the same place along the axis
    // the move does not cross.
    const double keptLeft = s.viewLeft;
    const double keptTop = s.viewTop;
    vertical->setValue(int(std::lround(s.viewTop)));
    horizontal->setValue(int(std::lround(s.viewLeft)));
    // After 36 ticks at a limit the sibling on that side is shown from the edge the view entered it by.
    const int direction = m_edgePushDown > 35    ? 2
                          : m_edgePushUp > 35    ? 1
                          : m_edgePushLeft > 35  ? 0
                          : m_edgePushRight > 35 ? 3
                                                 : -1;
    // The counters are tested in the order down, up, left, right, and the first past 35 decides
    // the direction.
    if (direction < 0)
        return;
    // The current ID stays the same when the move did not go on: off the grid, an empty cell, or
    // mayMoveOn refusing without asking.
    const qint32 before = s.currentMapID;
    MoveToSibling(direction, false);
    if (s.currentMapID == before)
        return;
    // A move down enters the sibling at its top (1), and a move up enters it at its bottom
    // (maximum - 1). Left and right work the same way on the horizontal bar.
    if (direction == 2 || direction == 1) {
        s.viewTop = direction == 2 ? 1 : vertical->maximum() - 1;
        s.viewLeft = keptLeft;
    } else {
        s.viewLeft = direction == 3 ? 1 : horizontal->maximum() - 1;
        s.viewTop = keptTop;
    }
    // The bar is only set within its range. With a vertical maximum of 0, a viewTop of 1 is not
    // below 0, so that bar is left as it is.
    if (s.viewTop > -1 && s.viewTop < vertical->maximum())
        vertical->setValue(int(std::lround(s.viewTop)));
    if (s.viewLeft > -1 && s.viewLeft < horizontal->maximum())
        horizontal->setValue(int(std::lround(s.viewLeft)));
}
