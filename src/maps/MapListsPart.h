#pragma once

#include "maps/MapDoors.h"

#include <QList>
#include <QString>

class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
struct MapRecord;

// The MapID that each line of the map lists (all maps, and the maps to link to) carries.
inline constexpr int kMapIdRole = Qt::UserRole;

// Fills a list with the names of the maps that pass the search, each line carrying its MapID.
void fillMapNames(QListWidget* list, const QList<MapRecord>& maps, const QString& search);

// The controls of the door map window's list area: the list selector, the search box and the three lists.
// They are members of the window, which tests and its own wiring reach by name.
struct MapListControls
{
    QPushButton* cmdToggle;
    QLineEdit* txtSearch;
    QListWidget* lstAllMaps;
    QListWidget* lstKeyedAlike;
    QListWidget* lstAllDoors;
};

// The door map window's list area: all maps, the doors keyed alike to the current door and the doors on the
// shown map, one shown at a time, all filtered by the search box; and the door dots of the shown map. It
// makes and works its controls, and asks the rest of its window for the little it needs.
class MapListsPart
{
public:
    // What the lists ask of their window.
    class Window
    {
    public:
        // The MapID of the map the window shows, 0 for none.
        virtual qint32 shownMapId() const = 0;
        // The door the window shows: its label and Key ID as the boxes over the view hold them.
        virtual QString doorLabel() const = 0;
        virtual QString doorKeyId() const = 0;
        // Whether the door (0: none) may take the place of the door shown: the same door, nothing unsaved for
        // the door shown, or (when the window may ask) the leaving question answered to go on.
        virtual bool mayShowDoor(double doorId, bool mayAsk) = 0;
        // Makes the door the door shown: its details, its place, and its map unless the doors of the shown map
        // are listed.
        virtual void showDoor(Door door) = 0;
        // The window shows no door.
        virtual void dropDoor() = 0;
        // Shows the program state's current map.
        virtual void LoadCurrentMap() = 0;
        virtual void forgetShownMap() = 0;
        // Reads the map set again and fills every map list from it.
        virtual void FillMapLists() = 0;
        virtual void setAnimating(bool animating) = 0;

    protected:
        ~Window() = default;
    };

    MapListsPart(MapListControls& controls, Window& window);

    void build(QWidget* parent);

    // Fills the lists from the map set and the search text.
    void showMapSet(const QList<MapRecord>& maps);
    // The doors of the shown map and their dots, the chosen door staying chosen.
    void FillDoorsOnMap();
    // While the doors on the map are listed, the first of them becomes the current door.
    void selectFirstDoorIfListed();

    bool isDoorsOnMapShown() const;
    const QList<DoorDot>& doorDots() const { return m_doorsOnMap.dots; }
    // Every door of the shown map carries its dot while the doors on the map are listed.
    bool showsAllDoorDots() const { return m_isShowAllDoorDots; }
    void hideAllDoorDots() { m_isShowAllDoorDots = false; }

private:
    void SelectMapFromList();
    void SelectDoorFromList();
    void lstKeyedAlike_Click();
    void cmdToggle_Click(bool leftHalf);
    void showList(const QString& caption);

    MapListControls& m_ui;
    Window& m_window;
    DoorsOnMap m_doorsOnMap;
    bool m_isShowAllDoorDots = false;
};
