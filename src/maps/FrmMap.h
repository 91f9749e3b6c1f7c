#pragma once

#include "maps/MapDoors.h"
#include "maps/MapListsPart.h"
#include "maps/MapNavigationPart.h"
#include "maps/MapRecords.h"
#include "maps/MapRecordsPart.h"
#include "maps/MapView.h"
#include "platform/forms/Form.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <memory>

class MapViewBox;

// The door map window: places the door handed over by the door register on a floor-plan map of the open
// system's map set, follows the links between maps, lists the maps, the doors of the shown map and the doors
// keyed alike, makes, links and deletes maps, edits a map in a paint program and prints the view.
// Moving the mouse over it is no activity for the automatic log-off.
class FrmMap : public forms::Form,
               public MapNavigationControls,
               public MapListControls,
               public MapRecordControls,
               private MapNavigationPart::Window,
               private MapListsPart::Window,
               private MapRecordsPart::Window
{
    Q_OBJECT

public:
    FrmMap();
    ~FrmMap() override;

    // The view and its frame
    MapViewBox* picMap;
    QScrollBar* HScroll1;
    QScrollBar* VScroll1;
    QLineEdit* txtDoorLabel;
    QLineEdit* txtKeyID;
    QLineEdit* txtMapName;
    QLineEdit* txtMapPath;
    QLineEdit* txtMapID;
    QLabel* lblLocation;
    QLabel* lblDescription;
    QLabel* lblHardware;
    QLabel* lblSpecialHardware;
    QLabel* lblCoords;
    std::array<QToolButton*, 8> picColor;
    QPushButton* cmdSave;
    QPushButton* cmdLegend;
    QPushButton* cmdPrintMap;
    QPushButton* cmdDone;
    // The navigation's, the lists' and the map records' controls come with their structs above.

    // The animation tick (every 50 ms while the window is loaded).
    void Timer1_Timer();
    bool isTimerRunning() const { return m_timer.isActive(); }
    const MapView& view() const { return m_view; }
    const QList<DoorDot>& doorDots() const { return m_lists->doorDots(); }

    // The current door's place as the view holds it: the map it is on, the point on that map in bitmap pixels
    // (0, 0: none) and the marker's pen. It is the row the window shows: Save to Door stores it.
    struct DoorPlace
    {
        qint32 mapId = 0;
        float x = 0;
        float y = 0;
        qint32 pen = kDefaultMarkerPen;
    };
    const DoorPlace& doorPlace() const { return m_place; }
    // The target ring is drawn: the place has a point, on the map shown.
    bool isTargetShown() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;
    bool storeTyping() override { return SaveTargetToDoor(); }
    void dropTyping() override;
    // The map set, its doors and their keys: the door shown and the map shown read again with its lists, a place
    // clicked and not saved kept.
    bool showWhatIsStored() override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // What the parts ask of the window; the parts reach one another only through it.
    const QList<MapRecord>& mapSet() const override { return m_maps; }
    MapView& mapView() override { return m_view; }
    QScrollBar* horizontalScroll() override { return HScroll1; }
    QScrollBar* verticalScroll() override { return VScroll1; }
    QPointF mouseOnView() const override { return {m_mouseViewX, m_mouseViewY}; }
    bool isMouseOffMap() const override { return m_isMouseOffMap; }
    qint32 shownMapId() const override;
    void setShownMapId(qint32 mapId) override;
    QString shownMapPath() const override;
    QString doorLabel() const override;
    QString doorKeyId() const override;
    bool mayShowDoor(double doorId, bool mayAsk) override;
    void showDoor(Door door) override;
    void dropDoor() override;
    bool mayMoveOn(bool mayAsk) override;
    void LoadCurrentMap() override;
    void forgetShownMap() override;
    void FillMapLists() override;
    void hideAllDoorDots() override;
    void selectFirstDoorIfListed() override;
    void setAnimating(bool animating) override;
    void showError(const QString& text) override;

    void buildFrame();
    void bindPlace();
    // Shows the door the door register handed over, or the door shown again when the window comes back; a
    // door deleted meanwhile is dropped, and the operator told.
    void showDoorHandedOver();
    // The door shown, as stored now: its texts, and its place unless one was clicked and not saved; a door deleted
    // meanwhile is dropped, and the operator told. False when it could not be read, which has been said.
    bool showDoorAsStored();
    // Drops the door, deleted since it was shown or handed over, and tells the operator.
    void dropDeletedDoor(const QString& label);
    // The door's label and Key ID over the view and its details beside it, as the row holds them.
    void showDoorTexts(const Door& door);
    void showDoorDetails(const Door& door);
    void DrawMap();
    void CenterOnTarget();
    void scrollChanged();
    void setScroll(QScrollBar* bar, double value);
    void picMap_Click(QPoint position);
    void picColor_Click(int index);
    bool SaveTargetToDoor();
    // After a save refused because the door was changed elsewhere: the door as stored, the fields typed over it.
    void showPlaceUnderTyping(const ActiveSystem& system, const db::TypedFields& typed);
    void updateLinkToMap();
    void cmdPrintMap_Click();

    MapView m_view;
    QTimer m_timer;
    QList<MapRecord> m_maps; // the map set as last read

    bool m_isMouseOffMap = true;
    double m_mouseViewX = 0;
    double m_mouseViewY = 0;
    // The door tip the target last showed, as it was given (the tool tip holds it converted).
    QString m_targetTip;
    bool m_isScrolling = false;
    // A run of missing bitmaps is told once: until a map is shown again or the window reports something else.
    bool m_isMissingMapTold = false;
    // The current door (its DoorID; 0: none) and its place.
    double m_doorId = 0;
    DoorPlace m_place;

    std::unique_ptr<MapNavigationPart> m_navigation;
    std::unique_ptr<MapListsPart> m_lists;
    std::unique_ptr<MapRecordsPart> m_records;
};

FrmMap& frmMap();
