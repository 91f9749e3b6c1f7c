/*
 * Runs the find window over the open key system: it finds a pattern by Key ID, cuts, serial number
 * or description, finds a key by unit ID, lists key users, departments and the keys issued to
 * them, and lists doors four ways. The constructor lays out the controls in twips and wires them,
 * and readInParts gets the parts that fill the lists, which are run again when what they read has
 * changed. searched() holds the system's patterns with a record of the tables read for them, and
 * reads them again only when that record is empty or has moved. A found pattern becomes ps()'s
 * current page and position before the main window is shown. A clicked user or department leaves
 * its listing in m_listKeys, so that showKeysListed can repeat it.
 */
#include "keyusers/FrmFindKey.h"

#include "common/CompanyTexts.h"
#include "common/KeyId.h"
#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "common/SearchPrefix.h"
#include "keyusers/Assignments.h"
#include "keyusers/KeyUnits.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/ListLines.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"
#include "platform/vb/VbText.h"
#include "shell/Departments.h"

#include <QFrame>
#include <QHash>
#include <QKeyEvent>

#include <algorithm>

namespace {

// Each list line carries its Key ID or door ID under its own role, so that a click reads it back
// without parsing the text.
constexpr int kKeyIdRole = Qt::UserRole;
constexpr int kDoorIdRole = Qt::UserRole + 1;

// The door-list button's caption is the door list's mode; cmdDoorList_Click steps through these
// four captions in turn.
const QString kByDoorId = QStringLiteral("by Door ID");
const QString kByLocation = QStringLiteral("by Location");
const QString kByDescription = QStringLiteral("by Description");
const QString kByDepartment = QStringLiteral("by Department");

// The find window writes its key-user lines its own way: the name modes put " - " after the ID.
QString findUserLine(const KeyUser& user, KeyUserListMode mode)
{
    // Only the two name modes have their own layout; ByUserId, and any mode the switch does not
    // name, fall to the line below, e.g. "123 Smith Ann - Shop".
    switch (mode) {
    case KeyUserListMode::ByLastName:
        return user.userIdNumber + QStringLiteral(" - ") + user.lastName + u' ' + user.firstName + u' ' +
               user.department;
    case KeyUserListMode::ByFirstName:
        return user.userIdNumber + QStringLiteral(" - ") + user.firstName + u' ' + user.lastName + u' ' +
               user.department;
    case KeyUserListMode::ByUserId:
        break;
    }
    return user.userIdNumber + u' ' + user.lastName + u' ' + user.firstName + QStringLiteral(" - ") + user.department;
}

void addSorted(QListWidget* list, std::vector<std::pair<QString, QVariant>> lines, int role)
{
    // A stable sort on case-blind text: lines that compare equal keep the order they came in.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    // Thousands of doors listed again after one was written elsewhere are compared with the lines held, not built anew.
    std::vector<forms::ListLine> shown;
    shown.reserve(lines.size());
    for (auto& [text, data] : lines) {
        // The value list is sized so that the role's offset from Qt::UserRole is its last index, 0
        // for kKeyIdRole and 1 for kDoorIdRole, and every entry before that is left invalid.
        QVariantList values(role - Qt::UserRole + 1);
        values.last() = std::move(data);
        shown.push_back({std::move(text), std::move(values)});
    }
    forms::showLines(list, std::move(shown));
}

bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Both the main Return key and the keypad Enter key count.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

FrmFindKey::FrmFindKey() : ActivityForm(QStringLiteral("frmFindKey"))
{
    // A key user saved here moves the key users alone: the patterns of a large system are not read again for it.
    // The keys before the doors: the doors by department are listed under the keys of each department.
    readInParts({[this] { return showDescriptions(); }, [this] { return showHighestUnit(); },
                 [this] { return showKeyUsers(); }, [this] { return showDepartments(); },
                 [this] { return FillDoorList(); }, [this] { return showKeysListed(); }});
    setWindowTitle(QStringLiteral("Corvanta II - Find Key or User"));
    // Taking away the maximize button and fixing the size keeps the twip-placed controls where
    // they were laid out.
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    setFixedSize(forms::px(9630), forms::px(8190));
    buildKeySearches();
    // A sunken rule at 2640 twips divides the key searches above from the user and door lists
    // below.
    auto* line = forms::control(new QFrame(this), QString(), {0, 2640, 9630, 30});
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    buildUserLists();
    buildDoorLists();
    connectControls();
    centerOnScreen();
}

void FrmFindKey::buildKeySearches()
{
    Label1 = forms::heading(this, QString(), QStringLiteral("Key Label"), {240, 120, 1095, 255});
    txtLabel = forms::textBox(this, QStringLiteral("txtLabel"), 20, {240, 360, 1335, 285},
                              QStringLiteral("Enter a Label you believe is in this system."));
    cmdFindLable = forms::button(this, QStringLiteral("cmdFindLable"), QStringLiteral("Go"), {1680, 360, 495, 255},
                                 QStringLiteral("Load Main Page with this Key."));
    Label6 = forms::heading(this, QString(), QStringLiteral("Key Cuts"), {240, 720, 1095, 255});
    txtCuts = forms::textBox(this, QStringLiteral("txtCuts"), 7, {240, 960, 1335, 285},
                             QStringLiteral("Enter the cuts from a key to determine it's location in this system."));
    cmdFindCuts = forms::button(this, QStringLiteral("cmdFindCuts"), QStringLiteral("Go"), {1680, 960, 495, 255},
                                QStringLiteral("Load Main Page with these cuts if existant."));
    Label7 = forms::heading(this, QString(), QStringLiteral("Serial Number"), {240, 1320, 1095, 255});
    txtSerial = forms::textBox(this, QStringLiteral("txtSerial"), 32767, {240, 1560, 1335, 285},
                               QStringLiteral("Every Master and Change key has a serial number above the Key ID box."));
    cmdFindSerial = forms::button(this, QStringLiteral("cmdFindSerial"), QStringLiteral("Go"), {1680, 1560, 495, 255},
                                  QStringLiteral("Find a Key ID by its' serial number."));
    Label4 = forms::heading(this, QString(), QStringLiteral("Description"), {2280, 120, 3200, 255});
    txtDescSearch = forms::textBox(this, QStringLiteral("txtDescSearch"), 32767, {5520, 120, 3255, 285});
    // lstKeyID is made later at this same rectangle, so the unit search's results cover the
    // description list while they are shown.
    lstDescriptions = forms::list(this, QStringLiteral("lstDescriptions"), {2280, 360, 6495, 2010});
    Command1 = forms::button(this, QStringLiteral("Command1"), QStringLiteral("Go"), {9000, 2040, 495, 375},
                             QStringLiteral("Load Main Page with this Description."));
    Command3 = forms::button(this, QStringLiteral("Command3"), QStringLiteral("&Help"), {3960, 7680, 1215, 375});
    HelpInfo = forms::label(this, QString(), QStringLiteral("Press F1 for Help"), {4200, 7680, 735, 495});
    // HelpInfo is hidden at once, so only the Help button shows in that place.
    HelpInfo->hide(); // lies under the Help button, as designed
    cmdExit = forms::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"), {5280, 7680, 1215, 375});
}

void FrmFindKey::buildUserLists()
{
    Label8 = forms::heading(this, QString(), QStringLiteral("Key Unit ID"), {240, 1920, 1095, 255});
    txtKeyUnit = forms::textBox(this, QStringLiteral("txtKeyUnit"), 20, {240, 2160, 1335, 285});
    Command2 = forms::button(this, QStringLiteral("Command2"), QStringLiteral("Go"), {1680, 2160, 495, 255});
    // Placed over lstDescriptions and hidden until findUnit shows it; Form_Load and Form_Activate
    // hide it again.
    lstKeyID = forms::list(this, QStringLiteral("lstKeyID"), {2280, 360, 6495, 2010},
                           QStringLiteral("Double Click the desired Key ID to load the Units Lising."));
    lstKeyID->hide();
    Label2 = forms::heading(this, QString(), QStringLiteral("Key User"), {240, 2880, 735, 255});
    cmdSearch = forms::button(this, QStringLiteral("cmdSearch"), listModeCaption(KeyUserListMode::ByUserId),
                              {1680, 2790, 1335, 255}, QStringLiteral("Click to Toggle List."));
    txtUserSearch = forms::textBox(this, QStringLiteral("txtUserSearch"), 32767, {3120, 2760, 2295, 285},
                                   QStringLiteral("Refine the List by typing."));
    lstUserList = forms::list(this, QStringLiteral("lstUserList"), {240, 3120, 5295, 1230},
                              QStringLiteral("Click Key User to see all keys."));
    Label3 = forms::heading(this, QString(), QStringLiteral("Department"), {240, 4440, 5295, 255});
    lstDepartment = forms::list(this, QStringLiteral("lstDepartment"), {240, 4680, 5295, 1230},
                                QStringLiteral("Click a department to see all keys."));
    lblListLabel = forms::heading(this, QString(), QStringLiteral("Keys Issued to User"), {240, 6000, 5295, 255});
    lstKeys = forms::list(this, QStringLiteral("lstKeys"), {240, 6240, 5295, 1230});
}

void FrmFindKey::buildDoorLists()
{
    Label5 = forms::heading(this, QString(), QStringLiteral("Doors"), {5760, 2760, 495, 255});
    cmdDoorList = forms::button(this, QStringLiteral("cmdDoorList"), kByDoorId, {6360, 2760, 1335, 255},
                                QStringLiteral("Click to Toggle List."));
    txtDoorSearch = forms::textBox(this, QStringLiteral("txtDoorSearch"), 32767, {7800, 2760, 1575, 285},
                                   QStringLiteral("Refine the List by typing."));
    lstDoors =
        forms::list(this, QStringLiteral("lstDoors"), {5760, 3120, 3615, 4350}, QStringLiteral("Click to load Door."));
    // lstDDoors takes lstDoors' place in the by Department mode, and FillDoorList shows one of the
    // two and hides the other.
    lstDDoors =
        forms::list(this, QStringLiteral("lstDDoors"), {5760, 3120, 3615, 4350}, QStringLiteral("Click to load Door."));
    lstDDoors->hide();
}

void FrmFindKey::connectControls()
{
    connect(cmdFindCuts, &QPushButton::clicked, this, &FrmFindKey::FindByCuts);
    connect(cmdFindLable, &QPushButton::clicked, this, &FrmFindKey::FindByLabel);
    connect(cmdFindSerial, &QPushButton::clicked, this, &FrmFindKey::FindBySerial);
    connect(Command1, &QPushButton::clicked, this, &FrmFindKey::FindByDescription);
    connect(lstDescriptions, &QListWidget::itemDoubleClicked, this, &FrmFindKey::FindByDescription);
    // Enter in the cuts box obeys the button's enabled state, which Form_Load sets from the
    // pinning permission.
    connect(txtCuts, &QLineEdit::returnPressed, this, [this] {
        if (cmdFindCuts->isEnabled())
            FindByCuts();
    });
    connect(txtLabel, &QLineEdit::returnPressed, this, &FrmFindKey::FindByLabel);
    connect(txtSerial, &QLineEdit::returnPressed, this, &FrmFindKey::FindBySerial);
    // A search lists the descriptions stored when it searches.
    connect(txtDescSearch, &QLineEdit::textChanged, this, [this] {
        // When showStoredIfWritten returns true the list is not filled again here.
        if (!showStoredIfWritten())
            FillDescriptionList();
    });
    // The filter turns Enter in the description list into a search; see eventFilter.
    lstDescriptions->installEventFilter(this);
    connect(Command3, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
    // cmdExit is handed to setCancelButtons as the window's cancel button.
    setCancelButtons({cmdExit});

    connect(Command2, &QPushButton::clicked, this, &FrmFindKey::findUnit);
    connect(txtKeyUnit, &QLineEdit::returnPressed, this, &FrmFindKey::findUnit);
    connect(lstKeyID, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openKeyInKeyUsers(item->data(kKeyIdRole).toString()); });
    connect(txtUserSearch, &QLineEdit::textChanged, this, &FrmFindKey::FillUserList);
    connect(cmdSearch, &QPushButton::clicked, this, [this] {
        // Clearing the search box starts the new mode's list from no search; the caption then
        // moves to the next mode.
        txtUserSearch->clear();
        if (const std::optional<KeyUserListMode> mode = listModeOfCaption(cmdSearch->text()))
            cmdSearch->setText(listModeCaption(nextListMode(*mode)));
        txtUserSearch->setFocus();
    });
    connect(lstUserList, &QListWidget::itemClicked, this, &FrmFindKey::lstUserList_Click);
    connect(lstDepartment, &QListWidget::itemClicked, this, &FrmFindKey::lstDepartment_Click);
    connect(lstKeys, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openKeyInKeyUsers(item->data(kKeyIdRole).toString()); });

    connect(cmdDoorList, &QPushButton::clicked, this, &FrmFindKey::cmdDoorList_Click);
    connect(txtDoorSearch, &QLineEdit::textChanged, this, &FrmFindKey::FillDoorList);
    // Both door lists answer the same way: a click selects a door and a double click opens it.
    for (QListWidget* list : {lstDoors, lstDDoors}) {
        connect(list, &QListWidget::itemClicked, this, &FrmFindKey::SelectDoor);
        connect(list, &QListWidget::itemDoubleClicked, this, &FrmFindKey::openDoor);
    }
}

bool FrmFindKey::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstDescriptions && isEnter(event)) {
        FindByDescription();
        // The Enter key is taken here, so the list does not handle it as well.
        return true;
    }
    return ActivityForm::eventFilter(watched, event);
}

void FrmFindKey::Form_Load()
{
    lstKeyID->hide();
    // Cuts may be searched only with the permission to read and print pinning; FindByCuts checks
    // it again.
    cmdFindCuts->setEnabled(ps().permReadPrintPinning);
    showWhatIsStored();
    // Read when the window opens, so that the first search finds at once.
    searched();
}

bool FrmFindKey::showWhatIsStored()
{
    const BusyCursor busy;
    return showChangedParts();
}

bool FrmFindKey::showDescriptions()
{
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    // Without an active system the error from activeSystem() is the one shown.
    std::optional<QStringList> descriptions = system ? readShownDescriptions(*system, &error) : std::nullopt;
    if (!descriptions) {
        showDatabaseError(error);
        return false;
    }
    // The descriptions are kept so that each change of the search text filters them without
    // reading the database.
    m_descriptions = std::move(*descriptions);
    FillDescriptionList();
    return true;
}

const SystemPatterns& FrmFindKey::searched()
{
    // The patterns are read again only when none are held or when the tables recorded for them
    // have changed since.
    if (m_systemRead.isEmpty() || m_systemRead.hasMoved()) {
        QString error;
        std::optional<SystemPatterns> patterns;
        db::TablesRead read;
        {
            // The recording lasts only for this block, so that read holds exactly the tables the
            // patterns came from.
            const db::RecordingReads recording(read);
            const std::optional<ActiveSystem> system = activeSystem(&error);
            patterns = system ? loadSystemPatterns(*system, &error) : std::nullopt;
        }
        // A failed read keeps the patterns and the record held before, so later finds search the
        // last good read; after a first failure they search an empty system.
        if (patterns) {
            m_system = std::move(*patterns);
            m_systemRead = std::move(read);
        } else {
            showDatabaseError(error);
        }
    }
    // What finds among them depends on what they were read from.
    db::RecordingReads::note(m_systemRead);
    // The reference is to the held member and stays valid across later calls, though they may fill
    // it anew.
    return m_system;
}

bool FrmFindKey::showHighestUnit()
{
    // The highest unit ID of the system, in the order of every unit list.
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<QString> highest =
        system ? highestUnitIdOfSystem(system->keyDb, system->number, &error) : QString();
    if (!highest)
        showDatabaseError(error);
    // With a failed read the tooltip still shows, ending with no unit ID.
    txtKeyUnit->setToolTip(QStringLiteral("Highest Unit Found ") + highest.value_or(QString()));
    return highest.has_value();
}

bool FrmFindKey::showKeyUsers()
{
    // A key user saved here is read alone, not the system's thousands again.
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const bool isRead = system && m_keyUsers.refresh(*system, &error);
    if (!isRead)
        showDatabaseError(error);
    FillUserList();
    return isRead;
}

bool FrmFindKey::showDepartments()
{
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<QStringList> stored =
        system ? readDepartments(system->keyDb, system->number, &error) : QStringList();
    if (!stored)
        showDatabaseError(error);
    std::vector<std::pair<QString, QVariant>> departments;
    // Only the names namedDepartments keeps are listed, each carrying its own name as its data.
    for (const QString& name : namedDepartments(stored.value_or(QStringList())))
        departments.emplace_back(name, name);
    addSorted(lstDepartment, departments, kKeyIdRole);
    return stored.has_value();
}

bool FrmFindKey::showKeysListed()
{
    // Before any user or department is clicked there are no keys to list, and the part counts as
    // read.
    return !m_listKeys || m_listKeys();
}

void FrmFindKey::Form_Activate()
{
    lstKeyID->hide();
}

void FrmFindKey::Form_Unload(bool& cancel)
{
    // Closing always goes back to the main window; cancel is never set.
    Q_UNUSED(cancel)
    nav().showMainWindow();
}

void FrmFindKey::showDatabaseError(const QString& error)
{
    // The cursor is restored first so that a busy cursor does not stay over the message box.
    restoreNormalCursor();
    dialogs::MsgBox(error, dialogs::vbOKOnly | dialogs::vbExclamation, appTitle());
}

void FrmFindKey::showFound(const FoundPattern* found, const QString& notFound)
{
    // An empty not-found text, as FindByDescription gives, makes a failed search silent.
    if (!found) {
        if (!notFound.isEmpty())
            dialogs::MsgBox(notFound, dialogs::vbOKOnly, appTitle());
        return;
    }
    // The angle and control-key rows have no cell to show.
    if (found->position > 109)
        return;
    // Page and position are set before the master message, so the main window opens on the found
    // cell.
    ps().currentPosition = found->position;
    ps().currentPage = found->page;
    // Positions 105 to 109 are higher masters: e.g. a key at 107 first tells the pages its keys
    // lie on, then the main window opens at that key's own page and position.
    if (found->position > 104) {
        const auto [lowest, highest] = masterPageRange(searched(), *found, ps().pinCount);
        dialogs::MsgBox(QStringLiteral("This key is a Master Key and can be found on Pages ") +
                            QString::number(lowest) + QStringLiteral(" to ") + QString::number(highest),
                        dialogs::vbOKOnly, QStringLiteral("Master Key"));
    }
    hideForm();
    nav().showMainWindow();
    restoreNormalCursor();
}

void FrmFindKey::FindByCuts()
{
    // Enter in the cuts box and the button are both held back without the pinning permission; this
    // check covers any other caller.
    if (!ps().permReadPrintPinning)
        return;
    // Each search first calls showStoredIfWritten, then searched(), which reads the patterns again
    // only if their tables have changed.
    showStoredIfWritten();
    showFound(findByCuts(searched().patterns, txtCuts->text(), ps().pinCount),
              QStringLiteral("Those cuts do not exist in this system."));
}

void FrmFindKey::FindByLabel()
{
    showStoredIfWritten();
    showFound(findByLabel(searched().patterns, txtLabel->text()),
              QStringLiteral("That Key ID does not exist in this system."));
}

void FrmFindKey::FindBySerial()
{
    showStoredIfWritten();
    showFound(findBySerial(searched().patterns, txtSerial->text()),
              QStringLiteral("That Serial Number does not exist in this system."));
}

void FrmFindKey::FindByDescription()
{
    // With no line chosen every description begins with the empty text: the first pattern is shown.
    const QList<QListWidgetItem*> selected = lstDescriptions->selectedItems();
    // Only the first selected line is searched.
    const QString line = selected.isEmpty() ? QString() : selected.first()->text();
    showStoredIfWritten();
    showFound(findByDescription(searched().patterns, line), QString());
}

void FrmFindKey::FillDescriptionList()
{
    lstDescriptions->clear();
    // descriptionLines picks the lines from the held descriptions, so typing causes no database
    // read.
    lstDescriptions->addItems(descriptionLines(m_descriptions, txtDescSearch->text()));
}

void FrmFindKey::findUnit()
{
    // The list is shown and cleared before the search, so it never shows an earlier search's
    // units.
    lstKeyID->show();
    lstKeyID->raise();
    lstKeyID->clear();
    const QString wanted = txtKeyUnit->text();
    QString error;
    const std::optional<std::vector<FoundUnit>> units =
        ps().keyDb ? unitsWithId(*ps().keyDb, ps().currentSystemID, wanted, &error) : std::vector<FoundUnit>();
    for (const FoundUnit& unit : units.value_or(std::vector<FoundUnit>())) {
        // A returned or lost unit is found by its ID and shows its marker.
        auto* item = new QListWidgetItem(
            unit.unitId == wanted ? unit.keyId : unit.keyId + QStringLiteral("  ") + unit.unitId, lstKeyID);
        item->setData(kKeyIdRole, unit.keyId);
    }
    if (!units) {
        showDatabaseError(error);
    } else if (units->empty()) {
        // An empty list over the descriptions would say nothing: the search says what it found.
        lstKeyID->hide();
        dialogs::MsgBox(QStringLiteral("No unit with the Unit ID \"%1\" exists in this system.").arg(wanted),
                        dialogs::vbOKOnly, appTitle());
        txtKeyUnit->setFocus();
        txtKeyUnit->selectAll();
    }
    // A single unit found needs no choice: its key is opened at once.
    if (lstKeyID->count() == 1) {
        lstKeyID->setCurrentRow(0);
        openKeyInKeyUsers(lstKeyID->item(0)->data(kKeyIdRole).toString());
    }
}

void FrmFindKey::openKeyInKeyUsers(const QString& keyId)
{
    // Trimmed, because the Key IDs carried here are taken from stored text.
    nav().openKeyInKeyUsers(keyId.trimmed());
    hideForm();
}

void FrmFindKey::FillUserList()
{
    const std::optional<KeyUserListMode> mode = listModeOfCaption(cmdSearch->text());
    const QString search = txtUserSearch->text();
    // The filter leaves out a user by returning nullopt; a caption that names no mode leaves out
    // every user.
    m_userLines.show(lstUserList, m_keyUsers, cmdSearch->text() + u'\n' + search,
                     [&mode, &search](const KeyUser& user) -> std::optional<QString> {
                         if (!mode || !passesSearch(comparedField(user, *mode), search))
                             return std::nullopt;
                         return findUserLine(user, *mode);
                     });
}

void FrmFindKey::lstUserList_Click(QListWidgetItem* item)
{
    lblListLabel->setText(QStringLiteral("Keys Assigned to ") + item->text());
    // The listing is kept with the user's ID number, so that showKeysListed can repeat it after
    // the data changes; it is also run now.
    m_listKeys = [this, userIdNumber = item->data(kKeyIdRole).toString()] { return listKeysOfUser(userIdNumber); };
    m_listKeys();
}

void FrmFindKey::lstDepartment_Click(QListWidgetItem* item)
{
    lblListLabel->setText(QStringLiteral("Keys Assigned to ") + item->text());
    // The department is kept by its shown text, and the listing is repeated the same way as a
    // user's.
    m_listKeys = [this, department = item->text()] { return listKeysOfDepartment(department); };
    m_listKeys();
}

bool FrmFindKey::listKeysOfUser(const QString& userIdNumber)
{
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    const std::optional<std::vector<Assignment>> assignments =
        system ? loadAssignmentsOfUser(*system, userIdNumber, &error) : std::nullopt;
    if (!assignments)
        showDatabaseError(error);
    std::vector<std::pair<QString, QVariant>> lines;
    for (const Assignment& a : assignments.value_or(std::vector<Assignment>()))
        lines.emplace_back(a.keyId + QStringLiteral("  ") + a.unitId, a.keyId);
    addSorted(lstKeys, lines, kKeyIdRole);
    return assignments.has_value();
}

bool FrmFindKey::listKeysOfDepartment(const QString& department)
{
    std::vector<std::pair<QString, QVariant>> lines;
    QString error;
    const std::optional<ActiveSystem> system = activeSystem(&error);
    bool isRead = system.has_value();
    for (const KeyUser& user : m_keyUsers.users()) {
        // After a failed read the remaining users are skipped, and one error message is shown for
        // all of them.
        if (!isRead || !isSameDepartment(user.department, department))
            continue;
        const std::optional<std::vector<Assignment>> assignments =
            loadAssignmentsOfUser(*system, user.userIdNumber, &error);
        isRead = assignments.has_value();
        for (const Assignment& a : assignments.value_or(std::vector<Assignment>()))
            lines.emplace_back(a.keyId + QStringLiteral("  ") + a.unitId + QStringLiteral(" - ") + user.userIdNumber +
                                   u' ' + user.lastName + u' ' + user.firstName,
                               a.keyId);
    }
    if (!isRead)
        showDatabaseError(error);
    addSorted(lstKeys, lines, kKeyIdRole);
    return isRead;
}

std::optional<std::vector<Door>> FrmFindKey::loadDoors(QString* error) const
{
    // With no key database open there are no doors, and this is not an error.
    if (!ps().keyDb)
        return std::vector<Door>();
    // Surrounding blanks are dropped from the map-file number; text that is not a number converts
    // to 0.
    return doorsOfMapSet(*ps().keyDb, ps().currentMapFileID.trimmed().toLongLong(), error);
}

void FrmFindKey::cmdDoorList_Click()
{
    const QString mode = cmdDoorList->text();
    // A caption outside the cycle starts it again at by Door ID.
    cmdDoorList->setText(mode == kByDoorId        ? kByLocation
                         : mode == kByLocation    ? kByDescription
                         : mode == kByDescription ? kByDepartment
                                                  : kByDoorId);
    FillDoorList();
}

bool FrmFindKey::FillDoorList()
{
    QString error;
    const std::optional<std::vector<Door>> doors = loadDoors(&error);
    // A failed read empties the door list before the message, so the list shows no doors from
    // another read.
    if (!doors) {
        lstDoors->clear();
        showDatabaseError(error);
        return false;
    }
    const QString mode = cmdDoorList->text();
    if (mode != kByDepartment) {
        lstDDoors->hide();
        lstDoors->show();
        std::vector<std::pair<QString, QVariant>> lines;
        for (const Door& door : *doors) {
            const QString& field = mode == kByLocation      ? door.location
                                   : mode == kByDescription ? door.description
                                                            : door.label;
            // Each mode filters on its own field, e.g. by Location: a door at "Hall" with label
            // "D12" is matched on "Hall" and shown as "Hall  D12".
            if (!passesSearch(field, txtDoorSearch->text()))
                continue;
            const QString text = mode == kByDoorId ? door.label : field + QStringLiteral("  ") + door.label;
            lines.emplace_back(text, door.doorId);
        }
        addSorted(lstDoors, lines, kDoorIdRole);
        return true;
    }
    // The by Department mode clears both lists and shows lstDDoors in front of lstDoors.
    lstDoors->clear();
    lstDDoors->clear();
    lstDDoors->show();
    lstDDoors->raise();
    QStringList departments;
    const std::optional<QStringList> stored =
        ps().keyDb ? readDepartments(*ps().keyDb, ps().currentSystemID, &error) : QStringList();
    if (!stored)
        showDatabaseError(error);
    for (const QString& name : stored.value_or(QStringList())) {
        // Empty names and names beginning with two blanks are not listed as departments.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("  ")))
            departments << name;
    }
    // The doors of each key in stored order, by the form that names the key however a door stores it.
    QHash<QString, std::vector<const Door*>> doorsOfKey;
    // Doors with no key are left out, and keys are matched by namedKeyForm on both sides so that
    // differing stored forms of one Key ID meet.
    for (const Door& door : *doors) {
        if (!isNoKeyId(door.cutsLabel))
            doorsOfKey[namedKeyForm(door.cutsLabel)].push_back(&door);
    }
    const std::vector<FoundPattern>& patterns = searched().patterns;
    for (const QString& department : departments) {
        // The department heading carries no door ID, so SelectDoor and openDoor pass over clicks
        // on it.
        new QListWidgetItem(department, lstDDoors);
        // Keys are taken in page and position order, and each key's doors follow indented under
        // its department.
        for (const FoundPattern& pattern : patterns) {
            if (isNoKeyId(pattern.label) || !isSameDepartment(pattern.department, department))
                continue;
            const auto keyed = doorsOfKey.constFind(namedKeyForm(pattern.label));
            if (keyed == doorsOfKey.cend())
                continue;
            for (const Door* door : *keyed) {
                auto* item = new QListWidgetItem(
                    QStringLiteral("  ") + door->label + QStringLiteral("  ") + door->description, lstDDoors);
                item->setData(kDoorIdRole, door->doorId);
            }
        }
    }
    // This reports only the department read; a failed door read has already returned false above.
    return stored.has_value();
}

void FrmFindKey::SelectDoor(QListWidgetItem* item)
{
    const QVariant doorId = item->data(kDoorIdRole);
    // Headings and other lines without a door ID do nothing.
    if (!doorId.isValid())
        return;
    QString error;
    // The doors are read again so that the selection matches what is stored now, not what the list
    // was built from.
    const std::optional<std::vector<Door>> doors = loadDoors(&error);
    if (!doors) {
        showDatabaseError(error);
        return;
    }
    for (const Door& door : *doors) {
        if (door.doorId != doorId.toInt())
            continue;
        // The door's key goes into the Key ID box with trailing blanks dropped, ready for a Key ID
        // search.
        txtLabel->setText(vb::rtrim(door.cutsLabel));
        ps().selectedDoorLabel = door.label;
        m_selectedDoorId = door.doorId;
    }
}

void FrmFindKey::openDoor(QListWidgetItem* item)
{
    if (!item->data(kDoorIdRole).isValid())
        return;
    // SelectDoor sets m_selectedDoorId, which is what is opened next.
    SelectDoor(item);
    nav().openDoor(m_selectedDoorId);
    hideForm();
}

FrmFindKey& frmFindKey()
{
    // The slot is a function-local static, so every call reaches the window held by the one slot.
    static forms::FormSlot<FrmFindKey> slot;
    return slot();
}
