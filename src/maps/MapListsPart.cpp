// The door map window's list area: all maps, the doors keyed alike to the current door and the doors on the
// shown map, one shown at a time, all filtered by the search box; and the door dots of the shown map.
#include "common/ProgramState.h"
#include "common/SearchPrefix.h"
#include "maps/FrmMap.h"
#include "platform/forms/Twips.h"

#include <QEvent>
#include <QMouseEvent>

#include <algorithm>

using forms::place;

namespace {

const QString kAllMaps = QStringLiteral("All Maps");
const QString kKeyedAlike = QStringLiteral("All Doors to This Key");
const QString kDoorsOnMap = QStringLiteral("All Doors on this Map");
constexpr int kMapIdRole = Qt::UserRole;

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

void FrmMap::buildLists()
{
    cmdToggle = new QPushButton(kAllMaps, this);
    place(cmdToggle, 8040, 120, 1935, 375);
    auto* half = new HalfTracker(cmdToggle);
    connect(cmdToggle, &QPushButton::clicked, this, [this, half] { cmdToggle_Click(half->isLeftHalf()); });
    txtSearch = new QLineEdit(this);
    place(txtSearch, 8040, 600, 3840, 315);
    connect(txtSearch, &QLineEdit::textChanged, this, &FrmMap::FillMapLists);
    lstAllMaps = new QListWidget(this);
    lstAllMaps->setToolTip(QStringLiteral("Click on Map to load"));
    lstKeyedAlike = new QListWidget(this);
    lstKeyedAlike->setToolTip(QStringLiteral("Click on Door to Center Map"));
    lstAllDoors = new QListWidget(this);
    lstAllDoors->setToolTip(QStringLiteral("Click on Door to Center Map"));
    for (QListWidget* list : {lstAllMaps, lstKeyedAlike, lstAllDoors})
        place(list, 8040, 1020, 3840, 5100);
    lstKeyedAlike->hide();
    lstAllDoors->hide();
    connect(lstAllMaps, &QListWidget::itemClicked, this, [this] {
        SelectMapFromList();
        m_timer.start();
    });
    connect(lstAllDoors, &QListWidget::itemClicked, this, &FrmMap::SelectDoorFromList);
    connect(lstKeyedAlike, &QListWidget::itemClicked, this, &FrmMap::lstKeyedAlike_Click);
}

void FrmMap::FillMapLists()
{
    ProgramState& s = ps();
    const QString search = txtSearch->text();
    QString error;
    if (s.mapDb) {
        if (std::optional<QList<MapRecord>> maps = readMapSet(*s.mapDb, mapFileNumber(), &error))
            m_maps = *maps;
    }
    fillMapNames(lstAllMaps, m_maps, search);
    fillMapNames(lstLink, m_maps, search);

    QStringList labels;
    readKeyedAlike(*s.keyDb, s.currentSystemID, txtKeyID->text(), txtDoorLabel->text(), search, &labels);
    fillSorted(lstKeyedAlike, labels);

    s.currentMapID = txtMapID->text().toInt();
    FillDoorsOnMap();
}

void FrmMap::FillDoorsOnMap()
{
    const ProgramState& s = ps();
    const QListWidgetItem* chosen = lstAllDoors->currentItem();
    const QString chosenLabel = chosen ? chosen->text() : QString();
    readDoorsOnMap(*s.keyDb, s.currentSystemID, txtMapID->text().toInt(), txtSearch->text(), &m_doorsOnMap);
    fillSorted(lstAllDoors, m_doorsOnMap.labels);
    if (!chosenLabel.isEmpty())
        selectText(lstAllDoors, chosenLabel);
}

void FrmMap::SelectMapFromList()
{
    QListWidgetItem* item = lstAllMaps->currentItem();
    if (!item)
        return;
    m_timer.stop();
    const qint32 mapId = item->data(kMapIdRole).toInt();
    ps().currentMapID = mapId;
    LoadCurrentMap();
    for (int row = 0; row < lstAllMaps->count(); ++row) {
        if (lstAllMaps->item(row)->data(kMapIdRole).toInt() == mapId)
            lstAllMaps->setCurrentRow(row);
    }
}

void FrmMap::SelectDoorFromList()
{
    ProgramState& s = ps();
    QListWidgetItem* item = lstAllDoors->currentItem();
    s.mapDoorLabel = item ? item->text() : QString();
    std::optional<MapDoor> door = findDoorByLabel(*s.keyDb, s.currentSystemID, s.mapDoorLabel);
    if (door) {
        s.mapDoorKeyID = door->keyId;
        showDoorDetails(*door);
        s.mapMarkerColor = ensureMarkerPen(*s.keyDb, *door);
        txtDoorLabel->setText(s.mapDoorLabel);
        txtKeyID->setText(s.mapDoorKeyID);
        s.mapDoorID = door->doorId;
    }
    SelectCurrentDoor();
    LoadCurrentMap();
    selectText(lstAllDoors, s.mapDoorLabel);
}

void FrmMap::lstKeyedAlike_Click()
{
    ProgramState& s = ps();
    QListWidgetItem* item = lstKeyedAlike->currentItem();
    if (!item)
        return;
    s.mapDoorLabel = item->text();
    const std::optional<MapDoor> door = findDoorByLabel(*s.keyDb, s.currentSystemID, s.mapDoorLabel);
    if (!door)
        return;
    s.mapDoorKeyID = door->keyId;
    txtDoorLabel->setText(s.mapDoorLabel);
    txtKeyID->setText(s.mapDoorKeyID);
    s.mapDoorID = door->doorId;
    showDoorDetails(*door);
    // The door is shown on its own map, or on none when it is not placed yet.
    forgetShownMap();
    s.currentMapID = door->mapId > 0 ? door->mapId : 0;
    SelectCurrentDoor();
    LoadCurrentMap();
    selectText(lstKeyedAlike, s.mapDoorLabel);
}

void FrmMap::cmdToggle_Click(bool leftHalf)
{
    m_isShowAllDoorDots = false;
    const QString shown = cmdToggle->text();
    QString next;
    if (shown == kAllMaps)
        next = leftHalf ? kKeyedAlike : kDoorsOnMap;
    else if (shown == kKeyedAlike)
        next = leftHalf ? kDoorsOnMap : kAllMaps;
    else
        next = leftHalf ? kAllMaps : kKeyedAlike;
    showList(next);
    if (!lstAllDoors->isHidden())
        selectFirstDoorOnMap();
}

void FrmMap::showList(const QString& caption)
{
    cmdToggle->setText(caption);
    lstAllMaps->setVisible(caption == kAllMaps);
    lstKeyedAlike->setVisible(caption == kKeyedAlike);
    lstAllDoors->setVisible(caption == kDoorsOnMap);
    if (caption == kAllMaps)
        cmdToggle->setToolTip(QStringLiteral("<<  All To Key     -     All Doors     >>"));
    else if (caption == kKeyedAlike)
        cmdToggle->setToolTip(QStringLiteral("<<  All Doors     -       All Maps   >>"));
    else
        cmdToggle->setToolTip(QStringLiteral("<<  All Maps     -       All To Key   >>"));
    if (caption == kDoorsOnMap) {
        lstAllDoors->clearSelection();
        lstAllDoors->setCurrentItem(nullptr);
        txtDoorLabel->clear();
        ps().mapDoorID = 0;
        m_isShowAllDoorDots = true;
    }
}

void FrmMap::selectFirstDoorOnMap()
{
    if (lstAllDoors->count() == 0)
        return;
    lstAllDoors->setCurrentRow(0);
    SelectDoorFromList();
}
