#pragma once

#include "maps/MapDoors.h"

#include <QList>
#include <QString>

class FrmMap;

// The MapID that each line of the map lists (all maps, and the maps to link to) carries.
inline constexpr int kMapIdRole = Qt::UserRole;

// The door map window's list area: all maps, the doors keyed alike to the current door and the doors on the
// shown map, one shown at a time, all filtered by the search box; and the door dots of the shown map. It
// makes the list selector, the search box and the three lists; they stay the window's controls.
class MapListsPart
{
public:
    explicit MapListsPart(FrmMap& window);

    void build();

    // Reads the map set again and fills every list from it and the search text.
    void FillMapLists();
    // The doors of the shown map and their dots, the chosen door staying chosen.
    void FillDoorsOnMap();
    void selectFirstDoorOnMap();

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

    FrmMap& m_w;
    DoorsOnMap m_doorsOnMap;
    bool m_isShowAllDoorDots = false;
};
