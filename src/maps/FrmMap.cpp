#include "maps/FrmMap.h"

#include "common/ActiveSystem.h"
#include "common/CompanyTexts.h"
#include "common/GuardedWrite.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "maps/MapPrint.h"
#include "maps/MapViewBox.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/PlainText.h"
#include "platform/forms/Twips.h"
#include "platform/forms/TypedOverShown.h"
#include "platform/printer/PrintSetup.h"
#include "platform/vb/VbText.h"
#include "shell/OpenSystem.h"

#include <algorithm>
#include <cmath>

namespace {

// Marker colours: the colour each box shows, and the XOR pen that gives that colour on white paper.
struct MarkerColour
{
    QColor shown;
    qint32 pen;
};
const MarkerColour kMarkerColours[8] = {
    {QColor(255, 0, 0), 0xFFFF00}, {QColor(255, 128, 0), 0xBE5A00}, {QColor(255, 255, 0), 0xFF0000},
    {QColor(0, 255, 0), 0xFF00FF}, {QColor(0, 255, 255), 0xFF},     {QColor(0, 0, 255), 0xFFFF},
    {QColor(255, 0, 255), 0xFF00}, {QColor(64, 64, 64), 0xFFFFFF},
};

// The fields of the door's place, as its row holds them.
const QString kLinkMapId = QStringLiteral("LinkMapID");
const QString kCoordX = QStringLiteral("Coordx");
const QString kCoordY = QStringLiteral("CoordY");
const QString kMarkerPen = QStringLiteral("Sing1");

forms::FieldValues placeOf(const Door& door, qint32 pen)
{
    return {{kLinkMapId, door.linkMapId}, {kCoordX, door.x}, {kCoordY, door.y}, {kMarkerPen, pen}};
}

// What Save to Door writes: the fields the operator changed. A place is one: a door moved has its map and both
// coordinates written, so that it never lands at a point clicked on one map while the row names another.
db::TypedFields typedPlace(const forms::Binding& binding)
{
    db::TypedFields fields = forms::typedOverShown(binding);
    const QStringList place{kLinkMapId, kCoordX, kCoordY};
    const bool isMoved =
        std::any_of(place.cbegin(), place.cend(), [&binding](const QString& field) { return binding.isTyped(field); });
    for (const QString& field : place)
        if (isMoved && !binding.isTyped(field))
            fields.push_back({field, binding.asGiven(field), binding.typed(field)});
    return fields;
}

// The pen a door's marker is drawn with: its colour, or the default while its colour is unset.
qint32 penOf(const Door& door)
{
    return door.markerColor != 0 ? door.markerColor : kDefaultMarkerPen;
}

QString mapSystemName()
{
    return keySystemName(*ps().keyDb, ps().currentSystemID).value_or(QString());
}

// The door's and the map's details are shown, never typed into.
QLineEdit* lockedBox(QWidget* parent, const QString& name, forms::TwipsRect at, const QString& tip = QString())
{
    auto* box = forms::control(new QLineEdit(parent), name, at, tip);
    box->setReadOnly(true);
    return box;
}

} // namespace

FrmMap::FrmMap()
    : Form(QStringLiteral("frmMap")), m_view(),
      m_navigation(std::make_unique<MapNavigationPart>(*this, static_cast<MapNavigationPart::Window&>(*this))),
      m_lists(std::make_unique<MapListsPart>(*this, static_cast<MapListsPart::Window&>(*this))),
      m_records(std::make_unique<MapRecordsPart>(*this, static_cast<MapRecordsPart::Window&>(*this)))
{
    setWindowTitle(QStringLiteral("Corvanta II - Door Map"));
    setFixedSize(forms::px(12000), forms::px(9480));
    setMouseTracking(true);
    // The controls are made in the order the keyboard goes through them.
    buildFrame();
    m_navigation->build(this);
    m_lists->build(this);
    m_records->build(this);
    bindPlace();
    storesOnPress(Command3, [this] { return SaveTargetToDoor(); });
    connect(cmdRemoveLink, &QToolButton::clicked, this, [this] { m_records->cmdRemoveLink_Click(); });
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, &FrmMap::Timer1_Timer);
    // Esc closes the new-map frame while it is open, else the window.
    setCancelButtons({cmdCancelNewMap, cmdDone});
    centerOnScreen();
}

FrmMap::~FrmMap()
{
    // The map loses the focus as the widgets go; what is left of the window hears no more of it.
    disconnect(picMap, nullptr, this, nullptr);
}

void FrmMap::buildFrame()
{
    picMap = forms::control(new MapViewBox(m_view, this), QString(), {120, 120, 7560, 5990},
                            QStringLiteral("Click to assign a door to this image."));
    HScroll1 = forms::control(new QScrollBar(Qt::Horizontal, this), QString(), {120, 6120, 7560, 255});
    VScroll1 = forms::control(new QScrollBar(Qt::Vertical, this), QString(), {7680, 120, 255, 5990});
    for (QScrollBar* bar : {HScroll1, VScroll1}) {
        bar->setRange(0, 0);
        bar->setSingleStep(10);
        bar->setPageStep(50);
        connect(bar, &QScrollBar::valueChanged, this, &FrmMap::scrollChanged);
    }
    connect(picMap, &MapViewBox::mouseMoved, this, [this](QPoint position) {
        m_isMouseOffMap = false;
        m_mouseViewX = position.x();
        m_mouseViewY = position.y();
    });
    connect(picMap, &MapViewBox::mouseLeft, this, [this] { m_isMouseOffMap = true; });
    connect(picMap, &MapViewBox::clicked, this, &FrmMap::picMap_Click);

    forms::label(this, QStringLiteral("lblDoorLabelCaption"), QStringLiteral("Door Label"), {2280, 6480, 2160, 240});
    txtDoorLabel = lockedBox(this, QStringLiteral("txtDoorLabel"), {2280, 6720, 2160, 315},
                             QStringLiteral("The Label for this door."));
    forms::label(this, QStringLiteral("lblKeyIDCaption"), QStringLiteral("Key ID"), {4560, 6480, 1560, 240});
    txtKeyID = lockedBox(this, QStringLiteral("txtKeyID"), {4560, 6720, 1560, 315},
                         QStringLiteral("The Key ID this door is associated to."));
    forms::label(this, QStringLiteral("lblMapNameCaption"), QStringLiteral("Map Name"), {2280, 7080, 3840, 240});
    txtMapName = lockedBox(this, QStringLiteral("txtMapName"), {2280, 7320, 3840, 315},
                           QStringLiteral("This is the name of the Currently displayed Map"));
    forms::label(this, QStringLiteral("lblMapPathCaption"), QStringLiteral("Map Path"), {2280, 7680, 3840, 240},
                 QStringLiteral("This is where the Map Image File is located."));
    txtMapPath = lockedBox(this, QStringLiteral("txtMapPath"), {2280, 7920, 5640, 315});
    connect(txtMapPath, &QLineEdit::textChanged, this, [this](const QString& text) {
        cmdCommit->setEnabled(false);
        forms::setPlainToolTip(txtMapPath, text);
    });
    txtMapID = new QLineEdit(this);
    txtMapID->hide();

    int top = 6480;
    for (QLabel** label : {&lblLocation, &lblDescription, &lblHardware, &lblSpecialHardware}) {
        *label = forms::control(new QLabel(this), QString(), {8040, top, 3840, 255});
        top += 300;
    }
    lblCoords = new QLabel(this);
    lblCoords->hide();

    forms::label(this, QStringLiteral("lblTargetColorCaption"), QStringLiteral("Target Color"), {6240, 6480, 1560, 240},
                 QStringLiteral("Change the color of the targeting circle."));
    for (int i = 0; i < 8; ++i) {
        picColor[i] = forms::control(new QToolButton(this), QStringLiteral("picColor%1").arg(i),
                                     {6240 + (i % 4) * 390, 6720 + (i / 4) * 330, 300, 270},
                                     QStringLiteral("Change the color of the targeting circle."));
        picColor[i]->setAutoRaise(false);
        // A colour is picked with the mouse; a Tab stop here would show no focus and do nothing.
        picColor[i]->setFocusPolicy(Qt::NoFocus);
        picColor[i]->setStyleSheet(
            QStringLiteral("background-color: %1; border: 1px solid black;").arg(kMarkerColours[i].shown.name()));
        connect(picColor[i], &QToolButton::clicked, this, [this, i] { picColor_Click(i); });
    }

    cmdSave = forms::button(this, QString(), QStringLiteral("&Save to Door"), {120, 8400, 1815, 375},
                            QStringLiteral("Save the target to the current door."));
    storesOnPress(cmdSave, [this] { return SaveTargetToDoor(); });
    cmdPrintMap = forms::button(this, QString(), QStringLiteral("Print Map"), {6000, 8880, 1815, 375},
                                QStringLiteral("Prints the current view and info."));
    connect(cmdPrintMap, &QPushButton::clicked, this, &FrmMap::cmdPrintMap_Click);
    cmdLegend = forms::button(this, QString(), QStringLiteral("Legend"), {4040, 8880, 1815, 375},
                              QStringLiteral("Assign descritions for colored targets."));
    connect(cmdLegend, &QPushButton::clicked, this, [] { nav().open(navigation::Window::MapLegend); });
    cmdDone = forms::button(this, QString(), QStringLiteral("D&one"), {9920, 8880, 1815, 375},
                            QStringLiteral("Close Mapping Page"));
    connect(cmdDone, &QPushButton::clicked, this, [this] {
        const forms::LeavingScope wayOut;
        if (!mayLeave())
            return;
        m_lists->hideAllDoorDots();
        unload();
    });
}

void FrmMap::Form_Load()
{
    m_timer.start();
}

void FrmMap::bindPlace()
{
    // The place counts only where Save to Door could store it: for a door, by a program user who may change
    // doors.
    const auto read = [this](auto member) {
        return [this, member] { return m_doorId > 0 && ps().permIssueKeys ? QVariant(m_place.*member) : QVariant(); };
    };
    binding()
        .control(
            kLinkMapId, read(&DoorPlace::mapId), [this](const QVariant& v) { m_place.mapId = v.toInt(); }, 0)
        .control(
            kCoordX, read(&DoorPlace::x), [this](const QVariant& v) { m_place.x = v.toFloat(); }, 0.0f)
        .control(
            kCoordY, read(&DoorPlace::y), [this](const QVariant& v) { m_place.y = v.toFloat(); }, 0.0f)
        .control(
            kMarkerPen, read(&DoorPlace::pen), [this](const QVariant& v) { m_place.pen = v.toInt(); },
            kDefaultMarkerPen);
}

void FrmMap::Form_Activate()
{
    const ProgramState& s = ps();
    m_isMouseOffMap = true;
    picMap->setToolTip(QStringLiteral("Click to assign a door to this image."));
    m_targetTip.clear();
    for (QWidget* button : std::initializer_list<QWidget*>{cmdLoadMap, cmdLinkAbove, cmdLinkBelow, cmdDeleteMap,
                                                           cmdRemoveLink, cmdSave, Command3, cmdEditinPaint})
        button->setEnabled(s.permIssueKeys);
    if (!s.permIssueKeys)
        cmdCommit->setEnabled(false);
    m_view.clear();
    m_view.blank();
    picMap->update();
    showDoorHandedOver();
    LoadCurrentMap();
}

bool FrmMap::showWhatIsStored()
{
    // The door first: the doors keyed alike are listed by its Key ID as stored now. A door the register handed over
    // since is shown by the activation that follows, which asks about a place clicked for this one first.
    if (m_doorId > 0 && ps().mapDoorID == m_doorId && !showDoorAsStored())
        return false;
    LoadCurrentMap();
    return true;
}

bool FrmMap::showDoorAsStored()
{
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<Door> door =
        system ? findDoorById(system->keyDb, system->number, m_doorId, &error) : std::nullopt;
    if (door) {
        showDoorTexts(*door);
        binding().refresh(placeOf(*door, penOf(*door)));
        return true;
    }
    if (!system || !error.isEmpty()) {
        showError(error);
        return false;
    }
    dropDeletedDoor(txtDoorLabel->text());
    return true;
}

void FrmMap::dropDeletedDoor(const QString& label)
{
    // Nothing is placed or made for it any more, and the operator hears why its label went.
    dropDoor();
    ps().mapDoorKeyID.clear();
    txtKeyID->clear();
    dialogs::MsgBox(QStringLiteral("The door %1 is no longer in the door register: it was deleted after it was "
                                   "shown here. Choose a door in the list to place it on a map.")
                        .arg(vb::rtrim(label)),
                    dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
}

void FrmMap::showDoorHandedOver()
{
    ProgramState& s = ps();
    // Another door handed over by the door register takes the place of the door shown only as the leaving
    // question lets it; Cancel keeps the door shown, with its place.
    if (s.mapDoorID != m_doorId && !mayShowDoor(s.mapDoorID, true)) {
        s.mapDoorID = m_doorId;
        s.mapDoorLabel = txtDoorLabel->text();
        s.mapDoorKeyID = txtKeyID->text();
        s.currentMapID = shownMapId();
    }
    if (s.mapDoorID <= 0)
        return;
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<Door> door =
        system ? findDoorById(system->keyDb, system->number, s.mapDoorID, &error) : std::nullopt;
    if (door) {
        showDoor(*door);
        return;
    }
    if (!system || !error.isEmpty())
        return;
    // Deleted since it was handed over, in the door register or by another installation.
    dropDeletedDoor(s.mapDoorLabel);
}

bool FrmMap::mayShowDoor(double doorId, bool mayAsk)
{
    if (doorId == m_doorId || !hasUnstoredTyping())
        return true;
    return mayAsk && mayLeave();
}

bool FrmMap::mayMoveOn(bool mayAsk)
{
    return !m_lists->isDoorsOnMapShown() || mayShowDoor(0, mayAsk);
}

void FrmMap::showDoor(Door door)
{
    ProgramState& s = ps();
    qint32 pen = penOf(door);
    // A placed door whose colour is unset is given the default the moment it is shown.
    if (const std::optional<ActiveSystem> system = activeSystem(); system && door.isPlaced())
        pen = ensureMarkerPen(*system, door);
    const bool isDoorShown = m_doorId > 0 && door.doorId == m_doorId;
    m_doorId = door.doorId;
    s.mapDoorID = door.doorId;
    showDoorTexts(door);
    // Shown again, the door keeps a place clicked for it and not saved.
    if (isDoorShown)
        binding().refresh(placeOf(door, pen));
    else
        binding().show(placeOf(door, pen));
    if (m_place.x != 0 && !m_lists->isDoorsOnMapShown()) {
        s.currentMapID = m_place.mapId;
        txtMapID->setText(QString::number(m_place.mapId));
    }
}

void FrmMap::dropDoor()
{
    ProgramState& s = ps();
    m_doorId = 0;
    s.mapDoorID = 0;
    s.mapDoorLabel.clear();
    txtDoorLabel->clear();
    showDoorDetails(Door{});
    binding().clear();
    DrawMap();
}

void FrmMap::dropTyping()
{
    binding().drop();
    DrawMap();
}

bool FrmMap::isTargetShown() const
{
    return (m_place.x != 0 || m_place.y != 0) && m_place.mapId == shownMapId();
}

void FrmMap::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    m_timer.stop();
    nav().showDoorRegister();
}

void FrmMap::mouseMoveEvent(QMouseEvent* event)
{
    m_isMouseOffMap = true;
    Form::mouseMoveEvent(event);
}

void FrmMap::showError(const QString& text)
{
    // A map, door or system deleted elsewhere: the lists show the maps there are.
    const bool answered = answerGoneWrite(text, [this] {
        forgetShownMap();
        FillMapLists();
    });
    if (answered)
        return;
    m_isMissingMapTold = false;
    dialogs::MsgBox(text, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
}

qint32 FrmMap::shownMapId() const
{
    return txtMapID->text().toInt();
}

void FrmMap::setShownMapId(qint32 mapId)
{
    txtMapID->setText(QString::number(mapId));
}

QString FrmMap::shownMapPath() const
{
    return txtMapPath->text();
}

QString FrmMap::doorLabel() const
{
    return txtDoorLabel->text();
}

QString FrmMap::doorKeyId() const
{
    return txtKeyID->text();
}

void FrmMap::hideAllDoorDots()
{
    m_lists->hideAllDoorDots();
}

void FrmMap::selectFirstDoorIfListed()
{
    m_lists->selectFirstDoorIfListed();
}

void FrmMap::setAnimating(bool animating)
{
    if (animating)
        m_timer.start();
    else
        m_timer.stop();
}

void FrmMap::showDoorTexts(const Door& door)
{
    ProgramState& s = ps();
    s.mapDoorLabel = door.label;
    s.mapDoorKeyID = door.cutsLabel;
    txtDoorLabel->setText(door.label);
    txtKeyID->setText(door.cutsLabel);
    showDoorDetails(door);
}

void FrmMap::showDoorDetails(const Door& door)
{
    lblDescription->setText(door.description);
    lblLocation->setText(door.location);
    lblHardware->setText(door.hardware);
    lblSpecialHardware->setText(door.hardwareDetails);
}

void FrmMap::updateLinkToMap()
{
    // What works on the shown map is off while no map is shown; what needs its picture, while none is drawn.
    const bool mayChange = ps().permIssueKeys;
    const bool mapShown = !txtMapID->text().isEmpty();
    const bool drawn = mapShown && m_view.hasBitmap();
    cmdLinktoMap->setEnabled(mayChange && m_view.fitsView());
    for (QWidget* button : std::initializer_list<QWidget*>{cmdLinkAbove, cmdLinkBelow, cmdDeleteMap})
        button->setEnabled(mayChange && mapShown);
    for (QWidget* button : std::initializer_list<QWidget*>{cmdEditinPaint, cmdSave})
        button->setEnabled(mayChange && drawn);
    // A print without a map would be a page of headings around nothing.
    cmdPrintMap->setEnabled(drawn);
}

void FrmMap::forgetShownMap()
{
    ps().currentMapID = 0;
    txtMapID->clear();
    txtMapPath->clear();
    txtMapName->clear();
    m_navigation->forgetLinks();
    m_view.clear();
    m_view.blank();
    HScroll1->setRange(0, 0);
    VScroll1->setRange(0, 0);
    updateLinkToMap();
    picMap->update();
}

void FrmMap::LoadCurrentMap()
{
    ProgramState& s = ps();
    m_isMouseOffMap = true;
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    std::optional<QList<MapRecord>> maps = system ? readMapSet(*system, &error) : std::nullopt;
    if (!maps) {
        showError(error);
        return;
    }
    m_maps = *maps;
    if (const MapRecord* map = findMap(m_maps, s.currentMapID)) {
        const MapRecord shown = *map;
        txtMapID->setText(QString::number(shown.mapId));
        txtMapName->setText(shown.name());
        // The links work without the bitmap: the way back up and to the floors stays open.
        m_navigation->showLinksOf(shown);
        bool missing = false;
        if (!m_view.load(shown.mapPath, &error, &missing)) {
            m_view.clear();
            m_view.blank();
            picMap->update();
            txtMapPath->clear();
            updateLinkToMap();
            if (!missing)
                showError(error);
            else if (!m_isMissingMapTold)
                dialogs::MsgBox(QStringLiteral("Map Not Found, Corvanta II will load a Blank Screen"),
                                dialogs::vbOKOnly, QStringLiteral("Map - Map Path Unavailable"));
            m_isMissingMapTold = missing;
            FillMapLists();
            return;
        }
        m_isMissingMapTold = false;
        txtMapPath->setText(shown.mapPath);
        HScroll1->setRange(0, qMax(0, m_view.maxLeft()));
        VScroll1->setRange(0, qMax(0, m_view.maxTop()));
        updateLinkToMap();
    }
    DrawMap();
    updateLinkToMap();
    FillMapLists();
}

void FrmMap::FillMapLists()
{
    // A map set that cannot be read now leaves the lists on the one last read.
    if (const std::optional<ActiveSystem> system = activeSystem()) {
        if (std::optional<QList<MapRecord>> maps = readMapSet(*system))
            m_maps = *maps;
    }
    m_records->fillLinkList(m_maps, txtSearch->text());
    m_lists->showMapSet(m_maps);
}

void FrmMap::DrawMap()
{
    if (!m_view.hasBitmap()) {
        m_view.blank();
        picMap->update();
        return;
    }
    updateLinkToMap();
    CenterOnTarget();
    m_navigation->DrawChildCells();
    m_navigation->FillSiblingGrid();
    picMap->update();
}

void FrmMap::setScroll(QScrollBar* bar, double value)
{
    m_isScrolling = true;
    bar->setValue(int(std::lround(value)));
    m_isScrolling = false;
}

void FrmMap::CenterOnTarget()
{
    ProgramState& s = ps();
    const double h = HScroll1->value();
    const double v = VScroll1->value();
    // The place of a door on another map is no target here.
    const double x = isTargetShown() ? m_place.x : 0;
    const double y = isTargetShown() ? m_place.y : 0;
    if (x < h || x > h + MapView::kWidth || y < v || y > v + MapView::kHeight) {
        s.viewTop = qMax(0.0, qMin(y - 200, double(m_view.maxTop())));
        s.viewLeft = qMax(0.0, qMin(x - 250, double(m_view.maxLeft())));
        m_mouseViewX = x - s.viewLeft;
        m_mouseViewY = y - s.viewTop;
    }
    // The view never lies past the bitmap, whatever map it was last on.
    setScroll(HScroll1, s.viewLeft);
    setScroll(VScroll1, s.viewTop);
    s.viewLeft = HScroll1->value();
    s.viewTop = VScroll1->value();
    m_view.cut(HScroll1->value(), VScroll1->value());
}

void FrmMap::scrollChanged()
{
    if (m_isScrolling || !m_view.hasBitmap())
        return;
    ps().viewLeft = HScroll1->value();
    ps().viewTop = VScroll1->value();
    m_view.cut(HScroll1->value(), VScroll1->value());
    picMap->update();
}

void FrmMap::picMap_Click(QPoint position)
{
    ProgramState& s = ps();
    m_timer.start();
    m_mouseViewX = position.x();
    m_mouseViewY = position.y();
    s.clickViewX = float(m_mouseViewX);
    s.clickViewY = float(m_mouseViewY);
    const qint32 clickedMap = shownMapId();
    const float x = float(HScroll1->value() + m_mouseViewX);
    const float y = float(VScroll1->value() + m_mouseViewY);
    const bool isClickDone = m_navigation->drillDown();
    // A click that opened a child map moved the view, not the door.
    if (shownMapId() != clickedMap)
        return;
    m_place.mapId = clickedMap;
    m_place.x = x;
    m_place.y = y;
    DrawMap();
    if (isClickDone)
        return;
    lblCoords->setText(QStringLiteral("x = %1 y = %2 V = %3 H = %4")
                           .arg(s.clickViewX)
                           .arg(s.clickViewY)
                           .arg(VScroll1->value())
                           .arg(HScroll1->value()));
}

void FrmMap::picColor_Click(int index)
{
    m_place.pen = kMarkerColours[index].pen;
    DrawMap();
}

void FrmMap::Timer1_Timer()
{
    m_navigation->EdgeAutoScroll();
    ProgramState& s = ps();
    TargetTick tick;
    tick.targetX = isTargetShown() ? m_place.x : 0;
    tick.targetY = isTargetShown() ? m_place.y : 0;
    tick.left = HScroll1->value();
    tick.top = VScroll1->value();
    tick.pen = m_place.pen;
    tick.showDots = m_lists->showsAllDoorDots();
    tick.dots = &m_lists->doorDots();
    tick.mouseX = m_mouseViewX;
    tick.mouseY = m_mouseViewY;
    tick.isDoorsOnMapShown = m_lists->isDoorsOnMapShown();
    if (const std::optional<QString> tip = drawTargetTick(m_view, tick, s.targetRadius)) {
        if (m_targetTip != *tip) {
            m_targetTip = *tip;
            forms::setPlainToolTip(picMap, *tip);
        }
    }
    picMap->update();
}

bool FrmMap::SaveTargetToDoor()
{
    if (!ps().permIssueKeys || m_doorId <= 0)
        return false;
    const forms::FieldValues place = binding().typed();
    const qint32 mapId = place.value(kLinkMapId).toInt();
    const float x = place.value(kCoordX).toFloat();
    const float y = place.value(kCoordY).toFloat();
    if (x == 0 && y == 0) {
        showError(QStringLiteral("Click on the map where the door is, then save."));
        return false;
    }
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<QList<MapRecord>> maps = system ? readMapSet(*system, &error) : std::nullopt;
    if (!maps) {
        showError(error);
        return false;
    }
    if (!findMap(*maps, mapId)) {
        showError(QStringLiteral("The door cannot be saved to this map: it is not one of the maps of this system. "
                                 "Pick a map in the list first."));
        return false;
    }
    const db::TypedFields typed = typedPlace(binding());
    Door stored;
    if (!saveDoorPlace(*system, m_doorId, mapId, typed, &stored, &error)) {
        if (refusalOf(error) == WriteRefusal::RowChanged)
            showPlaceUnderTyping(*system, typed);
        else
            showError(error);
        return false;
    }
    // The window shows the door as stored: the place typed and a colour stored elsewhere meanwhile.
    binding().show(placeOf(stored, penOf(stored)));
    // The door is on this map now: the doors of the map and their dots say so at once.
    m_lists->FillDoorsOnMap();
    return true;
}

void FrmMap::showPlaceUnderTyping(const ActiveSystem& system, const db::TypedFields& typed)
{
    QString error;
    const std::optional<Door> door = findDoorById(system.keyDb, system.number, m_doorId, &error);
    if (!door) {
        showError(error);
        return;
    }
    // The fields typed now stand over the door as stored: the next save stores them over the change. The rest of the
    // door shows as stored too, and the doors keyed alike by its Key ID as stored.
    showDoorTexts(*door);
    binding().show(placeOf(*door, penOf(*door)));
    for (const db::TypedField& field : typed)
        binding().fill(field.field, field.typed);
    DrawMap();
    FillMapLists();
    dialogs::MsgBox(changedKeepingTypingText(RowKind::Door), dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
}

void FrmMap::cmdPrintMap_Click()
{
    MapPrintout printout;
    printout.systemName = mapSystemName();
    printout.doorLabel = txtDoorLabel->text();
    printout.keyId = txtKeyID->text();
    printout.mapName = txtMapName->text();
    printout.location = lblLocation->text();
    printout.description = lblDescription->text();
    printout.hardware = lblHardware->text();
    printout.hardwareDetails = lblSpecialHardware->text();
    printout.view = m_view.picture();
    printout.targetX = isTargetShown() ? m_place.x : 0;
    printout.targetY = isTargetShown() ? m_place.y : 0;
    printout.scrollLeft = HScroll1->value();
    printout.scrollTop = VScroll1->value();
    dialogs::PrintRequest request;
    request.jobName = printer::jobName(mapPrintoutName(printout), printout.systemName);
    const std::optional<dialogs::PrintChoice> choice = printer::PrintDialog(request);
    if (!choice)
        return;
    const BusyCursor busy;
    printMap(printout, choice->copies);
}

FrmMap& frmMap()
{
    static forms::FormSlot<FrmMap> slot;
    return slot();
}
