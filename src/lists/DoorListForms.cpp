/*
 * Builds the three door-list windows on one shared base. Each window fills its picker from a
 * candidate source. On Print, the base reads the door-list rows once, turns the print list into
 * engine entries through the virtual printKeys, and hands them to printDoorList with the window's
 * list kind. The by-key and unkeyed windows list labelled key patterns of the current system, and
 * the unkeyed one filters them and adds an Unassigned entry. The department window lists
 * departments and maps them to door keys instead. Each window is reached through a function that
 * returns the form held in its own static FormSlot.
 */
#include "lists/DoorListForms.h"

#include "common/FixedText.h"
#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "keysystem/KeyLevels.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"

#include <QLineEdit>
#include <QListWidget>

#include <functional>

namespace {

// Height of the note's band: the note label gets this less 120, and placeButtons gets this value
// so the buttons sit below the note; the department window hides the note and passes 0.
constexpr int kNoteHeight = 900;

// The angle row and the control-key row carry labels that name no key.
bool isSpecialRowLabel(const QString& label)
{
    // Only the first character is tested, so any label that starts with it is left out of the
    // candidates.
    return label.startsWith(u'é');
}

// Every labelled pattern that passes, as a candidate: its Key ID and description on one line.
QList<PickerItem> keyCandidates(const std::function<bool(const PatternRecord&)>& passes, ListReportForm* form)
{
    QList<PickerItem> items;
    QString error;
    const db::Database* keyDb = openKeyDb(&error);
    // readPatterns runs only when the database opened; otherwise patterns stays empty and the same
    // error path is taken.
    const auto patterns = keyDb ? readPatterns(*keyDb, ps().currentSystemID, &error) : std::nullopt;
    // A failed open or read shows the error on the form and yields an empty list, so the picker
    // offers nothing.
    if (!patterns) {
        form->showReadError(error);
        return items;
    }
    for (const PatternRecord& pattern : *patterns) {
        // Rows with no Key ID and the special rows are dropped before the window's filter runs, so
        // the filter only ever sees labelled key rows.
        if (isNoKeyId(pattern.label) || isSpecialRowLabel(pattern.label) || !passes(pattern))
            continue;
        // The padded Key ID comes first, then the shown line (the label left-justified to
        // kKeyIdWidth, followed by its description), then the bare label in two further fields.
        items.append({PadKeyID(pattern.label),
                      pattern.label.leftJustified(kKeyIdWidth) + ShownDescription(pattern.description),
                      pattern.label,
                      pattern.label,
                      {}});
    }
    return items;
}

} // namespace

DoorListForm::DoorListForm(DoorList list, const QString& name, const QString& caption, const QString& note)
    : ListReportForm(name, caption), m_list(list)
{
    // Subclass constructors run after this one and may overwrite Label1 and the list names set
    // from here on.
    picker->Label1->setText(QStringLiteral("All Key Patterns with Labels"));
    picker->Label2->setText(QStringLiteral("Print Chart"));
    picker->cmdAddAll->setToolTip(QStringLiteral("Adds all Keys to Print List."));
    picker->cmdAddTo->setToolTip(QStringLiteral("Adds the selected Key to the Print List."));
    picker->cmdRemove->setToolTip(QStringLiteral("Removes the selected key."));
    cmdPrint->setToolTip(QStringLiteral("Prints all Doors for the listed keys."));
    cmdCancel->setToolTip(QStringLiteral("Returns to Main Page."));
    // The note label is created even when the note is empty; FrmDoorsDepList hides it afterwards.
    Label3 = new QLabel(note, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    forms::place(Label3, 360, 3615, 4455, kNoteHeight - 120);
    placeButtons(kNoteHeight);
}

// Base mapping: each print-list entry's print text becomes one engine entry, in list order; the
// rows read are not needed here.
QStringList DoorListForm::printKeys(const DoorListSource&) const
{
    QStringList keys;
    for (const PickerItem& entry : picker->entries())
        keys.append(entry.printText);
    return keys;
}

void DoorListForm::printEntries()
{
    // The busy cursor covers both the read and the printing, because it is released only when this
    // function returns.
    BusyCursor busy;
    QString error;
    // The rows are read once and passed to both printKeys and the engine, so the mapping and the
    // printout see the same data; a failed read shows the error and prints nothing.
    const std::optional<DoorListSource> source = readDoorListSource(&error);
    if (!source) {
        showReadError(error);
        return;
    }
    // m_list, set by the subclass, picks which door list the engine prints.
    printDoorList(m_list, printKeys(*source), *source, picKT);
}

FrmDoorsList::FrmDoorsList()
    : DoorListForm(DoorList::ByKey, QStringLiteral("frmDoorsList"), QStringLiteral("Print Doors by Key ID"),
                   QStringLiteral("NOTE: When choosing Master Level Keys to print a doors list for the processing "
                                  "method will take a few minutes, depending on your computer's over all speed. Do "
                                  "not Panic!  * indicate cross-keyed doors"))
{
    // Every labelled pattern is offered, masters included.
    picker->setCandidateSource([this] { return keyCandidates([](const PatternRecord&) { return true; }, this); });
}

FrmUKDoorsList::FrmUKDoorsList()
    : DoorListForm(DoorList::Unkeyed, QStringLiteral("frmUKDoorsList"), QStringLiteral("Print UnKeyed Doors by Key ID"),
                   QStringLiteral("A * indicates a door which is cross-keyed."))
{
    picker->Label1->setText(QStringLiteral("All Change Keys with Labels"));
    // The search box text is read whenever the picker calls this source, so the Unassigned entry
    // carries the text current at that moment.
    picker->setCandidateSource([this] {
        // Only patterns with position below 101 that are not masters are offered.
        QList<PickerItem> items =
            keyCandidates([](const PatternRecord& pattern) { return pattern.position < 101 && !pattern.master; }, this);
        // Listed whatever the search box holds: its search text is the box's own.
        items.append({kUnassignedEntry, kUnassignedEntry, kUnassignedEntry, picker->txtSearch->text(), {}});
        return items;
    });
}

FrmDoorsDepList::FrmDoorsDepList()
    : DoorListForm(DoorList::ByDepartment, QStringLiteral("frmDoorsDepList"),
                   QStringLiteral("Print Doors by Department"), QString())
{
    picker->Label1->setText(QStringLiteral("All Departments"));
    // The lists are renamed for departments; the captions and tooltips set by the base stay.
    picker->lstAllKeys->setObjectName(QStringLiteral("lstDepartments"));
    picker->lstPrintKeys->setObjectName(QStringLiteral("lstPrintDeps"));
    // With no note, the label is hidden and the buttons are placed with no note band.
    Label3->hide();
    placeButtons(0);
    // The candidates are departments, so the print list holds department IDs, which printKeys
    // below turns into door keys.
    picker->setCandidateSource([this] { return departmentCandidates(); });
}

QStringList FrmDoorsDepList::printKeys(const DoorListSource& source) const
{
    // Uses the entries' IDs rather than their print text, together with the rows read, to find the
    // door keys of the chosen departments.
    return departmentDoorKeys(picker->entryIds(), source);
}

FrmDoorsList& frmDoorsList()
{
    // A static local, so every call reaches the same slot; the two functions below follow the same
    // pattern.
    static forms::FormSlot<FrmDoorsList> slot;
    return slot();
}

FrmUKDoorsList& frmUKDoorsList()
{
    static forms::FormSlot<FrmUKDoorsList> slot;
    return slot();
}

FrmDoorsDepList& frmDoorsDepList()
{
    static forms::FormSlot<FrmDoorsDepList> slot;
    return slot();
}
