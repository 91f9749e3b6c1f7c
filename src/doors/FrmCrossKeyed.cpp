#include "doors/FrmCrossKeyed.h"

#include "common/ActiveSystem.h"
#include "common/FixedText.h"
#include "common/GuardedWrite.h"
#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "common/StoredChanges.h"
#include "common/report/ReportLogo.h"
#include "doors/BusyFrames.h"
#include "doors/CrossKeyedChart.h"
#include "doors/DoorStore.h"
#include "doors/FrmDoors.h"
#include "doors/KeyIdChoices.h"
#include "doors/KeysWithAccess.h"
#include "doors/WindowParts.h"
#include "keysystem/PinSizes.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/ListLines.h"
#include "platform/forms/TextBoxes.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QtMath>

#include <memory>

using forms::place;

namespace {

QLabel* makePinRow(QWidget* parent, const QString& name, int left, int top, int width, int height,
                   const QString& tip = QString())
{
    auto* row = forms::control(new QLabel(parent), name, {left, top, width, height}, tip);
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(forms::px(height) - 2);
    font.setBold(true);
    font.setStyleHint(QFont::TypeWriter);
    row->setFont(font);
    return row;
}

QFont listFont()
{
    return QFont(QStringLiteral("Courier New"), 8);
}

AccessList* makeAccessList(QWidget* parent, const char* name, int left, int top, int width, int height,
                           const QString& tip)
{
    auto* list = forms::control(new AccessList(parent), QString::fromLatin1(name), {left, top, width, height}, tip);
    list->setFont(listFont());
    return list;
}

// A slot shows the start of its Key ID: the stored form's trailing blanks would otherwise scroll it out of sight.
void setSlotText(QLineEdit* slot, const QString& text)
{
    slot->setText(text);
    slot->setCursorPosition(0);
}

QString slotField(int slot)
{
    return QStringLiteral("KeyID%1").arg(slot + 1);
}

// The slots as the door's row holds them.
forms::FieldValues slotRow(const CrossKeys& keys)
{
    forms::FieldValues row;
    for (int slot = 0; slot < kCrossKeySlots; ++slot)
        row.insert(slotField(slot), keys.at(slot));
    return row;
}

// Milliseconds the keys with access may take before the busy picture shows, and between its frames.
constexpr qint64 kBusyFrameMs = 100;

// The page's parts, as its constructor names them.
constexpr std::size_t kKeyIdsPart = 0;
constexpr std::size_t kWorkedOutPart = 1;
constexpr std::size_t kDoorPart = 2;

forms::FormSlot<FrmCrossKeyed> standardSlot;
forms::FormSlot<FrmCrossKeyedIC> icSlot;

} // namespace

CrossKeyPage::CrossKeyPage(const QString& name, bool isIcCore) : forms::Form(name), m_isIcCore(isIcCore)
{
    // A door or its cross keys written elsewhere do not list the system's change keys again, nor does a key described
    // read the door. The door comes last: the last part takes what the page reads of the door it is handed and as the
    // operator works in it.
    std::vector<forms::StoredParts::Show> parts(3);
    parts[kKeyIdsPart] = [this] { return showStoredKeyIds(); };
    parts[kWorkedOutPart] = [this] { return showWorkedOut(lstChanges->count() > 0); };
    parts[kDoorPart] = [this] { return showStoredDoor(); };
    readInParts(std::move(parts));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    lblDoorName = forms::heading(this, QString(), QStringLiteral("Door Label"), {120, 120, 1575, 255});
    txtDoorLabel = forms::control(new QLineEdit(this), QStringLiteral("txtDoorLabel"), {120, 360, 1575, 315},
                                  QStringLiteral("This is the Door which will be Cross-Keyed"));
    // The page works on the door it was handed, whatever its label.
    txtDoorLabel->setReadOnly(true);
    lblDoor = forms::heading(this, QString(), QStringLiteral("Door Location"), {1920, 120, 3975, 255});
    txtDoorLocation = forms::control(new QLineEdit(this), QStringLiteral("txtDoorLocation"), {1800, 360, 3975, 315},
                                     QStringLiteral("This is where the door is located physically."));
    txtDoorLocation->setMaxLength(50);
    Label2 = forms::heading(this, QString(), QStringLiteral("Door Description"), {120, 720, 5655, 255});
    txtDoorDescription = forms::control(new QLineEdit(this), QStringLiteral("txtDoorDescription"),
                                        {120, 960, 5655, 285}, QStringLiteral("This is what the door is used for."));
    txtDoorDescription->setMaxLength(60);
    // Nothing stores the two boxes: they are there for the chart, which prints them as they stand.
    lblPrintedOnly = forms::label(this, QStringLiteral("lblPrintedOnly"),
                                  QStringLiteral("Location and description print as typed here; changes to them are "
                                                 "not saved."),
                                  {120, 1290, 3200, 375});
    lblPrintedOnly->setWordWrap(true);

    Label1 = forms::heading(this, QString(), QStringLiteral("All Change Keys"), {120, 1680, 2415, 255});
    lstKeyIDs = forms::list(this, QStringLiteral("lstKeyIDs"), {120, 1920, 2415, 2790},
                            QStringLiteral("Double Click the desired key."));
    lstKeyIDs->setFont(listFont());
    // Wider than its slots, so that the caption shows whole; the room beside it is free on both pages.
    Label8 = forms::heading(this, QString(), QStringLiteral("Cross Keyed"), {2640, 1680, 1050, 255});
    for (int slot = 0; slot < kCrossKeySlots; ++slot) {
        QLineEdit* box = forms::control(new QLineEdit(this), QStringLiteral("txtKeyID%1").arg(slot + 1),
                                        {2640, 1920 + 480 * slot, 855, 285});
        box->setMaxLength(kKeyIdWidth);
        // The whole text, selected from its end back to its start, so that the start stays in sight. Made before
        // the page's own watch, which thus hears of the focus coming in first.
        forms::selectOnFocus(box, [box] { box->setSelection(int(box->text().size()), -int(box->text().size())); });
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &CrossKeyPage::slotChanged);
        txtKeyID[slot] = box;
    }
    txtKeyID[0]->setToolTip(QStringLiteral("The Key ID to Cross Key To."));
    for (int slot = 0; slot < kCrossKeySlots; ++slot)
        binding().text(txtKeyID[slot], slotField(slot), forms::normal::upperRightTrimmed);
    cmdAssignTo = forms::button(this, QStringLiteral("cmdAssignTo"), QStringLiteral("Add &To >>"),
                                {1080, 4800, 1095, 375}, QStringLiteral("Adds the selected key to the list."));
    cmdRemoveFrom =
        forms::button(this, QStringLiteral("cmdRemoveFrom"), QStringLiteral("<< &Remove"), {2520, 4800, 1095, 375},
                      isIcCore ? QStringLiteral("Removes the selected key from the list.")
                               : QStringLiteral("will remove the selected key."));

    // Two lines, reaching up into the free room under the description box so that both show whole.
    Label6 =
        forms::heading(this, QString(), QStringLiteral("Master Waffers - Load Bottom to Top"), {3600, 1260, 1935, 435});
    Label6->setWordWrap(true);
    const QStringList rowTips{QStringLiteral("Load these pins second"),
                              QStringLiteral("load these pins third."),
                              QStringLiteral(".etc"),
                              QStringLiteral(".etc"),
                              QStringLiteral(".etc"),
                              QString()};
    for (int row = 0; row < kWaferRows; ++row)
        lblTopPins[row] = makePinRow(this, QStringLiteral("lblTopPins%1").arg(row), 3720, 4200 - 480 * row, 2175, 375,
                                     isIcCore ? QString() : rowTips.at(row));
    lblTopPins[5]->hide();
    Label5 = forms::heading(this, QString(), QStringLiteral("Bottom Pins"), {3720, 4680, 2175, 255});
    lblBottomPins = makePinRow(this, QStringLiteral("lblBottomPins"), 3720, 4920, 2175, 375,
                               isIcCore ? QString() : QStringLiteral("Load these pins first"));

    Label3 = forms::heading(this, QString(), QStringLiteral("Change Keys With Access"), {6120, 120, 2655, 255});
    lstChanges =
        makeAccessList(this, "lstChanges", 6120, 360, 2655, 2205,
                       QStringLiteral("This is all Keys within this system, which are not Master Keys that will "
                                      "open this door."));
    Label4 = forms::heading(this, QString(), QStringLiteral("Master Keys With Access"), {6120, 2640, 2655, 255});
    lstMasterSort =
        makeAccessList(this, "lstMasterSort", 6120, 2880, 2655, 2010,
                       QStringLiteral("This is all Master Keys within this system, which will open this door."));
    Label7 = forms::heading(this, QString(), QStringLiteral("Phantom Keys"), {9000, 120, 1575, 255});
    lstAllCuts =
        makeAccessList(this, "lstAllCuts", 9000, 360, 1575, 4545,
                       QStringLiteral("These are all the Key Patterns which are not Change or Master Keys to this "
                                      "system which will open this door."));

    const struct
    {
        QPushButton** button;
        const char* name;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {&cmdPinning, "cmdPinning", "Pinning", "Shows the pinning required."},
        {&cmdAccess, "cmdAccess", "Access", "Displays All keys which will have access to this door."},
        {&cmdSave, "cmdSave", "&Save", "Save the cross keyed information."},
        {&cmdHelp, "cmdHelp", "&Help", ""},
        {&cmdPrint, "cmdPrint", "Print", "Print this information."},
        {&cmdDone, "cmdDone", "&Done", "Return to Main Page."},
    };
    int x = 240;
    for (const auto& b : buttons) {
        *b.button = forms::button(this, QString::fromLatin1(b.name), QString::fromLatin1(b.caption),
                                  {x, 5520, b.button == &cmdDone ? 1000 : 975, 375}, QString::fromLatin1(b.tip));
        x += 1200;
    }
    // The IC page explains only its buttons and the change-key list.
    if (isIcCore) {
        for (QWidget* w : std::initializer_list<QWidget*>{txtDoorLabel, txtDoorLocation, txtDoorDescription,
                                                          txtKeyID[0], lstChanges, lstMasterSort, lstAllCuts})
            w->setToolTip(QString());
    }
    Label9 = forms::label(this, QStringLiteral("Label9"),
                          QStringLiteral("WARNING!!!! - Quillon does not recomend Cross-Keying - This feature "
                                         "added by customer request,  All security faults due to cross - keying "
                                         "are at users own risk."),
                          {7320, 5040, 3375, 855});
    Label9->setWordWrap(true);
    QPalette red = Label9->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label9->setPalette(red);
    Picture1 = forms::control(new QLabel(this), QStringLiteral("Picture1"), {4440, 2520, 555, 555});
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->hide();

    connect(lstKeyIDs, &QListWidget::itemDoubleClicked, this, &CrossKeyPage::AddCrossKey);
    connect(cmdAssignTo, &QPushButton::clicked, this, &CrossKeyPage::AddCrossKey);
    connect(cmdRemoveFrom, &QPushButton::clicked, this, &CrossKeyPage::RemoveCrossKey);
    storesOnPress(cmdSave, [this] { return SaveCrossKeys(); });
    connect(cmdPinning, &QPushButton::clicked, this, &CrossKeyPage::CalcCrossKeyPinning);
    connect(cmdAccess, &QPushButton::clicked, this, &CrossKeyPage::cmdAccess_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &CrossKeyPage::PrintChart);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { unload(); });
    setCancelButtons({cmdDone});
}

void CrossKeyPage::Form_Load()
{
    m_logo = report::LoadReportLogo();
    const ProgramState& s = ps();
    cmdPinning->setEnabled(s.permReadPrintPinning);
    lstAllCuts->setVisible(s.permReadPrintPinning);
    cmdPrint->setEnabled(s.permReadPrintPinning && s.permRunReports);
    cmdAssignTo->setEnabled(s.permIssueKeys);
    cmdRemoveFrom->setEnabled(s.permIssueKeys);
    showChangedParts();
}

bool CrossKeyPage::showStoredKeyIds()
{
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const auto keyIds =
        system ? readKeyIdLines(*system, KeyIdKeys::ChangeKeys, KeyIdOrder::ByLabel, &error) : std::nullopt;
    if (!keyIds) {
        lstKeyIDs->clear();
        showDoorError(error);
        return false;
    }
    std::vector<forms::ListLine> lines;
    lines.reserve(keyIds->size());
    for (const KeyIdLine& keyId : *keyIds)
        lines.push_back({PadKeyID(keyId.label) + ShownDescription(keyId.description), {PadKeyID(keyId.label)}});
    forms::showLines(lstKeyIDs, std::move(lines));
    return true;
}

bool CrossKeyPage::showDoor(qint32 doorId)
{
    // Handed the door by the register, the page reads it itself: it depends on the door and its slots as stored.
    const db::RecordingReads own = readingAsItsOwn();
    const bool isAnotherDoor = doorId != m_doorId;
    // Another door replaces the slots shown: what was typed in them goes only as the operator answers.
    if (isAnotherDoor && !mayLeave()) {
        showForm();
        return false;
    }
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<Door> door = system ? findDoor(*system, doorId, &error) : std::nullopt;
    if (!door) {
        showDoorError(error.isEmpty() ? goneRowText(RowKind::Door) : error);
        return false;
    }
    m_doorId = doorId;
    m_shownDoor = {door->label, door->description, door->location};
    txtDoorLabel->setText(door->label);
    txtDoorDescription->setText(door->description);
    txtDoorLocation->setText(door->location);
    const std::optional<CrossKeys> keys = loadCrossKeys(*system, doorId, &error);
    if (!keys) {
        showDoorError(error);
        if (isAnotherDoor)
            binding().clear();
    } else if (isAnotherDoor) {
        binding().show(slotRow(*keys));
    } else {
        binding().refresh(slotRow(*keys));
    }
    for (QLineEdit* slot : txtKeyID)
        slot->setCursorPosition(0);
    showForm();
    return true;
}

bool CrossKeyPage::showDoorTextsAsStored()
{
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<Door> door = system ? findDoor(*system, m_doorId, &error) : std::nullopt;
    if (!door) {
        // A door deleted meanwhile keeps the texts shown; its save says it is gone.
        if (error.isEmpty())
            return true;
        showDoorError(error);
        return false;
    }
    StoredChanges changes;
    const auto follow = [&changes](QLineEdit* box, const QString& shown, const QString& stored) {
        changes.follow(shown, stored, box->text(), [box](const QString& text) { box->setText(text); });
    };
    follow(txtDoorLabel, m_shownDoor.label, door->label);
    follow(txtDoorLocation, m_shownDoor.location, door->location);
    follow(txtDoorDescription, m_shownDoor.description, door->description);
    m_shownDoor = {door->label, door->description, door->location};
    return true;
}

bool CrossKeyPage::showStoredDoor()
{
    if (m_doorId == 0)
        return true;
    // Taken before the slots are shown again, which empties the lists of a standard page.
    const bool isAccessShown = lstChanges->count() > 0;
    const CrossKeys shown = slotTexts();
    if (!showDoorTextsAsStored())
        return false;
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<CrossKeys> keys = system ? loadCrossKeys(*system, m_doorId, &error) : std::nullopt;
    if (!keys) {
        showDoorError(error);
        return false;
    }
    binding().refresh(slotRow(*keys));
    // What was worked out from the slots is worked out again for the slots they are now.
    return slotTexts() == shown || showWorkedOut(isAccessShown);
}

bool CrossKeyPage::showWorkedOut(bool isAccessShown)
{
    if (isAccessShown)
        return CalcKeysWithAccess();
    return lblBottomPins->text().isEmpty() || CalcCrossKeyPinning();
}

CrossKeys CrossKeyPage::slotTexts() const
{
    CrossKeys keys;
    for (int slot = 0; slot < kCrossKeySlots; ++slot)
        keys[slot] = txtKeyID[slot]->text();
    return keys;
}

bool CrossKeyPage::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = std::find(txtKeyID.begin(), txtKeyID.end(), watched);
    if (found != txtKeyID.end()) {
        QLineEdit* box = *found;
        switch (event->type()) {
        case QEvent::FocusIn:
            m_focusedKeySlot = int(found - txtKeyID.begin()) + 1;
            break;
        case QEvent::FocusOut:
            // A slot keeps its Key ID as typed, so that a letter can still be added at its caret (the stored form's
            // padding would fill the box); the store pads it. A slot of blanks holds nothing.
            if (!forms::isPassingFocus(static_cast<QFocusEvent*>(event)->reason()) && isEmptyCrossKey(box->text()))
                box->clear();
            break;
        case QEvent::MouseButtonDblClick:
            box->setFocus();
            m_focusedKeySlot = int(found - txtKeyID.begin()) + 1;
            RemoveCrossKey();
            return true;
        default:
            break;
        }
    }
    return forms::Form::eventFilter(watched, event);
}

void CrossKeyPage::slotChanged()
{
    // The lists no longer belong to the slots; the IC page keeps them until the next calculation.
    if (!m_isIcCore) {
        lstChanges->clear();
        lstMasterSort->clear();
    }
}

void CrossKeyPage::AddCrossKey()
{
    const QList<QListWidgetItem*> chosen = lstKeyIDs->selectedItems();
    if (chosen.isEmpty())
        return;
    const QString keyId = chosen.first()->data(Qt::UserRole).toString();
    QLineEdit* target = txtKeyID.back();
    for (QLineEdit* box : txtKeyID) {
        if (isEmptyCrossKey(box->text()) || namesKeyId(box->text(), keyId)) {
            target = box;
            break;
        }
    }
    setSlotText(target, keyId);
}

void CrossKeyPage::RemoveCrossKey()
{
    if (m_focusedKeySlot < 1 || m_focusedKeySlot > kCrossKeySlots)
        return;
    txtKeyID[m_focusedKeySlot - 1]->clear();
    // The keys below move up one place each, down to where two empty slots meet.
    for (int k = 0; k < kCrossKeySlots - 1; ++k) {
        if (isEmptyCrossKey(txtKeyID[k]->text())) {
            setSlotText(txtKeyID[k], txtKeyID[k + 1]->text());
            txtKeyID[k + 1]->clear();
        }
        if (isEmptyCrossKey(txtKeyID[k]->text()))
            break;
    }
}

bool CrossKeyPage::SaveCrossKeys()
{
    // A slot not typed goes to the store as it was read.
    const forms::FieldValues slotValues = binding().toStore();
    CrossKeys keys;
    for (int slot = 0; slot < kCrossKeySlots; ++slot)
        keys[slot] = slotValues.value(slotField(slot)).toString();
    QString error;
    bool saved;
    {
        const BusyCursor busy;
        const std::optional<ActiveSystem> system = activeSystem(&error);
        saved = system && saveCrossKeys(*system, m_doorId, keys, &error);
    }
    if (!saved) {
        // A key gone from the slots is said with the keys there are now; the slots stay for the operator to mend.
        if (refusalOf(error) == WriteRefusal::KeyIdGone) {
            answerGoneWrite(error, [this] {
                const auto reading = readingPart(kKeyIdsPart);
                showStoredKeyIds();
            });
            return false;
        }
        // With its door gone the page has nothing left to show or store: the register shows the doors there are.
        const bool answered = answerGoneWrite(error, [this] {
            binding().drop();
            unload();
            if (isDoorRegisterLoaded())
                frmDoors().RefreshDoorRegister();
        });
        if (!answered)
            showDoorError(error);
        return false;
    }
    // The slots as stored: Key IDs in their stored form, blank slots empty.
    for (QString& key : keys)
        key = isEmptyCrossKey(key) ? QString() : PadKeyID(key);
    binding().show(slotRow(keys));
    for (QLineEdit* slot : txtKeyID)
        slot->setCursorPosition(0);
    return true;
}

std::optional<::CrossKeyPinning> CrossKeyPage::pinSlots()
{
    const ProgramState& s = ps();
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<OpenSystemFacts> facts = system ? openSystemFacts(*system, &error) : std::nullopt;
    if (!facts) {
        showDoorError(error);
        return std::nullopt;
    }
    std::vector<QString> cuts;
    for (const QString& keyId : slotTexts())
        cuts.push_back(cutsOfKeyId(*system, keyId));
    const ::CrossKeyPinning pinning =
        ::CalcCrossKeyPinning(system->pinCount, facts->grandMaster, cuts,
                              m_isIcCore ? std::optional<QString>(system->controlKeyCuts) : std::nullopt);
    if (s.permReadPrintPinning) {
        for (int row = 0; row < kWaferRows; ++row)
            lblTopPins[row]->setText(pinning.waferRows[row]);
        lblBottomPins->setText(pinning.bottomPins);
        showIcPins(pinning, system->pinCount);
    }
    return pinning;
}

bool CrossKeyPage::CalcCrossKeyPinning()
{
    const auto reading = readingPart(kWorkedOutPart);
    return !ps().permReadPrintPinning || pinSlots();
}

void CrossKeyPage::cmdAccess_Click()
{
    if (dialogs::MsgBox(QStringLiteral("This will take several minutes! Are you sure?"), dialogs::vbOKCancel,
                        QStringLiteral("Calculate Keys with Access")) != dialogs::vbOK)
        return;
    // The calculation holds the window for minutes: it shows itself whole first, not the question's ghost.
    repaint();
    CalcKeysWithAccess();
}

bool CrossKeyPage::CalcKeysWithAccess()
{
    const auto reading = readingPart(kWorkedOutPart);
    const BusyCursor busy;
    const std::optional<::CrossKeyPinning> pinning = pinSlots();
    if (!pinning)
        return false;
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    std::optional<PatternIndex> read = system ? PatternIndex::ofSystem(*system, &error) : std::nullopt;
    if (!read) {
        showDoorError(error);
        return false;
    }
    const auto patterns = std::make_shared<const PatternIndex>(std::move(*read));
    // The busy picture turns only once the work has taken long enough to be seen waiting, a frame at a time.
    QElapsedTimer clock;
    clock.start();
    int frame = 0;
    const auto keys =
        std::make_shared<const KeysWithAccess>(::CalcKeysWithAccess(pinning->depths, *patterns, [&](qsizetype) {
            if (clock.elapsed() < kBusyFrameMs * (frame + 1))
                return;
            Picture1->setPixmap(QPixmap::fromImage(busyFrame(frame++)));
            Picture1->show();
            Picture1->repaint();
        }));
    showKeysWithAccess(patterns, keys, *lstAllCuts, *lstChanges, *lstMasterSort);
    if (!m_isIcCore)
        Label7->setText(QStringLiteral("%1 Phantom Keys").arg(keys->phantomKeys.size()));
    Picture1->hide();
    return true;
}

void CrossKeyPage::PrintChart()
{
    const ProgramState& s = ps();
    if (!s.permReadPrintPinning || !s.permRunReports)
        return;
    // The chart prints the slots as stored, or as the operator chose to leave them.
    if (!mayLeave())
        return;
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<OpenSystemFacts> facts = system ? openSystemFacts(*system, &error) : std::nullopt;
    if (!facts) {
        showDoorError(error);
        return;
    }
    CrossKeyedChart chart;
    chart.isIcCore = m_isIcCore;
    chart.systemName = facts->name;
    chart.logo = m_logo;
    chart.doorLabel = txtDoorLabel->text();
    chart.doorLocation = txtDoorLocation->text();
    chart.doorDescription = txtDoorDescription->text();
    chart.crossKeys = slotTexts();
    for (int row = 0; row < kWaferRows; ++row)
        chart.waferRows[row] = lblTopPins[row]->text();
    chart.bottomPins = lblBottomPins->text();
    chart.driverPins = driverPinsText();
    chart.controlPins = controlPinsText();
    chart.masterKeys = lstMasterSort->lines();
    chart.changeKeys = lstChanges->lines();
    chart.pinLengths = LookUpPinSizes(system->keyDb, facts->lockBrand);
    const BusyCursor busy;
    printCrossKeyedChart(chart);
}

void CrossKeyPage::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel)
    if (!isDoorRegisterLoaded())
        return;
    // The cross keys saved here may have keyed the door anew: the register shows it and its lists as they are
    // stored now.
    FrmDoors& doors = frmDoors();
    if (doors.shownDoorId() == m_doorId) {
        doors.RefreshDoorRegister();
        doors.showDoor(m_doorId);
    }
    doors.showForm();
}

FrmCrossKeyed::FrmCrossKeyed() : CrossKeyPage(QStringLiteral("frmCrossKeyed"), false)
{
    setWindowTitle(QStringLiteral("Cross Keyed Doors"));
    setFixedSize(forms::px(10830), forms::px(6120));
    centerOnScreen();
}

FrmCrossKeyedIC::FrmCrossKeyedIC() : CrossKeyPage(QStringLiteral("frmCrossKeyedIC"), true)
{
    setWindowTitle(QStringLiteral("Cross Keyed Doors for IC Core 23"));
    setFixedSize(forms::px(10875), forms::px(6030));
    // One line over the driver pins, reaching left to show whole.
    Label6->setWordWrap(false);
    place(Label6, 3360, 1320, 2760, 255);
    // Each driver and control pin stands over its chamber's character in the rows below, whatever width the
    // rows' fixed-pitch face gives a character.
    const QFontMetricsF metrics(lblBottomPins->font());
    const qreal advance = metrics.horizontalAdvance(u'0');
    const qreal rowLeft = lblBottomPins->x() + lblBottomPins->contentsRect().left();
    const int width = qCeil(advance) + 2;
    for (int i = 0; i < 7; ++i) {
        const int left = qRound(rowLeft + (i + 0.5) * advance - width / 2.0);
        XlblDrivePins[i] = makePinRow(this, QStringLiteral("XlblDrivePins%1").arg(i), 0, 1560, 0, 375);
        XlblControlPins[i] = makePinRow(this, QStringLiteral("XlblControlPins%1").arg(i), 0, 1920, 0, 375);
        for (QLabel* pin : {XlblDrivePins[i], XlblControlPins[i]}) {
            pin->setGeometry(left, pin->y(), width, pin->height());
            pin->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        }
    }
    centerOnScreen();
}

void FrmCrossKeyedIC::showIcPins(const ::CrossKeyPinning& pinning, int pinCount)
{
    for (int i = 0; i < 7; ++i) {
        const bool used = i < pinCount && i < pinning.controlPins.size();
        XlblDrivePins[i]->setVisible(used);
        XlblControlPins[i]->setVisible(used);
        XlblDrivePins[i]->setText(used ? QString(pinning.driverPins.at(i)) : QString());
        XlblControlPins[i]->setText(used ? QString(pinning.controlPins.at(i)) : QString());
    }
}

QString FrmCrossKeyedIC::driverPinsText() const
{
    QString text;
    for (const QLabel* pin : XlblDrivePins)
        text += pin->text();
    return text;
}

QString FrmCrossKeyedIC::controlPinsText() const
{
    QString text;
    for (const QLabel* pin : XlblControlPins)
        text += pin->text();
    return text;
}

FrmCrossKeyed& frmCrossKeyed()
{
    return standardSlot();
}

FrmCrossKeyedIC& frmCrossKeyedIC()
{
    return icSlot();
}

void openCrossKeyPage(qint32 doorId)
{
    if (ps().hasControlKey)
        frmCrossKeyedIC().showDoor(doorId);
    else
        frmCrossKeyed().showDoor(doorId);
}
