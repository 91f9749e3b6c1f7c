/*
 * Sets up the Print UnKeyed Doors window. Its candidates are the non-master patterns with position
 * below 101, followed by an Unassigned entry.
 */
#include "lists/FrmUKDoorsList.h"

#include "platform/forms/FormSlot.h"

#include <QLineEdit>

FrmUKDoorsList::FrmUKDoorsList()
    : DoorListForm(DoorList::Unkeyed, QStringLiteral("frmUKDoorsList"), QStringLiteral("Print UnKeyed Doors by Key ID"),
                   QStringLiteral("A * indicates a door which is cross-keyed."))
{
    picker->Label1->setText(QStringLiteral("All Change Keys with Labels"));
    picker->setCandidateSource([this] {
        // The Unassigned entry is appended after the filtered patterns, so it ends the list even
        // when the patterns could not be read.
        QList<PickerItem> items =
            keyCandidates([](const PatternRow& pattern) { return pattern.position < 101 && !pattern.master; });
        // Listed whatever the search box holds: its search text is the box's own.
        items.append({kUnassignedEntry, kUnassignedEntry, kUnassignedEntry, picker->txtSearch->text(), {}});
        return items;
    });
}

FrmUKDoorsList& frmUKDoorsList()
{
    static forms::FormSlot<FrmUKDoorsList> slot;
    return slot();
}
