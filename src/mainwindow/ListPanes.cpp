/*
 * Fills, lays out and relists the main window's three list panes (doors the selected key opens,
 * key users holding its units, every Key ID of the open system) and turns a clicked line into a
 * signal. Each public List call records the tables its listing reads, so showStoredLists can later
 * list a pane again only when those tables moved or another key is selected. Focus drives the
 * layout: a pane taking the focus hides the other two, grows and lists its lines, and losing the
 * focus brings the three back. Each line carries its kind and up to two values in item roles,
 * which lineClicked reads back.
 */
#include "mainwindow/ListPanes.h"

#include "common/DoorsOpened.h"
#include "common/FixedText.h"
#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "mainwindow/KeyIdLines.h"
#include "mainwindow/KeyIdRegister.h"
#include "mainwindow/RegisterRow.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ListLines.h"
#include "platform/forms/TextBoxes.h"
#include "platform/forms/Twips.h"
#include "platform/vb/VbText.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>

#include <vector>

namespace {

// The kind each line carries, read back by lineClicked to choose the signal; a kNoneLine emits
// nothing.
enum LineKind
{
    kNoneLine,
    kDoorLine,
    kUnitLine,
    kKeyIdLine,
};
// Item roles: the line's kind, then its values (door ID; key user ID; page then position).
constexpr int kKindRole = Qt::UserRole;
constexpr int kFirstRole = Qt::UserRole + 1;
constexpr int kSecondRole = Qt::UserRole + 2;

const QString kNone = QStringLiteral("None");
const QString kSearchTip = QStringLiteral("Type the resrticiton text then click on List.");

QLineEdit* makeSearch(QWidget* window, const QString& name, int top, const QFont& font)
{
    // Geometry is in twips, converted by the forms helpers; all three search boxes share the tip
    // and stand at the same left and width.
    auto* box = forms::control(new QLineEdit(window), name, {2040, top, 1335, 285}, kSearchTip);
    box->setFont(font);
    return box;
}

QListWidget* makeList(QWidget* window, const QString& name, const QString& tip, int top, int height, const QFont& font)
{
    auto* list = forms::list(window, name, {120, top, 3255, height}, tip);
    list->setFont(font);
    // Sorting on, so every line added lands in text order.
    list->setSortingEnabled(true);
    return list;
}

void setTopAndHeight(QWidget* widget, int top, int height)
{
    // Top and height are given in twips and converted; left and width stay as the widget has them.
    widget->setGeometry(widget->x(), forms::px(top), widget->width(), forms::px(height));
}

// A door line of the doors pane and the door it hands on.
struct ListedDoor
{
    QString line;
    qint32 doorId = 0;
};

// The doors of the doors recordset whose label passes the search and that the selected key opens (DoorsOpened), in
// the recordset's order. The keys are those of the register. A cross-keyed door's cross keys are read from the rows of
// the system the door belongs to; when they cannot be read, it is listed as a door pinned for its own key.
std::vector<ListedDoor> doorsOpenedBy(const SelectedKey& key, bool isMasterPlace, const QString& search)
{
    struct PassingDoor
    {
        QString description;
        qint32 doorId = 0;
        QString label;
    };
    // One entry per door handed to DoorsOpened, in the same order, so each place doorsOf returns
    // indexes this vector; the two must stay in step.
    std::vector<PassingDoor> passing;
    db::Recordset& doors = ps().rsDoors;
    if (!doors.isOpen())
        return {};
    DoorsOpened opened(key.pinCount, key.grandMaster);
    db::Recordset& rsAllKeys = ps().rsAllKeys;
    // Each register row is handed to DoorsOpened both as a cylinder key and as a registered key; a
    // closed register adds none.
    if (rsAllKeys.isOpen()) {
        for (rsAllKeys.moveFirst(); !rsAllKeys.eof(); rsAllKeys.moveNext()) {
            const RegisterRow row = registerRowOf(rsAllKeys, {RegisterField::KeyId, RegisterField::Cuts});
            opened.addCylinderKey(row.keyId, row.cuts);
            opened.addRegisteredKey(row.keyId, row.cuts);
        }
    }
    QHash<SystemNumber, DoorCrossKeys> crossKeysBySystem;
    for (doors.moveFirst(); !doors.eof(); doors.moveNext()) {
        const QString label = doors.text(QStringLiteral("DoorLabel"));
        if (!passesSearch(label, search))
            continue;
        const qint32 doorId = qint32(doors.number(QStringLiteral("DoorID")));
        KeyedDoor door{doors.text(QStringLiteral("CutsLabel")), doors.value(QStringLiteral("Crosskeyed")).toBool(), {}};
        if (door.isCrossKeyed && ps().keyDb) {
            const auto number = SystemNumber(doors.integer(QStringLiteral("SystemNumber")));
            auto found = crossKeysBySystem.constFind(number);
            // Each system's cross keys are read once per listing, and a failed read is cached as
            // an empty set, so it is not retried for the system's later doors.
            if (found == crossKeysBySystem.constEnd())
                found =
                    crossKeysBySystem.insert(number, readDoorCrossKeys(*ps().keyDb, number).value_or(DoorCrossKeys()));
            // value() on a door absent from the set gives no cross keys; with no key database the
            // door keeps none either.
            door.crossKeys = found->value(doorId);
        }
        opened.addDoor(door);
        // The line is made for the doors listed only: the description as stored for now.
        passing.push_back({doors.text(QStringLiteral("DoorDescription")), doorId, label});
    }
    std::vector<ListedDoor> listed;
    for (int place : opened.doorsOf({key.keyIdText, key.cuts, isMasterPlace})) {
        const PassingDoor& door = passing[size_t(place)];
        // The door's label, five blanks, then its description as shown.
        listed.push_back({door.label + QString(5, u' ') + ShownDescription(door.description), door.doorId});
    }
    return listed;
}

} // namespace

int keyIdColumnWidth(const std::vector<PatternRow>& patterns)
{
    // Example: labels "K12  " and "B3" trim to 3 and 2 characters, giving width 3; no patterns
    // give 0.
    int width = 0;
    for (const PatternRow& pattern : patterns)
        width = qMax(width, int(vb::rtrim(pattern.label).size()));
    return width;
}

QString keyIdLine(const QString& label, const QString& department, const QString& description, int width)
{
    // The label is padded by twelve blanks then cut to width, the department padded or cut to six,
    // then two blanks and the description: width 3, "K1", "ADM" gives "K1 " + " " + "ADM   " + "
    // " + description.
    return (label + QString(12, u' ')).left(width) + u' ' + (department + QString(6, u' ')).left(6) +
           QStringLiteral("  ") + ShownDescription(description);
}

ListPanes::ListPanes(QWidget* window, std::function<SelectedKey()> selectedKey)
    : QObject(window), m_selectedKey(std::move(selectedKey))
{
    // Fixed-pitch, so that the columns of the lines stand under each other.
    const QFont font(QStringLiteral("Courier New"), 9);

    Label30 = forms::label(window, QStringLiteral("Label30"), QStringLiteral("Doors"), {120, 3360, 1300, 240});
    cmdListDoors = forms::button(window, QStringLiteral("cmdListDoors"), QStringLiteral("List"), {1440, 3360, 495, 255},
                                 QStringLiteral("Lists all doors which can be opened by the selected key."));
    txtSearchDoor = makeSearch(window, QStringLiteral("txtSearchDoor"), 3360, font);
    lstActiveDoors = makeList(window, QStringLiteral("lstActiveDoors"),
                              QStringLiteral("Click a door ID to edit that door info."), 3600, 510, font);
    Label1_0 = forms::label(window, QStringLiteral("Label1_0"), QStringLiteral("Key Users"), {120, 4320, 1300, 240});
    cmdListUsers = forms::button(window, QStringLiteral("cmdListUsers"), QStringLiteral("List"), {1440, 4320, 495, 255},
                                 QStringLiteral("List all Key Users who have been issued this key."));
    txtSearchUser = makeSearch(window, QStringLiteral("txtSearchUser"), 4320, font);
    lstKeyUsers = makeList(window, QStringLiteral("lstKeyUsers"), QStringLiteral("Click a User Name to edit User Info"),
                           4560, 735, font);
    Label3 = forms::label(window, QStringLiteral("Label3"), QStringLiteral("All Key IDs"), {120, 5430, 1300, 240});
    cmdKeyList = forms::button(window, QStringLiteral("cmdKeyList"), QStringLiteral("List"), {1440, 5400, 495, 255},
                               QStringLiteral("List all Key ID's in System, Click ID to load Info."));
    txtSearchAll = makeSearch(window, QStringLiteral("txtSearchAll"), 5400, font);
    lstAllIDs = makeList(window, QStringLiteral("lstAllIDs"),
                         QStringLiteral("Click a Key ID to shift the Page View to that ID."), 5640, 960, font);

    // Clearing isListExpanded lets the list's focus-in expand the pane and list it; the listing
    // started here then sees that and does not list a second time.
    connect(cmdListDoors, &QPushButton::clicked, this, [this] {
        isListExpanded = false;
        ListDoorsOfKey();
    });
    connect(cmdListUsers, &QPushButton::clicked, this, [this] {
        isListExpanded = false;
        ListKeyHolders();
    });
    connect(cmdKeyList, &QPushButton::clicked, this, [this] {
        isListExpanded = false;
        ListAllKeyIds();
    });
    // Lists report clicks and focus changes; search boxes are watched only for losing the focus.
    for (QListWidget* list : {lstActiveDoors, lstKeyUsers, lstAllIDs}) {
        connect(list, &QListWidget::itemClicked, this, &ListPanes::lineClicked);
        list->installEventFilter(this);
    }
    for (QLineEdit* box : {txtSearchDoor, txtSearchUser, txtSearchAll})
        box->installEventFilter(this);
}

bool ListPanes::eventFilter(QObject* watched, QEvent* event)
{
    // Another window or program active for a while leaves the search box as it was: no search runs, the focus stays.
    if (event->type() == QEvent::FocusOut && !forms::isPassingFocus(static_cast<QFocusEvent*>(event)->reason())) {
        if (watched == txtSearchDoor)
            ListDoorsOfKey();
        else if (watched == txtSearchUser)
            ListKeyHolders();
        else if (watched == txtSearchAll)
            ListAllKeyIds();
        else
            RestoreListLayout();
    } else if (event->type() == QEvent::FocusIn && !isListExpanded) {
        if (watched == lstActiveDoors) {
            expand(lstActiveDoors);
            ListDoorsOfKey();
            isListExpanded = true;
        } else if (watched == lstKeyUsers) {
            expand(lstKeyUsers);
            Label30->setText(QStringLiteral("Key Users"));
            ListKeyHolders();
            isListExpanded = true;
        } else if (watched == lstAllIDs) {
            expand(lstAllIDs);
            Label30->setText(QStringLiteral("All Key IDs"));
            ListAllKeyIds();
            isListExpanded = true;
        }
    }
    // The event is never swallowed: the watched widget still gets it.
    return QObject::eventFilter(watched, event);
}

void ListPanes::expand(QListWidget* list)
{
    // The other two panes hide while one is expanded; All Key IDs also widens to 8000 twips for
    // its long lines, and raise keeps it over neighbouring controls.
    for (QListWidget* other : {lstActiveDoors, lstKeyUsers, lstAllIDs})
        other->setVisible(other == list);
    setTopAndHeight(list, 3600, 3000);
    if (list == lstAllIDs)
        list->resize(forms::px(8000), list->height());
    list->raise();
}

void ListPanes::RestoreListLayout()
{
    // Back to three stacked panes, All Key IDs at its narrow width and the top label back to the
    // doors pane's.
    setTopAndHeight(lstActiveDoors, 3600, 510);
    for (QListWidget* list : {lstActiveDoors, lstKeyUsers, lstAllIDs})
        list->setVisible(true);
    setTopAndHeight(lstKeyUsers, 4560, 735);
    setTopAndHeight(lstAllIDs, 5760, 960);
    lstAllIDs->resize(forms::px(3255), lstAllIDs->height());
    Label30->setText(QStringLiteral("Doors    "));
}

void ListPanes::clearKeyLists()
{
    lstActiveDoors->clear();
    lstKeyUsers->clear();
}

// The line's kind and values go into the roles lineClicked reads; unused values stay invalid.
void ListPanes::addLine(QListWidget* list, const QString& text, int kind, const QVariant& a, const QVariant& b)
{
    auto* item = new QListWidgetItem(text);
    item->setData(kKindRole, kind);
    item->setData(kFirstRole, a);
    item->setData(kSecondRole, b);
    list->addItem(item);
}

bool ListPanes::isListedOnFocus(QListWidget* list)
{
    // A relisting must not move the focus, so it lists directly.
    if (m_isRelisting)
        return false;
    // The pane taking the focus expands it, and lists its lines there: they are listed once.
    const bool wasExpanded = isListExpanded;
    // setFocus raises FocusIn only when the list lacks the focus; the filter then lists the pane
    // and sets isListExpanded, which tells the caller it is listed already.
    list->setFocus();
    return !wasExpanded && isListExpanded;
}

QString ListPanes::selectedKeyText() const
{
    const SelectedKey key = m_selectedKey();
    // Key ID and cuts joined by a newline identify the selected key when a stored listing is
    // checked.
    return key.keyIdText + u'\n' + key.cuts;
}

void ListPanes::listPane(Listing& listing, bool isOfTheKey, void (ListPanes::*list)())
{
    // A fresh Listing records the reads; the stored one is replaced only after the recording ends,
    // so a nested listing's result is the one kept.
    Listing listed;
    listed.key = isOfTheKey ? selectedKeyText() : QString();
    {
        const db::RecordingReads recording(listed.read);
        (this->*list)();
    }
    listing = std::move(listed);
}

void ListPanes::showStoredPane(QListWidget* pane, Listing& listing, bool isOfTheKey, void (ListPanes::*list)())
{
    // An empty pane was never listed or was cleared, so there is nothing to show again.
    if (pane->count() == 0)
        return;
    // Shown as listed only when reads were recorded, none of those tables moved and, for the key's
    // panes, the same key is selected.
    const bool isAsListed =
        !listing.read.isEmpty() && !listing.read.hasMoved() && (!isOfTheKey || listing.key == selectedKeyText());
    if (isAsListed)
        db::RecordingReads::note(listing.read);
    else
        listPane(listing, isOfTheKey, list);
}

void ListPanes::ListDoorsOfKey()
{
    listPane(m_doorsListing, true, &ListPanes::listDoorsOfKey);
}

void ListPanes::ListKeyHolders()
{
    listPane(m_holdersListing, true, &ListPanes::listKeyHolders);
}

void ListPanes::ListAllKeyIds()
{
    listPane(m_keyIdsListing, false, &ListPanes::listAllKeyIds);
}

void ListPanes::listDoorsOfKey()
{
    if (isListedOnFocus(lstActiveDoors))
        return;
    BusyCursor busy;
    lstActiveDoors->clear();
    const SelectedKey key = m_selectedKey();
    // A master lists its doors even with an empty Key ID box.
    if (!key.isMaster && isKeyIdBoxEmpty(key.keyIdText)) {
        addLine(lstActiveDoors, kNone, kNoneLine);
        return;
    }
    const int position = ps().currentPosition;
    // Example: position 14 (14 % 5 = 4) or 80 is a master place, position 15 is not.
    const bool isMasterPlace = position > 78 || position % 5 == 4;
    // A master lists a door line once, however many of its keys open doors of that line. The lines are sorted once,
    // when all are in, not as each comes.
    QSet<QString> lines;
    // Sorting off while filling; turning it back on sorts all lines once.
    lstActiveDoors->setSortingEnabled(false);
    for (const ListedDoor& door : doorsOpenedBy(key, isMasterPlace, txtSearchDoor->text())) {
        if (isMasterPlace && lines.contains(door.line))
            continue;
        lines.insert(door.line);
        addLine(lstActiveDoors, door.line, kDoorLine, door.doorId);
    }
    lstActiveDoors->setSortingEnabled(true);
    // The set holds every line added, so it is empty only when no door was listed.
    if (lines.isEmpty())
        addLine(lstActiveDoors, kNone, kNoneLine);
}

void ListPanes::listKeyHolders()
{
    BusyCursor busy;
    lstKeyUsers->clear();
    const SelectedKey key = m_selectedKey();
    // Checked before the focus is taken, so an empty Key ID box gives the None line without
    // expanding the pane.
    if (isKeyIdBoxEmpty(key.keyIdText)) {
        addLine(lstKeyUsers, kNone, kNoneLine);
        return;
    }
    if (isListedOnFocus(lstKeyUsers))
        return;
    db::Recordset& units = ps().rsUsertoUnit;
    db::Recordset& users = ps().rsKeyUsers;
    const QString search = txtSearchUser->text();
    bool any = false;
    if (units.isOpen()) {
        for (units.moveFirst(); !units.eof(); units.moveNext()) {
            if (!namesKeyId(units.text(QStringLiteral("KeyID")), key.keyIdText))
                continue;
            const QString userId = units.text(QStringLiteral("UserID"));
            QString name;
            if (users.isOpen()) {
                // Every user row is scanned: the last with the unit's user ID gives the name, and
                // none leaves it empty for the search to judge.
                for (users.moveFirst(); !users.eof(); users.moveNext()) {
                    if (users.text(QStringLiteral("UserIDNumber")) == userId)
                        name = users.text(QStringLiteral("Lastname")) + u' ' + users.text(QStringLiteral("Firstname"));
                }
            }
            if (!passesSearch(name, search))
                continue;
            // Line "UnitID - UserID   Lastname Firstname"; the user ID is handed on trimmed when
            // clicked.
            addLine(lstKeyUsers,
                    units.text(QStringLiteral("UnitID")) + QStringLiteral(" - ") + userId + QStringLiteral("   ") +
                        name,
                    kUnitLine, userId);
            any = true;
        }
    }
    if (!any)
        addLine(lstKeyUsers, kNone, kNoneLine);
}

void ListPanes::listAllKeyIds()
{
    if (isListedOnFocus(lstAllIDs))
        return;
    {
        BusyCursor busy;
        const std::optional<ActiveSystem> system = activeSystem();
        // No open system or a failed read lists nothing.
        const std::optional<std::vector<PatternRow>> patterns = system ? readKeyIdLinePatterns(*system) : std::nullopt;
        std::vector<forms::ListLine> lines;
        if (patterns) {
            // Width is taken over every row read, before the search and position filters, so the
            // column does not change with the search.
            const int width = keyIdColumnWidth(*patterns);
            const QString search = txtSearchAll->text();
            for (const PatternRow& pattern : *patterns) {
                // Blank labels, positions from 189 up and labels failing the search are left out.
                if (isKeyIdBoxEmpty(pattern.label) || pattern.position >= 189 || !passesSearch(pattern.label, search))
                    continue;
                lines.push_back({keyIdLine(pattern.label, pattern.department, pattern.description, width),
                                 {kKeyIdLine, pattern.pageNumber, pattern.position}});
            }
        }
        forms::showLines(lstAllIDs, std::move(lines));
    }
}

void ListPanes::showStoredLists()
{
    // Set for all three panes so none takes the focus; doors, key users, then Key IDs.
    m_isRelisting = true;
    showStoredPane(lstActiveDoors, m_doorsListing, true, &ListPanes::listDoorsOfKey);
    showStoredPane(lstKeyUsers, m_holdersListing, true, &ListPanes::listKeyHolders);
    showStoredPane(lstAllIDs, m_keyIdsListing, false, &ListPanes::listAllKeyIds);
    m_isRelisting = false;
}

void ListPanes::unchooseLine()
{
    for (QListWidget* list : {lstActiveDoors, lstKeyUsers, lstAllIDs}) {
        // Blocked so clearing the choice emits no selection or current-item signals.
        const QSignalBlocker quiet(list);
        list->clearSelection();
        list->setCurrentItem(nullptr);
    }
}

void ListPanes::lineClicked(QListWidgetItem* item)
{
    switch (item->data(kKindRole).toInt()) {
    case kDoorLine:
        emit doorChosen(item->data(kFirstRole).toInt());
        break;
    case kUnitLine:
        emit keyUserChosen(item->data(kFirstRole).toString().trimmed());
        break;
    case kKeyIdLine:
        emit keyIdChosen(item->data(kFirstRole).toInt(), item->data(kSecondRole).toInt());
        break;
    // None lines carry no kind value to hand on.
    default:
        break;
    }
}
