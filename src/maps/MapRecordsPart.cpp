// The door map window's map records: new maps from the blank bitmaps or a chosen bitmap, attaching a map
// that has a record, child and floor links, removing a link to the parent, deleting a map, and editing a
// map's bitmap in a paint program.
#include "common/ProgramState.h"
#include "maps/FrmMap.h"
#include "maps/MapBitmapFiles.h"
#include "maps/PaintProgram.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Twips.h"

#include <QFile>

using forms::place;

namespace {

constexpr int kMapIdRole = Qt::UserRole;

QPushButton* button(const QString& text, const QString& toolTip, QWidget* parent, int left, int top)
{
    auto* created = new QPushButton(text, parent);
    created->setToolTip(toolTip);
    place(created, left, top, 1815, 375);
    return created;
}

// The bitmap a new or attached map is to have, as the frame chose it.
struct MapChoice
{
    qint32 existingId = 0; // a map of the set that has this bitmap already
    QString path;
    QString name;
    QString templateCopy; // a blank copied for it, removed again when no row comes of it
};

} // namespace

void FrmMap::buildRecords()
{
    const int row = 8400;
    cmdLoadMap = button(QStringLiteral("&Load New Map"), QStringLiteral("Create or load a map."), this, 2080, row);
    cmdLinktoMap = button(QStringLiteral("Create Link to Child Map"),
                          QStringLiteral("Create a jump to a more detailed map."), this, 4040, row);
    cmdLinkAbove = button(QStringLiteral("Link to map Above"), QStringLiteral("Link multiple floors of a building."),
                          this, 6000, row);
    cmdLinkBelow = button(QStringLiteral("Link to Map Below"), QStringLiteral("Link multiple floors of a building."),
                          this, 7960, row);
    cmdDeleteMap = button(QStringLiteral("&Delete Name"), QStringLiteral("Delete the listed name (file still exists)."),
                          this, 9920, row);
    cmdEditinPaint =
        button(QStringLiteral("Edit This Map"), QStringLiteral("Allows you to edit the current map."), this, 120, 8880);
    cmdCommit = button(QStringLiteral("Commit Changes"), QStringLiteral("Saves the changes made using Edit Map."), this,
                       2080, 8880);
    cmdCommit->setEnabled(false);
    cmdLinktoMap->setEnabled(false);

    frNewMap = new QGroupBox(QStringLiteral("Load New Map"), this);
    place(frNewMap, 600, 480, 6600, 5160);
    const char* const captions[4] = {"Small Map   400 Pixles High by 500 Pixles Wide",
                                     "Medium Map   800 Pixles High by 1000 Pixles Wide",
                                     "Large Map   1200 Pixles High by 1500 Pixles Wide",
                                     "Custom Created Map (Browse this system for existing file)"};
    const char* const tips[4] = {"smallest practical map size.", "Should accomodate most businesses and homes.",
                                 "For Large complexes.", "Load existing bitmaped drawing."};
    for (int i = 0; i < 4; ++i) {
        optMapType[i] = new QRadioButton(QString::fromLatin1(captions[i]), frNewMap);
        optMapType[i]->setToolTip(QString::fromLatin1(tips[i]));
        place(optMapType[i], 240, 360 + i * 330, 6000, 285);
    }
    // The existing-map option stands over the list of maps it picks from, its caption whole.
    optMapType[4] = new QRadioButton(QString::fromLatin1(captions[3]), frNewMap);
    optMapType[4]->setToolTip(QStringLiteral("Double Click to link with existing map."));
    place(optMapType[4], 240, 1680, 6000, 285);
    optMapType[0]->setChecked(true);
    lstLink = new QListWidget(frNewMap);
    lstLink->setToolTip(QStringLiteral("Double Click to link with existing map."));
    place(lstLink, 960, 2010, 5400, 2490);
    Command2 = new QPushButton(QStringLiteral("OK"), frNewMap);
    place(Command2, 5040, 4620, 1335, 375);
    frNewMap->setAutoFillBackground(true);
    frNewMap->hide();

    connect(cmdLoadMap, &QPushButton::clicked, this, [this] {
        ps().currentMapID = txtMapID->text().toInt();
        openNewMapFrame(QStringLiteral("New"));
    });
    connect(cmdLinktoMap, &QPushButton::clicked, this, [this] {
        m_lists->FillMapLists();
        openNewMapFrame(QStringLiteral("Map"));
    });
    connect(cmdLinkAbove, &QPushButton::clicked, this, [this] { openNewMapFrame(QStringLiteral("Above")); });
    connect(cmdLinkBelow, &QPushButton::clicked, this, [this] { openNewMapFrame(QStringLiteral("Below")); });
    connect(lstLink, &QListWidget::itemClicked, this, [this] { optMapType[4]->setChecked(true); });
    connect(lstLink, &QListWidget::itemDoubleClicked, this, [this] {
        optMapType[4]->setChecked(true);
        Command2_Click();
    });
    connect(Command2, &QPushButton::clicked, this, &FrmMap::Command2_Click);
    connect(cmdDeleteMap, &QPushButton::clicked, this, [this] {
        if (!ps().permIssueKeys)
            return;
        ps().currentMapID = txtMapID->text().toInt();
        DeleteMap();
    });
    connect(cmdEditinPaint, &QPushButton::clicked, this, &FrmMap::cmdEditinPaint_Click);
    connect(cmdCommit, &QPushButton::clicked, this, &FrmMap::cmdCommit_Click);
}

void FrmMap::openNewMapFrame(const QString& mode)
{
    if (!ps().permIssueKeys)
        return;
    // A map is never offered as its own link.
    if (mode != QLatin1String("New"))
        removeShownMapFromLinkList();
    m_newMapMode = mode;
    frNewMap->show();
    frNewMap->raise();
}

void FrmMap::removeShownMapFromLinkList()
{
    const qint32 shown = txtMapID->text().toInt();
    for (int row = lstLink->count() - 1; row >= 0; --row) {
        if (lstLink->item(row)->data(kMapIdRole).toInt() == shown)
            delete lstLink->takeItem(row);
    }
}

void FrmMap::Command2_Click()
{
    if (!ps().permIssueKeys)
        return;
    if (optMapType[4]->isChecked() && !lstLink->currentItem()) {
        showError(QStringLiteral("Pick a map in the list"));
        return;
    }
    frNewMap->hide();
    ApplyNewMapMode();
    m_lists->FillMapLists();
}

void FrmMap::ApplyNewMapMode()
{
    ProgramState& s = ps();
    const qint32 shown = txtMapID->text().toInt();
    const bool asChild = m_newMapMode == QLatin1String("Map");
    const bool above = m_newMapMode == QLatin1String("Above");
    const bool below = m_newMapMode == QLatin1String("Below");
    if ((asChild || above || below) && findMap(m_maps, shown) == nullptr) {
        showError(QStringLiteral("Show the map to link to first."));
        return;
    }
    if (asChild) {
        m_newChildParentX = s.clickViewX;
        m_newChildParentY = s.clickViewY;
    }

    MapChoice choice;
    QString error;
    if (optMapType[4]->isChecked()) {
        const MapRecord* picked = findMap(m_maps, lstLink->currentItem()->data(kMapIdRole).toInt());
        if (!picked)
            return;
        choice.existingId = picked->mapId;
        choice.path = picked->mapPath;
    } else if (optMapType[3]->isChecked()) {
        choice.path = dialogs::OpenFileDialog(QStringLiteral("Load existing bitmaped drawing."),
                                              QStringLiteral("Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*"),
                                              mapBitmapFolder());
        if (choice.path.isEmpty())
            return;
        QString reason;
        if (!isReadablePicture(choice.path, &reason)) {
            showError(QStringLiteral("%1 cannot be read as a picture, so no map was made of it: %2")
                          .arg(choice.path, reason));
            return;
        }
        for (const MapRecord& map : m_maps) {
            if (map.mapPath == choice.path) {
                choice.existingId = map.mapId;
                break;
            }
        }
    } else {
        const int size = optMapType[0]->isChecked() ? 0 : optMapType[1]->isChecked() ? 1 : 2;
        {
            const BusyCursor busy;
            choice.path = copyBlankMap(blankMapTemplate(size), mapBitmapFolder(), &error);
        }
        if (choice.path.isEmpty()) {
            showError(error);
            return;
        }
        choice.templateCopy = choice.path;
    }
    if ((asChild || above || below) && choice.existingId == shown) {
        showError(QStringLiteral("A map cannot be linked to itself."));
        return;
    }
    if (choice.existingId == 0) {
        const std::optional<QString> name =
            dialogs::InputBox(QStringLiteral("Please enter a unique name to Identify this Map"),
                              QStringLiteral("Map Name"), defaultMapName(choice.path));
        s.lastAnswerText = name.value_or(QString());
        if (!name || name->isEmpty() || name->startsWith(QLatin1Char(' '))) {
            if (!choice.templateCopy.isEmpty())
                QFile::remove(choice.templateCopy);
            return;
        }
        choice.name = *name;
    }

    // The new row and both rows of its link are written together or not at all.
    const BusyCursor busy;
    MapPlacement placement;
    placement.existingId = choice.existingId;
    placement.map.name = choice.name;
    placement.map.path = choice.path;
    placement.shownId = shown;
    placement.link = asChild ? MapLink::AsChild : above ? MapLink::Above : below ? MapLink::Below : MapLink::None;
    placement.childX = m_newChildParentX;
    placement.childY = m_newChildParentY;
    placement.mapSet = mapFileNumber();
    placement.writer = s.currentSystemID;
    // A map made beside a child map (a new map or floor) is a child of the same parent, launched from the same
    // point, so that the way back up leads where the shown map's does.
    if (const MapRecord* beside = findMap(m_maps, shown); beside && !asChild) {
        placement.map.parentId = beside->parentId;
        placement.map.parentX = beside->parentX;
        placement.map.parentY = beside->parentY;
    }
    const std::optional<qint32> placed = placeMap(*s.mapDb, placement, &error);
    if (!placed) {
        if (!choice.templateCopy.isEmpty())
            QFile::remove(choice.templateCopy);
        showError(error);
        return;
    }
    const qint32 mapId = *placed;
    s.currentMapID = mapId;
    txtMapID->setText(QString::number(mapId));
    LoadCurrentMap();
}

void FrmMap::cmdRemoveLink_Click()
{
    ProgramState& s = ps();
    const qint32 shown = txtMapID->text().toInt();
    if (!s.permIssueKeys || shown == 0)
        return;
    QString error;
    if (!unlinkFromParent(*s.mapDb, shown, &error)) {
        showError(error);
        return;
    }
    s.currentMapID = shown;
    LoadCurrentMap();
}

void FrmMap::cmdEditinPaint_Click()
{
    ProgramState& s = ps();
    const QString path = txtMapPath->text();
    if (!s.permIssueKeys || path.isEmpty())
        return;
    QString error;
    if (!makeEditingCopy(path, &error)) {
        showError(error);
        return;
    }
    // The paint program is given the file by name; the clipboard stays the operator's.
    if (!startPaintProgram(editingCopyPath(), &error)) {
        showError(error);
        return;
    }
    s.currentMapID = txtMapID->text().toInt();
    LoadCurrentMap();
    cmdCommit->setEnabled(true);
}

void FrmMap::cmdCommit_Click()
{
    ProgramState& s = ps();
    const QString path = txtMapPath->text();
    if (!s.permIssueKeys || path.isEmpty())
        return;
    QString error;
    if (!commitEditingCopy(path, &error)) {
        showError(error);
        return;
    }
    s.currentMapID = txtMapID->text().toInt();
    LoadCurrentMap();
    cmdCommit->setEnabled(false);
}
