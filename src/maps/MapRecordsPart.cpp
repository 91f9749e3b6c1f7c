#include "maps/MapRecordsPart.h"

#include "maps/FrmMap.h"

#include "common/ProgramState.h"
#include "maps/MapBitmapFiles.h"
#include "maps/PaintProgram.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Twips.h"

#include <QFile>

using forms::place;

namespace {

// The bitmap a new or attached map is to have, as the frame chose it.
struct MapChoice
{
    qint32 existingId = 0; // a map of the set that has this bitmap already
    QString path;
    QString name;
    QString templateCopy; // a blank copied for it, removed again when no row comes of it
};

} // namespace

MapRecordsPart::MapRecordsPart(FrmMap& window) : m_w(window) {}

void MapRecordsPart::build()
{
    using forms::button;
    const int row = 8400;
    m_w.cmdLoadMap = button(&m_w, QStringLiteral("cmdLoadMap"), QStringLiteral("&Load New Map"), {2080, row, 1815, 375},
                            QStringLiteral("Create or load a map."));
    m_w.cmdLinktoMap = button(&m_w, QStringLiteral("cmdLinktoMap"), QStringLiteral("Create Link to Child Map"),
                              {4040, row, 1815, 375}, QStringLiteral("Create a jump to a more detailed map."));
    m_w.cmdLinkAbove = button(&m_w, QStringLiteral("cmdLinkAbove"), QStringLiteral("Link to map Above"),
                              {6000, row, 1815, 375}, QStringLiteral("Link multiple floors of a building."));
    m_w.cmdLinkBelow = button(&m_w, QStringLiteral("cmdLinkBelow"), QStringLiteral("Link to Map Below"),
                              {7960, row, 1815, 375}, QStringLiteral("Link multiple floors of a building."));
    m_w.cmdDeleteMap = button(&m_w, QStringLiteral("cmdDeleteMap"), QStringLiteral("&Delete Name"),
                              {9920, row, 1815, 375}, QStringLiteral("Delete the listed name (file still exists)."));
    m_w.cmdEditinPaint = button(&m_w, QStringLiteral("cmdEditinPaint"), QStringLiteral("Edit This Map"),
                                {120, 8880, 1815, 375}, QStringLiteral("Allows you to edit the current map."));
    m_w.cmdCommit = button(&m_w, QStringLiteral("cmdCommit"), QStringLiteral("Commit Changes"), {2080, 8880, 1815, 375},
                           QStringLiteral("Saves the changes made using Edit Map."));
    m_w.cmdCommit->setEnabled(false);
    m_w.cmdLinktoMap->setEnabled(false);

    m_w.frNewMap = new QGroupBox(QStringLiteral("Load New Map"), &m_w);
    place(m_w.frNewMap, 600, 480, 6600, 5160);
    const char* const captions[4] = {"Small Map   400 Pixles High by 500 Pixles Wide",
                                     "Medium Map   800 Pixles High by 1000 Pixles Wide",
                                     "Large Map   1200 Pixles High by 1500 Pixles Wide",
                                     "Custom Created Map (Browse this system for existing file)"};
    const char* const tips[4] = {"smallest practical map size.", "Should accomodate most businesses and homes.",
                                 "For Large complexes.", "Load existing bitmaped drawing."};
    for (int i = 0; i < 4; ++i) {
        m_w.optMapType[i] = new QRadioButton(QString::fromLatin1(captions[i]), m_w.frNewMap);
        m_w.optMapType[i]->setToolTip(QString::fromLatin1(tips[i]));
        place(m_w.optMapType[i], 240, 360 + i * 330, 6000, 285);
    }
    // The existing-map option stands over the list of maps it picks from, its caption whole.
    m_w.optMapType[4] = new QRadioButton(QString::fromLatin1(captions[3]), m_w.frNewMap);
    m_w.optMapType[4]->setToolTip(QStringLiteral("Double Click to link with existing map."));
    place(m_w.optMapType[4], 240, 1680, 6000, 285);
    m_w.optMapType[0]->setChecked(true);
    m_w.lstLink = new QListWidget(m_w.frNewMap);
    m_w.lstLink->setToolTip(QStringLiteral("Double Click to link with existing map."));
    place(m_w.lstLink, 960, 2010, 5400, 2490);
    m_w.Command2 = new QPushButton(QStringLiteral("OK"), m_w.frNewMap);
    place(m_w.Command2, 5040, 4620, 1335, 375);
    m_w.frNewMap->setAutoFillBackground(true);
    m_w.frNewMap->hide();

    QObject::connect(m_w.cmdLoadMap, &QPushButton::clicked, &m_w, [this] {
        ps().currentMapID = m_w.txtMapID->text().toInt();
        openNewMapFrame(QStringLiteral("New"));
    });
    QObject::connect(m_w.cmdLinktoMap, &QPushButton::clicked, &m_w, [this] {
        m_w.m_lists->FillMapLists();
        openNewMapFrame(QStringLiteral("Map"));
    });
    QObject::connect(m_w.cmdLinkAbove, &QPushButton::clicked, &m_w,
                     [this] { openNewMapFrame(QStringLiteral("Above")); });
    QObject::connect(m_w.cmdLinkBelow, &QPushButton::clicked, &m_w,
                     [this] { openNewMapFrame(QStringLiteral("Below")); });
    QObject::connect(m_w.lstLink, &QListWidget::itemClicked, &m_w, [this] { m_w.optMapType[4]->setChecked(true); });
    QObject::connect(m_w.lstLink, &QListWidget::itemDoubleClicked, &m_w, [this] {
        m_w.optMapType[4]->setChecked(true);
        Command2_Click();
    });
    QObject::connect(m_w.Command2, &QPushButton::clicked, &m_w, [this] { Command2_Click(); });
    QObject::connect(m_w.cmdDeleteMap, &QPushButton::clicked, &m_w, [this] {
        if (!ps().permIssueKeys)
            return;
        ps().currentMapID = m_w.txtMapID->text().toInt();
        DeleteMap();
    });
    QObject::connect(m_w.cmdEditinPaint, &QPushButton::clicked, &m_w, [this] { cmdEditinPaint_Click(); });
    QObject::connect(m_w.cmdCommit, &QPushButton::clicked, &m_w, [this] { cmdCommit_Click(); });
}

void MapRecordsPart::openNewMapFrame(const QString& mode)
{
    if (!ps().permIssueKeys)
        return;
    // A map is never offered as its own link.
    if (mode != QLatin1String("New"))
        removeShownMapFromLinkList();
    m_newMapMode = mode;
    m_w.frNewMap->show();
    m_w.frNewMap->raise();
}

void MapRecordsPart::removeShownMapFromLinkList()
{
    const qint32 shown = m_w.txtMapID->text().toInt();
    for (int row = m_w.lstLink->count() - 1; row >= 0; --row) {
        if (m_w.lstLink->item(row)->data(kMapIdRole).toInt() == shown)
            delete m_w.lstLink->takeItem(row);
    }
}

void MapRecordsPart::Command2_Click()
{
    if (!ps().permIssueKeys)
        return;
    if (m_w.optMapType[4]->isChecked() && !m_w.lstLink->currentItem()) {
        m_w.showError(QStringLiteral("Pick a map in the list"));
        return;
    }
    m_w.frNewMap->hide();
    ApplyNewMapMode();
    m_w.m_lists->FillMapLists();
}

void MapRecordsPart::ApplyNewMapMode()
{
    ProgramState& s = ps();
    const qint32 shown = m_w.txtMapID->text().toInt();
    const bool asChild = m_newMapMode == QLatin1String("Map");
    const bool above = m_newMapMode == QLatin1String("Above");
    const bool below = m_newMapMode == QLatin1String("Below");
    if ((asChild || above || below) && findMap(m_w.m_maps, shown) == nullptr) {
        m_w.showError(QStringLiteral("Show the map to link to first."));
        return;
    }
    if (asChild) {
        m_newChildParentX = s.clickViewX;
        m_newChildParentY = s.clickViewY;
    }

    MapChoice choice;
    QString error;
    if (m_w.optMapType[4]->isChecked()) {
        const MapRecord* picked = findMap(m_w.m_maps, m_w.lstLink->currentItem()->data(kMapIdRole).toInt());
        if (!picked)
            return;
        choice.existingId = picked->mapId;
        choice.path = picked->mapPath;
    } else if (m_w.optMapType[3]->isChecked()) {
        choice.path = dialogs::OpenFileDialog(QStringLiteral("Load existing bitmaped drawing."),
                                              QStringLiteral("Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*"),
                                              mapBitmapFolder());
        if (choice.path.isEmpty())
            return;
        QString reason;
        if (!isReadablePicture(choice.path, &reason)) {
            m_w.showError(QStringLiteral("%1 cannot be read as a picture, so no map was made of it: %2")
                              .arg(choice.path, reason));
            return;
        }
        for (const MapRecord& map : m_w.m_maps) {
            if (map.mapPath == choice.path) {
                choice.existingId = map.mapId;
                break;
            }
        }
    } else {
        const int size = m_w.optMapType[0]->isChecked() ? 0 : m_w.optMapType[1]->isChecked() ? 1 : 2;
        {
            const BusyCursor busy;
            choice.path = copyBlankMap(blankMapTemplate(size), mapBitmapFolder(), &error);
        }
        if (choice.path.isEmpty()) {
            m_w.showError(error);
            return;
        }
        choice.templateCopy = choice.path;
    }
    if ((asChild || above || below) && choice.existingId == shown) {
        m_w.showError(QStringLiteral("A map cannot be linked to itself."));
        return;
    }
    if (choice.existingId == 0) {
        const std::optional<QString> name =
            dialogs::InputBox(QStringLiteral("Please enter a unique name to Identify this Map"),
                              QStringLiteral("Map Name"), defaultMapName(choice.path));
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
    if (const MapRecord* beside = findMap(m_w.m_maps, shown); beside && !asChild) {
        placement.map.parentId = beside->parentId;
        placement.map.parentX = beside->parentX;
        placement.map.parentY = beside->parentY;
    }
    const std::optional<qint32> placed = placeMap(*s.mapDb, placement, &error);
    if (!placed) {
        if (!choice.templateCopy.isEmpty())
            QFile::remove(choice.templateCopy);
        m_w.showError(error);
        return;
    }
    const qint32 mapId = *placed;
    s.currentMapID = mapId;
    m_w.txtMapID->setText(QString::number(mapId));
    m_w.LoadCurrentMap();
}

void MapRecordsPart::cmdRemoveLink_Click()
{
    ProgramState& s = ps();
    const qint32 shown = m_w.txtMapID->text().toInt();
    if (!s.permIssueKeys || shown == 0)
        return;
    QString error;
    if (!unlinkFromParent(*s.mapDb, shown, &error)) {
        m_w.showError(error);
        return;
    }
    s.currentMapID = shown;
    m_w.LoadCurrentMap();
}

void MapRecordsPart::DeleteMap()
{
    ProgramState& s = ps();
    if (dialogs::MsgBox(QStringLiteral("Delete Map and all References?"), dialogs::vbYesNo,
                        QStringLiteral("Delete Map Connections")) != dialogs::vbYes)
        return;
    if (dialogs::MsgBox(QStringLiteral("Are you sure? This will delete the map and all references to it."),
                        dialogs::vbYesNo, QStringLiteral("Delete Map Name")) != dialogs::vbYes ||
        s.currentMapID == 0)
        return;
    QString error;
    bool deleted;
    {
        const BusyCursor busy;
        deleted = deleteMapEverywhere(*s.mapDb, *s.keyDb, s.currentMapID, mapFileNumber(), &error);
    }
    if (!deleted) {
        m_w.showError(error);
        return;
    }
    m_w.forgetShownMap();
    m_w.m_lists->FillMapLists();
}

void MapRecordsPart::cmdEditinPaint_Click()
{
    ProgramState& s = ps();
    const QString path = m_w.txtMapPath->text();
    if (!s.permIssueKeys || path.isEmpty())
        return;
    QString error;
    if (!makeEditingCopy(path, &error)) {
        m_w.showError(error);
        return;
    }
    // The paint program is given the file by name; the clipboard stays the operator's.
    if (!startPaintProgram(editingCopyPath(), &error)) {
        m_w.showError(error);
        return;
    }
    s.currentMapID = m_w.txtMapID->text().toInt();
    m_w.LoadCurrentMap();
    m_w.cmdCommit->setEnabled(true);
}

void MapRecordsPart::cmdCommit_Click()
{
    ProgramState& s = ps();
    const QString path = m_w.txtMapPath->text();
    if (!s.permIssueKeys || path.isEmpty())
        return;
    QString error;
    if (!commitEditingCopy(path, &error)) {
        m_w.showError(error);
        return;
    }
    s.currentMapID = m_w.txtMapID->text().toInt();
    m_w.LoadCurrentMap();
    m_w.cmdCommit->setEnabled(false);
}
