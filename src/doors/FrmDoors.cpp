#include "doors/FrmDoors.h"

#include "common/CompanyTexts.h"
#include "common/FixedText.h"
#include "common/GuardedWrite.h"
#include "common/KeyId.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "common/SearchPrefix.h"
#include "doors/DoorStore.h"
#include "doors/FrmCrossKeyed.h"
#include "doors/HardwareTypes.h"
#include "doors/KeyIdChoices.h"
#include "doors/WindowParts.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/ListLines.h"
#include "platform/forms/TextBoxes.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"
#include "platform/vb/VbText.h"

#include <QEvent>

using forms::place;

namespace {

forms::FormSlot<FrmDoors> doorsSlot;

QComboBox* makeCombo(QWidget* parent, const char* name, int maxLength, int left, int top, int width, const QString& tip)
{
    auto* combo = forms::control(new QComboBox(parent), name, {left, top, width, 315}, tip);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (maxLength > 0)
        combo->lineEdit()->setMaxLength(maxLength);
    forms::keepTypedText(combo);
    forms::acceptCodePageOnly(combo);
    return combo;
}

// The entries in alphabetical order, the text as it was.
void fillSorted(QComboBox* combo, QStringList entries)
{
    const QString text = combo->currentText();
    entries.sort();
    combo->clear();
    combo->addItems(entries);
    combo->setEditText(text);
}

// The labels of the doors that are listed, in the label box, without its handlers running. A box that lists them
// already is left as it is. `listed` keeps the labels the box was last filled with, in the doors' order: doors read
// again under the same labels, as after most writes, are not sorted again.
void fillDoorLabels(QComboBox* combo, const std::vector<Door>& doors, QStringList& listed)
{
    QStringList labels;
    for (const Door& door : doors) {
        if (isListedDoorLabel(door.label))
            labels.append(door.label);
    }
    if (labels == listed && combo->count() == labels.size())
        return;
    listed = labels;
    labels.sort();
    bool isListed = combo->count() == labels.size();
    for (int i = 0; isListed && i < combo->count(); ++i)
        isListed = combo->itemText(i) == labels.at(i);
    if (isListed)
        return;
    const QSignalBlocker block(combo);
    fillSorted(combo, labels);
}

// The value a list keeps for its selected line, if one is selected.
std::optional<QVariant> selectedData(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.first()->data(Qt::UserRole);
}

// Selects the line that keeps the value again, after a refill, when it is still listed.
void selectLineOf(QListWidget* list, const std::optional<QVariant>& data)
{
    for (int row = 0; data && row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole) == *data)
            list->setCurrentRow(row);
    }
}

// A label as the register finds its door: trailing blanks do not count, but a label of blanks only is kept as
// typed, so that one blank (never saved) stays apart from two (saved, never listed).
QVariant doorLabelAsFound(const QVariant& value)
{
    const QString label = value.toString();
    const QString trimmed = vb::rtrim(label);
    return trimmed.isEmpty() ? label : trimmed;
}

// The door as the boxes show it, one value per bound field.
forms::FieldValues doorRow(const Door& door)
{
    return {
        {QStringLiteral("DoorLabel"), door.label},         {QStringLiteral("DoorID"), QString::number(door.doorId)},
        {QStringLiteral("DoorLocation"), door.location},   {QStringLiteral("DoorDescription"), door.description},
        {QStringLiteral("Text1"), door.hardware},          {QStringLiteral("Text2"), door.hardwareDetails},
        {QStringLiteral("Sing2"), door.isKeyed()},         {QStringLiteral("Long1"), door.keyedDate},
        {QStringLiteral("Crosskeyed"), door.isCrossKeyed}, {QStringLiteral("CutsLabel"), door.cutsLabel},
        {QStringLiteral("LinkMapID"), door.linkMapId},
    };
}

const QString kMapCaption = QStringLiteral("Attach &Map");
// The register's parts, as its constructor names them.
constexpr std::size_t kKeyIdsPart = 0;
constexpr std::size_t kDoorsPart = 1;
const QString kPlacedMapCaption = QStringLiteral("View &Map");

} // namespace

FrmDoors::FrmDoors() : ActivityForm(QStringLiteral("frmDoors"))
{
    // A door saved does not read the Key IDs of a large system again, nor a Key ID described the doors.
    readInParts({[this] { return showStoredKeyIds(); }, [this] { return showStoredDoors(); }});
    setWindowTitle(QStringLiteral("Corvanta II - Doors"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    setFixedSize(forms::px(7110), forms::px(8010));
    buildDoorBoxes();
    buildKeying();
    bindDoorBoxes();
    centerOnScreen();
}

void FrmDoors::bindDoorBoxes()
{
    using forms::ProgramFill;
    namespace normal = forms::normal;
    // The door's key, keyed date, number and map are shown, never typed: only a stored door has them.
    binding()
        .combo(cmbDoorLabel, QStringLiteral("DoorLabel"), doorLabelAsFound)
        .text(txtDoorID, QStringLiteral("DoorID"), normal::asIs, ProgramFill::IsShown)
        .text(txtDoorLocation, QStringLiteral("DoorLocation"), normal::rightTrimmed)
        .text(txtDoorDescription, QStringLiteral("DoorDescription"), normal::rightTrimmed)
        .combo(cmbHardware, QStringLiteral("Text1"), normal::rightTrimmed)
        .text(txtHardwareSpecs, QStringLiteral("Text2"), normal::rightTrimmed)
        .check(ckKeyed, QStringLiteral("Sing2"))
        .control(
            QStringLiteral("Long1"), [this] { return QVariant(ckKeyed->text()); },
            [this](const QVariant& date) { ckKeyed->setText(keyedCaption(date.toInt())); }, 0, normal::asIs,
            ProgramFill::IsShown)
        .check(ckCrossKeyed, QStringLiteral("Crosskeyed"))
        .control(
            QStringLiteral("CutsLabel"), [this] { return QVariant(txtKeyedTo->text()); },
            [this](const QVariant& keyId) { txtKeyedTo->setText(keyId.toString()); }, QString(),
            normal::upperRightTrimmed, ProgramFill::IsShown)
        .control(
            QStringLiteral("LinkMapID"), [this] { return QVariant(cmdAttachMap->text()); },
            [this](const QVariant& map) { cmdAttachMap->setText(map.toInt() != 0 ? kPlacedMapCaption : kMapCaption); },
            0, normal::asIs, ProgramFill::IsShown);
}

void FrmDoors::buildDoorBoxes()
{
    lblDoorName = forms::heading(this, QString(), QStringLiteral("Door Label"), {600, 240, 2295, 255});
    cmbDoorLabel = makeCombo(this, "cmbDoorLabel", kDoorLabelColumnWidth, 600, 480, 2295,
                             QStringLiteral("This must be unique for each door."));
    Label7 = forms::heading(this, QString(), QStringLiteral("Keyed to Key ID..."), {3000, 240, 1455, 255});
    txtKeyedTo = forms::control(new QLabel(this), QStringLiteral("txtKeyedTo"), {3000, 480, 1455, 255},
                                QStringLiteral("This is the Key ID this door is currently "
                                               "assigned to."));
    txtKeyedTo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cmdAttachMap = forms::button(this, QStringLiteral("cmdAttachMap"), kMapCaption, {4560, 480, 1815, 375},
                                 QStringLiteral("Loads the Mapping Page to associate a location to this door."));
    txtDoorID = forms::textBox(this, QStringLiteral("txtDoorID"), 0, {5040, 120, 615, 285});
    txtDoorID->hide();
    Label1 = forms::heading(this, QString(), QStringLiteral("Door Location"), {600, 840, 2295, 255});
    txtDoorLocation = forms::textBox(this, QStringLiteral("txtDoorLocation"), 50, {600, 1080, 5895, 315},
                                     QStringLiteral("Type a description of how to find the door."));
    Label2 = forms::heading(this, QString(), QStringLiteral("Door Description"), {600, 1440, 2295, 255});
    txtDoorDescription = forms::textBox(this, QStringLiteral("txtDoorDescription"), 60, {600, 1680, 5895, 285},
                                        QStringLiteral("Describe what the door leads to."));
    Label8 = forms::heading(this, QString(), QStringLiteral("Door Hardware"), {600, 2040, 2295, 255});
    cmbHardware = makeCombo(this, "cmbHardware", kHardwareWidth, 600, 2280, 4815,
                            QStringLiteral("Click the down arrow to select a hardware type."));
    Label10 = forms::heading(this, QString(), QStringLiteral("Number Exist"), {5520, 2040, 975, 255});
    txtNumberofHardware = forms::textBox(this, QStringLiteral("txtNumberofHardware"), 0, {5520, 2280, 975, 285},
                                         QStringLiteral("This is how many of the current Hardware Type are recorded."));
    txtNumberofHardware->setReadOnly(true);
    Label9 = forms::heading(this, QString(), QStringLiteral("Door Hardware Details Specific to this Door"),
                            {600, 2640, 5895, 255});
    txtHardwareSpecs =
        forms::textBox(this, QStringLiteral("txtHardwareSpecs"), 50, {600, 2880, 5895, 285},
                       QStringLiteral("This can be anything you need to record about this specific door."));
    ckKeyed =
        forms::control(new QCheckBox(QStringLiteral("Keyed"), this), QStringLiteral("ckKeyed"), {600, 3240, 2055, 255},
                       QStringLiteral("Tells the computer that this door has been keyed."));
    ckCrossKeyed =
        forms::control(new QCheckBox(QStringLiteral("Cross Key this Door"), this), QStringLiteral("ckCrossKeyed"),
                       {600, 3480, 1815, 255}, QStringLiteral("Allow the door to be opened by multiple CHANGE Keys."));
    cmdViewXK = forms::button(this, QStringLiteral("cmdViewXK"), QStringLiteral("View Cross-Key Page"),
                              {2640, 3360, 1815, 375}, QStringLiteral("Assign Change Keys and see accesses."));
    cmdDelete = forms::button(this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), {4560, 3360, 1005, 375},
                              QStringLiteral("Deletes the current door."));
    cmdSave = forms::button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"), {5640, 3360, 1000, 375},
                            QStringLiteral("Save the current displayed info."));
    Line1 = forms::control(new QFrame(this), QStringLiteral("Line1"), {0, 3945, 8400, 30});
    Line1->setFrameShape(QFrame::HLine);

    connect(cmbDoorLabel, &QComboBox::editTextChanged, this, &FrmDoors::cmbDoorLabel_Change);
    // Connected after the combo box's own connection of its line, so that the change handler still finds the text
    // before the change; the text is read when the slot runs, as handlers the change set off may have changed it.
    connect(cmbDoorLabel->lineEdit(), &QLineEdit::textChanged, this,
            [this] { m_labelBefore = cmbDoorLabel->currentText(); });
    // A pick from the list changes the text, whose change loads the door.
    connect(cmbDoorLabel, &QComboBox::activated, this, &FrmDoors::enableCrossKeyBox);
    cmbDoorLabel->lineEdit()->installEventFilter(this);
    connect(cmbHardware, &QComboBox::editTextChanged, this, &FrmDoors::CountHardwareType);
    connect(ckCrossKeyed, &QCheckBox::toggled, cmdViewXK, &QPushButton::setEnabled);
    storesOnPress(cmdSave, [this] { return cmdSave_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, &FrmDoors::cmdDelete_Click);
    connect(cmdAttachMap, &QPushButton::clicked, this, &FrmDoors::cmdAttachMap_Click);
    connect(cmdViewXK, &QPushButton::clicked, this, &FrmDoors::cmdViewXK_Click);
}

void FrmDoors::buildKeying()
{
    Label4 = forms::heading(this, QString(), QStringLiteral("All keyable Key ID's"), {1680, 4200, 2295, 255});
    txtSearchKey = forms::textBox(this, QStringLiteral("txtSearchKey"), 0, {4680, 4200, 2175, 285},
                                  QStringLiteral("Refine the List by typing."));
    Label3 =
        forms::heading(this, QString(),
                       QStringLiteral("Assign Doors to Key IDs by Selecting a Key ID, a Door ID and then Clicking the "
                                      "Add To >> button."),
                       {240, 4320, 1335, 1215});
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    const QFont fixed(QStringLiteral("Courier New"), 9);
    lstKeyIDs = forms::list(this, QStringLiteral("lstKeyIDs"), {1680, 4440, 5175, 1035},
                            QStringLiteral("No Masters will be listed here."));
    lstKeyIDs->setSortingEnabled(true);
    lstKeyIDs->setFont(fixed);
    Label5 = forms::heading(this, QString(), QStringLiteral("All Doors"), {240, 5640, 1500, 255});
    txtSearchDoor = forms::textBox(this, QStringLiteral("txtSearchDoor"), 0, {1800, 5640, 1815, 285},
                                   QStringLiteral("Refine the List by typing."));
    Label6 = forms::heading(this, QString(), QStringLiteral("Assigned Doors"), {3840, 5640, 2295, 255});
    lstKeyedDoors = forms::list(this, QStringLiteral("lstKeyedDoors"), {3840, 5880, 3015, 1425},
                                QStringLiteral("All doors currently assigned to this Key ID."));
    lstKeyedDoors->setSortingEnabled(true);
    lstKeyedDoors->setFont(fixed);
    lstAllDoors = forms::list(this, QStringLiteral("lstAllDoors"), {240, 5880, 3375, 1425},
                              QStringLiteral("This is all doors, relative to the search detail."));
    lstAllDoors->setSortingEnabled(true);
    lstAllDoors->setFont(fixed);
    cmdHelp = forms::button(this, QStringLiteral("cmdHelp"), QStringLiteral("&Help"), {1200, 7440, 975, 375});
    HelpInfo =
        forms::label(this, QStringLiteral("HelpInfo"), QStringLiteral("Press F1 for Help"), {1320, 7440, 735, 495});
    HelpInfo->hide(); // stands behind the Help button
    cmdAssignTo =
        forms::button(this, QStringLiteral("cmdAssignTo"), QStringLiteral("Add &To >>"), {2520, 7440, 1215, 375});
    cmdRemoveFrom =
        forms::button(this, QStringLiteral("cmdRemoveFrom"), QStringLiteral("<< &Remove"), {3960, 7440, 1215, 375});
    cmdDone = forms::button(this, QStringLiteral("cmdDone"), QStringLiteral("D&one"), {5520, 7440, 1125, 375});

    connect(txtSearchKey, &QLineEdit::textChanged, this, &FrmDoors::fillKeyIdList);
    connect(txtSearchDoor, &QLineEdit::textChanged, this, &FrmDoors::fillDoorList);
    connect(lstKeyIDs, &QListWidget::itemClicked, this, &FrmDoors::ShowDoorsForKey);
    connect(lstAllDoors, &QListWidget::itemDoubleClicked, this, &FrmDoors::AssignDoorToKey);
    connect(lstKeyedDoors, &QListWidget::itemDoubleClicked, this, &FrmDoors::UnassignDoor);
    connect(cmdAssignTo, &QPushButton::clicked, this, &FrmDoors::AssignDoorToKey);
    connect(cmdRemoveFrom, &QPushButton::clicked, this, &FrmDoors::UnassignDoor);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { unload(); });
    setCancelButtons({cmdDone});
}

void FrmDoors::Form_Load()
{
    ckCrossKeyed->setEnabled(false);
    cmdViewXK->setEnabled(false);
    RefreshDoorRegister();
}

void FrmDoors::Form_Activate()
{
    // The map window is part of the program only once its subsystem is.
    cmdAttachMap->setEnabled(nav().canOpen(navigation::Window::DoorMap));
}

bool FrmDoors::showStoredChanges(ChangesElsewhere changes)
{
    return readAllParts([this, changes] {
        bool isKeysRead = false;
        {
            const auto reading = readingPart(kKeyIdsPart);
            isKeysRead = showStoredKeyIds();
        }
        const auto reading = readingPart(kDoorsPart);
        return showStoredDoors(changes) && isKeysRead;
    });
}

bool FrmDoors::showStoredKeyIds()
{
    const std::optional<QVariant> chosenKey = selectedData(lstKeyIDs);
    if (!fillKeyIdList(txtSearchKey->text()))
        return false;
    selectLineOf(lstKeyIDs, chosenKey);
    // The Key ID chosen is gone: no door is keyed to it, and none is listed as if keyed.
    if (chosenKey && !selectedData(lstKeyIDs))
        listKeyedDoors({});
    return true;
}

bool FrmDoors::showStoredDoors(ChangesElsewhere changes)
{
    const std::optional<std::vector<Door>> doors = readDoors();
    if (!doors)
        return false;
    fillDoorLabels(cmbDoorLabel, *doors, m_labelsListed);
    const QString hardware = cmbHardware->currentText();
    FillHardwareList();
    {
        const QSignalBlocker block(cmbHardware);
        cmbHardware->setEditText(hardware);
    }
    // Doors of the type shown may have been added or deleted meanwhile.
    CountHardwareType();
    const std::optional<QVariant> chosenDoor = selectedData(lstAllDoors);
    const std::optional<QVariant> chosenKeyedDoor = selectedData(lstKeyedDoors);
    listDoors(*doors, txtSearchDoor->text());
    selectLineOf(lstAllDoors, chosenDoor);
    listKeyedDoors(*doors);
    selectLineOf(lstKeyedDoors, chosenKeyedDoor);
    if (!m_shownDoor)
        return true;
    const auto now = std::find_if(doors->begin(), doors->end(),
                                  [this](const Door& door) { return door.doorId == m_shownDoor->doorId; });
    if (now == doors->end()) {
        // Deleted elsewhere: a form left as shown goes. Typing stays; a save of it is refused as the door gone, and
        // after that the boxes are a door never stored, which a save adds under the label in the box.
        if (!binding().hasTyping()) {
            RefreshDoorRegister();
        } else if (changes == ChangesElsewhere::Told) {
            m_shownDoor.reset();
            showNoStoredDoor();
        }
        return true;
    }
    const forms::FieldValues before = doorRow(*m_shownDoor);
    const forms::FieldValues stored = doorRow(*now);
    const QStringList typed = binding().typedFields();
    const bool isConflict = std::any_of(typed.cbegin(), typed.cend(), [&](const QString& field) {
        return field != QLatin1String("DoorLabel") && stored.value(field) != before.value(field);
    });
    showStoredDoor(*now, changes == ChangesElsewhere::Told || !isConflict);
    return true;
}

void FrmDoors::showStoredDoor(const Door& door, bool isShownAsNow)
{
    {
        const QSignalBlocker block(cmbDoorLabel);
        binding().refresh(doorRow(door));
    }
    if (isShownAsNow)
        m_shownDoor = door;
    if (!namesShownDoor())
        showNoStoredDoor();
}

bool FrmDoors::hasUnstoredTyping() const
{
    // Typing that the program user may not save is no work to keep.
    return ps().permIssueKeys && binding().hasTyping();
}

QString FrmDoors::storeQuestion() const
{
    // A label no stored door has adds a door, whatever door the boxes were filled from: Yes must not look like a save
    // of that door.
    const QString label = cmbDoorLabel->currentText();
    bool isListed = false;
    for (int i = 0; i < cmbDoorLabel->count() && !isListed; ++i)
        isListed = isSameDoorLabel(cmbDoorLabel->itemText(i), label);
    if (isSavableDoorLabel(label) && !namesShownDoor() && !isListed)
        return QStringLiteral("Add the new door %1?").arg(vb::rtrim(label));
    return ActivityForm::storeQuestion();
}

bool FrmDoors::storeTyping()
{
    if (!isSavableDoorLabel(cmbDoorLabel->currentText())) {
        dialogs::MsgBox(QStringLiteral("A door is saved under its Door Label: type one, or leave without saving."),
                        dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
        return false;
    }
    return SaveDoor();
}

void FrmDoors::dropTyping()
{
    // The door as it is stored now, or the empty form of a new one.
    QString error;
    const std::optional<ActiveSystem> system = m_shownDoor ? activeSystem(&error) : std::nullopt;
    const std::optional<Door> door = system ? findDoor(*system, m_shownDoor->doorId, &error) : std::nullopt;
    if (!error.isEmpty())
        sayReadFailure(error);
    if (door) {
        show(*door);
        enableCrossKeyBox();
        return;
    }
    m_shownDoor.reset();
    const QSignalBlocker block(cmbDoorLabel);
    binding().clear();
    cmdViewXK->setEnabled(false);
    enableCrossKeyBox();
}

void FrmDoors::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    nav().showMainWindow();
}

void FrmDoors::RefreshDoorRegister()
{
    readAllParts([this] { return refreshRegister(); });
}

bool FrmDoors::refreshRegister()
{
    {
        const QSignalBlocker block(cmbDoorLabel);
        cmbDoorLabel->clear();
        binding().clear();
    }
    m_shownDoor.reset();
    cmdViewXK->setEnabled(false);
    const bool mayKey = ps().permIssueKeys;
    for (QPushButton* button : {cmdAssignTo, cmdRemoveFrom, cmdDelete, cmdSave})
        button->setEnabled(mayKey);

    // The map window finds the door it is handed among the doors the register works on. The first read refused
    // ends the refresh: the others would meet the same damage or lock.
    std::optional<std::vector<Door>> doors;
    {
        const auto reading = readingPart(kDoorsPart);
        QString error;
        const std::optional<ActiveSystem> system = activeSystem(&error);
        if (!system || !openRegisterDoors(*system, &error)) {
            sayReadFailure(error);
            return false;
        }
        doors = readDoors();
        if (!doors)
            return false;
        fillDoorLabels(cmbDoorLabel, *doors, m_labelsListed);
        // A refresh lists everything, whatever the search boxes hold: a door just saved is always shown.
        listDoors(*doors, QString());
        if (!FillHardwareList())
            return false;
        CountHardwareType();
    }
    // The Key ID chosen stays chosen, and its doors are read again (a deleted door leaves them).
    const std::optional<QVariant> chosenKey = selectedData(lstKeyIDs);
    {
        const auto reading = readingPart(kKeyIdsPart);
        if (!fillKeyIdList(QString()))
            return false;
    }
    selectLineOf(lstKeyIDs, chosenKey);
    listKeyedDoors(*doors);
    return true;
}

bool FrmDoors::fillKeyIdList(const QString& search)
{
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const auto keyIds =
        system ? readKeyIdLines(*system, KeyIdKeys::ChangeKeys, KeyIdOrder::ByPage, &error) : std::nullopt;
    if (!keyIds) {
        lstKeyIDs->clear();
        sayReadFailure(error);
        return false;
    }
    std::vector<forms::ListLine> lines;
    for (const KeyIdLine& keyId : *keyIds) {
        if (passesSearch(keyId.label, search))
            lines.push_back({PadKeyID(keyId.label) + ShownDescription(keyId.description), {PadKeyID(keyId.label)}});
    }
    forms::showLines(lstKeyIDs, std::move(lines));
    return true;
}

std::optional<std::vector<Door>> FrmDoors::readDoors()
{
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    std::optional<std::vector<Door>> doors = system ? systemDoors(*system, &error) : std::nullopt;
    if (!doors)
        sayReadFailure(error);
    else
        m_isReadFailureSaid = false;
    return doors;
}

void FrmDoors::sayReadFailure(const QString& error)
{
    if (!m_isReadFailureSaid)
        showDoorError(error);
    m_isReadFailureSaid = true;
}

bool FrmDoors::fillDoorList(const QString& search)
{
    const std::optional<std::vector<Door>> doors = readDoors();
    if (!doors) {
        lstAllDoors->clear();
        return false;
    }
    listDoors(*doors, search);
    return true;
}

void FrmDoors::listDoors(const std::vector<Door>& doors, const QString& search)
{
    std::vector<forms::ListLine> lines;
    for (const Door& door : doors) {
        if (isListedDoorLabel(door.label) && passesSearch(door.label, search))
            lines.push_back({doorLine(door), {door.doorId}});
    }
    forms::showLines(lstAllDoors, std::move(lines));
}

bool FrmDoors::FillHardwareList()
{
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<QStringList> types = system ? hardwareTypes(*system, false, &error) : std::nullopt;
    const QSignalBlocker block(cmbHardware);
    cmbHardware->clear();
    if (!types) {
        sayReadFailure(error);
        return false;
    }
    fillSorted(cmbHardware, *types);
    cmbHardware->setEditText(QString());
    return true;
}

void FrmDoors::CountHardwareType()
{
    // An empty box names no type: an emptied form keeps no count of the door shown before.
    if (cmbHardware->currentText().isEmpty()) {
        txtNumberofHardware->clear();
        return;
    }
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<int> count =
        system ? countHardwareType(*system, cmbHardware->currentText(), &error) : std::nullopt;
    if (!count) {
        sayReadFailure(error);
        return;
    }
    txtNumberofHardware->setText(*count > 0 ? QString::number(*count) : QString());
}

void FrmDoors::enableCrossKeyBox()
{
    ckCrossKeyed->setEnabled(!isBlankText(cmbDoorLabel->currentText()));
}

bool FrmDoors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbDoorLabel->lineEdit() && event->type() == QEvent::FocusIn)
        enableCrossKeyBox();
    return ActivityForm::eventFilter(watched, event);
}

void FrmDoors::cmbDoorLabel_Change()
{
    enableCrossKeyBox();
    LoadDoor();
}

void FrmDoors::show(const Door& door)
{
    m_shownDoor = door;
    {
        const QSignalBlocker block(cmbDoorLabel);
        binding().show(doorRow(door));
    }
    cmdViewXK->setEnabled(door.isCrossKeyed);
}

bool FrmDoors::namesShownDoor() const
{
    return m_shownDoor && isSameDoorLabel(cmbDoorLabel->currentText(), m_shownDoor->label);
}

void FrmDoors::LoadDoor()
{
    QString error;
    const QString label = cmbDoorLabel->currentText();
    const std::optional<ActiveSystem> system = isSavableDoorLabel(label) ? activeSystem(&error) : std::nullopt;
    const std::optional<Door> door = system ? findDoorByLabel(*system, label, &error) : std::nullopt;
    if (!error.isEmpty())
        sayReadFailure(error);
    else if (system)
        m_isReadFailureSaid = false;
    if (!door) {
        // The boxes keep the values of the door shown before, so that a new door can start from them.
        showNoStoredDoor();
        return;
    }
    if (m_shownDoor && door->doorId == m_shownDoor->doorId) {
        showStoredDoor(*door, true);
        return;
    }
    if (mayLeaveForLabel(label))
        show(*door);
}

bool FrmDoors::mayLeaveForLabel(const QString& label)
{
    // A label that finds another door asks only when the boxes hold typing besides it, the label being the way to
    // the door. Asked, the form shows the label the typing belongs to, which a Yes stores it under: for a label
    // typed, its own door's (the label typed passed through others on its way); for a pick from the list, the
    // label the pick replaced. After Cancel a label typed stays with the typing; a pick is no typing, and the
    // label it replaced comes back.
    QStringList typed = binding().typedFields();
    typed.removeAll(QStringLiteral("DoorLabel"));
    if (typed.isEmpty())
        return true;
    const bool isPick = !cmbDoorLabel->lineEdit()->isModified();
    const QString typingsLabel = isPick ? m_labelBefore : (m_shownDoor ? m_shownDoor->label : QString());
    const auto showLabel = [this](const QString& text) {
        const QSignalBlocker block(cmbDoorLabel);
        cmbDoorLabel->setEditText(text);
    };
    showLabel(typingsLabel);
    const bool mayLeave = forms::Form::mayLeave();
    if (mayLeave || !isPick)
        showLabel(label);
    enableCrossKeyBox();
    if (!mayLeave && !namesShownDoor())
        showNoStoredDoor();
    return mayLeave;
}

void FrmDoors::showNoStoredDoor()
{
    // What only a stored door has (its number, key, keyed date, map, and cross keys for its page to pin) would make
    // a new door look keyed, placed or cross-keyed; a box the operator ticked himself keeps his tick.
    binding().refresh({{QStringLiteral("DoorID"), QVariant()},
                       {QStringLiteral("CutsLabel"), QVariant()},
                       {QStringLiteral("Long1"), QVariant()},
                       {QStringLiteral("LinkMapID"), QVariant()},
                       {QStringLiteral("Crosskeyed"), false}});
}

bool FrmDoors::showDoor(qint32 doorId)
{
    // Handed the door by another window, the register reads it as its own.
    const db::RecordingReads own = readingAsItsOwn();
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<Door> door = system ? findDoor(*system, doorId, &error) : std::nullopt;
    if (!door) {
        if (!error.isEmpty())
            sayReadFailure(error);
        return false;
    }
    if (m_shownDoor && m_shownDoor->doorId == doorId && namesShownDoor()) {
        showStoredDoor(*door, true);
        return true;
    }
    // Handed another door, the register leaves the one it shows as every move does.
    if (!mayLeave())
        return false;
    show(*door);
    enableCrossKeyBox();
    return true;
}

void FrmDoors::showWriteError(const QString& error)
{
    // A door or Key ID gone elsewhere leaves the lists out of date: they are read afresh, and the door shown stays,
    // typing and all. A system gone takes the operator to the chooser with nothing left to ask about.
    if (!answerGoneWrite(error, [this, &error] {
            if (refusalOf(error) == WriteRefusal::SystemGone)
                RefreshDoorRegister();
            else
                showStoredChanges();
        }))
        showDoorError(error);
}

void FrmDoors::answerRefusedSave(const QString& error)
{
    const WriteRefusal refusal = refusalOf(error);
    if (refusal != WriteRefusal::RowGone && refusal != WriteRefusal::RowChanged) {
        showWriteError(error);
        return;
    }
    restoreNormalCursor();
    dialogs::MsgBox(refusal == WriteRefusal::RowGone
                        ? QStringLiteral("This door was deleted after it was shown here. Nothing has been stored. What "
                                         "you typed is still there, to be saved as a new door or left.")
                        : changedKeepingTypingText(RowKind::Door),
                    dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
    showStoredChanges(ChangesElsewhere::Told);
}

bool FrmDoors::SaveDoor()
{
    if (!isSavableDoorLabel(cmbDoorLabel->currentText()))
        return false;
    // A field not typed goes to the store as the row gave it: a value another program stored longer than its box
    // is not cut by a save of another field.
    const forms::FieldValues boxes = binding().toStore();
    DoorEntry entry;
    entry.label = boxes.value(QStringLiteral("DoorLabel")).toString();
    entry.description = boxes.value(QStringLiteral("DoorDescription")).toString();
    entry.location = boxes.value(QStringLiteral("DoorLocation")).toString();
    entry.hardware = boxes.value(QStringLiteral("Text1")).toString();
    entry.hardwareDetails = boxes.value(QStringLiteral("Text2")).toString();
    entry.isKeyed = boxes.value(QStringLiteral("Sing2")).toBool();
    entry.isCrossKeyed = boxes.value(QStringLiteral("Crosskeyed")).toBool();
    QString error;
    std::optional<qint32> stored;
    {
        const BusyCursor busy;
        const std::optional<ActiveSystem> system = activeSystem(&error);
        // A label no stored door has adds a door, whatever door the boxes were filled from.
        stored =
            system ? saveDoor(*system, entry, namesShownDoor() ? m_shownDoor : std::nullopt, &error) : std::nullopt;
    }
    if (!stored) {
        answerRefusedSave(error);
        return false;
    }
    RefreshDoorRegister();
    return true;
}

bool FrmDoors::cmdSave_Click()
{
    if (!ps().permIssueKeys)
        return false;
    cmdDelete->setEnabled(true);
    // Stored, the operator goes on with the next door's label; refused, with the typing kept.
    const bool saved = SaveDoor();
    if (saved)
        cmbDoorLabel->setFocus();
    enableCrossKeyBox();
    return saved;
}

void FrmDoors::cmdDelete_Click()
{
    if (!ps().permIssueKeys || shownDoorId() == 0)
        return;
    if (dialogs::MsgBox(QStringLiteral("Are you sure you want to delete %1?").arg(cmbDoorLabel->currentText()),
                        dialogs::vbYesNo | dialogs::vbDefaultButton2, appTitle()) != dialogs::vbYes)
        return;
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    if (!system || !deleteDoor(*system, shownDoorId(), &error)) {
        showWriteError(error);
        return;
    }
    RefreshDoorRegister();
}

bool FrmDoors::storeAndReload(bool store)
{
    const QString label = cmbDoorLabel->currentText();
    cmdDelete->setEnabled(true);
    if (store && !SaveDoor())
        return false;
    cmbDoorLabel->setEditText(label);
    LoadDoor();
    return shownDoorId() != 0;
}

void FrmDoors::cmdAttachMap_Click()
{
    if (!nav().canOpen(navigation::Window::DoorMap))
        return;
    ProgramState& s = ps();
    // Nothing of a door handed over before may stand in for this one.
    s.mapDoorID = 0;
    s.currentMapID = 0;
    s.mapDoorLabel.clear();
    s.mapDoorKeyID.clear();
    s.clickViewX = 0;
    s.clickViewY = 0;
    s.mapMarkerColor = kDoorMarkerColor;
    // A program user who may not change doors hands over a stored door as it is.
    if (!storeAndReload(s.permIssueKeys))
        return;
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<Door> door = system ? findDoor(*system, shownDoorId(), &error) : std::nullopt;
    if (!door) {
        if (!error.isEmpty())
            sayReadFailure(error);
        return;
    }
    s.mapDoorID = float(door->doorId);
    s.currentMapID = float(door->linkMapId);
    s.selectedDoorLabel = door->label;
    s.mapDoorLabel = cmbDoorLabel->currentText();
    s.mapDoorKeyID = txtKeyedTo->text();
    nav().open(navigation::Window::DoorMap);
    hideForm();
}

void FrmDoors::cmdViewXK_Click()
{
    if (!ps().permIssueKeys || !storeAndReload(true))
        return;
    hideForm();
    openCrossKeyPage(shownDoorId());
}

void FrmDoors::ShowDoorsForKey()
{
    if (const std::optional<bool> anyDoor = fillKeyedDoors())
        cmdDelete->setEnabled(*anyDoor);
}

std::optional<bool> FrmDoors::fillKeyedDoors()
{
    const std::optional<std::vector<Door>> doors = readDoors();
    if (!doors) {
        lstKeyedDoors->clear();
        return std::nullopt;
    }
    listKeyedDoors(*doors);
    return !doors->empty();
}

void FrmDoors::listKeyedDoors(const std::vector<Door>& doors)
{
    const std::optional<QVariant> keyId = selectedData(lstKeyIDs);
    std::vector<forms::ListLine> lines;
    // With no Key ID chosen no door is assigned to it: the unkeyed doors are not listed as if keyed.
    for (const Door& door : doors) {
        if (keyId && namesKeyId(door.cutsLabel, keyId->toString()))
            lines.push_back({doorLine(door), {door.doorId}});
    }
    forms::showLines(lstKeyedDoors, std::move(lines));
}

void FrmDoors::AssignDoorToKey()
{
    if (!ps().permIssueKeys)
        return;
    const std::optional<QVariant> keyId = selectedData(lstKeyIDs);
    const std::optional<QVariant> doorId = selectedData(lstAllDoors);
    if (!keyId || !doorId)
        return;
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    if (!system || !keyDoorTo(*system, doorId->toInt(), keyId->toString(), &error)) {
        showWriteError(error);
        return;
    }
    LoadDoor();
    ShowDoorsForKey();
}

void FrmDoors::UnassignDoor()
{
    if (!ps().permIssueKeys)
        return;
    const std::optional<QVariant> doorId = selectedData(lstKeyedDoors);
    if (!doorId)
        return;
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    if (!system || !keyDoorTo(*system, doorId->toInt(), kUnkeyedCutsLabel, &error)) {
        showWriteError(error);
        return;
    }
    // The door shown is no longer keyed: shown as it is now, a save of it is not taken for one over
    // another installation's change.
    if (doorId->toInt() == shownDoorId())
        LoadDoor();
    ShowDoorsForKey();
}

FrmDoors& frmDoors()
{
    return doorsSlot();
}

bool isDoorRegisterLoaded()
{
    return doorsSlot.isLoaded();
}
