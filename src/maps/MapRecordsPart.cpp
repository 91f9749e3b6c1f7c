/*
 * Builds and drives the map-record controls of the door map window: the buttons along the bottom,
 * and a hidden frame in which the operator picks a blank bitmap size, a bitmap file to browse for,
 * or a listed map. Each button that opens the frame records a mode (New, Map, Above or Below). OK
 * then turns that mode and the checked option into a MapPlacement, which placeMap writes, and
 * shows the placed map. Deleting, unlinking and paint editing call the record writers and bitmap
 * helpers directly. Each action that writes records or files first checks ps().permIssueKeys, and
 * the window is reached only through Window for the map set, the shown map and redraws.
 */
#include "maps/MapRecordsPart.h"

#include "common/ProgramState.h"
#include "maps/MapBitmapFiles.h"
#include "maps/MapListsPart.h"
#include "maps/MapRecords.h"
#include "maps/PaintProgram.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Twips.h"

#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The bitmap a new or attached map is to have, as the frame chose it.
struct MapChoice
{
    // Nonzero means no name is asked for and no row is added, so only the link is written.
    qint32 existingId = 0; // a map of the set that has this bitmap already
    QString path;
    // Filled only when existingId is 0, from the name prompt.
    QString name;
    QString templateCopy; // a blank copied for it, removed again when no row comes of it
};

} // namespace

// Holds references to the window's controls and to the window, so both must outlive the part.
MapRecordsPart::MapRecordsPart(MapRecordControls& controls, Window& window) : m_ui(controls), m_window(window) {}

void MapRecordsPart::build(QWidget* parent)
{
    using forms::button;
    // Positions are twips as left, top, width, height; the five record buttons share this top edge
    // and stand 1960 twips apart.
    const int row = 8400;
    m_ui.cmdLoadMap = button(parent, QStringLiteral("cmdLoadMap"), QStringLiteral("&Load New Map"),
                             {2080, row, 1815, 375}, QStringLiteral("Create or load a map."));
    m_ui.cmdLinktoMap = button(parent, QStringLiteral("cmdLinktoMap"), QStringLiteral("Create Link to Child Map"),
                               {4040, row, 1815, 375}, QStringLiteral("Create a jump to a more detailed map."));
    m_ui.cmdLinkAbove = button(parent, QStringLiteral("cmdLinkAbove"), QStringLiteral("Link to map Above"),
                               {6000, row, 1815, 375}, QStringLiteral("Link multiple floors of a building."));
    m_ui.cmdLinkBelow = button(parent, QStringLiteral("cmdLinkBelow"), QStringLiteral("Link to Map Below"),
                               {7960, row, 1815, 375}, QStringLiteral("Link multiple floors of a building."));
    m_ui.cmdDeleteMap = button(parent, QStringLiteral("cmdDeleteMap"), QStringLiteral("&Delete Name"),
                               {9920, row, 1815, 375}, QStringLiteral("Delete the listed name (file still exists)."));
    m_ui.cmdEditinPaint = button(parent, QStringLiteral("cmdEditinPaint"), QStringLiteral("Edit This Map"),
                                 {120, 8880, 1815, 375}, QStringLiteral("Allows you to edit the current map."));
    m_ui.cmdCommit = button(parent, QStringLiteral("cmdCommit"), QStringLiteral("Commit Changes"),
                            {2080, 8880, 1815, 375}, QStringLiteral("Saves the changes made using Edit Map."));
    // Commit stays off until Edit This Map has made an editing copy and started the paint program.
    m_ui.cmdCommit->setEnabled(false);
    m_ui.cmdLinktoMap->setEnabled(false);

    m_ui.frNewMap =
        forms::control(new QGroupBox(QStringLiteral("Load New Map"), parent), QString(), {600, 480, 6600, 5160});
    const char* const captions[4] = {"Small Map   400 Pixles High by 500 Pixles Wide",
                                     "Medium Map   800 Pixles High by 1000 Pixles Wide",
                                     "Large Map   1200 Pixles High by 1500 Pixles Wide",
                                     "Custom Created Map (Browse this system for existing file)"};
    const char* const tips[4] = {"smallest practical map size.", "Should accomodate most businesses and homes.",
                                 "For Large complexes.", "Load existing bitmaped drawing."};
    // Options 0 to 3 stand 330 twips apart from 360; ApplyNewMapMode reads option 3 as "browse for
    // a bitmap file" and 0 to 2 as the blank sizes.
    for (int i = 0; i < 4; ++i) {
        m_ui.optMapType[i] = forms::control(new QRadioButton(QString::fromLatin1(captions[i]), m_ui.frNewMap),
                                            QString(), {240, 360 + i * 330, 6000, 285}, QString::fromLatin1(tips[i]));
    }
    // The existing-map option stands over the list of maps it picks from, its caption whole.
    m_ui.optMapType[4] =
        forms::control(new QRadioButton(QString::fromLatin1(captions[3]), m_ui.frNewMap), QString(),
                       {240, 1680, 6000, 285}, QStringLiteral("Double Click to link with existing map."));
    // Small is checked by default, so pressing OK with nothing changed copies the small blank.
    m_ui.optMapType[0]->setChecked(true);
    m_ui.lstLink = forms::list(m_ui.frNewMap, QString(), {960, 2010, 5400, 2490},
                               QStringLiteral("Double Click to link with existing map."));
    m_ui.cmdCancelNewMap = forms::button(m_ui.frNewMap, QStringLiteral("cmdCancelNewMap"), QStringLiteral("Cancel"),
                                         {3540, 4620, 1335, 375});
    m_ui.Command2 = forms::button(m_ui.frNewMap, QString(), QStringLiteral("OK"), {5040, 4620, 1335, 375});
    // Filled so that the controls behind the raised frame do not show through it.
    m_ui.frNewMap->setAutoFillBackground(true);
    m_ui.frNewMap->hide();

    QObject::connect(m_ui.cmdLoadMap, &QPushButton::clicked, parent, [this] {
        ps().currentMapID = m_window.shownMapId();
        openNewMapFrame(QStringLiteral("New"));
    });
    // The lists are refilled before the frame opens, so lstLink offers the set as now read;
    // openNewMapFrame then takes the shown map out of it.
    QObject::connect(m_ui.cmdLinktoMap, &QPushButton::clicked, parent, [this] {
        m_window.FillMapLists();
        openNewMapFrame(QStringLiteral("Map"));
    });
    QObject::connect(m_ui.cmdLinkAbove, &QPushButton::clicked, parent,
                     [this] { openNewMapFrame(QStringLiteral("Above")); });
    QObject::connect(m_ui.cmdLinkBelow, &QPushButton::clicked, parent,
                     [this] { openNewMapFrame(QStringLiteral("Below")); });
    // A single click checks option 4 so that OK uses the list; a double click does the same and
    // presses OK at once.
    QObject::connect(m_ui.lstLink, &QListWidget::itemClicked, parent, [this] { m_ui.optMapType[4]->setChecked(true); });
    QObject::connect(m_ui.lstLink, &QListWidget::itemDoubleClicked, parent, [this] {
        m_ui.optMapType[4]->setChecked(true);
        Command2_Click();
    });
    QObject::connect(m_ui.Command2, &QPushButton::clicked, parent, [this] { Command2_Click(); });
    // Cancel only hides the frame, and m_newMapMode keeps its value until the next button sets it.
    QObject::connect(m_ui.cmdCancelNewMap, &QPushButton::clicked, m_ui.frNewMap, &QWidget::hide);
    // DeleteMap works on ps().currentMapID, so that is set to the shown map first.
    QObject::connect(m_ui.cmdDeleteMap, &QPushButton::clicked, parent, [this] {
        if (!ps().permIssueKeys)
            return;
        ps().currentMapID = m_window.shownMapId();
        DeleteMap();
    });
    QObject::connect(m_ui.cmdEditinPaint, &QPushButton::clicked, parent, [this] { cmdEditinPaint_Click(); });
    QObject::connect(m_ui.cmdCommit, &QPushButton::clicked, parent, [this] { cmdCommit_Click(); });
}

void MapRecordsPart::fillLinkList(const QList<MapRecord>& maps, const QString& search)
{
    fillMapNames(m_ui.lstLink, maps, search);
}

void MapRecordsPart::openNewMapFrame(const QString& mode)
{
    // Without the key-issuing permission the frame never opens, so OK can never run.
    if (!ps().permIssueKeys)
        return;
    // A map is never offered as its own link.
    if (mode != QLatin1String("New"))
        removeShownMapFromLinkList();
    // Kept for ApplyNewMapMode, which reads it when OK is pressed.
    m_newMapMode = mode;
    m_ui.frNewMap->show();
    // raise puts the frame above sibling controls that overlap it.
    m_ui.frNewMap->raise();
}

void MapRecordsPart::removeShownMapFromLinkList()
{
    const qint32 shown = m_window.shownMapId();
    // Walks from the end because takeItem shifts the later rows up; takeItem hands the item back
    // to the caller, hence the delete.
    for (int row = m_ui.lstLink->count() - 1; row >= 0; --row) {
        if (m_ui.lstLink->item(row)->data(kMapIdRole).toInt() == shown)
            delete m_ui.lstLink->takeItem(row);
    }
}

void MapRecordsPart::Command2_Click()
{
    if (!ps().permIssueKeys)
        return;
    // Option 4 needs a selected item, because ApplyNewMapMode dereferences currentItem without a
    // check.
    if (m_ui.optMapType[4]->isChecked() && !m_ui.lstLink->currentItem()) {
        m_window.showError(QStringLiteral("Pick a map in the list"));
        return;
    }
    // The lists are read again after applying, whether or not a map was placed.
    m_ui.frNewMap->hide();
    ApplyNewMapMode();
    m_window.FillMapLists();
}

void MapRecordsPart::ApplyNewMapMode()
{
    ProgramState& s = ps();
    const qint32 shown = m_window.shownMapId();
    // The mode is one of New, Map, Above or Below; New sets none of these three flags and so gives
    // MapLink::None.
    const bool asChild = m_newMapMode == QLatin1String("Map");
    const bool above = m_newMapMode == QLatin1String("Above");
    const bool below = m_newMapMode == QLatin1String("Below");
    // Any link needs the shown map to be present in the set as last read.
    if ((asChild || above || below) && findMap(m_window.mapSet(), shown) == nullptr) {
        m_window.showError(QStringLiteral("Show the map to link to first."));
        return;
    }
    if (asChild) {
        // The child's launch point is the last click on the shown map's view, as the program state
        // holds it.
        m_newChildParentX = s.clickViewX;
        m_newChildParentY = s.clickViewY;
    }

    MapChoice choice;
    QString error;
    if (m_ui.optMapType[4]->isChecked()) {
        // The item's kMapIdRole data is its MapID; if that map has left the set since the list was
        // filled, the step ends without a message.
        const MapRecord* picked = findMap(m_window.mapSet(), m_ui.lstLink->currentItem()->data(kMapIdRole).toInt());
        if (!picked)
            return;
        choice.existingId = picked->mapId;
        choice.path = picked->mapPath;
    } else if (m_ui.optMapType[3]->isChecked()) {
        choice.path = dialogs::OpenFileDialog(QStringLiteral("Load existing bitmaped drawing."),
                                              QStringLiteral("Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*"),
                                              mapBitmapFolder());
        // An empty path means the dialog was cancelled.
        if (choice.path.isEmpty())
            return;
        QString reason;
        if (!isReadablePicture(choice.path, &reason)) {
            m_window.showError(QStringLiteral("%1 cannot be read as a picture, so no map was made of it: %2")
                                   .arg(choice.path, reason));
            return;
        }
        // A browsed file that a map of the set already uses, matched by exact path string with the
        // first match winning, is attached as that map instead of getting a second row.
        for (const MapRecord& map : m_window.mapSet()) {
            if (map.mapPath == choice.path) {
                choice.existingId = map.mapId;
                break;
            }
        }
    } else {
        // Options 0, 1 and 2 give template sizes 0, 1 and 2; for example, with Small unchecked and
        // Medium checked, size is 1.
        const int size = m_ui.optMapType[0]->isChecked() ? 0 : m_ui.optMapType[1]->isChecked() ? 1 : 2;
        {
            // The busy cursor covers only the copy and is gone before any error is shown.
            const BusyCursor busy;
            choice.path = copyBlankMap(blankMapTemplate(size), mapBitmapFolder(), &error);
        }
        if (choice.path.isEmpty()) {
            m_window.showError(error);
            return;
        }
        // Only a copied blank is remembered for removal; a browsed or listed bitmap is never
        // deleted here.
        choice.templateCopy = choice.path;
    }
    // A link from the shown map to itself is refused.
    if ((asChild || above || below) && choice.existingId == shown) {
        m_window.showError(QStringLiteral("A map cannot be linked to itself."));
        return;
    }
    // Only a map without a row asks for a name; the offered default is derived from the bitmap's
    // path.
    if (choice.existingId == 0) {
        const std::optional<QString> name =
            dialogs::InputBox(QStringLiteral("Please enter a unique name to Identify this Map"),
                              QStringLiteral("Map Name"), defaultMapName(choice.path));
        // Cancelling, or giving an empty name or one that starts with a blank, makes no map, and
        // the copied blank is removed.
        if (!name || name->isEmpty() || name->startsWith(QLatin1Char(' '))) {
            if (!choice.templateCopy.isEmpty())
                QFile::remove(choice.templateCopy);
            return;
        }
        choice.name = *name;
    }

    // The new row and both rows of its link are written together or not at all.
    const BusyCursor busy;
    // The busy cursor declared above lasts to the end of the function, so it covers both the write
    // and the reload of the placed map.
    MapPlacement placement;
    placement.existingId = choice.existingId;
    placement.map.name = choice.name;
    placement.map.path = choice.path;
    placement.shownId = shown;
    placement.link = asChild ? MapLink::AsChild : above ? MapLink::Above : below ? MapLink::Below : MapLink::None;
    placement.childX = m_newChildParentX;
    placement.childY = m_newChildParentY;
    // A map made beside a child map (a new map or floor) is a child of the same parent, launched from the same
    // point, so that the way back up leads where the shown map's does.
    if (const MapRecord* beside = findMap(m_window.mapSet(), shown); beside && !asChild) {
        placement.map.parentId = beside->parentId;
        placement.map.parentX = beside->parentX;
        placement.map.parentY = beside->parentY;
    }
    // When no system is active, placeMap is not called and the reason from activeSystem is shown.
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<qint32> placed = system ? placeMap(*system, placement, &error) : std::nullopt;
    if (!placed) {
        // Removing the copied blank here keeps a failed write from leaving an unused bitmap in the
        // folder.
        if (!choice.templateCopy.isEmpty())
            QFile::remove(choice.templateCopy);
        m_window.showError(error);
        return;
    }
    const qint32 mapId = *placed;
    // The placed map becomes both the program's current map and the shown one before it is drawn.
    s.currentMapID = mapId;
    m_window.setShownMapId(mapId);
    m_window.LoadCurrentMap();
}

void MapRecordsPart::cmdRemoveLink_Click()
{
    ProgramState& s = ps();
    const qint32 shown = m_window.shownMapId();
    // Nothing happens without the permission or when no map is shown (MapID 0).
    if (!s.permIssueKeys || shown == 0)
        return;
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    if (!system || !unlinkFromParent(*system, shown, &error)) {
        m_window.showError(error);
        return;
    }
    // The shown map is reloaded so that the view reflects the removed link.
    s.currentMapID = shown;
    m_window.LoadCurrentMap();
}

void MapRecordsPart::DeleteMap()
{
    ProgramState& s = ps();
    // The map deleted is the program's current map, which the Delete button sets to the shown one;
    // a MapID not in the set as last read ends here.
    const MapRecord* shown = findMap(m_window.mapSet(), s.currentMapID);
    if (!shown)
        return;
    // Two confirmations, both defaulting to No, so pressing Enter alone never deletes.
    if (dialogs::MsgBox(QStringLiteral("Delete Map \"%1\" and all References?").arg(shown->name().trimmed()),
                        dialogs::vbYesNo | dialogs::vbDefaultButton2,
                        QStringLiteral("Delete Map Connections")) != dialogs::vbYes)
        return;
    if (dialogs::MsgBox(QStringLiteral("Are you sure? This will delete the map and all references to it."),
                        dialogs::vbYesNo | dialogs::vbDefaultButton2,
                        QStringLiteral("Delete Map Name")) != dialogs::vbYes ||
        s.currentMapID == 0)
        return;
    QString error;
    // Assigned inside the block below, under a busy cursor that is gone before any error is shown.
    bool deleted;
    {
        const BusyCursor busy;
        const std::optional<ActiveSystem> system = activeSystem(&error);
        deleted = system && deleteMapEverywhere(*system, s.currentMapID, &error);
    }
    if (!deleted) {
        m_window.showError(error);
        return;
    }
    // The deleted map can no longer be shown, so the window drops it and reads the set again.
    m_window.forgetShownMap();
    m_window.FillMapLists();
}

void MapRecordsPart::cmdEditinPaint_Click()
{
    ProgramState& s = ps();
    const QString path = m_window.shownMapPath();
    // Needs the permission and a shown bitmap.
    if (!s.permIssueKeys || path.isEmpty())
        return;
    QString error;
    // The paint program edits a copy; the map's own file changes only on Commit.
    if (!makeEditingCopy(path, &error)) {
        m_window.showError(error);
        return;
    }
    // The paint program is given the file by name; the clipboard stays the operator's.
    if (!startPaintProgram(editingCopyPath(), &error)) {
        m_window.showError(error);
        return;
    }
    // The map is reloaded and Commit enabled only after the paint program has started.
    s.currentMapID = m_window.shownMapId();
    m_window.LoadCurrentMap();
    m_ui.cmdCommit->setEnabled(true);
}

void MapRecordsPart::cmdCommit_Click()
{
    ProgramState& s = ps();
    const QString path = m_window.shownMapPath();
    if (!s.permIssueKeys || path.isEmpty())
        return;
    QString error;
    // commitEditingCopy writes the editing copy over the shown map's bitmap; on failure Commit
    // stays enabled for another try.
    if (!commitEditingCopy(path, &error)) {
        m_window.showError(error);
        return;
    }
    s.currentMapID = m_window.shownMapId();
    // The reload shows the committed bitmap, and Commit goes off until the next edit.
    m_window.LoadCurrentMap();
    m_ui.cmdCommit->setEnabled(false);
}
