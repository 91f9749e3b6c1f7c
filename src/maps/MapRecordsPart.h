#pragma once

#include <QList>
#include <QString>

#include <array>

class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;
struct MapRecord;

// The controls of the door map window's map records: the record buttons and the new-map frame. They are
// members of the window, which tests and its own wiring reach by name.
struct MapRecordControls
{
    QPushButton* cmdLoadMap;
    QPushButton* cmdLinktoMap;
    QPushButton* cmdLinkAbove;
    QPushButton* cmdLinkBelow;
    QPushButton* cmdDeleteMap;
    QPushButton* cmdEditinPaint;
    QPushButton* cmdCommit;
    QGroupBox* frNewMap;
    std::array<QRadioButton*, 5> optMapType;
    QListWidget* lstLink;
    QPushButton* Command2;
    // Closes the frame without making or linking a map (Esc presses it).
    QPushButton* cmdCancelNewMap;
};

// The door map window's map records: new maps from the blank bitmaps or a chosen bitmap, attaching a map
// that has a record, child and floor links, removing a link to the parent, deleting a map, and editing a
// map's bitmap in a paint program. It makes and works its controls, and asks the rest of its window for
// the little it needs.
class MapRecordsPart
{
public:
    // What the map records ask of their window.
    class Window
    {
    public:
        // The map set as last read.
        virtual const QList<MapRecord>& mapSet() const = 0;
        // The map the window shows (MapID 0 for none) and its bitmap's path.
        virtual qint32 shownMapId() const = 0;
        virtual void setShownMapId(qint32 mapId) = 0;
        virtual QString shownMapPath() const = 0;
        // Shows the program state's current map.
        virtual void LoadCurrentMap() = 0;
        virtual void forgetShownMap() = 0;
        // Reads the map set again and fills every map list from it.
        virtual void FillMapLists() = 0;
        virtual void showError(const QString& text) = 0;

    protected:
        ~Window() = default;
    };

    MapRecordsPart(MapRecordControls& controls, Window& window);

    void build(QWidget* parent);

    // The maps a link can lead to, filtered as the other map lists are.
    void fillLinkList(const QList<MapRecord>& maps, const QString& search);
    // The arrow pad's last button, made with the navigation.
    void cmdRemoveLink_Click();

private:
    void openNewMapFrame(const QString& mode);
    void removeShownMapFromLinkList();
    void Command2_Click();
    void ApplyNewMapMode();
    void DeleteMap();
    void cmdEditinPaint_Click();
    void cmdCommit_Click();

    MapRecordControls& m_ui;
    Window& m_window;
    QString m_newMapMode;
    float m_newChildParentX = 0;
    float m_newChildParentY = 0;
};
