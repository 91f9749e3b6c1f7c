#include "maps/MapListsPart.h"

#include "maps/FrmMap.h"

#include "common/ProgramState.h"
#include "common/SearchPrefix.h"
#include "platform/forms/Twips.h"

#include <QEvent>
#include <QMouseEvent>

#include <algorithm>

using forms::place;

namespace {

const QString kAllMaps = QStringLiteral("All Maps");
const QString kKeyedAlike = QStringLiteral("All Doors to This Key");
const QString kDoorsOnMap = QStringLiteral("All Doors on this Map");

// Fills a list in its sorted order at once: far quicker than sorting line by line for thousands of doors.
void fillSorted(QListWidget* list, QStringList texts)
{
    list->clear();
    std::stable_sort(texts.begin(), texts.end(), listTextLess);
    list->addItems(texts);
}

void fillMapNames(QListWidget* list, const QList<MapRecord>& maps, const QString& search)
{
    QList<const MapRecord*> shown;
    for (const MapRecord& map : maps) {
        if (passesSearch(map.mapName, search))
            shown.append(&map);
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const MapRecord* a, const MapRecord* b) { return listTextLess(a->name(), b->name()); });
    list->clear();
    for (const MapRecord* map : shown) {
        auto* item = new QListWidgetItem(map->name(), list);
        item->setData(kMapIdRole, map->mapId);
    }
}

void selectText(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (!found.isEmpty())
        list->setCurrentItem(found.first());
}

// Which half of the list selector the mouse pressed it on.
class HalfTracker : public QObject
{
public:
    explicit HalfTracker(QWidget* button) : QObject(button), m_button(button) { button->installEventFilter(this); }
    bool isLeftHalf() const { return m_x < m_button->width() / 2.0; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress)
            m_x = static_cast<QMouseEvent*>(event)->position().x();
        return false;
    }

private:
    QWidget* m_button;
    double m_x = 0;
};

} // namespace

MapListsPart::MapListsPart(FrmMap& window) : m_w(window) {}

void MapListsPart::build()
{
    m_w.cmdToggle = new QPushButton(kAllMaps, &m_w);
    place(m_w.cmdToggle, 8040, 120, 1935, 375);
    auto* half = new HalfTracker(m_w.cmdToggle);
    QObject::connect(m_w.cmdToggle, &QPushButton::clicked, &m_w, [this, half] { cmdToggle_Click(half->isLeftHalf()); });
    m_w.txtSearch = new QLineEdit(&m_w);
    place(m_w.txtSearch, 8040, 600, 3840, 315);
    QObject::connect(m_w.txtSearch, &QLineEdit::textChanged, &m_w, [this] { FillMapLists(); });
    m_w.lstAllMaps = new QListWidget(&m_w);
    m_w.lstAllMaps->setToolTip(QStringLiteral("Click on Map to load"));
    m_w.lstKeyedAlike = new QListWidget(&m_w);
    m_w.lstKeyedAlike->setToolTip(QStringLiteral("Click on Door to Center Map"));
    m_w.lstAllDoors = new QListWidget(&m_w);
    m_w.lstAllDoors->setToolTip(QStringLiteral("Click on Door to Center Map"));
    for (QListWidget* list : {m_w.lstAllMaps, m_w.lstKeyedAlike, m_w.lstAllDoors})
        place(list, 8040, 1020, 3840, 5100);
    m_w.lstKeyedAlike->hide();
    m_w.lstAllDoors->hide();
    QObject::connect(m_w.lstAllMaps, &QListWidget::itemClicked, &m_w, [this] {
        SelectMapFromList();
        m_w.m_timer.start();
    });
    QObject::connect(m_w.lstAllDoors, &QListWidget::itemClicked, &m_w, [this] { SelectDoorFromList(); });
    QObject::connect(m_w.lstKeyedAlike, &QListWidget::itemClicked, &m_w, [this] { lstKeyedAlike_Click(); });
}

void MapListsPart::FillMapLists()
{
    ProgramState& s = ps();
    const QString search = m_w.txtSearch->text();
    QString error;
    if (s.mapDb) {
        if (std::optional<QList<MapRecord>> maps = readMapSet(*s.mapDb, mapFileNumber(), &error))
            m_w.m_maps = *maps;
    }
    fillMapNames(m_w.lstAllMaps, m_w.m_maps, search);
    fillMapNames(m_w.lstLink, m_w.m_maps, search);

    QStringList labels;
    readKeyedAlike(*s.keyDb, s.currentSystemID, m_w.txtKeyID->text(), m_w.txtDoorLabel->text(), search, &labels);
    fillSorted(m_w.lstKeyedAlike, labels);

    s.currentMapID = m_w.txtMapID->text().toInt();
    FillDoorsOnMap();
}

void MapListsPart::FillDoorsOnMap()
{
    const ProgramState& s = ps();
    const QListWidgetItem* chosen = m_w.lstAllDoors->currentItem();
    const QString chosenLabel = chosen ? chosen->text() : QString();
    readDoorsOnMap(*s.keyDb, s.currentSystemID, m_w.txtMapID->text().toInt(), m_w.txtSearch->text(), &m_doorsOnMap);
    fillSorted(m_w.lstAllDoors, m_doorsOnMap.labels);
    if (!chosenLabel.isEmpty())
        selectText(m_w.lstAllDoors, chosenLabel);
}

void MapListsPart::SelectMapFromList()
{
    QListWidgetItem* item = m_w.lstAllMaps->currentItem();
    if (!item)
        return;
    m_w.m_timer.stop();
    const qint32 mapId = item->data(kMapIdRole).toInt();
    ps().currentMapID = mapId;
    m_w.LoadCurrentMap();
    for (int row = 0; row < m_w.lstAllMaps->count(); ++row) {
        if (m_w.lstAllMaps->item(row)->data(kMapIdRole).toInt() == mapId)
            m_w.lstAllMaps->setCurrentRow(row);
    }
}

void MapListsPart::SelectDoorFromList()
{
    ProgramState& s = ps();
    QListWidgetItem* item = m_w.lstAllDoors->currentItem();
    s.mapDoorLabel = item ? item->text() : QString();
    std::optional<Door> door = findDoorByLabel(*s.keyDb, s.currentSystemID, s.mapDoorLabel);
    if (door) {
        s.mapDoorKeyID = door->cutsLabel;
        m_w.showDoorDetails(*door);
        s.mapMarkerColor = ensureMarkerPen(*s.keyDb, *door);
        m_w.txtDoorLabel->setText(s.mapDoorLabel);
        m_w.txtKeyID->setText(s.mapDoorKeyID);
        s.mapDoorID = door->doorId;
    }
    m_w.SelectCurrentDoor();
    m_w.LoadCurrentMap();
    selectText(m_w.lstAllDoors, s.mapDoorLabel);
}

void MapListsPart::lstKeyedAlike_Click()
{
    ProgramState& s = ps();
    QListWidgetItem* item = m_w.lstKeyedAlike->currentItem();
    if (!item)
        return;
    s.mapDoorLabel = item->text();
    const std::optional<Door> door = findDoorByLabel(*s.keyDb, s.currentSystemID, s.mapDoorLabel);
    if (!door)
        return;
    s.mapDoorKeyID = door->cutsLabel;
    m_w.txtDoorLabel->setText(s.mapDoorLabel);
    m_w.txtKeyID->setText(s.mapDoorKeyID);
    s.mapDoorID = door->doorId;
    m_w.showDoorDetails(*door);
    // The door is shown on its own map, or on none when it is not placed yet.
    m_w.forgetShownMap();
    s.currentMapID = door->linkMapId > 0 ? door->linkMapId : 0;
    m_w.SelectCurrentDoor();
    m_w.LoadCurrentMap();
    selectText(m_w.lstKeyedAlike, s.mapDoorLabel);
}

void MapListsPart::cmdToggle_Click(bool leftHalf)
{
    m_isShowAllDoorDots = false;
    const QString shown = m_w.cmdToggle->text();
    QString next;
    if (shown == kAllMaps)
        next = leftHalf ? kKeyedAlike : kDoorsOnMap;
    else if (shown == kKeyedAlike)
        next = leftHalf ? kDoorsOnMap : kAllMaps;
    else
        next = leftHalf ? kAllMaps : kKeyedAlike;
    showList(next);
    if (!m_w.lstAllDoors->isHidden())
        selectFirstDoorOnMap();
}

void MapListsPart::showList(const QString& caption)
{
    m_w.cmdToggle->setText(caption);
    m_w.lstAllMaps->setVisible(caption == kAllMaps);
    m_w.lstKeyedAlike->setVisible(caption == kKeyedAlike);
    m_w.lstAllDoors->setVisible(caption == kDoorsOnMap);
    if (caption == kAllMaps)
        m_w.cmdToggle->setToolTip(QStringLiteral("<<  All To Key     -     All Doors     >>"));
    else if (caption == kKeyedAlike)
        m_w.cmdToggle->setToolTip(QStringLiteral("<<  All Doors     -       All Maps   >>"));
    else
        m_w.cmdToggle->setToolTip(QStringLiteral("<<  All Maps     -       All To Key   >>"));
    if (caption == kDoorsOnMap) {
        m_w.lstAllDoors->clearSelection();
        m_w.lstAllDoors->setCurrentItem(nullptr);
        m_w.txtDoorLabel->clear();
        ps().mapDoorID = 0;
        m_isShowAllDoorDots = true;
    }
}

void MapListsPart::selectFirstDoorOnMap()
{
    if (m_w.lstAllDoors->count() == 0)
        return;
    m_w.lstAllDoors->setCurrentRow(0);
    SelectDoorFromList();
}

bool MapListsPart::isDoorsOnMapShown() const
{
    return m_w.cmdToggle->text() == kDoorsOnMap;
}
