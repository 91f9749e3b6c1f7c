/*
 * Builds and drives the map window's list panel: a toggle button, a search box, and three lists
 * that share one place. The lists hold all maps, doors keyed alike to the current door, and doors
 * on the shown map. The toggle's caption records which list is visible, and a click on its left or
 * right half moves through the three in opposite directions. List clicks set ProgramState's
 * currentMapID or ask the Window to show a door, then have the Window load the current map. Every
 * search edit refills the lists through the Window.
 */
#include "maps/MapListsPart.h"

#include "common/ProgramState.h"
#include "common/SearchPrefix.h"
#include "maps/MapRecords.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Twips.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {

// These captions also serve as state: the toggle's text is compared against them to tell which
// list is shown.
const QString kAllMaps = QStringLiteral("All Maps");
const QString kKeyedAlike = QStringLiteral("All Doors to This Key");
const QString kDoorsOnMap = QStringLiteral("All Doors on this Map");

// Fills a list in its sorted order at once: far quicker than sorting line by line for thousands of doors.
void fillSorted(QListWidget* list, QStringList texts)
{
    list->clear();
    // A stable sort keeps equal texts in the order they were given.
    std::stable_sort(texts.begin(), texts.end(), listTextLess);
    list->addItems(texts);
}

// The list shows the line of that text chosen, or none when it has no such line.
void selectText(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    // With duplicate texts, the first line found becomes current.
    list->setCurrentItem(found.isEmpty() ? nullptr : found.first());
}

// Which half of the list selector the mouse pressed it on.
class HalfTracker : public QObject
{
public:
    // Parented to the button, so it is deleted with it.
    explicit HalfTracker(QWidget* button) : QObject(button), m_button(button) { button->installEventFilter(this); }
    // For a button 120 pixels wide, a press at x 59 counts as left and one at x 60 as right.
    bool isLeftHalf() const { return m_x < m_button->width() / 2.0; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Returning false lets the button still receive the press and the move.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress)
            m_x = static_cast<QMouseEvent*>(event)->position().x();
        return false;
    }

private:
    QWidget* m_button;
    double m_x = 0;
};

} // namespace

void fillMapNames(QListWidget* list, const QList<MapRecord>& maps, const QString& search)
{
    // Pointers into maps, valid only during this call.
    QList<const MapRecord*> shown;
    for (const MapRecord& map : maps) {
        // The search is tested against mapName, while the list shows and sorts by name().
        if (passesSearch(map.mapName, search))
            shown.append(&map);
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const MapRecord* a, const MapRecord* b) { return listTextLess(a->name(), b->name()); });
    list->clear();
    for (const MapRecord* map : shown) {
        auto* item = new QListWidgetItem(map->name(), list);
        // The MapID goes with each line, so a click finds its map even when two maps share a name.
        item->setData(kMapIdRole, map->mapId);
    }
}

MapListsPart::MapListsPart(MapListControls& controls, Window& window) : m_ui(controls), m_window(window) {}

void MapListsPart::build(QWidget* parent)
{
    m_ui.cmdToggle = forms::button(parent, QString(), kAllMaps, {8040, 120, 1935, 375});
    auto* half = new HalfTracker(m_ui.cmdToggle);
    // The half is read when the click arrives, from the position recorded at the last press or
    // move.
    QObject::connect(m_ui.cmdToggle, &QPushButton::clicked, parent,
                     [this, half] { cmdToggle_Click(half->isLeftHalf()); });
    m_ui.txtSearch = forms::control(new QLineEdit(parent), QStringLiteral("txtSearch"), {8040, 600, 3840, 315});
    QObject::connect(m_ui.txtSearch, &QLineEdit::textChanged, parent, [this] { m_window.FillMapLists(); });
    // The three lists share one place, one shown at a time.
    const forms::TwipsRect listPlace{8040, 1020, 3840, 5100};
    m_ui.lstAllMaps = forms::list(parent, QString(), listPlace, QStringLiteral("Click on Map to load"));
    m_ui.lstKeyedAlike = forms::list(parent, QString(), listPlace, QStringLiteral("Click on Door to Center Map"));
    m_ui.lstAllDoors = forms::list(parent, QString(), listPlace, QStringLiteral("Click on Door to Center Map"));
    m_ui.lstKeyedAlike->hide();
    m_ui.lstAllDoors->hide();
    // SelectMapFromList turns animation off while it loads; it is turned back on after.
    QObject::connect(m_ui.lstAllMaps, &QListWidget::itemClicked, parent, [this] {
        SelectMapFromList();
        m_window.setAnimating(true);
    });
    QObject::connect(m_ui.lstAllDoors, &QListWidget::itemClicked, parent, [this] { SelectDoorFromList(); });
    QObject::connect(m_ui.lstKeyedAlike, &QListWidget::itemClicked, parent, [this] { lstKeyedAlike_Click(); });
}

void MapListsPart::showMapSet(const QList<MapRecord>& maps)
{
    const QString search = m_ui.txtSearch->text();
    fillMapNames(m_ui.lstAllMaps, maps, search);

    QStringList labels;
    if (const std::optional<ActiveSystem> system = activeSystem())
        readKeyedAlike(system->keyDb, system->number, m_window.doorKeyId(), m_window.doorLabel(), search, &labels);
    fillSorted(m_ui.lstKeyedAlike, labels);

    // The shown map becomes current before FillDoorsOnMap, which lists the doors of that map.
    ps().currentMapID = m_window.shownMapId();
    FillDoorsOnMap();
}

void MapListsPart::FillDoorsOnMap()
{
    // The chosen label is kept so that the refill does not lose the selection.
    const QListWidgetItem* chosen = m_ui.lstAllDoors->currentItem();
    const QString chosenLabel = chosen ? chosen->text() : QString();
    m_doorsOnMap = {};
    if (const std::optional<ActiveSystem> system = activeSystem())
        readDoorsOnMap(system->keyDb, system->number, m_window.shownMapId(), m_ui.txtSearch->text(), &m_doorsOnMap);
    fillSorted(m_ui.lstAllDoors, m_doorsOnMap.labels);
    // selectText clears the current line when the label is no longer listed.
    if (!chosenLabel.isEmpty())
        selectText(m_ui.lstAllDoors, chosenLabel);
}

void MapListsPart::SelectMapFromList()
{
    QListWidgetItem* item = m_ui.lstAllMaps->currentItem();
    if (!item)
        return;
    m_window.setAnimating(false);
    const qint32 mapId = item->data(kMapIdRole).toInt();
    ps().currentMapID = mapId;
    m_window.LoadCurrentMap();
    // After loading, the line holding this MapID is made current again; with duplicates, the last
    // one wins.
    for (int row = 0; row < m_ui.lstAllMaps->count(); ++row) {
        if (m_ui.lstAllMaps->item(row)->data(kMapIdRole).toInt() == mapId)
            m_ui.lstAllMaps->setCurrentRow(row);
    }
}

void MapListsPart::SelectDoorFromList()
{
    const QListWidgetItem* item = m_ui.lstAllDoors->currentItem();
    const QString label = item ? item->text() : QString();
    const std::optional<ActiveSystem> system = activeSystem();
    const std::optional<Door> door = system ? findDoorByLabel(system->keyDb, system->number, label) : std::nullopt;
    // When the window refuses to change doors, the list goes back to the door still shown.
    if (door && !m_window.mayShowDoor(door->doorId, true)) {
        selectText(m_ui.lstAllDoors, m_window.doorLabel());
        return;
    }
    // With no door found, such as for an empty label, the map is still reloaded.
    if (door)
        m_window.showDoor(*door);
    m_window.LoadCurrentMap();
    selectText(m_ui.lstAllDoors, label);
}

void MapListsPart::lstKeyedAlike_Click()
{
    const QListWidgetItem* item = m_ui.lstKeyedAlike->currentItem();
    if (!item)
        return;
    const QString label = item->text();
    const std::optional<ActiveSystem> system = activeSystem();
    const std::optional<Door> door = system ? findDoorByLabel(system->keyDb, system->number, label) : std::nullopt;
    if (!door)
        return;
    if (!m_window.mayShowDoor(door->doorId, true)) {
        selectText(m_ui.lstKeyedAlike, m_window.doorLabel());
        return;
    }
    // The door is shown on its own map, or on none when it is not placed yet.
    m_window.forgetShownMap();
    // A door with linkMapId 0 or below has no map, and current becomes 0.
    ps().currentMapID = door->linkMapId > 0 ? door->linkMapId : 0;
    m_window.showDoor(*door);
    m_window.LoadCurrentMap();
    selectText(m_ui.lstKeyedAlike, label);
}

void MapListsPart::cmdToggle_Click(bool leftHalf)
{
    const QString shown = m_ui.cmdToggle->text();
    QString next;
    // The left half moves All Maps, then keyed alike, then doors on map, then back to All Maps;
    // the right half goes the other way.
    if (shown == kAllMaps)
        next = leftHalf ? kKeyedAlike : kDoorsOnMap;
    else if (shown == kKeyedAlike)
        next = leftHalf ? kDoorsOnMap : kAllMaps;
    else
        next = leftHalf ? kAllMaps : kKeyedAlike;
    // The doors of the shown map are listed with no door current: the door shown goes.
    if (next == kDoorsOnMap && !m_window.mayShowDoor(0, true))
        return;
    // Cleared here; showList sets it again only for the doors-on-map list.
    m_isShowAllDoorDots = false;
    showList(next);
    selectFirstDoorIfListed();
}

void MapListsPart::showList(const QString& caption)
{
    m_ui.cmdToggle->setText(caption);
    m_ui.lstAllMaps->setVisible(caption == kAllMaps);
    m_ui.lstKeyedAlike->setVisible(caption == kKeyedAlike);
    m_ui.lstAllDoors->setVisible(caption == kDoorsOnMap);
    if (caption == kAllMaps)
        m_ui.cmdToggle->setToolTip(QStringLiteral("<<  All To Key     -     All Doors     >>"));
    else if (caption == kKeyedAlike)
        m_ui.cmdToggle->setToolTip(QStringLiteral("<<  All Doors     -       All Maps   >>"));
    else
        m_ui.cmdToggle->setToolTip(QStringLiteral("<<  All Maps     -       All To Key   >>"));
    if (caption == kDoorsOnMap) {
        // Nothing is selected and the window drops its door, so every door dot of the map can be
        // shown.
        m_ui.lstAllDoors->clearSelection();
        m_ui.lstAllDoors->setCurrentItem(nullptr);
        m_window.dropDoor();
        m_isShowAllDoorDots = true;
    }
}

void MapListsPart::selectFirstDoorIfListed()
{
    // Acts only when the doors-on-map list is visible and has lines; the other lists are left as
    // they are.
    if (m_ui.lstAllDoors->isHidden() || m_ui.lstAllDoors->count() == 0)
        return;
    m_ui.lstAllDoors->setCurrentRow(0);
    SelectDoorFromList();
}

bool MapListsPart::isDoorsOnMapShown() const
{
    // Judged by the caption alone, the same state that showList sets.
    return m_ui.cmdToggle->text() == kDoorsOnMap;
}
