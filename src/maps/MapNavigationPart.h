#pragma once

#include <QList>
#include <QPointF>
#include <QtGlobal>

#include <array>

class MapView;
class QGroupBox;
class QLabel;
class QScrollBar;
class QToolButton;
class QWidget;
struct MapRecord;

// The controls of the door map window's moves between maps: the arrow pad, the sibling grid and the
// parent's caption. They are members of the window, which tests and its own wiring reach by name.
struct MapNavigationControls
{
    std::array<QToolButton*, 6> cmdDirection;
    QToolButton* cmdParentMap;
    QToolButton* Command3;
    QToolButton* cmdRemoveLink;
    QGroupBox* Frame1;
    std::array<QToolButton*, 25> PGrid;
    QLabel* lblParent;
};

// The door map window's moves between maps: the child cells on the shown map and the drill-down into a
// child, back to the parent, the sibling grid, the arrow pad, the floors above and below and the edge
// scrolling. It makes and works its controls, and asks the rest of its window for the little it needs.
class MapNavigationPart
{
public:
    // What the navigation asks of its window.
    class Window
    {
    public:
        // The map set as last read.
        virtual const QList<MapRecord>& mapSet() const = 0;
        virtual MapView& mapView() = 0;
        virtual QScrollBar* horizontalScroll() = 0;
        virtual QScrollBar* verticalScroll() = 0;
        // Where the mouse last was on the view, and whether it has left it since.
        virtual QPointF mouseOnView() const = 0;
        virtual bool isMouseOffMap() const = 0;
        // Shows the program state's current map.
        virtual void LoadCurrentMap() = 0;
        virtual void hideAllDoorDots() = 0;
        // Whether the door shown may go (mayShowDoor of the lists, for no door), and its going.
        virtual bool mayShowDoor(double doorId, bool mayAsk) = 0;
        virtual void dropDoor() = 0;
        // Whether a move to another map may go on: while the doors on the map are listed, the map reached
        // shows its first door in place of the door shown.
        virtual bool mayMoveOn(bool mayAsk) = 0;
        // While the doors on the map are listed, a map reached by a move shows its first door.
        virtual void selectFirstDoorIfListed() = 0;

    protected:
        ~Window() = default;
    };

    MapNavigationPart(MapNavigationControls& controls, Window& window);

    // Makes the controls. The pad's save and unlink buttons only sit here: the window wires them.
    void build(QWidget* parent);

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
    // The edge scrolling moves without asking: it does not move while that would drop a place not saved.
    void MoveToSibling(int direction, bool mayAsk);
    void PGrid_Click(int index);
    void loadSibling();

    MapNavigationControls& m_ui;
    Window& m_window;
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
