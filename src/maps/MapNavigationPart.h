#pragma once

#include <QtGlobal>

#include <array>

class FrmMap;
struct MapRecord;

// The door map window's moves between maps: the child cells on the shown map and the drill-down into a
// child, back to the parent, the sibling grid, the arrow pad, the floors above and below and the edge
// scrolling. It makes the arrow pad, the sibling grid and the parent's caption; they stay the window's
// controls. It reads the map set and the mouse from the window's view side.
class MapNavigationPart
{
public:
    explicit MapNavigationPart(FrmMap& window);

    void build();

    // The links of the shown map: its parent, the floors above and below. They work without the bitmap.
    void showLinksOf(const MapRecord& shown);
    void forgetLinks();

    void DrawChildCells();
    void FillSiblingGrid();
    // Enters the child map under the click; true when the click ends there (a child entered, or none to enter).
    bool drillDown();
    // The animation tick's scrolling while the mouse rests near an edge, on to the sibling past it.
    void EdgeAutoScroll();

private:
    void cmdParentMap_Click();
    void MoveToSibling(int direction);
    void PGrid_Click(int index);
    void loadSibling();

    FrmMap& m_w;
    qint32 m_parentMapId = 0;
    qint32 m_aboveMapId = 0;
    qint32 m_belowMapId = 0;
    std::array<std::array<qint32, 5>, 5> m_siblingGrid{}; // [column][row]
    int m_ownCellColumn = 0;
    int m_ownCellRow = 0;
    int m_edgePushUp = 0;
    int m_edgePushDown = 0;
    int m_edgePushLeft = 0;
    int m_edgePushRight = 0;
};
